/*
 * Keeps typed key-value preferences in memory and synchronises them with a JSON file that another
 * process may also write. reload() fills the values from disk and keeps a snapshot of them;
 * setters and deletes change memory and note which keys they touched. save() parses what the file
 * holds at that time, merges the touched keys into it, writes the result and adopts it as both the
 * current values and the new snapshot. A failed or postponed write leaves this bookkeeping alone,
 * so the next attempt starts from the same point.
 */
#include "engine/services/PreferenceStore.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>

#include "engine/core/JsonError.h"
#include "engine/core/Log.h"
#include "engine/services/DataFile.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// A preference file is a few kilobytes; anything far larger is not one of ours.
constexpr std::size_t kMaxFileBytes = 16u << 20;

// Marks a number that nlohmann cannot hold (beyond the range of a double), so that the one
// entry can be refused instead of the whole document.
constexpr char kHugeMark = '\x01';

// nlohmann refuses the whole document when a number overflows a double; such numbers are
// turned into marked strings so that only their entry is lost.
std::string quoteHugeNumbers(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (std::size_t i = 0; i < text.size();) {
        char c = text[i];
        // Strings are copied unchanged, so digits inside them are not taken for numbers. An
        // escaped character is copied along with its backslash, which keeps \" from ending the
        // string early.
        if (inString) {
            out += c;
            if (c == '\\' && i + 1 < text.size())
                out += text[++i];
            else if (c == '"')
                inString = false;
            ++i;
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
            ++i;
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t j = i;
            while (j < text.size() && (std::strchr("+-.eE", text[j]) || (text[j] >= '0' && text[j] <= '9'))) ++j;
            std::string token(text.substr(i, j - i));
            char* end = nullptr;
            errno = 0;
            double d = std::strtod(token.c_str(), &end);
            // Only a token that strtod reads to its end and that overflows is quoted: 1e999
            // becomes a string of the mark followed by 1e999. A malformed token such as 1e5-3 is
            // copied as it stands, so the JSON parser still rejects the document.
            if (end == token.c_str() + token.size() && !std::isfinite(d))
                out += std::string("\"\\u000") + static_cast<char>('0' + kHugeMark) + token + "\"";
            else
                out += token;
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

// Renders a value for an error message. The mark is dropped so that the number shows as written,
// and invalid UTF-8 is replaced because dump() would otherwise throw.
std::string shortText(const nlohmann::json& v) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (!s.empty() && s[0] == kHugeMark) return s.substr(1);
    }
    std::string t = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return t.size() > 40 ? t.substr(0, 40) + "..." : t;
}

bool isHuge(const nlohmann::json& v) {
    return v.is_string() && !v.get_ref<const std::string&>().empty() && v.get_ref<const std::string&>()[0] == kHugeMark;
}

// One entry: {"int": n}, {"float": x} or {"string": s}, so types survive the trip.
bool readEntry(const nlohmann::json& v, PreferenceStore::Value& out, std::string& why) {
    if (!v.is_object() || v.size() != 1) {
        why = "expected {\"int\": n}, {\"float\": x} or {\"string\": s}, got " + shortText(v);
        return false;
    }
    const std::string& type = v.begin().key();
    const nlohmann::json& x = v.begin().value();
    if (type == "int") {
        // The parser stores integers without a minus sign as unsigned, so this branch takes zero
        // and up and the next one the negatives. Comparing before the cast refuses 3000000000
        // instead of letting it turn into some other int.
        if (x.is_number_unsigned()) {
            if (x.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)) {
                why = "the integer " + shortText(x) + " is out of range (" + std::to_string(INT_MIN) + " to " +
                      std::to_string(INT_MAX) + ")";
                return false;
            }
            out = static_cast<int>(x.get<std::uint64_t>());
            return true;
        }
        if (x.is_number_integer()) {
            std::int64_t n = x.get<std::int64_t>();
            if (n < INT_MIN || n > INT_MAX) {
                why = "the integer " + shortText(x) + " is out of range (" + std::to_string(INT_MIN) + " to " +
                      std::to_string(INT_MAX) + ")";
                return false;
            }
            out = static_cast<int>(n);
            return true;
        }
        why =
            isHuge(x) ? "the integer " + shortText(x) + " is out of range" : "expected an integer, got " + shortText(x);
        return false;
    }
    if (type == "float") {
        // Whole numbers pass too, so {"float": 2} reads as 2.0. The range is checked on the
        // double, because converting a value beyond a float's range, such as 1e39, is undefined.
        if (x.is_number()) {
            double d = x.get<double>();
            if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) {
                why = "the number " + shortText(x) + " is out of the range of a float";
                return false;
            }
            out = static_cast<float>(d);
            return true;
        }
        why = isHuge(x) ? "the number " + shortText(x) + " is out of the range of a float"
                        : "expected a number, got " + shortText(x);
        return false;
    }
    if (type == "string") {
        // A marked number arrives as a string, so without the second test {"string": 1e999} would
        // pass as text.
        if (x.is_string() && !isHuge(x)) {
            out = x.get<std::string>();
            return true;
        }
        why = "expected a string, got " + shortText(x);
        return false;
    }
    why = "unknown type \"" + type + "\" (int, float or string)";
    return false;
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) { reload(); }

PreferenceStore::~PreferenceStore() { flush(); }

// Tries save() at least once, even with a zero wait. The steady clock keeps a change of the system
// time from stretching or cutting the wait.
bool PreferenceStore::flush(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // save() raises busyWrites_ only when the lock was held, so an unchanged count after a
        // false return means that waiting is pointless.
        const long busyBefore = busyWrites_;
        if (save()) return true;
        // A failed write (not a busy lock) is not helped by waiting.
        if (busyWrites_ == busyBefore || std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

PreferenceStore* PreferenceStore::current() {
    World* w = World::currentPtr();
    return w ? w->get<PreferenceStore>() : nullptr;
}

// `out` is emptied first and filled only once the document has passed both checks, so it is empty
// after a false return. `problems` is appended to, not cleared.
bool PreferenceStore::parse(std::string_view text, Values& out, std::vector<std::string>& problems,
                            std::string& error) {
    out.clear();
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(quoteHugeNumbers(text));
    } catch (const nlohmann::json::exception& e) {
        error = "not valid JSON: " + jsonErrorText(e.what());
        return false;
    }
    if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
        error = "expected { \"values\": { ... } }";
        return false;
    }
    for (auto& [k, v] : doc["values"].items()) {
        Value value;
        std::string why;
        if (readEntry(v, value, why))
            out[k] = std::move(value);
        else
            problems.push_back("key \"" + k + "\": " + why);
    }
    return true;
}

// The member name records the variant's type, so an int 2 and a float 2 come back as what they
// were. A float widens to double exactly and the dump prints enough digits to restore it, so
// readEntry() gets the same float back.
std::string PreferenceStore::serialize(const Values& values) {
    nlohmann::json vals = nlohmann::json::object();
    for (auto& [k, v] : values) {
        if (auto* i = std::get_if<int>(&v))
            vals[k] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&v))
            vals[k] = {{"float", *f}};
        else
            vals[k] = {{"string", std::get<std::string>(v)}};
    }
    nlohmann::json doc = {{"version", 1}, {"values", vals}};
    // Text that is not valid UTF-8 is replaced rather than making the whole store unwritable.
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Empties the store and renames the unreadable file, so that a later save() does not write over
// it. The new name ends in .corrupt- and the time in seconds, then in -1, -2 and so on while the
// name is taken. If the rename fails, the store still starts empty.
void PreferenceStore::moveAside(const std::string& why) {
    values_.clear();
    auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    fs::path aside = file_;
    aside += ".corrupt-" + std::to_string(stamp);
    std::error_code ec;
    // Never overwrite an earlier file moved aside in the same second.
    for (int n = 1; fs::symlink_status(aside, ec).type() != fs::file_type::not_found && n < 1000; ++n) {
        aside = file_;
        aside += ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(n);
    }
    fs::rename(file_, aside, ec);
    if (ec)
        Log::error("PreferenceStore", "cannot read " + file_.string() + " (" + why + ") nor move it aside (" +
                                          ec.message() + "); started from the defaults");
    else
        Log::error("PreferenceStore", "cannot read " + file_.string() + " (" + why + "); moved it to " +
                                          aside.string() + " and started from the defaults");
}

// Discards unsaved changes before reading. dirty_ stays false on each path, so a missing or
// rejected file is not written back until something changes.
void PreferenceStore::reload() {
    values_.clear();
    synced_.clear();
    changed_.clear();
    cleared_ = false;
    dirty_ = false;
    if (file_.empty()) return;
    // Non-blocking, and checked to be a regular file before reading: a FIFO or a device under
    // this name must not hang the start.
    DataFileRead r = readDataFile(file_, kMaxFileBytes);
    if (r.status == DataFileRead::Missing) return;  // a first start
    if (r.status == DataFileRead::Unreadable) {
        moveAside(r.why);
        return;
    }
    std::string why;
    const std::string& text = r.text;
    std::vector<std::string> problems;
    if (!parse(text, values_, problems, why)) {
        moveAside(why);
        return;
    }
    if (!problems.empty()) {
        // The file as read is kept beside the store, so nothing the player had is lost.
        fs::path copy = file_;
        copy += ".rejected";
        std::error_code ec;
        // The copy has to be made now: the rejected entries are not in values_, and the next write
        // drops them from the file. An earlier copy is replaced.
        fs::copy_file(file_, copy, fs::copy_options::overwrite_existing, ec);
        for (auto& p : problems)
            Log::error("PreferenceStore", file_.string() + ": " + p + "; left out, the rest of the file is kept" +
                                              (ec ? "" : " (the file as read is in " + copy.string() + ")"));
    }
    synced_ = values_;
}

std::optional<PreferenceStore::Value> PreferenceStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

int PreferenceStore::getInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return def;  // a float or string under an int key reads as the default
}
// The number types are not converted into each other: an int stored under this key also yields
// `def`.
float PreferenceStore::getFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return def;
}
std::string PreferenceStore::getString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return def;
}

bool PreferenceStore::setFloat(const std::string& key, float v) {
    if (!std::isfinite(v)) {
        // JSON has no infinity or NaN: storing one would write a file the next start rejects.
        if (refusedKeys_.insert(key).second)
            Log::error("PreferenceStore", "refused to store " + std::to_string(v) + " under \"" + key +
                                              "\": only finite numbers can be stored; the key keeps its old value");
        return false;
    }
    set(key, v);
    return true;
}

void PreferenceStore::set(const std::string& key, Value v) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == v) return;
    values_[key] = std::move(v);
    changed_.insert(key);
    dirty_ = true;
}
// merge() reads a key that is in changed_ but missing from values_ as a deletion. Without that
// note the key would come back from disk.
void PreferenceStore::deleteKey(const std::string& key) {
    if (values_.erase(key)) {
        changed_.insert(key);
        dirty_ = true;
    }
}
// cleared_ makes save() ignore the disk's values, which also keeps merge rules from reviving old
// numbers. With 10 in the file, deleteAll() followed by setInt(key, 3) writes 3 even under
// Highest.
void PreferenceStore::deleteAll() {
    if (!values_.empty()) dirty_ = true;
    for (auto& [k, v] : values_) changed_.insert(k);
    values_.clear();
    cleared_ = true;
}

namespace {
struct RuleEntry {
    std::string pattern;
    PreferenceStore::MergeRule rule;
};
// Built on first use, so rules can be set from static initialisers without depending on their
// order.
std::vector<RuleEntry>& mergeRules() {
    static std::vector<RuleEntry> rules;
    return rules;
}
// The '*' stands for any run of characters, including none; a second one is compared literally as
// part of the tail. The size test stops head and tail from overlapping: LEVEL_LOCKED has 12
// characters and LEVEL_*_LOCKED needs at least 6 + 7, so they do not match.
bool matches(const std::string& pattern, const std::string& key) {
    auto star = pattern.find('*');
    if (star == std::string::npos) return pattern == key;
    const std::string head = pattern.substr(0, star), tail = pattern.substr(star + 1);
    return key.size() >= head.size() + tail.size() && key.compare(0, head.size(), head) == 0 &&
           key.compare(key.size() - tail.size(), tail.size(), tail) == 0;
}
double number(const PreferenceStore::Value& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    return std::get<float>(v);
}
}  // namespace

// Setting a pattern again changes its rule in place and keeps its rank; a new pattern goes last.
// Where patterns overlap, the specific one has to be registered before the broader one.
void PreferenceStore::setMergeRule(const std::string& pattern, MergeRule rule) {
    for (auto& e : mergeRules())
        if (e.pattern == pattern) {
            e.rule = rule;
            return;
        }
    mergeRules().push_back({pattern, rule});
}

PreferenceStore::MergeRule PreferenceStore::mergeRuleFor(const std::string& key) {
    for (const auto& e : mergeRules())
        if (matches(e.pattern, key)) return e.rule;
    return MergeRule::LastWriter;
}

// Starts from the disk's values and touches just the keys in `changed`. Any other key takes the
// disk's state, even if that means it disappears from this copy.
PreferenceStore::Values PreferenceStore::merge(const Values& disk, const Values& mine, const Values& base,
                                               const std::set<std::string>& changed) {
    Values out = disk;
    for (const std::string& key : changed) {
        auto m = mine.find(key);
        if (m == mine.end()) {  // deleted here
            out.erase(key);
            continue;
        }
        auto d = disk.find(key);
        const MergeRule rule = mergeRuleFor(key);
        // The number rules need two numbers of the same type. If the key is absent on disk, is
        // text or has another type there, this copy's value wins whatever the rule.
        const bool numbers = d != disk.end() && m->second.index() == d->second.index() &&
                             !std::holds_alternative<std::string>(m->second);
        if (!numbers || rule == MergeRule::LastWriter) {
            out[key] = m->second;
            continue;
        }
        const double a = number(m->second), b = number(d->second);
        double r = a;
        if (rule == MergeRule::Highest) r = std::max(a, b);
        if (rule == MergeRule::Lowest) r = std::min(a, b);
        // With 10 at the last sync, 13 here and 12 on disk, this copy added 3 and the result is
        // 15. A key without a baseline of the same type counts from 0, so its whole value is
        // added.
        if (rule == MergeRule::Add) {
            auto was = base.find(key);
            const double before =
                was != base.end() && was->second.index() == m->second.index() ? number(was->second) : 0.0;
            r = b + (a - before);
        }
        // A double holds every int exactly, and clamping before the cast makes a sum beyond
        // INT_MAX stop there instead of overflowing.
        if (std::holds_alternative<int>(m->second))
            out[key] = static_cast<int>(std::clamp(r, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
        else
            out[key] = static_cast<float>(std::clamp(r, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
    }
    return out;
}

bool PreferenceStore::save() {
    if (!dirty_ || file_.empty()) {
        dirty_ = false;
        return true;
    }
    // Filled by the callback and kept outside it, so that memory later takes on the same values
    // that were serialised.
    Values merged;
    DataFileUpdate u = updateDataFile(file_, kMaxFileBytes, [&](const DataFileRead& now) {
        Values disk;
        if (!cleared_ && now.status == DataFileRead::Ok) {
            std::vector<std::string> problems;
            std::string why;
            // An entry another copy wrote that cannot be read is left out, as at start-up.
            if (!parse(now.text, disk, problems, why)) disk.clear();
        }
        merged = merge(disk, values_, synced_, changed_);
        return serialize(merged);
    });
    if (u.result == DataFileUpdate::Busy) {
        // Another copy is writing this very moment; this frame's changes go with the next try.
        if (++busyWrites_ == 600)
            Log::warning("PreferenceStore", file_.string() + " has been locked by another copy of the game for 600 " +
                                                "tries; still trying every frame");
        return false;
    }
    busyWrites_ = 0;
    if (u.result == DataFileUpdate::Failed) {
        // Retried at the end of every frame while the store is dirty; said once.
        if (!failing_) Log::error("PreferenceStore", u.what + " (the changes stay in memory; retrying every frame)");
        failing_ = true;
        ++failedWrites_;
        return false;
    }
    if (failing_)
        Log::info("PreferenceStore", "wrote " + file_.string() + " again after " + std::to_string(failedWrites_) +
                                         " failed attempt" + (failedWrites_ == 1 ? "" : "s"));
    // Only a completed write moves the baseline. If synced_ stayed behind after a success, the
    // next Add would count the earlier gain again; if it moved on after a failure, that gain would
    // never reach the file.
    values_ = merged;
    synced_ = std::move(merged);
    changed_.clear();
    cleared_ = false;
    failing_ = false;
    failedWrites_ = 0;
    dirty_ = false;
    return true;
}

}  // namespace engine
