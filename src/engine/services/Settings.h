#pragma once
// Build settings: assets/settings.json, each value overridable by the environment variable
// TIDEWATER_<NAME> (the name in upper case) and then by `--set name=value`.
//
// Names: application_identifier, store_host, privacy_host, publisher_id, banner_ad_unit,
// rewarded_ad_unit, interstitial_ad_units (a list; comma-separated when given as text),
// network (online|wifi|carrier|offline), ads_fill (all|none), ads_latency (seconds, or frames
// as "30f"), ads_reward (complete|close), ads_show_seconds (how long a full-screen ad shows
// headless before it closes itself), ads_init_latency; known() lists them all.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Settings : public Subsystem {
public:
    Settings();  // the built-in defaults

    static Settings* current();

    // Reads a JSON object of settings over the current values. False with `error` on failure
    // (the values stay as they were).
    bool load(const std::filesystem::path& file, std::string& error);
    // TIDEWATER_<NAME> for every known name.
    void applyEnvironment();
    // `--set name=value` pairs.
    void applyOverrides(const std::map<std::string, std::string>& overrides);

    bool has(std::string_view name) const;
    std::string get(std::string_view name, std::string_view def = "") const;
    std::vector<std::string> getList(std::string_view name) const;
    int getInt(std::string_view name, int def = 0) const;
    float getFloat(std::string_view name, float def = 0) const;
    bool getBool(std::string_view name, bool def = false) const;
    void set(std::string_view name, const nlohmann::json& value);
    // Where a value came from: "default", "file", "environment" or "override".
    std::string source(std::string_view name) const;
    std::vector<std::string> names() const;

    static std::string environmentName(std::string_view name);

    // The built-in names with their defaults and a line on what each does (for --help).
    struct Known {
        const char* name;
        nlohmann::json value;
        const char* about;
    };
    static const std::vector<Known>& known();

private:
    struct Value {
        nlohmann::json value;
        std::string source;
    };
    void setText(const std::string& name, const std::string& text, const std::string& source);
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
