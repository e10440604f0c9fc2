/*
 * Exercises the preference store against real files: typed values across runs, damaged or hostile
 * input, failed writes, and several copies sharing one file. A typical test changes a store, saves
 * it, and opens a second store on the same path, so the result is what reached the disk and not
 * what was held in memory. Log lines are checked by noting the log count beforehand and searching
 * what was added since. The later tests set merge rules, then combine changes from two writers,
 * first as plain values, then with forked processes, and lastly with a lock held during shutdown.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <set>
#include <thread>

#include "engine/core/Log.h"
#include "engine/services/PreferenceStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Each test works in a temporary directory named after itself, so tests do not meet each other's
// files. Removing it before use also clears what an interrupted earlier run left behind.
struct PrefsFixture : ::testing::Test {
    fs::path dir, file;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tw-prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.json";
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(PrefsFixture, ValuesKeepTheirTypesAcrossRuns) {
    {
        // The world and its store end with this block, so the reads below depend on the file
        // alone.
        World w;
        auto& p = w.add<PreferenceStore>(file);
        p.setInt("LevelsUnlocked", 3);
        p.setFloat("G_Music", 0.25f);
        p.setString("USER_NAME", "Ada \"the\" diver");
        w.frame(1.0f / 60);  // on disk by the end of the frame
        EXPECT_FALSE(p.dirty());
    }
    PreferenceStore again(file);
    EXPECT_EQ(again.getInt("LevelsUnlocked"), 3);
    EXPECT_FLOAT_EQ(again.getFloat("G_Music"), 0.25f);
    EXPECT_EQ(again.getString("USER_NAME"), "Ada \"the\" diver");
    EXPECT_TRUE(again.hasKey("G_Music"));
    EXPECT_FALSE(again.hasKey("Nope"));
    // A missing key gives the caller's fallback instead of an error.
    EXPECT_EQ(again.getInt("Nope", 7), 7);
    // The stored 0.25 is neither converted nor truncated to 0; a type mismatch counts as having no
    // value.
    EXPECT_EQ(again.getInt("G_Music", -1), -1);  // a float is not an int
    again.deleteKey("LevelsUnlocked");
    again.save();
    // Opens the file once more, because the deletion has to be on disk and not just in the store
    // that made it.
    EXPECT_FALSE(PreferenceStore(file).hasKey("LevelsUnlocked"));
}

TEST_F(PrefsFixture, ACrashBetweenWriteAndRenameKeepsTheOldFile) {
    {
        PreferenceStore p(file);
        p.setInt("Music", 1);
        ASSERT_TRUE(p.save());
    }
    // What a crash after writing the temporary file (but before the rename) leaves behind: the
    // older name and one of a writer that died.
    std::ofstream(fs::path(file.string() + ".tmp")) << "{ \"version\": 1, \"values\": { \"Mus";
    // Both leftovers break off in the middle of a key, so reading either in place of the real file
    // would fail to parse.
    std::ofstream(fs::path(file.string() + ".tmp-99999")) << "{ \"version\": 1, \"values\": { \"Mus";
    PreferenceStore p(file);
    // The complete file is used, whatever temporary files lie beside it.
    EXPECT_EQ(p.getInt("Music"), 1);
    p.setInt("Music", 0);
    ASSERT_TRUE(p.save());  // and the next save removes the leftovers
    EXPECT_EQ(PreferenceStore(file).getInt("Music"), 0);
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    EXPECT_FALSE(fs::exists(file.string() + ".tmp-99999"));
}

TEST_F(PrefsFixture, AGarbageFileIsMovedAsideAndDefaultsUsed) {
    std::ofstream(file) << "this is not json";
    // Remembered so that the search below covers just the lines this store adds.
    std::size_t before = Log::count();
    PreferenceStore p(file);
    EXPECT_TRUE(p.values().empty());
    EXPECT_FALSE(fs::exists(file));
    bool aside = false;
    // The moved file's name has a varying ending, so only its beginning is compared.
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) aside = true;
    EXPECT_TRUE(aside);
    bool logged = false;
    for (std::size_t i = before; i < Log::count(); ++i)
        if (auto* e = Log::entry(i); e && e->message.find("moved it to") != std::string::npos) logged = true;
    EXPECT_TRUE(logged);
    // A wrongly typed entry is refused on its own; the file stays.
    std::ofstream(file) << R"({ "version": 1, "values": { "Music": { "int": "loud" }, "Sound": { "int": 1 } } })";
    // The file is valid JSON with one bad value, so the damage is confined: "Music" is dropped
    // while "Sound" is still read.
    PreferenceStore q(file);
    EXPECT_FALSE(q.hasKey("Music"));
    EXPECT_EQ(q.getInt("Sound"), 1);
}

// Lines the store logged since `from` that contain `text`.
int logLinesWith(std::size_t from, const std::string& text, const std::string& also = "") {
    int n = 0;
    // Older log entries may have been discarded, so the scan begins at whichever is later: the
    // caller's mark or the first entry still kept.
    for (std::size_t i = std::max(from, Log::firstRetained()); i < Log::count(); ++i)
        if (auto* e = Log::entry(i); e && e->tag == "PreferenceStore" && e->message.find(text) != std::string::npos &&
                                     e->message.find(also) != std::string::npos)
            ++n;
    // A count rather than a yes or no, so that callers can also catch a message logged too often.
    return n;
}

// True if an unreadable store was renamed in this directory. Refusing single entries must not
// cause that.
bool anythingMovedAside(const fs::path& dir) {
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

TEST_F(PrefsFixture, AnEntryOutOfRangeForItsTypeIsRefusedAloneAndLoggedWithItsKey) {
    struct Case {
        const char* key;
        const char* entry;
        const char* why;
    };
    // Each row gives a key, its faulty entry and a part of the reason the log must state. Some are
    // too large for their type, others have the wrong type or shape.
    const Case cases[] = {
        {"LevelsUnlocked", R"({"int": 4294967311})", "out of range"},  // would wrap to 15
        {"Coins", R"({"int": -3000000000})", "out of range"},
        {"Big", R"({"int": 123456789012345678901234567890})", "expected an integer"},
        {"Half", R"({"int": 1.5})", "expected an integer"},
        {"G_Music", R"({"float": 1e39})", "range of a float"},  // would read as infinity
        {"G_Sound", R"({"float": -1e400})", "range of a float"},  // beyond even a double
        {"Name", R"({"string": 5})", "expected a string"},
        {"Odd", R"({"bool": true})", "unknown type"},
        {"Two", R"({"int": 1, "float": 2})", "expected {"},
    };
    // Good entries stand before and after the bad ones, which shows that reading goes on past a
    // refusal. Every case adds a trailing comma, so the text must close with a valid entry.
    std::string text = R"({ "version": 1, "values": { "Sound": {"int": 1}, "Volume": {"float": 0.5}, )";
    for (auto& c : cases) text += "\"" + std::string(c.key) + "\": " + c.entry + ", ";
    text += R"("USER": {"string": "Ada"} } })";
    std::ofstream(file) << text;
    std::size_t before = Log::count();
    PreferenceStore p(file);
    EXPECT_EQ(p.getInt("Sound"), 1);
    EXPECT_FLOAT_EQ(p.getFloat("Volume"), 0.5f);
    EXPECT_EQ(p.getString("USER"), "Ada");
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_FALSE(p.hasKey(c.key));
        // Exactly one line per key, naming both the key and its own reason.
        EXPECT_EQ(logLinesWith(before, "key \"" + std::string(c.key) + "\": ", c.why), 1);
    }
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(anythingMovedAside(dir));
    // The file as it was is kept for the player; the store goes on with the rest.
    EXPECT_TRUE(fs::exists(dir / "prefs.json.rejected"));
    // Saving after a partial read must work and must keep the entries that were accepted.
    p.setInt("Sound", 0);
    ASSERT_TRUE(p.save());
    PreferenceStore again(file);
    EXPECT_EQ(again.getInt("Sound"), 0);
    EXPECT_EQ(again.getString("USER"), "Ada");
}

TEST_F(PrefsFixture, ANonFiniteFloatIsRefusedAndTheOldValueKept) {
    {
        PreferenceStore p(file);
        p.setFloat("G_Music", 0.75f);
        ASSERT_TRUE(p.save());
        std::size_t before = Log::count();
        // A refused value is reported through the return value, and what was stored under the key
        // before stays in place.
        EXPECT_FALSE(p.setFloat("G_Music", std::numeric_limits<float>::infinity()));
        EXPECT_FALSE(p.setFloat("G_Music", -std::numeric_limits<float>::infinity()));
        EXPECT_FALSE(p.setFloat("G_Sound", std::numeric_limits<float>::quiet_NaN()));
        EXPECT_FLOAT_EQ(p.getFloat("G_Music"), 0.75f);
        EXPECT_FALSE(p.hasKey("G_Sound"));
        // Three refusals but two keys: the second infinity for "G_Music" adds no line.
        EXPECT_EQ(logLinesWith(before, "refused to store"), 2);  // once a key
        EXPECT_EQ(logLinesWith(before, "\"G_Music\""), 1);
        p.setFloat("G_Sound", 3.4e38f);  // the largest floats are fine
        ASSERT_TRUE(p.save());
    }
    std::size_t before = Log::count();
    PreferenceStore again(file);
    EXPECT_FLOAT_EQ(again.getFloat("G_Music"), 0.75f);
    EXPECT_FLOAT_EQ(again.getFloat("G_Sound"), 3.4e38f);
    EXPECT_EQ(logLinesWith(before, ""), 0);
    EXPECT_FALSE(anythingMovedAside(dir));
}

TEST_F(PrefsFixture, AFifoUnderTheFileNameDoesNotHangTheStart) {
    // Opening a FIFO for reading normally blocks until some process opens it for writing, and here
    // nobody does.
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    // Run the start on a thread so that a regression fails the test instead of hanging it.
    auto done = std::make_shared<std::atomic<bool>>(false);
    auto path = file;
    std::thread([done, path] {
        PreferenceStore p(path);
        p.setInt("Sound", 1);
        p.save();
        *done = true;
    }).detach();
    // Waits up to 1000 * 10 ms = 10 s, and ends early as soon as the thread reports back.
    for (int i = 0; i < 1000 && !*done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!*done) {
        // Let the stuck reader go: opening the other end unblocks it.
        int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
        // A non-blocking open for writing fails when no reader has the FIFO open, so there may be
        // no descriptor to close.
        if (fd >= 0) ::close(fd);
        FAIL() << "the store blocked on a FIFO";
    }
    EXPECT_TRUE(anythingMovedAside(dir));  // treated as an unreadable store
    // Once the FIFO is moved aside, the save creates an ordinary file under the original name.
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(PreferenceStore(file).getInt("Sound"), 1);
}

TEST_F(PrefsFixture, AFailedWriteIsLoggedOnceWithItsReasonAndAgainWhenItWorks) {
    // Must match the name the store picks for its temporary file, which includes the process id. A
    // directory in that place makes opening it for writing fail with EISDIR.
    const fs::path tmp = dir / ("prefs.json.tmp-" + std::to_string(::getpid()));
    fs::create_directories(tmp);  // this writer's temporary file cannot be made
    std::size_t before = Log::count();
    {
        World w;
        auto& p = w.add<PreferenceStore>(file);
        p.setInt("LevelsUnlocked", 4);
        // Five frames make five failed attempts, yet the checks below want a single log line, so a
        // lasting fault does not flood the log.
        for (int i = 0; i < 5; ++i) w.frame(1.0f / 60);
        // The change stays pending through the failures, which is why a later frame can still
        // write it.
        EXPECT_TRUE(p.dirty());
        EXPECT_TRUE(p.failing());
        EXPECT_EQ(logLinesWith(before, "cannot write"), 1);
        EXPECT_EQ(logLinesWith(before, std::strerror(EISDIR)), 1);
        fs::remove_all(tmp);
        // With the obstacle gone the sixth attempt succeeds, without the value being set again.
        w.frame(1.0f / 60);
        EXPECT_FALSE(p.dirty());
        EXPECT_EQ(logLinesWith(before, "again after 5 failed attempts"), 1);
    }
    EXPECT_EQ(PreferenceStore(file).getInt("LevelsUnlocked"), 4);
}

// Checks the text format alone, without files. The values sit at the edges: both integer limits,
// the lowest finite float, the smallest positive one, 0.1 which has no exact binary form, and a
// string with quotes, a backslash and control characters.
TEST(PrefsFormatTest, WhatIsWrittenReadsBackTheSame) {
    PreferenceStore::Values v = {{"i", INT_MIN}, {"j", INT_MAX}, {"f", 0.1f}, {"g", -3.4028235e38f},
                                 {"h", 1e-45f}, {"s", std::string("a\"b\\c\n\x01")}, {"", std::string()}};
    PreferenceStore::Values back;
    std::vector<std::string> problems;
    std::string error;
    ASSERT_TRUE(PreferenceStore::parse(PreferenceStore::serialize(v), back, problems, error)) << error;
    // Parsing can succeed and still list refused entries, so an empty list is checked as well as
    // the return value.
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(back, v);
}

TEST_F(PrefsFixture, TextThatIsNotUtf8IsStoredWithReplacementsInsteadOfFailingTheWrite) {
    PreferenceStore p(file);
    // The byte 0xff cannot occur in UTF-8. It comes back as the three bytes of U+FFFD, the
    // replacement character.
    p.setString("USER_NAME", "Ada\xff");
    EXPECT_NO_THROW(EXPECT_TRUE(p.save()));
    EXPECT_EQ(PreferenceStore(file).getString("USER_NAME"), "Ada\xEF\xBF\xBD");
}

TEST_F(PrefsFixture, SettingTheSameValueLeavesTheStoreClean) {
    PreferenceStore p(file);
    p.setInt("A", 1);
    p.save();
    // Comparing with the current value avoids a needless write when a setter is called again with
    // the same number.
    p.setInt("A", 1);  // same value
    EXPECT_FALSE(p.dirty());
}

}  // namespace

namespace {

using Values = PreferenceStore::Values;
using Rule = PreferenceStore::MergeRule;

// The rules are set through static calls and not on a store, so they are in place before any store
// is made and are inherited by forked children.
struct MergeRules : ::testing::Test {
    void SetUp() override {
        // One pattern covers all level numbers. Lowest makes 0, the open state, win over 1, so a
        // level opened by either copy stays open.
        PreferenceStore::setMergeRule("LEVEL_*_LOCKED", Rule::Lowest);
        PreferenceStore::setMergeRule("LevelsUnlocked", Rule::Highest);
        PreferenceStore::setMergeRule("Plays", Rule::Add);
    }
};

// This copy changed some keys since it last synced (base); another copy wrote the disk's values.
TEST_F(MergeRules, KeysThisCopyChangedMeetTheOtherCopysByTheirRule) {
    const Values base{{"LevelsUnlocked", 3},
                      {"LEVEL_4_LOCKED", 1},
                      {"LEVEL_5_LOCKED", 1},
                      {"Plays", 10},
                      {"Music", 1},
                      {"USER_NAME", std::string("Ann")},
                      {"Gone", 1}};
    const Values disk{{"LevelsUnlocked", 5}, {"LEVEL_4_LOCKED", 0}, {"LEVEL_5_LOCKED", 0},
                      {"Plays", 14},         {"Music", 0},          {"USER_NAME", std::string("Bo")},
                      {"Gone", 1},           {"Theirs", 7}};
    // Starts equal to the base so that the lines below are the sole local differences.
    Values mine = base;
    mine["LevelsUnlocked"] = 4;  // this copy unlocked one level; the other got further
    mine["LEVEL_5_LOCKED"] = 1;  // set again by a first-run default: must not close it again
    mine["Plays"] = 12;          // two plays here, four there
    mine["USER_NAME"] = std::string("Cy");
    mine.erase("Gone");
    // Changed keys are listed separately because values cannot show them all: LEVEL_5_LOCKED was
    // set again to the 1 it already had in the base.
    const std::set<std::string> changed{"LevelsUnlocked", "LEVEL_5_LOCKED", "Plays", "USER_NAME", "Gone"};
    const Values out = PreferenceStore::merge(disk, mine, base, changed);
    // Highest of the disk's 5 and the local 4.
    EXPECT_EQ(std::get<int>(out.at("LevelsUnlocked")), 5);
    EXPECT_EQ(std::get<int>(out.at("LEVEL_4_LOCKED")), 0) << "unchanged here: the other copy's value";
    // Lowest of the disk's 0 and the local 1, so the default written here does not undo the other
    // copy's progress.
    EXPECT_EQ(std::get<int>(out.at("LEVEL_5_LOCKED")), 0);
    // Add applies the local difference to the disk's value: 14 + (12 - 10) = 16.
    EXPECT_EQ(std::get<int>(out.at("Plays")), 16);
    EXPECT_EQ(std::get<int>(out.at("Music")), 0) << "unchanged here: the other copy's value";
    EXPECT_EQ(std::get<std::string>(out.at("USER_NAME")), "Cy") << "changed here: the last writer's";
    EXPECT_EQ(out.count("Gone"), 0u) << "deleted here";
    // A key this copy has never seen is carried over, not mistaken for one it deleted.
    EXPECT_EQ(std::get<int>(out.at("Theirs")), 7);
}

// Two processes share one file, each making progress of its own, one key at a time, with writes
// interleaved as the scheduler likes. Nothing either made is lost.
TEST_F(MergeRules, TwoCopiesWritingAtOnceLoseNothing) {
    fs::path dir = fs::temp_directory_path() / ("tw-prefs-two-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.json";
    constexpr int kSteps = 300;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        // Real processes are used, so the copies share nothing but the file and its lock.
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            Log::setPrintLevel(LogLevel::Off);
            World w;
            auto& p = w.add<PreferenceStore>(file);
            for (int i = 0; i < kSteps; ++i) {
                p.setInt("copy" + std::to_string(c) + "_" + std::to_string(i), i);
                // Each copy adds to the count it currently knows. The Add rule turns that into a
                // difference, so increments made by the other copy in the meantime are kept.
                p.setInt("Plays", p.getInt("Plays") + 1);
                // Just copy 0 raises this, and just copy 1 opens levels, so each result shows that
                // one particular writer's progress survived the other's writes.
                if (c == 0 && i % 20 == 0) p.setInt("LevelsUnlocked", i / 20);
                if (c == 1 && i < 15) p.setInt("LEVEL_" + std::to_string(i + 1) + "_LOCKED", 0);
                w.frame(1.0f / 60);
            }
            // A save can be put off while the other copy holds the lock, so it is repeated until
            // nothing is pending. The child then leaves through _exit, which runs no destructors,
            // so no later save could make up for a change still waiting; status 3 reports that.
            for (int tries = 0; p.dirty() && tries < 100000; ++tries) p.save();
            ::_exit(p.dirty() ? 3 : 0);
        }
    }
    for (pid_t pid : children) {
        int status = 0;
        // Both writers must have ended properly before the file is read, otherwise the totals
        // below would be premature.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer did not finish: " << status;
    }
    PreferenceStore p(file);
    int missing = 0;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < kSteps; ++i) missing += !p.hasKey("copy" + std::to_string(c) + "_" + std::to_string(i));
    EXPECT_EQ(missing, 0);
    // 300 plays from each copy make 600; a lost update would leave fewer.
    EXPECT_EQ(p.getInt("Plays"), 2 * kSteps);
    // The last multiple of 20 below 300 is 280, which gives 14.
    EXPECT_EQ(p.getInt("LevelsUnlocked"), (kSteps - 1) / 20);
    // The fallback is 1, so a key that went missing counts as locked and fails the check.
    for (int n = 1; n <= 15; ++n) EXPECT_EQ(p.getInt("LEVEL_" + std::to_string(n) + "_LOCKED", 1), 0) << n;
    std::size_t leftovers = 0;
    for (const auto& e : fs::directory_iterator(dir))
        leftovers += e.path().filename().string().find(".tmp") != std::string::npos;
    // Temporary files of both writers must be gone, whichever of them wrote last.
    EXPECT_EQ(leftovers, 0u);
    fs::remove_all(dir);
}

// A change made in the last frame, while another copy holds the lock, is not lost at exit: the
// store waits for the lock when it goes away.
TEST_F(MergeRules, TheLastChangeWaitsForABusyLockAtExit) {
    fs::path dir = fs::temp_directory_path() / ("tw-prefs-busy-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.json";
    // Takes the lock file beside the store, standing in for another copy. An flock belongs to the
    // open file description, so the store's own open of this file conflicts with it even within
    // one process.
    int lock = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);  // the other copy, writing
    {
        auto p = std::make_unique<PreferenceStore>(file);
        p->setInt("LevelsUnlocked", 9);
        // A busy lock is not a write error: the save returns false and the change stays pending,
        // but the store does not count as failing.
        EXPECT_FALSE(p->save()) << "busy: put off, not failed";
        EXPECT_TRUE(p->dirty());
        EXPECT_FALSE(p->failing());
        // Releases the lock from a second thread, since the main thread will be held up in the
        // store's destructor.
        std::thread other([lock] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            ::flock(lock, LOCK_UN);
        });
        // The destructor must wait out the roughly 200 ms until the lock is free and then write.
        // Giving up at once would lose the 9.
        p.reset();  // the game ends here
        // Joined before the descriptor is closed, because the thread still uses it to unlock.
        other.join();
    }
    ::close(lock);
    // A fresh store finds the value on disk, so the write took place during destruction.
    EXPECT_EQ(PreferenceStore(file).getInt("LevelsUnlocked"), 9);
    fs::remove_all(dir);
}

}  // namespace
