#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/World.h"

namespace engine {

// The persistent key-value store of integers, floats and strings. Changes are written at the
// end of the frame that made them, to a temporary file renamed over the old one, so a crash
// never leaves a torn file. A file that cannot be read (not JSON, not a regular file) is moved
// aside and the game starts from the defaults; a single entry that cannot be read (a wrong
// type, a number out of range for its type) is logged with its key and left out, and the rest
// of the file is kept.
//
// Two copies of the game may share one store. Each write happens under the file's lock, on what
// is on disk then: the keys this copy changed since it last read or wrote are merged into it by
// their key's rule (setMergeRule), every other key keeps what the other copy wrote. So progress
// made by either copy survives, and the store in memory picks up the other copy's changes.
//
// Only what the reader accepts is ever written: a float that is not finite (infinity, NaN) is
// refused by setFloat with a logged error, and the key keeps its old value.
class PreferenceStore : public Subsystem {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value>;

    // How a key this copy changed meets the value another copy wrote meanwhile.
    enum class MergeRule {
        LastWriter,  // this copy's value (the default)
        Highest,     // the larger number: a count of unlocked levels, a best score
        Lowest,      // the smaller number: a lock flag that only ever opens (1 to 0), a best time
        Add,         // the other copy's value plus what this copy added since it last synced
    };
    // Rules by key pattern: an exact key, or a pattern with one '*' ("LEVEL_*_LOCKED"). The
    // first pattern that matches wins. For the whole process (every store reads them).
    static void setMergeRule(const std::string& pattern, MergeRule rule);
    static MergeRule mergeRuleFor(const std::string& key);
    // The values to write: `disk` as it is now, with the keys in `changed` merged in from
    // `mine` (absent there: deleted), `base` being what this copy last read or wrote.
    static Values merge(const Values& disk, const Values& mine, const Values& base,
                        const std::set<std::string>& changed);

    // An empty path keeps everything in memory (tests).
    explicit PreferenceStore(std::filesystem::path file = {});
    // What is not yet written goes now, waiting briefly for another copy's write if need be.
    ~PreferenceStore() override;

    static PreferenceStore* current();  // the running world's store, if it has one

    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0.0f) const;
    std::string getString(const std::string& key, const std::string& def = "") const;
    bool hasKey(const std::string& key) const { return values_.count(key) > 0; }
    std::optional<Value> get(const std::string& key) const;
    void setInt(const std::string& key, int v) { set(key, v); }
    // False (and logged) for a value that is not finite; the old value stays.
    bool setFloat(const std::string& key, float v);
    void setString(const std::string& key, const std::string& v) { set(key, v); }
    void deleteKey(const std::string& key);
    void deleteAll();
    const Values& values() const { return values_; }

    // Writes now if anything changed. Returns false when the write failed; the first failure
    // is logged with its reason, later ones quietly until a write succeeds again (logged too).
    bool save();
    // save(), waiting up to `seconds` while another copy holds the lock (at exit: a change made
    // in the last frame must not be lost to a busy lock).
    bool flush(double seconds = 2.0);
    bool dirty() const { return dirty_; }
    bool failing() const { return failing_; }
    const std::filesystem::path& file() const { return file_; }
    // Re-reads the file (used at start-up).
    void reload();

    void endFrame(World&) override { save(); }

    // The file format, without the file. parse() fails (with `error`) only when the text as a
    // whole is unreadable; entries it cannot read are left out and described in `problems`.
    static bool parse(std::string_view text, Values& out, std::vector<std::string>& problems, std::string& error);
    static std::string serialize(const Values& values);

private:
    void set(const std::string& key, Value v);
    void moveAside(const std::string& why);
    std::filesystem::path file_;
    Values values_;
    Values synced_;                  // the values as last read from or written to the file
    std::set<std::string> changed_;  // keys set or deleted since then
    bool cleared_ = false;           // deleteAll since then: the other copy's keys go too
    long busyWrites_ = 0;            // writes put off because another copy held the lock
    bool dirty_ = false;
    bool failing_ = false;
    long failedWrites_ = 0;
    std::set<std::string> refusedKeys_;  // non-finite floats already reported
};

}  // namespace engine
