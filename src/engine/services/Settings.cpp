/*
 * Holds named settings as JSON values, each labelled with the layer it came from, and converts
 * them when they are read. The constructor stores the built-in defaults; load(),
 * applyEnvironment() and applyOverrides() then have to run in that order for the later layer to
 * win. Text from the environment or the command line goes through setText(). The number and flag
 * getters parse the text that get() returns, so 5 and "5" read the same.
 */
#include "engine/services/Settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

#include "engine/core/JsonError.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// base() turns the reverse search into the position just past the last non-space character. The
// unsigned char parameter matters because isspace() is undefined for negative values other than
// EOF.
std::string trim(std::string s) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

// A default's type has an effect: while a setting holds a list, setText() splits text at commas.
// Names outside this table are still accepted by load().
const std::vector<Settings::Known>& Settings::known() {
    static const std::vector<Known> k = {
        {"application_identifier", "com.tidewater.watercraft", "the store identifier of the game"},
        {"store_host", "play.google.com", "the store the rating button opens"},
        {"privacy_host", "tidewater-games.example.com", "where the privacy policy lives"},
        {"publisher_id", "pub-3940256099942544", "the ad network's publisher"},
        {"banner_ad_unit", "ca-app-pub-3940256099942544/6300978111", "the banner's ad unit"},
        {"rewarded_ad_unit", "ca-app-pub-3940256099942544/5224354917", "the rewarded video's ad unit"},
        {"interstitial_ad_units", nlohmann::json::array({"ca-app-pub-3940256099942544/1033173712"}),
         "full-screen ad units, comma-separated"},
        {"network", "online", "online, wifi, carrier or offline (simulated)"},
        {"ads_fill", "all", "all or none: whether ad requests are filled"},
        {"ads_latency", "0.1", "seconds (or frames as \"30f\") before an ad loads"},
        {"ads_init_latency", "0.1", "seconds before the ad network is ready"},
        {"ads_reward", "complete", "complete or close: how a rewarded video ends"},
        {"ads_show_seconds", "0.5", "how long a full-screen ad shows headless"},
        {"ads_reward_seconds", "5", "how long a rewarded video runs"},
        {"analytics_initialize_on_startup", true, "start analytics with the game"},
        {"font", "", "a TrueType font file for the window's text"},
        {"render_scale", "auto", "the 3D picture's resolution: auto, or a fraction from 0.25 to 1 (the UI stays sharp)"},
        {"frame_budget_ms", "8", "the frame time in ms that the automatic render scale aims at"},
    };
    return k;
}

Settings::Settings() {
    // Built-in defaults; assets/settings.json normally restates them.
    for (auto& k : known()) values_[k.name] = Value{k.value, "default"};
}

Settings* Settings::current() {
    World* w = World::currentPtr();
    return w ? w->get<Settings>() : nullptr;
}

bool Settings::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        error = file.string() + ": " + jsonErrorText(e.what());
        return false;
    }
    if (!doc.is_object()) {
        error = file.string() + ": expected an object of settings";
        return false;
    }
    // Every value is checked before the first is stored, so a file with a single null or nested
    // object changes nothing.
    for (auto& [k, v] : doc.items()) {
        if (!(v.is_string() || v.is_number() || v.is_boolean() || v.is_array())) {
            error = file.string() + ": setting \"" + k + "\" must be a string, number, bool or list";
            return false;
        }
    }
    for (auto& [k, v] : doc.items()) values_[k] = Value{v, "file"};
    return true;
}

// For example, render_scale becomes TIDEWATER_RENDER_SCALE. Since '-' and '.' both turn into '_',
// names that differ only there share one variable.
std::string Settings::environmentName(std::string_view name) {
    std::string out = "TIDEWATER_";
    for (char c : name)
        out += (c == '-' || c == '.') ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Looks up the names already stored, so a variable for a name in neither the defaults nor the file
// is ignored. One that is set but empty still replaces the value. The keys exist already, so
// setText() inserts nothing during the loop.
void Settings::applyEnvironment() {
    for (auto& [name, v] : values_) {
        if (const char* env = std::getenv(environmentName(name).c_str())) setText(name, env, "environment");
    }
}

void Settings::applyOverrides(const std::map<std::string, std::string>& overrides) {
    for (auto& [k, v] : overrides) {
        if (!values_.count(k)) Log::warning("Settings", "unknown setting \"" + k + "\" set from the command line");
        setText(k, v, "override");
    }
}

void Settings::setText(const std::string& name, const std::string& text, const std::string& source) {
    auto it = values_.find(name);
    nlohmann::json v;
    if (it != values_.end() && it->second.value.is_array()) {
        // Lists given as text are comma-separated.
        v = nlohmann::json::array();
        std::size_t start = 0;
        // Blank items are dropped: "a, b,,c" gives a, b and c, and empty text gives an empty list.
        // The loop ends because the last item moves `start` to text.size() + 1.
        while (start <= text.size()) {
            std::size_t comma = text.find(',', start);
            if (comma == std::string::npos) comma = text.size();
            std::string item = trim(text.substr(start, comma - start));
            if (!item.empty()) v.push_back(item);
            start = comma + 1;
        }
    } else {
        v = text;
    }
    values_[name] = Value{std::move(v), source};
}

bool Settings::has(std::string_view name) const { return values_.find(name) != values_.end(); }

// `def` covers a missing name and, at the end, a null or an object, which set() can store. A
// setting that holds empty text returns empty text, not `def`.
std::string Settings::get(std::string_view name, std::string_view def) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::string(def);
    const auto& v = it->second.value;
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    // dump() prints the shortest digits that read back the same, so 0.1 gives "0.1", where
    // std::to_string would give "0.100000".
    if (v.is_number()) return v.dump();
    if (v.is_array()) {
        std::string out;
        for (auto& e : v) {
            if (!out.empty()) out += ",";
            out += e.is_string() ? e.get<std::string>() : e.dump();
        }
        return out;
    }
    return std::string(def);
}

// A setting that is not a list counts as one item and is not split, so the text "a,b" stays whole.
// Empty text gives no items.
std::vector<std::string> Settings::getList(std::string_view name) const {
    std::vector<std::string> out;
    auto it = values_.find(name);
    if (it == values_.end()) return out;
    const auto& v = it->second.value;
    if (v.is_array()) {
        for (auto& e : v) out.push_back(e.is_string() ? e.get<std::string>() : e.dump());
    } else {
        std::string s = get(name);
        if (!s.empty()) out.push_back(s);
    }
    return out;
}

// The whole trimmed text has to be a decimal integer: "12px", "8.5" and blank text all give `def`.
int Settings::getInt(std::string_view name, int def) const {
    std::string s = trim(get(name));
    if (s.empty()) return def;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    return end && *end == '\0' ? static_cast<int>(v) : def;
}

// Trailing characters give `def` here too, so "30f" does not read as 30; a caller that accepts
// such a form has to parse the text itself.
float Settings::getFloat(std::string_view name, float def) const {
    std::string s = trim(get(name));
    if (s.empty()) return def;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    return end && *end == '\0' ? v : def;
}

// Case and surrounding spaces do not matter. An unrecognised word gives `def`, not false.
bool Settings::getBool(std::string_view name, bool def) const {
    std::string s = lower(trim(get(name)));
    if (s == "1" || s == "true" || s == "yes" || s == "on") return true;
    if (s == "0" || s == "false" || s == "no" || s == "off") return false;
    return def;
}

void Settings::set(std::string_view name, const nlohmann::json& value) {
    values_[std::string(name)] = Value{value, "override"};
}

std::string Settings::source(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? "" : it->second.source;
}

std::vector<std::string> Settings::names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : values_) out.push_back(k);
    return out;
}

}  // namespace engine
