/*
 * Drives AdManager against an ads SDK whose latency, fill and reward outcome a test can set, then
 * checks the requests, callbacks and log messages that result. A test loads a scene to get a
 * manager, calls InitializeAds and runs frames, because loads, showings and closings finish as the
 * world advances. Settings, unit ids and stored consent go in before InitializeAds, since the
 * first requests already depend on them. The current banner, interstitial and rewarded ad are
 * static members of AdManager, while past requests are read back from the SDK's record.
 */
#include "ServicesFixture.h"

namespace {

struct AdsFixture : ServicesFixture {
    void SetUp() override {
        ServicesFixture::SetUp();
        // The SDK belongs to the world, so this has to follow the base SetUp. A delay of two
        // frames leaves a gap between request and result in which a test can act.
        sdk().setLatencyFrames(2);
    }
    // Starts the first scene and initialises the ads, as the main menu does.
    void initialised() {
        scene(0);
        ads().InitializeAds();
        seconds(0.25f);  // the SDK's initialisation latency
        // A fatal assertion in a helper returns from the helper only, so the calling test still
        // runs on after a failure here.
        ASSERT_TRUE(ads().initialized);
    }
    // Filters the SDK's whole history in request order, so back() is the newest request of that
    // format. It returns copies, which stay usable while later loads add records. The SDK is
    // fetched through the world because sdk() is not const.
    std::vector<engine::AdRequestRecord> requestsOf(engine::AdFormat f) const {
        std::vector<engine::AdRequestRecord> out;
        for (auto& r : world->get<engine::AdsSdk>()->requests())
            if (r.format == f) out.push_back(r);
        return out;
    }
};

TEST_F(AdsFixture, InitialisationLoadsEveryFormatOnce) {
    initialised();
    EXPECT_EQ(sdk().initializeCalls(), 1);
    EXPECT_TRUE(sdk().iosAppPauseOnBackground());
    // The counter is the position in the list of interstitial ids, still at the first one because
    // no ad has closed.
    EXPECT_EQ(ads().interstitialCounter, 0);
    ASSERT_EQ(requestsOf(engine::AdFormat::Banner).size(), 1u);
    ASSERT_EQ(requestsOf(engine::AdFormat::Interstitial).size(), 1u);
    ASSERT_EQ(requestsOf(engine::AdFormat::Rewarded).size(), 1u);
    auto banner = requestsOf(engine::AdFormat::Banner)[0];
    EXPECT_EQ(banner.keywords, std::vector<std::string>{"game"});
    EXPECT_EQ(banner.adUnitId, world->get<engine::Settings>()->get("banner_ad_unit"));
    ASSERT_TRUE(AdManager::bannerView);
    EXPECT_EQ(AdManager::bannerView->position(), engine::AdPosition::Top);
    EXPECT_EQ(AdManager::bannerView->size(), engine::AdSize::SmartBanner);
    EXPECT_TRUE(AdManager::bannerView->isVisible());
    // The manager's own initialized flag has to stop this call before it reaches the SDK, so the
    // SDK's call count stays at 1.
    ads().InitializeAds();  // once initialised, nothing more
    EXPECT_EQ(sdk().initializeCalls(), 1);
    auto log = logSince();
    EXPECT_EQ(countOf(log, "HandleAdLoaded event received"), 1);
    EXPECT_EQ(countOf(log, "HandleInterstitialLoaded event received"), 1);
    EXPECT_EQ(countOf(log, "RewardedAdLoaded event received"), 1);
}

TEST_F(AdsFixture, StoredConsentDecidesNonPersonalisedAds) {
    struct Case {
        const char* what;
        // An empty consent means the preference is never written, which differs from a stored 0:
        // both give non-personalised ads, but only the stored value is passed on to mediation.
        std::optional<int> consent;
        bool npa;
        std::optional<bool> mediation;
    } cases[] = {
        {"never asked", std::nullopt, true, std::nullopt},
        {"declined", 0, true, false},
        {"accepted", 1, false, true},
        {"odd value", 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own world, as consent is read on initialisation and that happens
        // once per manager. The first pass discards the world gtest has just set up, and the last
        // one is left for gtest to tear down.
        TearDown();
        SetUp();
        // Written after SetUp, which creates the store, and before initialised(), which sends the
        // first requests. Only the value 1 counts as consent; 2 is treated like 0.
        if (c.consent) prefs().setInt("ConsentSet", *c.consent);
        initialised();
        for (auto& r : sdk().requests()) {
            EXPECT_EQ(r.nonPersonalized(), c.npa);
            // The npa extra has to be missing altogether when personalised ads are allowed, not
            // present with another value.
            EXPECT_EQ(r.extras.count("npa"), c.npa ? 1u : 0u);
        }
        EXPECT_EQ(sdk().mediationConsent(), c.mediation);
    }
}

TEST_F(AdsFixture, InterstitialIdsRotateAfterEachClose) {
    scene(0);
    // The list is replaced after the scene has made the manager and before the first load picks
    // from it.
    ads().InterstitialIds = {"unit-0", "unit-1", "unit-2"};
    ads().InitializeAds();
    seconds(0.25f);
    // Records the id loaded by initialisation, so the four rounds below bring the list to five
    // entries.
    std::vector<std::string> used{requestsOf(engine::AdFormat::Interstitial).back().adUnitId};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(AdManager::interstitial->isLoaded());
        ads().ShowInterstitial();
        seconds(1.5f);  // shows, closes itself, the next id loads
        used.push_back(requestsOf(engine::AdFormat::Interstitial).back().adUnitId);
    }
    // With three ids the nth load uses n modulo 3: loads 0 to 4 give units 0, 1, 2, 0, 1, which
    // proves the wrap to the start and one step past it.
    EXPECT_EQ(used, (std::vector<std::string>{"unit-0", "unit-1", "unit-2", "unit-0", "unit-1"}));
    auto log = logSince();
    EXPECT_EQ(countOf(log, "HandleInterstitialOpened event received"), 4);
    EXPECT_EQ(countOf(log, "HandleInterstitialClosed event received"), 4);
}

TEST_F(AdsFixture, AFailedInterstitialIsReplacedByTheNextIdWhenAskedAgain) {
    scene(0);
    ads().InterstitialIds = {"unit-0", "unit-1"};
    // With no fill the request is still made and recorded, but it ends in a failure message
    // instead of a loaded ad.
    sdk().setFill(engine::AdFill::None);
    ads().InitializeAds();
    seconds(0.25f);
    EXPECT_EQ(countOf(logSince(), "HandleInterstitialFailedToLoad event received with message: No fill"), 1);
    std::size_t before = requestsOf(engine::AdFormat::Interstitial).size();
    frames(10);
    EXPECT_EQ(requestsOf(engine::AdFormat::Interstitial).size(), before);  // no retry on its own
    sdk().setFill(engine::AdFill::All);
    // This call only triggers the load. Showing needs a second call once the ad has arrived, which
    // is why nothing is on screen yet and frames run before the next attempt.
    ads().ShowInterstitial();  // nothing to show: the next id starts loading
    EXPECT_EQ(requestsOf(engine::AdFormat::Interstitial).back().adUnitId, "unit-1");
    EXPECT_FALSE(sdk().showing());
    frames(5);
    ads().ShowInterstitial();
    frames(1);
    ASSERT_TRUE(sdk().showing());
    EXPECT_EQ(sdk().showing()->adUnitId, "unit-1");
}

TEST_F(AdsFixture, OfflineNothingLoadsAndNoInterstitialIsWanted) {
    initialised();
    network().setOnline(false);
    // Dropping the loaded ad leaves ShowInterstitial with nothing to show. Online it would now
    // request the next id; offline the request count must not move.
    AdManager::interstitial.reset();
    std::size_t before = sdk().requests().size();
    ads().ShowInterstitial();
    EXPECT_EQ(sdk().requests().size(), before);
}

TEST_F(AdsFixture, OfflineStartRetriesEveryFiveRealSeconds) {
    scene(0);
    network().setOnline(false);
    world->setTimeScale(0);  // a paused game does not stop the retry
    ads().InitializeAds();
    ads().InitializeAds();  // a second call while a retry is pending adds none
    // initializedCalled marks a start that is still pending, and initialized one that has
    // finished. The first is set although the SDK has not been called, and it is cleared on
    // completion.
    EXPECT_TRUE(ads().initializedCalled);
    EXPECT_EQ(sdk().initializeCalls(), 0);
    // 5.2 seconds are 312 frames, just past the first retry at 5 seconds. The second stretch ends
    // at 10.4 seconds, past the retry at 10, which is the first to find the network up.
    seconds(5.2f);
    EXPECT_EQ(sdk().initializeCalls(), 0);  // still offline: retried, and pending again
    EXPECT_TRUE(ads().initializedCalled);
    network().setOnline(true);
    seconds(5.2f);
    EXPECT_EQ(sdk().initializeCalls(), 1);
    frames(5);
    EXPECT_TRUE(ads().initialized);
    EXPECT_FALSE(ads().initializedCalled);
}

TEST_F(AdsFixture, ABannerHiddenWhileLoadingStaysHidden) {
    initialised();
    // Puts the status at Show first, so the later hide has to override an earlier wish to show.
    ads().showBanner();
    EXPECT_TRUE(AdManager::bannerView->isVisible());
    // A new banner starts loading (as each initialisation does), and the game hides it meanwhile.
    ads().loadBanner();
    ads().HideBanner();
    EXPECT_EQ(ads().statusOfBanner, BannerStatus::Hide);
    // The load finishes during these frames. The status recorded by HideBanner must still be
    // honoured then, leaving a banner that is loaded but not visible.
    frames(5);
    EXPECT_TRUE(AdManager::bannerView->isLoaded());
    EXPECT_FALSE(AdManager::bannerView->isVisible());
    EXPECT_EQ(sdk().visibleBanner(), nullptr);
    ads().showBanner();
    EXPECT_TRUE(AdManager::bannerView->isVisible());
}

TEST_F(AdsFixture, ABannerAskedForBeforeInitialisationIsReplacedByIt) {
    scene(0);
    ads().InitializeAds();
    ads().showBanner();  // before the completion: created and loaded at once
    EXPECT_EQ(requestsOf(engine::AdFormat::Banner).size(), 1u);
    // Keeps a handle to the first view, so it can still be questioned after the manager's static
    // member has moved on to another.
    auto early = AdManager::bannerView;
    seconds(0.25f);
    EXPECT_EQ(requestsOf(engine::AdFormat::Banner).size(), 2u);
    EXPECT_NE(AdManager::bannerView, early);
    // The replaced view must be destroyed, not just forgotten. The new one has to be visible, so
    // the earlier request to show carries over.
    EXPECT_TRUE(early->isDestroyed());
    EXPECT_TRUE(AdManager::bannerView->isVisible());
}

// Adds the two panels ShowRewardedAd switches on and counters for its two callbacks. The panels
// are created by extraScene while a scene is built, so both pointers are null until a test loads
// one, and ask() must come after that.
struct RewardedFixture : AdsFixture {
    engine::GameObject* checkInternet = nullptr;
    engine::GameObject* popup = nullptr;
    int successes = 0, failures = 0;
    void SetUp() override {
        AdsFixture::SetUp();
        extraScene = [this](engine::World& w, int) {
            checkInternet = w.createObject("CheckInternet");
            checkInternet->setActive(false);
            popup = w.createObject("PermissionForAd");
            popup->setActive(false);
        };
    }
    void ask() {
        ads().ShowRewardedAd([this] { ++successes; }, [this] { ++failures; }, checkInternet, popup);
    }
};

TEST_F(RewardedFixture, ALoadedVideoAsksPermissionAndACompletedOneRewards) {
    initialised();
    ask();
    // ShowRewardedAd only opens the permission popup when a video is ready. The video itself
    // starts with the separate ShowRewardedVideo call, so the success callback has to be kept
    // between the two.
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_FALSE(checkInternet->activeSelf());
    ads().ShowRewardedVideo();
    seconds(1.5f);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    auto log = logSince();
    EXPECT_EQ(countOf(log, "RewardedAdOpening event received"), 1);
    EXPECT_EQ(countOf(log, "RewardedAdClosed event received"), 1);
    // One request comes from initialisation and one from the close, so a video is ready again
    // without the game asking.
    EXPECT_EQ(requestsOf(engine::AdFormat::Rewarded).size(), 2u);  // the next one loads
    EXPECT_TRUE(AdManager::rewardedAd->isLoaded());
}

TEST_F(RewardedFixture, AVideoClosedBeforeTheRewardCallsNeitherCallback) {
    initialised();
    sdk().setRewardOutcome(engine::AdRewardOutcome::Close);
    ask();
    ads().ShowRewardedVideoSelection();
    seconds(1.5f);
    EXPECT_EQ(successes, 0);
    // The failure callback reports that no video was available. A viewer who leaves early is not
    // such a case, yet the close still loads the next video.
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(requestsOf(engine::AdFormat::Rewarded).size(), 2u);
}

TEST_F(RewardedFixture, NoVideoReadyShowsTheInternetPanelAndFailsAtOnce) {
    initialised();
    // Changed after initialisation, so the first video did load. It takes the explicit reload
    // below to replace it with one that cannot.
    sdk().setFill(engine::AdFill::None);
    ads().CreateAndLoadRewardedAd();  // the loaded one is replaced by one that will not fill
    frames(1);
    ask();
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(checkInternet->activeSelf());
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(countOf(logSince(), "Rewarded ad is not ready yet"), 1);
    frames(5);
    // Failed loads are retried at once, for as long as they fail.
    EXPECT_GE(countOf(logSince(), "RewardedAdFailedToLoad event received with message: No fill"), 1);
    ads().ShowRewardedVideo();  // nothing loaded: nothing shows
    frames(1);
    EXPECT_FALSE(sdk().showing());
}

TEST_F(RewardedFixture, BeforeInitialisationNothingLoadsButTheCallerHearsOfIt) {
    scene(0);
    ask();
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(checkInternet->activeSelf());
    EXPECT_TRUE(sdk().requests().empty());
    // This is a different path from a video that is not ready: the failure callback and the
    // internet panel are the same, but the message is not logged and no load is requested.
    EXPECT_EQ(countOf(logSince(), "Rewarded ad is not ready yet"), 0);
}

TEST_F(RewardedFixture, CallbacksOfAGoneSceneAreNotCalled) {
    initialised();
    engine::GameObject* owner = world->createObject("Owner");
    auto* probe = owner->addComponent<AdTestPanel>();
    // Binds the callbacks by component and method name instead of by lambda, so the manager can
    // tell when their receiver has gone.
    ads().ShowRewardedAd(AdManager::Callback(*probe, "RewardSuccessfull"), AdManager::Callback(*probe, "RewardFailed"),
                         checkInternet, popup);
    ads().ShowRewardedVideo();
    // Destroyed after the video has been started and before any frame runs, so both callbacks are
    // already held when their owner goes.
    world->destroy(owner);
    seconds(1.5f);  // the reward arrives after its owner is gone
    // The close shows that the video ran its full course with no receiver left.
    EXPECT_EQ(countOf(logSince(), "RewardedAdClosed event received"), 1);
}

TEST_F(AdsFixture, BuildSettingsNameTheUnitsAndTheStorePage) {
    // All three settings must be in place before initialised() loads the scene and starts the
    // requests.
    world->get<engine::Settings>()->set("interstitial_ad_units", nlohmann::json::array({"i-a", "i-b"}));
    world->get<engine::Settings>()->set("rewarded_ad_unit", "r-unit");
    world->get<engine::Settings>()->set("application_identifier", "org.example.boats");
    initialised();
    EXPECT_EQ(ads().InterstitialIds, (std::vector<std::string>{"i-a", "i-b"}));
    EXPECT_EQ(requestsOf(engine::AdFormat::Rewarded)[0].adUnitId, "r-unit");
    EXPECT_EQ(countOf(logSince(), "Package Name IS :org.example.boats"), 1);
    ads().RateUs();
    auto* opener = world->get<engine::UrlOpener>();
    ASSERT_EQ(opener->opened().size(), 1u);
    EXPECT_EQ(opener->opened()[0].url, "market://details?id=org.example.boats");
}

TEST_F(AdsFixture, AnEmptyPackageNameIsReportedAtStart) {
    world->get<engine::Settings>()->set("application_identifier", "");
    scene(0);
    // Reads the entries themselves because logSince returns only message texts, and the level has
    // to be checked too.
    auto tail = engine::Log::tail(50);
    bool found = false;
    for (auto& e : tail)
        found |= e.level == engine::LogLevel::Error && e.message == "Enter a valid package name in inspector view!";
    EXPECT_TRUE(found);
}

TEST_F(AdsFixture, AnEmptyInterstitialListLoadsNothing) {
    world->get<engine::Settings>()->set("interstitial_ad_units", nlohmann::json::array());
    scene(0);
    // The manager's own list is emptied as well as the setting, so neither can supply an id.
    // Initialisation must still complete, and asking for an ad must not try to pick from an empty
    // list.
    ads().InterstitialIds.clear();
    ads().InitializeAds();
    seconds(0.25f);
    EXPECT_TRUE(ads().initialized);
    EXPECT_TRUE(requestsOf(engine::AdFormat::Interstitial).empty());
    ads().ShowInterstitial();
    EXPECT_TRUE(requestsOf(engine::AdFormat::Interstitial).empty());
}

TEST_F(AdsFixture, ALaterCopyGivesWay) {
    initialised();
    AdManager* first = &ads();
    // Every scene is built with its own AdManager prefab, so these two loads bring in two more
    // copies. The first must outlive the scene changes, keep its initialised state and remain the
    // only one.
    scene(1);
    scene(2);
    EXPECT_EQ(&ads(), first);
    EXPECT_EQ(world->findObjectsOfType<AdManager>(true).size(), 1u);
    EXPECT_TRUE(first->initialized);
}

TEST_F(AdsFixture, TheTestPanelCountsOutcomes) {
    initialised();
    auto* panel = world->findObjectOfType<AdTestPanel>(true);
    ASSERT_TRUE(panel);
    panel->RewardSuccessfull();
    panel->RewardSuccessfull();
    panel->RewardFailed();
    EXPECT_EQ(panel->successCount->text(), "2");
    EXPECT_EQ(panel->failCOunt->text(), "1");
    // The ads are already initialised here, so what this call visibly does is set both counters
    // back to 0.
    panel->InitializeAds();
    EXPECT_EQ(panel->successCount->text(), "0");
    EXPECT_EQ(panel->failCOunt->text(), "0");
    panel->HideBanner();
    EXPECT_EQ(ads().statusOfBanner, BannerStatus::Hide);
    panel->ShowBanner();
    EXPECT_EQ(ads().statusOfBanner, BannerStatus::Show);
}

}  // namespace
