#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/World.h"

namespace engine {

// The persistent key-value store of integers, floats and strings. Changes are written at the
// end of the frame that made them, to a temporary file renamed over the old one, so a crash
// never leaves a torn file. A file that cannot be read is moved aside and the game starts
// from the defaults.
class PreferenceStore : public Subsystem {
public:
    using Value = std::variant<int, float, std::string>;

    // An empty path keeps everything in memory (tests).
    explicit PreferenceStore(std::filesystem::path file = {});

    static PreferenceStore* current();  // the running world's store, if it has one

    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0.0f) const;
    std::string getString(const std::string& key, const std::string& def = "") const;
    bool hasKey(const std::string& key) const { return values_.count(key) > 0; }
    std::optional<Value> get(const std::string& key) const;
    void setInt(const std::string& key, int v) { set(key, v); }
    void setFloat(const std::string& key, float v) { set(key, v); }
    void setString(const std::string& key, const std::string& v) { set(key, v); }
    void deleteKey(const std::string& key);
    void deleteAll();
    const std::map<std::string, Value>& values() const { return values_; }

    // Writes now if anything changed. Returns false (and logs) when the write failed.
    bool save();
    bool dirty() const { return dirty_; }
    const std::filesystem::path& file() const { return file_; }
    // Re-reads the file (used at start-up).
    void reload();

    void endFrame(World&) override { save(); }

private:
    void set(const std::string& key, Value v);
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

}  // namespace engine
