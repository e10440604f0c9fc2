/*
 * Checks how saved window settings are read, refused and written. The parse cases hand JSON text
 * straight to WindowPrefs, then look at the resulting fields and the list of problems. The file
 * cases go through load and save in a scratch directory, where the fixture collects log messages
 * because that is where a refusal is explained. A refused size leaves known false, and in the
 * parse cases the size then falls back to 1280 by 720.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/WindowPrefs.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

struct WindowFile : ::testing::Test {
    fs::path dir;
    std::vector<std::string> lines;
    int listener = 0;
    void SetUp() override {
        // Process id and test name keep parallel runs out of each other's directory; the removal
        // below clears what an earlier run with the same id left.
        dir = fs::temp_directory_path() / ("tw-window-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The callback holds this fixture's address, so TearDown has to unregister it before the
        // fixture goes away.
        listener = engine::Log::addListener([this](const engine::LogEntry& e) { lines.push_back(e.message); });
    }
    void TearDown() override {
        engine::Log::removeListener(listener);
        fs::remove_all(dir);
    }
    std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST(WindowPrefsParse, TakesWhatIsSoundAndNamesWhatIsNot) {
    struct Case {
        const char* text;
        int width, height;
        bool known, fullscreen;
        const char* problem;  // "" when none
    };
    // 4294968576 is 2^32 + 1280: cut to 32 bits it would pass as a sound 1280, so the range has to
    // be checked on the full value. A bad fullscreen, by contrast, leaves the size accepted.
    const Case cases[] = {
        {R"({"width": 1000, "height": 600, "fullscreen": true})", 1000, 600, true, true, ""},
        {R"({"width": 4294968576, "height": 720})", 1280, 720, false, false,
         "\"width\" 4294968576 is not a whole number"},
        {R"({"width": -1280, "height": 720})", 1280, 720, false, false, "\"width\" -1280 is not"},
        {R"({"width": 99999, "height": 720})", 1280, 720, false, false, "from 160 to 16384; using the default size"},
        {R"({"width": 1000.5, "height": 600})", 1280, 720, false, false, "\"width\" 1000.5"},
        {R"({"width": 1000, "height": 600, "fullscreen": 1})", 1000, 600, true, false, "\"fullscreen\" 1 is not true"},
        {R"({"height": 600})", 1280, 720, false, false, "no \"width\""},
        {R"([1, 2])", 1280, 720, false, false, "expected {"},
        {R"({"width": )", 1280, 720, false, false, "not valid JSON"},
        {R"({"a": [[[[[[[[[[[[]]]]]]]]]]]]})", 1280, 720, false, false, "nested too deeply"},
    };
    for (const Case& c : cases) {
        WindowPrefs p;
        std::vector<std::string> problems;
        p.parse(c.text, problems);
        EXPECT_EQ(p.width, c.width) << c.text;
        EXPECT_EQ(p.height, c.height) << c.text;
        EXPECT_EQ(p.known, c.known) << c.text;
        EXPECT_EQ(p.fullscreen, c.fullscreen) << c.text;
        if (*c.problem) {
            ASSERT_FALSE(problems.empty()) << c.text;
            // Only the first problem is compared, and by substring, so a case may quote just the
            // telling part.
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << c.text << ": " << problems[0];
        } else {
            EXPECT_TRUE(problems.empty()) << c.text << ": " << problems[0];
        }
    }
}

TEST_F(WindowFile, AFifoOrAHugeFileIsRefusedWithoutBlocking) {
    ASSERT_EQ(::mkfifo(WindowPrefs::file(dir).c_str(), 0644), 0);
    WindowPrefs p;
    p.load(dir);  // a plain stream would wait here for a writer for ever
    EXPECT_FALSE(p.known);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("not a regular file; using the default window"), std::string::npos) << lines.back();
    fs::remove(WindowPrefs::file(dir));
    // The stream is a temporary: it closes at the end of this statement, so load sees the full
    // 200000-odd bytes, well over 64 KB.
    std::ofstream(WindowPrefs::file(dir))
        << R"({"width": 1000, "height": 600, "pad": ")" << std::string(200000, 'x') << "\"}";
    WindowPrefs big;
    big.load(dir);
    EXPECT_FALSE(big.known);
    EXPECT_NE(lines.back().find("larger than 64 KB"), std::string::npos) << lines.back();
}

// A full disk: the write fails part-way. The old file stays whole and the failure is said.
TEST_F(WindowFile, AFailedWriteKeepsTheOldFileAndSaysSo) {
    WindowPrefs p;
    p.width = 1000;
    p.height = 600;
    ASSERT_TRUE(p.save(dir));
    const std::string before = read(WindowPrefs::file(dir));
    p.width = 1920;
    p.height = 1080;
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // SIGXFSZ would by default end the process at the limit; ignored, it lets the write return an
    // error instead.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    // Lowering just the soft limit lets the process raise it again afterwards.
    struct rlimit small = old;
    small.rlim_cur = 8;  // bytes: the write stops short with EFBIG, as on a full disk
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit holds for any file this process writes, so the result is kept and checked after
    // the limit is lifted.
    const bool saved = p.save(dir);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(saved);
    EXPECT_EQ(read(WindowPrefs::file(dir)), before);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("cannot write"), std::string::npos) << lines.back();
    // A failed save must not leave its temporary file beside the real one.
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    WindowPrefs again;
    again.load(dir);
    EXPECT_EQ(again.width, 1000);
}

}  // namespace
