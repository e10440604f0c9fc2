#include "engine/services/PreferenceStore.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) { reload(); }

PreferenceStore* PreferenceStore::current() {
    World* w = World::currentPtr();
    return w ? w->get<PreferenceStore>() : nullptr;
}

void PreferenceStore::reload() {
    values_.clear();
    dirty_ = false;
    if (file_.empty()) return;
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    try {
        std::ifstream in(file_);
        nlohmann::json doc = nlohmann::json::parse(in);
        if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object())
            throw std::runtime_error("expected { \"values\": { ... } }");
        for (auto& [k, v] : doc["values"].items()) {
            // Each value is {"int": n} / {"float": x} / {"string": s} so types survive the trip.
            if (!v.is_object() || v.size() != 1) throw std::runtime_error("bad entry for key \"" + k + "\"");
            if (v.contains("int") && v["int"].is_number_integer()) values_[k] = v["int"].get<int>();
            else if (v.contains("float") && v["float"].is_number()) values_[k] = v["float"].get<float>();
            else if (v.contains("string") && v["string"].is_string()) values_[k] = v["string"].get<std::string>();
            else throw std::runtime_error("bad entry for key \"" + k + "\"");
        }
    } catch (const std::exception& e) {
        values_.clear();
        auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        fs::path aside = file_;
        aside += ".corrupt-" + std::to_string(stamp);
        fs::rename(file_, aside, ec);
        Log::error("PreferenceStore", "cannot read " + file_.string() + " (" + e.what() + "); moved it to " +
                                          aside.string() + " and started from the defaults");
    }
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

void PreferenceStore::set(const std::string& key, Value v) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == v) return;
    values_[key] = std::move(v);
    dirty_ = true;
}
void PreferenceStore::deleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}
void PreferenceStore::deleteAll() {
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

bool PreferenceStore::save() {
    if (!dirty_ || file_.empty()) {
        dirty_ = false;
        return true;
    }
    nlohmann::json vals = nlohmann::json::object();
    for (auto& [k, v] : values_) {
        if (auto* i = std::get_if<int>(&v)) vals[k] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&v)) vals[k] = {{"float", *f}};
        else vals[k] = {{"string", std::get<std::string>(v)}};
    }
    nlohmann::json doc = {{"version", 1}, {"values", vals}};
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    fs::path tmp = file_;
    tmp += ".tmp";
    {
        std::string text = doc.dump(2) + "\n";
        FILE* f = std::fopen(tmp.c_str(), "wb");
        bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
                  ::fsync(::fileno(f)) == 0;
        if (f) std::fclose(f);
        if (!ok) {
            Log::error("PreferenceStore", "cannot write " + tmp.string());
            return false;
        }
    }
    fs::rename(tmp, file_, ec);
    if (ec) {
        Log::error("PreferenceStore", "cannot replace " + file_.string() + ": " + ec.message());
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace engine
