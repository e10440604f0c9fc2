/*
 * Drives the engine's service objects (settings, URL opener, analytics, device, application and a
 * simulated ad SDK) through a World and checks what a game can observe of them. Services are added
 * to a World, called directly or through their static entry points, and then moved on with
 * frame(), which is when queued work such as ad events and unwritten analytics is handled. Tests
 * that need files work in their own temporary folder, and log output is checked by searching
 * recent messages. The ad tests share a fixture that records callback names in order, so a whole
 * ad life cycle can be compared as one string.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/resource.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/AdsSdk.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/services/Device.h"
#include "engine/services/Network.h"
#include "engine/services/Settings.h"
#include "engine/services/UrlOpener.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// The running test's name is part of the path, so tests that pass the same tag still get separate
// folders. What an aborted run left behind is deleted first, so the folder starts empty. It has to
// be called inside a test, because current_test_info() is null outside one.
fs::path tempDir(const std::string& tag) {
    fs::path d = fs::temp_directory_path() /
                 ("tw-services-" + tag + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// Searches the last 50 log entries for a substring, so the check must come soon after the action
// that logs: 50 later messages would push the wanted one out of view.
bool logged(const std::string& words) {
    for (auto& e : Log::tail(50))
        if (e.message.find(words) != std::string::npos) return true;
    return false;
}
}  // namespace

// --- settings ---------------------------------------------------------------------------------

TEST(SettingsTest, FileThenEnvironmentThenCommandLine) {
    // Three keys follow the layers: store_host is set in the file and the environment,
    // publisher_id in all three places, and banner_ad_unit in the file alone. Each must end with
    // the value from the last layer that names it.
    fs::path dir = tempDir("settings");
    std::ofstream(dir / "settings.json") << R"({ "store_host": "file.example", "privacy_host": "p.example",
        "publisher_id": "pub-1", "interstitial_ad_units": ["a", "b"], "banner_ad_unit": "banner-file" })";
    // The final 1 makes setenv replace a value already present in the shell that runs the tests.
    setenv("TIDEWATER_STORE_HOST", "env.example", 1);
    setenv("TIDEWATER_INTERSTITIAL_AD_UNITS", "x, y ,z", 1);
    setenv("TIDEWATER_PUBLISHER_ID", "pub-env", 1);
    Settings s;
    std::string err;
    ASSERT_TRUE(s.load(dir / "settings.json", err)) << err;
    // The environment is applied after the file and the overrides after that. The order of these
    // calls gives the precedence that the test expects.
    s.applyEnvironment();
    s.applyOverrides({{"publisher_id", "pub-cli"}, {"ads_fill", "none"}});
    // Environment variables belong to the whole process, so they are removed before the checks and
    // cannot reach the settings tests that follow.
    unsetenv("TIDEWATER_STORE_HOST");
    unsetenv("TIDEWATER_INTERSTITIAL_AD_UNITS");
    unsetenv("TIDEWATER_PUBLISHER_ID");

    EXPECT_EQ(s.get("store_host"), "env.example");
    EXPECT_EQ(s.source("store_host"), "environment");
    EXPECT_EQ(s.get("privacy_host"), "p.example");
    EXPECT_EQ(s.get("publisher_id"), "pub-cli");  // --set beats the environment
    EXPECT_EQ(s.source("publisher_id"), "override");
    // The list from the environment replaces the file's "a", "b" instead of extending it, and
    // blanks around commas are trimmed: "x, y ,z" gives three clean names.
    EXPECT_EQ(s.getList("interstitial_ad_units"), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(s.get("banner_ad_unit"), "banner-file");
    EXPECT_EQ(s.get("ads_fill"), "none");
    EXPECT_EQ(s.get("application_identifier"), "com.tidewater.watercraft");  // built-in default
    fs::remove_all(dir);
}

TEST(SettingsTest, ABrokenFileChangesNothing) {
    fs::path dir = tempDir("settings");
    // Three ways to fail: well-formed JSON whose value has the wrong type, JSON without its
    // closing brace, and a file that does not exist.
    std::ofstream(dir / "bad.json") << R"({ "store_host": { "nested": 1 } })";
    std::ofstream(dir / "torn.json") << R"({ "store_host": "x" )";
    Settings s;
    std::string err;
    EXPECT_FALSE(s.load(dir / "bad.json", err));
    EXPECT_FALSE(s.load(dir / "torn.json", err));
    EXPECT_FALSE(s.load(dir / "missing.json", err));
    // The built-in host is still there, so neither the nested value nor the "x" from the torn file
    // was taken over before its load failed.
    EXPECT_EQ(s.get("store_host"), "play.google.com");
    fs::remove_all(dir);
}

TEST(SettingsTest, ShippedSettingsLoadAndNameEveryAdUnit) {
    const char* env = std::getenv("TIDEWATER_ASSETS");
    // The environment variable wins over the source tree. TIDEWATER_SOURCE_DIR must expand to a
    // string literal, since it is joined to "/assets" by literal concatenation.
    fs::path file = fs::path(env ? env : TIDEWATER_SOURCE_DIR "/assets") / "settings.json";
    Settings s;
    std::string err;
    ASSERT_TRUE(s.load(file, err)) << err;
    for (const char* n : {"application_identifier", "store_host", "privacy_host", "banner_ad_unit", "rewarded_ad_unit"})
        EXPECT_FALSE(s.get(n).empty()) << n;
    EXPECT_FALSE(s.getList("interstitial_ad_units").empty());
}

TEST(SettingsTest, InstalledServicesFollowSettings) {
    World w;
    EngineConfig c;
    c.assetsDir = tempDir("install");
    c.persistent = false;
    // All values arrive as text and are converted on installation. The latency "3f" must come out
    // as the integer 3, so a trailing letter does not spoil the number.
    c.settings = {{"network", "offline"},
                  {"ads_fill", "none"},
                  {"ads_reward", "close"},
                  {"ads_latency", "3f"},
                  {"application_identifier", "com.example.x"}};
    installServices(w, c);
    EXPECT_EQ(w.get<Network>()->reachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(w.get<AdsSdk>()->fill(), AdFill::None);
    EXPECT_EQ(w.get<AdsSdk>()->rewardOutcome(), AdRewardOutcome::Close);
    EXPECT_EQ(w.get<AdsSdk>()->latencyFrames(), 3);
    EXPECT_EQ(w.get<Application>()->identifier(), "com.example.x");
    fs::remove_all(c.assetsDir);
}

// --- URL opener -------------------------------------------------------------------------------

TEST(UrlOpenerTest, OnlyWebAndStoreAddressesAreOpened) {
    // Besides plain schemes, the table covers the edges of the check: upper case is accepted,
    // while a scheme with nothing behind it, a missing "//", a leading dash, and a space or line
    // break inside the address are refused.
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=com.tidewater.watercraft", true},
        {"http://example.com/privacy-policy.html", true},
        {"market://details?id=com.tidewater.watercraft", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-http://example.com", false},
        {"--help", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"https:example.com", false},
        {"market:", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--x", false},
        {"", false},
        {"example.com", false},
    };
    World w;
    // With false the opener calls its launcher; with true, as in the headless test below, it
    // records and logs without launching.
    auto& opener = w.add<UrlOpener>(false);
    std::vector<std::string> launched;
    // The replacement launcher keeps the test from starting a real browser. It returns true so
    // that open() can report success for accepted addresses.
    opener.setLauncher([&](const std::string& u) {
        launched.push_back(u);
        return true;
    });
    std::vector<std::string> want;
    for (auto& c : cases) {
        // The static check and the real open() must agree on every row, so a caller can test an
        // address beforehand and rely on the answer.
        EXPECT_EQ(UrlOpener::acceptable(c.url), c.ok) << c.url;
        EXPECT_EQ(opener.open(c.url), c.ok) << c.url;
        if (c.ok) want.push_back(c.url);
    }
    EXPECT_EQ(launched, want);  // refused addresses never reach the launcher
    EXPECT_EQ(opener.opened().size(), want.size());
    EXPECT_TRUE(logged("refused to open \"javascript:alert(1)\""));
}

TEST(UrlOpenerTest, HeadlessOnlyLogs) {
    World w;
    auto& opener = w.add<UrlOpener>(true);
    int launches = 0;
    // The launcher would report success if it ran, so the counter is what shows that it was not
    // called.
    opener.setLauncher([&](const std::string&) { return ++launches > 0; });
    // The static call has to find the opener that was added to this World, because that object's
    // history is inspected next. It returns true although nothing is launched.
    EXPECT_TRUE(UrlOpener::openURL("https://example.com/x"));
    EXPECT_EQ(launches, 0);
    ASSERT_EQ(opener.opened().size(), 1u);
    EXPECT_FALSE(opener.opened()[0].launched);
    EXPECT_TRUE(logged("https://example.com/x"));
}

TEST(UrlOpenerTest, SpawnReportsWhetherTheOpenerStarted) {
    // "true" is the standard command that ignores its arguments and exits with success, so a
    // launch can be tested without a browser. The address contains a semicolon and a space, which
    // have a special meaning to a shell.
    EXPECT_TRUE(UrlOpener::spawnOpener("true", "https://example.com/;touch /tmp/tw-never"));
    // A program name that cannot be found must come back as false to the caller, not just fail
    // inside the child process.
    EXPECT_FALSE(UrlOpener::spawnOpener("tidewater-no-such-opener", "https://example.com"));
}

// --- analytics --------------------------------------------------------------------------------

TEST(AnalyticsTest, EventsAreAppendedAsOneJsonObjectALine) {
    fs::path dir = tempDir("analytics");
    fs::path file = dir / "sub" / "analytics.jsonl";
    fs::create_directories(file.parent_path());
    // A complete line from before this run, ended by a newline. It must stay first in the file,
    // which shows that the service appends and does not truncate.
    std::ofstream(file) << R"({"name":"Earlier","params":{}})"
                        << "\n";
    World w;
    auto& a = w.add<Analytics>(file);
    a.customEvent("GamePlay", {{"LevelCompleted", "=3"}});
    a.customEvent("MainMenu", {{"PlayButtonClicked", "say \"hi\"\n"}});
    // Writes the first two events at once. The third is added afterwards, so it can reach the file
    // only through the frame below.
    EXPECT_TRUE(a.flush());
    a.customEvent("GamePlay", {{"LevelFailed", "=4"}});
    w.frame(kDt);  // pending events are flushed at the end of the frame
    // Written events stay in memory: all three are listed although none is waiting any more. The
    // "Earlier" line is not among them, since events() covers what this object was sent.
    ASSERT_EQ(a.events().size(), 3u);
    EXPECT_EQ(a.events()[0].params.at("LevelCompleted"), "=3");

    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    // parse() throws on malformed text, so a raw line break inside a value would fail here. The
    // "\n" in the PlayButtonClicked value must therefore be escaped in the file and come back
    // intact.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    // One earlier line, two from the explicit flush and one from the frame.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["name"], "Earlier");
    EXPECT_EQ(lines[1]["name"], "GamePlay");
    EXPECT_EQ(lines[1]["params"]["LevelCompleted"], "=3");
    EXPECT_EQ(lines[2]["params"]["PlayButtonClicked"], "say \"hi\"\n");
    EXPECT_EQ(lines[3]["params"]["LevelFailed"], "=4");
    fs::remove_all(dir);
}

TEST(AnalyticsTest, AFailedWriteKeepsEventsForTheNextFlush) {
    fs::path dir = tempDir("analytics");
    World w;
    auto& a = w.add<Analytics>(dir);  // a directory: cannot be appended to
    a.customEvent("E", {});
    EXPECT_FALSE(a.flush());
    // The event stays queued after the failure, so a later flush can still write it.
    EXPECT_EQ(a.pending(), 1u);
    fs::remove_all(dir);
}

namespace {
// Every line of the file, each of which must be a whole JSON object.
std::vector<std::string> eventNames(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // getline also returns a last line that lacks its newline, so the final byte is checked
    // separately to notice an incomplete ending.
    EXPECT_TRUE(all.empty() || all.back() == '\n') << "the file ends inside a line";
    std::vector<std::string> names;
    std::istringstream lines(all);
    for (std::string line; std::getline(lines, line);) {
        // The false argument makes the parser return a discarded value instead of throwing, so a
        // broken line is reported with its text and the remaining lines are still read.
        auto j = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "a torn line: " << line;
        // A line without a name still adds an entry, which keeps the number of names equal to the
        // number of lines.
        names.push_back(j.is_object() && j.contains("name") ? j["name"].get<std::string>() : "?");
    }
    return names;
}

// The process may write only `bytes` more to files; a write beyond gets what fits and fails,
// as on a disk that fills up part way through.
struct FileSizeLimit {
    rlimit saved{};
    // RLIMIT_FSIZE bounds the size a file may reach, counted from its start. The caller therefore
    // passes the current file size plus the room it wants to leave.
    explicit FileSizeLimit(rlim_t bytes) {
        // By default SIGXFSZ ends the process. When it is ignored, the write fails with EFBIG
        // instead, and the code under test can handle the error. The signal stays ignored after
        // this object is gone.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit r = saved;
        // Only the soft limit is lowered. The hard limit keeps its old value, so the destructor
        // can raise the soft one again without special rights.
        r.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved); }
};
}  // namespace

TEST(AnalyticsTest, AnAppendThatFailsPartWayLeavesNoTornLineAndNoDuplicates) {
    fs::path dir = tempDir("analytics");
    fs::path file = dir / "analytics.jsonl";
    std::ofstream(file) << R"({"name":"Earlier","params":{}})" << "\n";
    World w;
    auto& a = w.add<Analytics>(file);
    for (int i = 0; i < 20; ++i) a.customEvent("E" + std::to_string(i), {{"LevelCompleted", "=3"}});
    {
        // The existing line takes 31 bytes with its newline, so the file may grow to 181 bytes.
        // The inner block ends the limit before the final flush.
        FileSizeLimit limit(fs::file_size(file) + 150);  // room for two lines and a bit
        EXPECT_FALSE(a.flush());
        // All 20 stay pending, including those whose bytes fitted, because the partial append is
        // undone as a whole. Keeping the written lines and also retrying them would produce
        // duplicates.
        EXPECT_EQ(a.pending(), 20u);
        EXPECT_EQ(eventNames(file), std::vector<std::string>{"Earlier"});
        w.frame(kDt);  // retried at the end of the frame, quietly
    }
    EXPECT_TRUE(logged("File too large"));
    EXPECT_TRUE(a.flush());
    auto names = eventNames(file);
    ASSERT_EQ(names.size(), 21u);  // each event once
    // Index 0 is the "Earlier" line, so event i is found at i + 1, in the order in which it was
    // sent.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(names[static_cast<std::size_t>(i) + 1], "E" + std::to_string(i));
    fs::remove_all(dir);
}

TEST(AnalyticsTest, ATornLastLineFromAnEarlierRunIsCutBeforeAppending) {
    fs::path dir = tempDir("analytics");
    fs::path file = dir / "analytics.jsonl";
    // The second line stops inside a string and has no newline. Appending directly behind it would
    // join the next event to the fragment and make both unreadable.
    std::ofstream(file) << R"({"name":"Earlier","params":{}})" << "\n" << R"({"name":"Tor)";
    World w;
    auto& a = w.add<Analytics>(file);
    a.customEvent("Next", {});
    EXPECT_TRUE(a.flush());
    EXPECT_EQ(eventNames(file), (std::vector<std::string>{"Earlier", "Next"}));
    fs::remove_all(dir);
}

TEST(AnalyticsTest, TheRunningGameKeepsOnlyTheLatestEventsNumbered) {
    World w;
    auto& a = w.add<Analytics>();
    // Three times the kept amount plus 5 overruns the buffer repeatedly and ends off a multiple of
    // its size. If kKeep were 100, n would be 305 and the kept numbers 205 to 304.
    const std::size_t n = Analytics::kKeep * 3 + 5;
    for (std::size_t i = 0; i < n; ++i) a.customEvent("E" + std::to_string(i), {});
    EXPECT_EQ(a.sent(), n);
    ASSERT_EQ(a.events().size(), Analytics::kKeep);
    EXPECT_EQ(a.events().back().seq, n - 1);
    EXPECT_EQ(a.events().back().name, "E" + std::to_string(n - 1));
    EXPECT_EQ(a.events().front().seq, n - Analytics::kKeep);
    EXPECT_EQ(a.pending(), 0u);  // nothing to write without a file
}

TEST(AnalyticsTest, UnwrittenEventsAreBoundedWhileTheFileRefusesThem) {
    fs::path dir = tempDir("analytics");
    World w;
    auto& a = w.add<Analytics>(dir);  // a directory: cannot be appended to
    // Ten events more than the queue may hold: the queue stops at its limit and the excess is
    // counted in dropped(), so the loss can be noticed.
    for (std::size_t i = 0; i < Analytics::kMaxPending + 10; ++i) a.customEvent("E", {});
    EXPECT_EQ(a.pending(), Analytics::kMaxPending);
    EXPECT_EQ(a.dropped(), 10u);
    fs::remove_all(dir);
}

// --- device, network, application -------------------------------------------------------------

TEST(DeviceTest, VibrationsAreRecordedAndHandedToThePlatform) {
    World w;
    auto& d = w.add<Device>();
    int rumbles = 0;
    d.setVibrationHandler([&] { ++rumbles; });
    w.frame(kDt);
    // The static calls must reach the device in this World. Each call both stores the current
    // frame number and runs the handler, so two calls in one frame count as two.
    Device::handheldVibrate();
    Device::handheldVibrate();
    EXPECT_EQ(d.vibrationCount(), 2);
    EXPECT_EQ(rumbles, 2);
    EXPECT_EQ(d.vibrations()[0], w.time().frameCount);
    d.setScreenSize(800, 480);
    EXPECT_EQ(d.safeArea().width, 800);
    auto& app = w.add<Application>("com.x");
    EXPECT_FALSE(app.quitRequested());
    Application::current()->quit();
    EXPECT_TRUE(app.quitRequested());
}

// --- ads simulator ----------------------------------------------------------------------------

namespace {
// The World owns both services, so the raw pointers stay valid as long as the fixture. Callbacks
// append to seen in the order in which they arrive.
struct AdsFixture : ::testing::Test {
    World world;
    Network* net = nullptr;
    AdsSdk* ads = nullptr;
    std::vector<std::string> seen;
    void SetUp() override {
        net = &world.add<Network>();
        ads = &world.add<AdsSdk>();
        ads->setLatencyFrames(2);
        // A quarter of a second is 15 frames at 60 per second, so the frames(30) used after show()
        // leaves ample time for an ad to close itself.
        ads->setShowSeconds(0.25f);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kDt);
    }
    std::shared_ptr<RewardedAd> rewarded() {
        auto ad = std::make_shared<RewardedAd>("unit-r");
        ad->onAdLoaded = [this] { seen.push_back("loaded"); };
        // The message is kept for load failures so that "No fill" and "Network Error" can be told
        // apart; the other handlers record just their name.
        ad->onAdFailedToLoad = [this](const AdError& e) { seen.push_back("failed_to_load:" + e.message); };
        ad->onAdOpening = [this] { seen.push_back("opening"); };
        ad->onAdFailedToShow = [this](const AdError&) { seen.push_back("failed_to_show"); };
        ad->onUserEarnedReward = [this](const AdReward&) { seen.push_back("reward"); };
        ad->onAdClosed = [this] { seen.push_back("closed"); };
        return ad;
    }
    std::string joined() const {
        std::string s;
        // The space is added once s has content, so "loaded" and "opening" give "loaded opening"
        // with no leading blank.
        for (auto& e : seen) s += (s.empty() ? "" : " ") + e;
        return s;
    }
};
}  // namespace

TEST_F(AdsFixture, LoadedRewardedAdOpensRewardsThenCloses) {
    auto ad = rewarded();
    // The extra "npa" with value "1" is what nonPersonalized() is expected to recognise in the
    // recorded request at the end.
    ad->loadAd(AdRequest().addKeyword("game").addExtra("npa", "1"));
    EXPECT_TRUE(seen.empty());  // nothing arrives synchronously
    frames(1);
    EXPECT_TRUE(seen.empty());  // two frames of latency
    frames(1);
    EXPECT_EQ(joined(), "loaded");
    EXPECT_TRUE(ad->isLoaded());
    ad->show();
    frames(1);
    ASSERT_TRUE(ads->showing().has_value());
    EXPECT_EQ(ads->showing()->format, AdFormat::Rewarded);
    frames(30);  // closes itself after 0.25 s headless
    EXPECT_EQ(joined(), "loaded opening reward closed");
    EXPECT_FALSE(ads->showing().has_value());
    EXPECT_FALSE(ad->isLoaded());  // used up

    ASSERT_EQ(ads->requests().size(), 1u);
    EXPECT_EQ(ads->requests()[0].format, AdFormat::Rewarded);
    EXPECT_EQ(ads->requests()[0].keywords, std::vector<std::string>{"game"});
    EXPECT_TRUE(ads->requests()[0].nonPersonalized());
}

TEST_F(AdsFixture, FailedRewardedAdReportsLoadAndShowFailures) {
    ads->setFill(AdFill::None);
    auto ad = rewarded();
    ad->loadAd(AdRequest());
    frames(3);
    // Showing an ad whose load failed is answered with an event, so a game that waits for an
    // outcome is not left hanging.
    ad->show();
    frames(3);
    EXPECT_EQ(joined(), "failed_to_load:No fill failed_to_show");
    EXPECT_FALSE(ads->showing().has_value());

    seen.clear();
    ads->setFill(AdFill::All);
    // Fill is available again, so the failure can come only from the network state. The same ad
    // object is reused, which shows that a failed load does not make it useless.
    net->setReachability(NetworkReachability::NotReachable);
    ad->loadAd(AdRequest());
    frames(3);
    EXPECT_EQ(joined(), "failed_to_load:Network Error");
}

TEST_F(AdsFixture, RewardedAdClosedEarlyGivesNoReward) {
    ads->setRewardOutcome(AdRewardOutcome::Close);
    auto ad = rewarded();
    ad->loadAd(AdRequest());
    frames(3);
    ad->show();
    frames(30);
    EXPECT_EQ(joined(), "loaded opening closed");

    // In a window the player closes it; before the countdown ends there is no reward either.
    seen.clear();
    ads->setRewardOutcome(AdRewardOutcome::Complete);
    ads->setAutoClose(false);
    // The reward needs 5 seconds on screen, but the ad is closed after about 60 frames, or 1
    // second. No reward may arrive although the outcome is set to Complete.
    ads->setRewardSeconds(5);
    ad->loadAd(AdRequest());
    frames(3);
    ad->show();
    frames(60);
    EXPECT_TRUE(ads->showing().has_value());  // waits for the player
    // Closing queues its event like the others, hence one more frame before the list is compared.
    ads->closeShowing();
    frames(1);
    EXPECT_EQ(joined(), "loaded opening closed");
}

TEST_F(AdsFixture, HandlersRemovedBeforeDeliveryAreNotCalled) {
    auto ad = rewarded();
    ad->loadAd(AdRequest());
    // The load is already under way here, so the handlers must be looked up at delivery and not
    // copied when loadAd() is called.
    ad->removeAllHandlers();
    frames(3);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(ad->isLoaded());  // the SDK still loaded it
    // A destroyed or dropped handle receives nothing and does not crash.
    auto inter = std::make_shared<InterstitialAd>("unit-i");
    int calls = 0;
    inter->onAdLoaded = [&] { ++calls; };
    inter->loadAd(AdRequest());
    inter->destroy();
    auto dropped = std::make_shared<InterstitialAd>("unit-j");
    dropped->onAdLoaded = [&] { ++calls; };
    dropped->loadAd(AdRequest());
    // Releases the test's last reference while the load is pending. The queued event must cope
    // with an ad that may be gone by the time it is due.
    dropped.reset();
    frames(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(AdsFixture, InterstitialShowsOnceAndBannerRemembersHide) {
    auto inter = std::make_shared<InterstitialAd>("unit-i");
    std::vector<std::string> ev;
    inter->onAdOpening = [&] { ev.push_back("opening"); };
    inter->onAdClosed = [&] { ev.push_back("closed"); };
    inter->show();  // not loaded: nothing
    inter->loadAd(AdRequest());
    frames(3);
    inter->show();
    frames(30);
    inter->show();  // used up
    frames(30);
    EXPECT_EQ(ev, (std::vector<std::string>{"opening", "closed"}));

    auto banner = std::make_shared<BannerView>("unit-b", AdSize::SmartBanner, AdPosition::Top);
    banner->loadAd(AdRequest());
    // Hiding before the load has finished must be remembered. Otherwise the banner would pop up
    // when it arrives.
    banner->hide();
    frames(3);
    EXPECT_TRUE(banner->isLoaded());
    EXPECT_FALSE(banner->isVisible());
    EXPECT_EQ(ads->visibleBanner(), nullptr);
    banner->show();
    EXPECT_EQ(ads->visibleBanner(), banner.get());
}

TEST_F(AdsFixture, EveryInitialisationCompletesOnTheGameThreadLater) {
    int done = 0;
    ads->initialize([&] { ++done; });
    // A second request made while the first is pending must get its own completion call, so done
    // reaches 2 and not 1.
    ads->initialize([&] { ++done; });
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(ads->initialized());
    frames(10);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(ads->initialized());
    // Events keep arriving while the game is frozen.
    world.setTimeScale(0);
    auto ad = rewarded();
    ad->loadAd(AdRequest());
    frames(3);
    EXPECT_EQ(joined(), "loaded");
}

TEST_F(AdsFixture, AHandlerMayUnsubscribeAndReplaceItsOwnAd) {
    std::shared_ptr<RewardedAd> current = rewarded();
    std::string tag = "closed-and-replaced";
    // current is captured by reference so that the assignment changes the test's own pointer. tag
    // is captured by value and lives inside the closure, so reading it after the handlers are
    // removed works only if the SDK keeps the running function alive during the call.
    current->onAdClosed = [this, &current, tag] {
        current->removeAllHandlers();                    // destroys this very function...
        current = std::make_shared<RewardedAd>("next");  // ...and the ad that holds it
        current->loadAd(AdRequest());
        seen.push_back(tag);  // captures must still be readable
    };
    current->loadAd(AdRequest());
    frames(3);
    current->show();
    frames(30);
    // The replacement ad has no handlers, so its own load adds nothing to the list.
    EXPECT_EQ(joined(), "loaded opening reward " + tag);
    EXPECT_EQ(current->adUnitId(), "next");
    frames(3);
    EXPECT_TRUE(current->isLoaded());
}
