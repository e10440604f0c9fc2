/*
 * Runs banner, interstitial and rewarded ads through the engine's ads SDK from a single manager
 * that outlives scene changes. awake settles which manager is the instance and applies the build's
 * settings; InitializeAds then has to be called, and its completion handler sets initialized and
 * loads the formats in use. From there the handlers drive the flow: a closed interstitial or
 * rewarded ad loads its successor, and a loaded banner follows the last show or hide request. The
 * ad handles are static, while SDK callbacks reach the manager through a Ref. A small test panel
 * at the end forwards its buttons to the instance.
 */
#include "game/services/AdManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Network.h"
#include "engine/services/Settings.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Graphic.h"
#include "game/state/Prefs.h"

// These belong to the class, not to one object: awake starts them afresh and onDestroy lets them
// go, both only for the manager that is the instance.
engine::Ref<AdManager> AdManager::instance;
std::shared_ptr<engine::BannerView> AdManager::bannerView;
std::shared_ptr<engine::InterstitialAd> AdManager::interstitial;
std::shared_ptr<engine::RewardedAd> AdManager::rewardedAd;

namespace {
const char* const kTag = "MobAdsNetwork";

void logLine(const std::string& s) { engine::Log::debug(kTag, s); }

bool online() {
    auto r = engine::Network::internetReachability();
    return r == engine::NetworkReachability::ViaCarrierData || r == engine::NetworkReachability::ViaLocalArea;
}

// An empty Ref is passed over, so callers of ShowRewardedAd may leave out either popup.
void setActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->setActive(on);
}
}  // namespace

// --- lifetime ---

void AdManager::awake() {
    // A second manager removes its own object and returns before isInstance_ is set. start and
    // onDestroy test that flag, so the duplicate's end does not tear down the ads of the first.
    if (instance && instance.get() != this) {
        world().destroy(&gameObject());
        return;
    }
    world().dontDestroyOnLoad(gameObject());
    instance.reset(this);
    isInstance_ = true;
    // A new manager is a new run: handles left by an earlier one belong to an SDK that is gone.
    bannerView.reset();
    interstitial.reset();
    rewardedAd.reset();
    applyBuildSettings();
}

// Build settings win over the values set on the component, but an empty setting leaves the field
// as it was. The interstitial list is replaced as a whole once empty ids are dropped: "a", "", "b"
// becomes two units, and a list of nothing but empty ids changes nothing.
void AdManager::applyBuildSettings() {
    engine::Settings* s = engine::Settings::current();
    if (!s) return;
    auto take = [&](const char* name, std::string& field) {
        std::string v = s->get(name);
        if (!v.empty()) field = v;
    };
    take("banner_ad_unit", BannerID);
    take("rewarded_ad_unit", RewardedVideoId);
    take("application_identifier", PackageName);
    std::vector<std::string> ids = s->getList("interstitial_ad_units");
    std::erase_if(ids, [](const std::string& id) { return id.empty(); });
    if (!ids.empty()) InterstitialIds = ids;
}

// Only checks the package name, which RateUs needs; no ad is requested until InitializeAds is
// called.
void AdManager::start() {
    if (!isInstance_ || initialized) return;
    if (PackageName.empty()) engine::Log::error(kTag, "Enter a valid package name in inspector view!");
    else logLine("Package Name IS :" + PackageName);
}

void AdManager::onDestroy() {
    if (!isInstance_) return;
    // The handles outlive scenes but not the manager (a new game starts without them).
    if (bannerView) bannerView->destroy();
    if (interstitial) interstitial->destroy();
    bannerView.reset();
    interstitial.reset();
    rewardedAd.reset();
    // Dropping the actions also releases whatever the callers captured in them.
    successAction = nullptr;
    failAction = nullptr;
}

// Runs an SDK handler with its failures contained, only while this manager is alive.
void AdManager::handled(const char* what, const std::function<void()>& fn) { world().safeCall(this, what, fn); }

// --- initialisation ---

void AdManager::InitializeAds() {
    // Online, the SDK is started and initialized stays false until it reports back. Offline, a
    // delayed retry is started instead.
    if (initialized) return;
    if (online()) {
        engine::AdsSdk* sdk = engine::AdsSdk::current();
        if (!sdk) {
            engine::Log::warning(kTag, "no ads SDK in this build");
            return;
        }
        // Consent is passed on before the SDK starts, and only if an answer is stored; without one
        // no choice is made on the player's behalf.
        if (Prefs::HasKey("ConsentSet")) sdk->setMediationConsent(Prefs::GetInt("ConsentSet") == 1);
        engine::Ref<AdManager> self(this);
        // The callback may come much later, so it holds a Ref and does nothing if the manager is
        // gone by then.
        sdk->initialize([self] {
            if (AdManager* m = self.get())
                m->handled("OnInitializationComplete", [m] { m->OnInitializationComplete(); });
        });
        sdk->setIOSAppPauseOnBackground(true);
    } else {
        startSequence(InitializeWithTimeDelay());
    }
}

// Waits five seconds and calls InitializeAds, which starts this sequence again if the device is
// still offline. The two together poll until there is a connection. initializedCalled marks a wait
// in progress, so further calls made meanwhile do not add a second one.
engine::Sequence AdManager::InitializeWithTimeDelay() {
    if (initializedCalled) {
        co_await engine::seconds(0);
        co_return;
    }
    initializedCalled = true;
    co_await engine::realtime(5);
    // Must be cleared before the call below: if still offline, that call starts a new sequence,
    // which would see the flag set, return at once and end the retries.
    initializedCalled = false;
    InitializeAds();
}

// initialized is set before the loads because showBanner, which the banner's loaded handler calls,
// shows nothing without it.
void AdManager::OnInitializationComplete() {
    initialized = true;
    if (intersitialUsed) LoadInterstitial(0);
    if (bannerUsed) loadBanner();
    if (rewardedAdUsed) CreateAndLoadRewardedAd();
    // Matches the unit 0 loaded above, so the next load without an id moves on to unit 1.
    interstitialCounter = 0;
}

// Built anew for each load, so a changed consent answer counts from the next request on.
engine::AdRequest AdManager::CreateAdRequest() const {
    engine::AdRequest r;
    r.addKeyword("game");
    // Only a stored 1 allows personalised ads; declined or never asked both send "npa".
    if (Prefs::GetInt("ConsentSet", 0) != 1) r.addExtra("npa", "1");
    return r;
}

// --- banner ---

void AdManager::loadBanner() {
    // The old view is destroyed before its handle is replaced, so two banners do not pile up at
    // the top.
    if (bannerView) bannerView->destroy();
    bannerView = std::make_shared<engine::BannerView>(BannerID, engine::AdSize::SmartBanner, engine::AdPosition::Top);
    engine::Ref<AdManager> self(this);
    // Wraps a handler twice: the Ref check drops events for a manager that is gone, and handled
    // contains failures inside the handler.
    auto on = [self](const char* what, std::function<void(AdManager&)> fn) {
        return [self, what, fn] {
            if (AdManager* m = self.get()) m->handled(what, [m, fn] { fn(*m); });
        };
    };
    // Loading takes time and the wish may change meanwhile. statusOfBanner holds the latest one,
    // so a HideBanner during the load still counts when the ad arrives.
    bannerView->onAdLoaded = on("HandleAdLoaded", [](AdManager& m) {
        logLine("HandleAdLoaded event received");
        if (m.statusOfBanner == BannerStatus::Hide)
            m.HideBanner();
        else
            m.showBanner();
    });
    bannerView->onAdFailedToLoad = [self](const engine::AdError& e) {
        if (AdManager* m = self.get())
            m->handled("HandleFailedToReceiveAd",
                       [&] { logLine("HandleFailedToReceiveAd event received with message: " + e.message); });
    };
    bannerView->onAdOpening = on("HandleAdOpened", [](AdManager&) { logLine("HandleAdOpened event received"); });
    bannerView->onAdClosed = on("HandleAdClosed", [](AdManager&) { logLine("HandleAdClosed event received"); });
    bannerView->onAdLeavingApplication =
        on("HandleAdLeftApplication", [](AdManager&) { logLine("HandleAdLeftApplication event received"); });
    // Requested last, when the handlers are in place, so no event of this load is missed.
    bannerView->loadAd(CreateAdRequest());
}

// Without a view this starts a load, and the loaded handler calls back here to show it. The status
// is recorded first so that handler finds Show.
void AdManager::showBanner() {
    statusOfBanner = BannerStatus::Show;
    if (!bannerView) loadBanner();
    else if (initialized) bannerView->show();
}

// The status is recorded even when there is nothing to hide yet; a banner still loading reads it
// on arrival.
void AdManager::HideBanner() {
    statusOfBanner = BannerStatus::Hide;
    if (initialized && bannerView) bannerView->hide();
}

// --- interstitial ---

void AdManager::LoadInterstitial(int id) {
    // This test must come first. An id out of range goes to the overload without an id, which
    // calls back here with its counter; with no units 0 would be out of range too, and the two
    // would call each other without end.
    if (InterstitialIds.empty()) {
        engine::Log::warning(kTag, "no interstitial ad units: no interstitial is loaded");
        return;
    }
    // An unknown id falls back to the rotation: id 7 with three units and the counter at 0 loads
    // unit 1.
    if (id < 0 || id >= static_cast<int>(InterstitialIds.size())) {
        LoadInterstitial();
        return;
    }
    if (interstitial) interstitial->destroy();
    interstitial = std::make_shared<engine::InterstitialAd>(InterstitialIds[static_cast<std::size_t>(id)]);
    engine::Ref<AdManager> self(this);
    auto on = [self](const char* what, std::function<void(AdManager&)> fn) {
        return [self, what, fn] {
            if (AdManager* m = self.get()) m->handled(what, [m, fn] { fn(*m); });
        };
    };
    interstitial->onAdLoaded =
        on("HandleInterstitialLoaded", [](AdManager&) { logLine("HandleInterstitialLoaded event received"); });
    interstitial->onAdFailedToLoad = [self](const engine::AdError& e) {
        if (AdManager* m = self.get())
            m->handled("HandleInterstitialFailedToLoad", [&] {
                logLine("HandleInterstitialFailedToLoad event received with message: " + e.message);
                // No new load starts here. The next ShowInterstitial that finds nothing loaded
                // asks for the next unit.
                if (interstitial) interstitial->removeAllHandlers();
            });
    };
    interstitial->onAdOpening =
        on("HandleInterstitialOpened", [](AdManager&) { logLine("HandleInterstitialOpened event received"); });
    interstitial->onAdClosed = on("HandleInterstitialClosed", [](AdManager& m) {
        logLine("HandleInterstitialClosed event received");
        // Acts on the shared handle, so it has to come before the load below puts a new ad there.
        if (interstitial) interstitial->removeAllHandlers();
        m.LoadInterstitial();
    });
    interstitial->onAdLeavingApplication = on("HandleInterstitialLeftApplication", [](AdManager&) {
        logLine("HandleInterstitialLeftApplication event received");
    });
    interstitial->loadAd(CreateAdRequest());
}

// Takes the units in turn: with three, the counter goes 0, 1, 2 and back to 0.
void AdManager::LoadInterstitial() {
    interstitialCounter += 1;
    if (interstitialCounter >= static_cast<int>(InterstitialIds.size())) interstitialCounter = 0;
    LoadInterstitial(interstitialCounter);
}

// When no ad is ready this call shows nothing and only starts a load. The loaded handler just
// logs, so the new ad waits for the next call.
void AdManager::ShowInterstitial() {
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        return;
    }
    if (online() && initialized) LoadInterstitial();
}

// --- rewarded ---

void AdManager::CreateAndLoadRewardedAd() {
    // The previous handle is dropped, not destroyed.
    rewardedAd = std::make_shared<engine::RewardedAd>(RewardedVideoId);
    // The handlers below share this Ref instead of a bare pointer, as an ad can report long after
    // it was requested.
    engine::Ref<AdManager> self(this);
    auto on = [self](const char* what, std::function<void(AdManager&)> fn) {
        return [self, what, fn] {
            if (AdManager* m = self.get()) m->handled(what, [m, fn] { fn(*m); });
        };
    };
    rewardedAd->onAdLoaded = on("RewardedAdLoaded", [](AdManager&) { logLine("RewardedAdLoaded event received"); });
    rewardedAd->onAdFailedToLoad = [self](const engine::AdError& e) {
        if (AdManager* m = self.get())
            m->handled("RewardedAdFailedToLoad", [&] {
                // RemoveRewardedEvents works on whatever rewardedAd holds at that moment. It must
                // run before the new ad is created, or the new one would lose its handlers.
                m->RemoveRewardedEvents();
                m->CreateAndLoadRewardedAd();
                logLine("RewardedAdFailedToLoad event received with message: " + e.message);
            });
    };
    rewardedAd->onAdOpening = on("RewardedAdOpening", [](AdManager&) { logLine("RewardedAdOpening event received"); });
    rewardedAd->onAdFailedToShow = [self](const engine::AdError& e) {
        if (AdManager* m = self.get())
            m->handled("RewardedAdFailedToShow", [&] {
                m->RemoveRewardedEvents();
                // The player gets no reward for an ad that could not be shown, so the caller's
                // fail action runs before the next ad is requested.
                if (m->failAction) m->failAction();
                m->CreateAndLoadRewardedAd();
                logLine("RewardedAdFailedToShow event received with message: " + e.message);
            });
    };
    rewardedAd->onUserEarnedReward = [self](const engine::AdReward&) {
        if (AdManager* m = self.get())
            m->handled("OnSuccess", [m] {
                // The success action hangs on the reward event alone. Closing the ad runs neither
                // action, so a caller must not wait for one of them after each showing.
                if (m->successAction) m->successAction();
            });
    };
    rewardedAd->onAdClosed = on("RewardedAdClosed", [](AdManager& m) {
        // The closed ad is spent: its handlers go first, then its successor is loaded for the next
        // request.
        m.RemoveRewardedEvents();
        m.CreateAndLoadRewardedAd();
        logLine("RewardedAdClosed event received");
    });
    rewardedAd->loadAd(CreateAdRequest());
}

void AdManager::RemoveRewardedEvents() {
    if (rewardedAd) rewardedAd->removeAllHandlers();
}

// Does not play the ad itself: when one is ready it opens the permission popup, and
// ShowRewardedVideo plays it. The two actions are stored for the ad's handlers and replace those
// of an earlier request.
void AdManager::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail,
                               engine::Ref<engine::GameObject> CheckInternet,
                               engine::Ref<engine::GameObject> permissionPopup) {
    successAction = std::move(Success);
    failAction = std::move(Fail);
    if (rewardedAd && rewardedAd->isLoaded()) {
        setActive(permissionPopup, true);
        return;
    }
    // Read before the reload below, which would make the handle non-null in any case.
    bool existed = rewardedAd != nullptr;
    if (online() && initialized && rewardedAdUsed) CreateAndLoadRewardedAd();
    // Shown whenever no ad is ready, even with a connection.
    setActive(CheckInternet, true);
    // Runs inside this call, so the caller must be ready for its fail action before ShowRewardedAd
    // returns.
    if (failAction) failAction();
    if (existed) logLine("Rewarded ad is not ready yet");
}

// Readiness is tested again because time may pass between the popup opening and this call.
void AdManager::ShowRewardedVideo() {
    if (rewardedAd && rewardedAd->isLoaded()) rewardedAd->show();
}

void AdManager::ShowRewardedVideoSelection() { ShowRewardedVideo(); }

// On Android the market scheme opens the store's page for the application id, so PackageName has
// to be exactly that id.
void AdManager::RateUs() { engine::UrlOpener::openURL("market://details?id=" + PackageName); }

// Makes an action from a component and a method name, fit for the Success and Fail of
// ShowRewardedAd. The name is looked up when the action runs, and a target that is gone by then is
// skipped.
std::function<void()> AdManager::Callback(engine::Component& target, std::string method) {
    engine::Ref<engine::Component> ref(&target);
    return [ref, method] {
        if (engine::Component* c = ref.get()) c->call(method);
    };
}

void AdManager::bind(engine::TypeBuilder<AdManager>& t) {
    t.field("statusOfBanner", &AdManager::statusOfBanner);
    t.field("BannerID", &AdManager::BannerID);
    t.field("RewardedVideoId", &AdManager::RewardedVideoId);
    t.field("PackageName", &AdManager::PackageName);
    t.field("InterstitialIds", &AdManager::InterstitialIds);
    t.field("interstitialCounter", &AdManager::interstitialCounter);
    t.field("initialized", &AdManager::initialized);
    t.field("initializedCalled", &AdManager::initializedCalled);
    t.field("bannerUsed", &AdManager::bannerUsed);
    t.field("intersitialUsed", &AdManager::intersitialUsed);
    t.field("rewardedAdUsed", &AdManager::rewardedAdUsed);
    // Read-only views of the SDK handles, for scenarios and tests.
    auto readOnly = [](const char* name, std::function<bool()> get) {
        return std::make_pair(name, get);
    };
    // Each getter copies its function, since the list and its pairs end with the loop. The setters
    // ignore what is written, which makes the properties read-only.
    for (auto [name, get] : {readOnly("bannerVisible", [] { return bannerView && bannerView->isVisible(); }),
                             readOnly("bannerExists", [] { return bannerView != nullptr; }),
                             readOnly("interstitialLoaded", [] { return interstitial && interstitial->isLoaded(); }),
                             readOnly("rewardedLoaded", [] { return rewardedAd && rewardedAd->isLoaded(); })})
        t.property<bool>(
            name, [get = get](const AdManager&) { return get(); }, [](AdManager&, const bool&) {});

    t.method("InitializeAds", &AdManager::InitializeAds);
    t.method("showBanner", &AdManager::showBanner);
    t.method("HideBanner", &AdManager::HideBanner);
    t.method("ShowInterstitial", &AdManager::ShowInterstitial);
    t.method("ShowRewardedVideo", &AdManager::ShowRewardedVideo);
    t.method("ShowRewardedVideoSelection", &AdManager::ShowRewardedVideoSelection);
    t.method("RateUs", &AdManager::RateUs);
    t.method("loadBanner", &AdManager::loadBanner);
    // The method has two overloads, so a lambda chooses: no argument takes the next unit in turn,
    // a number asks for that unit.
    t.method(
        "LoadInterstitial",
        [](AdManager& m, const engine::MethodArg& a) {
            if (std::holds_alternative<std::monostate>(a))
                m.LoadInterstitial();
            else
                m.LoadInterstitial(engine::TypeBuilder<AdManager>::argAs<int>(a));
        },
        "int");
    t.method("CreateAndLoadRewardedAd", &AdManager::CreateAndLoadRewardedAd);
}

// --- the ad test panel ---

namespace {
void showCount(const engine::Ref<engine::Text>& label, int n) {
    if (engine::Text* t = label.get()) t->setText(std::to_string(n));
}
}  // namespace

// Here and in the other forwarding methods the instance is looked up on each call, so the panel
// also works where no manager exists; the ad call is then simply left out.
void AdTestPanel::InitializeAds() {
    if (AdManager* m = AdManager::instance.get()) m->InitializeAds();
    showCount(successCount, 0);
    showCount(failCOunt, 0);
}
void AdTestPanel::ShowIntersitial() {
    if (AdManager* m = AdManager::instance.get()) m->ShowInterstitial();
}
void AdTestPanel::ShowBanner() {
    if (AdManager* m = AdManager::instance.get()) m->showBanner();
}
void AdTestPanel::HideBanner() {
    if (AdManager* m = AdManager::instance.get()) m->HideBanner();
}
void AdTestPanel::ShowRewardedAd() {}
// Counts in the field and then copies it to the label, so the count goes on even when no label is
// set.
void AdTestPanel::RewardSuccessfull() {
    ++success;
    showCount(successCount, success);
}
void AdTestPanel::RewardFailed() {
    ++fails;
    showCount(failCOunt, fails);
}

// Calls by name use these strings as spelt, so a member may be renamed freely only if its string
// stays.
void AdTestPanel::bind(engine::TypeBuilder<AdTestPanel>& t) {
    t.field("success", &AdTestPanel::success);
    t.field("fails", &AdTestPanel::fails);
    t.field("successCount", &AdTestPanel::successCount);
    t.field("failCOunt", &AdTestPanel::failCOunt);
    t.method("InitializeAds", &AdTestPanel::InitializeAds);
    t.method("ShowIntersitial", &AdTestPanel::ShowIntersitial);
    t.method("ShowBanner", &AdTestPanel::ShowBanner);
    t.method("HideBanner", &AdTestPanel::HideBanner);
    t.method("ShowRewardedAd", &AdTestPanel::ShowRewardedAd);
    t.method("RewardSuccessfull", &AdTestPanel::RewardSuccessfull);
    t.method("RewardFailed", &AdTestPanel::RewardFailed);
}
