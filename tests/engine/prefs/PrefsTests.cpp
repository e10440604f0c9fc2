#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/services/PreferenceStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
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
    EXPECT_EQ(again.getInt("Nope", 7), 7);
    EXPECT_EQ(again.getInt("G_Music", -1), -1);  // a float is not an int
    again.deleteKey("LevelsUnlocked");
    again.save();
    EXPECT_FALSE(PreferenceStore(file).hasKey("LevelsUnlocked"));
}

TEST_F(PrefsFixture, ACrashBetweenWriteAndRenameKeepsTheOldFile) {
    {
        PreferenceStore p(file);
        p.setInt("Music", 1);
        ASSERT_TRUE(p.save());
    }
    // What a crash after writing the temporary file (but before the rename) leaves behind.
    std::ofstream(fs::path(file.string() + ".tmp")) << "{ \"version\": 1, \"values\": { \"Mus";
    PreferenceStore p(file);
    EXPECT_EQ(p.getInt("Music"), 1);
    p.setInt("Music", 0);
    ASSERT_TRUE(p.save());  // and the next save replaces the leftover
    EXPECT_EQ(PreferenceStore(file).getInt("Music"), 0);
}

TEST_F(PrefsFixture, AGarbageFileIsMovedAsideAndDefaultsUsed) {
    std::ofstream(file) << "this is not json";
    std::size_t before = Log::count();
    PreferenceStore p(file);
    EXPECT_TRUE(p.values().empty());
    EXPECT_FALSE(fs::exists(file));
    bool aside = false;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) aside = true;
    EXPECT_TRUE(aside);
    bool logged = false;
    for (std::size_t i = before; i < Log::count(); ++i)
        if (auto* e = Log::entry(i); e && e->message.find("moved it to") != std::string::npos) logged = true;
    EXPECT_TRUE(logged);
    // A well-formed file with a wrongly typed entry is just as unreadable.
    std::ofstream(file) << R"({ "version": 1, "values": { "Music": { "int": "loud" } } })";
    PreferenceStore q(file);
    EXPECT_FALSE(q.hasKey("Music"));
}

TEST_F(PrefsFixture, SettingTheSameValueLeavesTheStoreClean) {
    PreferenceStore p(file);
    p.setInt("A", 1);
    p.save();
    p.setInt("A", 1);  // same value
    EXPECT_FALSE(p.dirty());
}

}  // namespace
