#include "game/services/MobAdsNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Network.h"
#include "engine/services/Settings.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Graphic.h"
#include "game/state/Prefs.h"

engine::Ref<MobAdsNetwork> MobAdsNetwork::instance;
std::shared_ptr<engine::BannerView> MobAdsNetwork::bannerView;
std::shared_ptr<engine::InterstitialAd> MobAdsNetwork::interstitial;
std::shared_ptr<engine::RewardedAd> MobAdsNetwork::rewardedAd;

namespace {
const char* const kTag = "MobAdsNetwork";

void logLine(const std::string& s) { engine::Log::debug(kTag, s); }

bool online() {
    auto r = engine::Network::internetReachability();
    return r == engine::NetworkReachability::ViaCarrierData || r == engine::NetworkReachability::ViaLocalArea;
}

void setActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->setActive(on);
}
}  // namespace

// --- lifetime ---

void MobAdsNetwork::awake() {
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

void MobAdsNetwork::applyBuildSettings() {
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

void MobAdsNetwork::start() {
    if (!isInstance_ || initialized) return;
    if (PackageName.empty()) engine::Log::error(kTag, "Enter a valid package name in inspector view!");
    else logLine("Package Name IS :" + PackageName);
}

void MobAdsNetwork::onDestroy() {
    if (!isInstance_) return;
    // The handles outlive scenes but not the manager (a new game starts without them).
    if (bannerView) bannerView->destroy();
    if (interstitial) interstitial->destroy();
    bannerView.reset();
    interstitial.reset();
    rewardedAd.reset();
    successAction = nullptr;
    failAction = nullptr;
}

// Runs an SDK handler with its failures contained, only while this manager is alive.
void MobAdsNetwork::handled(const char* what, const std::function<void()>& fn) {
    world().safeCall(this, what, fn);
}

// --- initialisation ---

void MobAdsNetwork::InitializeAds() {
    if (initialized) return;
    if (online()) {
        engine::AdsSdk* sdk = engine::AdsSdk::current();
        if (!sdk) {
            engine::Log::warning(kTag, "no ads SDK in this build");
            return;
        }
        if (Prefs::HasKey("ConsentSet")) sdk->setMediationConsent(Prefs::GetInt("ConsentSet") == 1);
        engine::Ref<MobAdsNetwork> self(this);
        sdk->initialize([self] {
            if (MobAdsNetwork* m = self.get()) m->handled("OnInitializationComplete", [m] { m->OnInitializationComplete(); });
        });
        sdk->setIOSAppPauseOnBackground(true);
    } else {
        startSequence(InitializeWithTimeDelay());
    }
}

engine::Sequence MobAdsNetwork::InitializeWithTimeDelay() {
    if (initializedCalled) {
        co_await engine::seconds(0);
        co_return;
    }
    initializedCalled = true;
    co_await engine::realtime(5);
    initializedCalled = false;
    InitializeAds();
}

void MobAdsNetwork::OnInitializationComplete() {
    initialized = true;
    if (intersitialUsed) LoadInterstitial(0);
    if (bannerUsed) loadBanner();
    if (rewardedAdUsed) CreateAndLoadRewardedAd();
    interstitialCounter = 0;
}

engine::AdRequest MobAdsNetwork::CreateAdRequest() const {
    engine::AdRequest r;
    r.addKeyword("game");
    // Only a stored 1 allows personalised ads; declined or never asked both send "npa".
    if (Prefs::GetInt("ConsentSet", 0) != 1) r.addExtra("npa", "1");
    return r;
}

// --- banner ---

void MobAdsNetwork::loadBanner() {
    if (bannerView) bannerView->destroy();
    bannerView = std::make_shared<engine::BannerView>(BannerID, engine::AdSize::SmartBanner, engine::AdPosition::Top);
    engine::Ref<MobAdsNetwork> self(this);
    auto on = [self](const char* what, std::function<void(MobAdsNetwork&)> fn) {
        return [self, what, fn] {
            if (MobAdsNetwork* m = self.get()) m->handled(what, [m, fn] { fn(*m); });
        };
    };
    bannerView->onAdLoaded = on("HandleAdLoaded", [](MobAdsNetwork& m) {
        logLine("HandleAdLoaded event received");
        if (m.statusOfBanner == BannerStatus::Hide) m.HideBanner();
        else m.showBanner();
    });
    bannerView->onAdFailedToLoad = [self](const engine::AdError& e) {
        if (MobAdsNetwork* m = self.get())
            m->handled("HandleFailedToReceiveAd",
                       [&] { logLine("HandleFailedToReceiveAd event received with message: " + e.message); });
    };
    bannerView->onAdOpening = on("HandleAdOpened", [](MobAdsNetwork&) { logLine("HandleAdOpened event received"); });
    bannerView->onAdClosed = on("HandleAdClosed", [](MobAdsNetwork&) { logLine("HandleAdClosed event received"); });
    bannerView->onAdLeavingApplication =
        on("HandleAdLeftApplication", [](MobAdsNetwork&) { logLine("HandleAdLeftApplication event received"); });
    bannerView->loadAd(CreateAdRequest());
}

void MobAdsNetwork::showBanner() {
    statusOfBanner = BannerStatus::Show;
    if (!bannerView) loadBanner();
    else if (initialized) bannerView->show();
}

void MobAdsNetwork::HideBanner() {
    statusOfBanner = BannerStatus::Hide;
    if (initialized && bannerView) bannerView->hide();
}

// --- interstitial ---

void MobAdsNetwork::LoadInterstitial(int id) {
    if (InterstitialIds.empty()) {
        engine::Log::warning(kTag, "no interstitial ad units: no interstitial is loaded");
        return;
    }
    if (id < 0 || id >= static_cast<int>(InterstitialIds.size())) {
        LoadInterstitial();
        return;
    }
    if (interstitial) interstitial->destroy();
    interstitial = std::make_shared<engine::InterstitialAd>(InterstitialIds[static_cast<std::size_t>(id)]);
    engine::Ref<MobAdsNetwork> self(this);
    auto on = [self](const char* what, std::function<void(MobAdsNetwork&)> fn) {
        return [self, what, fn] {
            if (MobAdsNetwork* m = self.get()) m->handled(what, [m, fn] { fn(*m); });
        };
    };
    interstitial->onAdLoaded =
        on("HandleInterstitialLoaded", [](MobAdsNetwork&) { logLine("HandleInterstitialLoaded event received"); });
    interstitial->onAdFailedToLoad = [self](const engine::AdError& e) {
        if (MobAdsNetwork* m = self.get())
            m->handled("HandleInterstitialFailedToLoad", [&] {
                logLine("HandleInterstitialFailedToLoad event received with message: " + e.message);
                if (interstitial) interstitial->removeAllHandlers();
            });
    };
    interstitial->onAdOpening =
        on("HandleInterstitialOpened", [](MobAdsNetwork&) { logLine("HandleInterstitialOpened event received"); });
    interstitial->onAdClosed = on("HandleInterstitialClosed", [](MobAdsNetwork& m) {
        logLine("HandleInterstitialClosed event received");
        if (interstitial) interstitial->removeAllHandlers();
        m.LoadInterstitial();
    });
    interstitial->onAdLeavingApplication = on("HandleInterstitialLeftApplication", [](MobAdsNetwork&) {
        logLine("HandleInterstitialLeftApplication event received");
    });
    interstitial->loadAd(CreateAdRequest());
}

void MobAdsNetwork::LoadInterstitial() {
    interstitialCounter += 1;
    if (interstitialCounter >= static_cast<int>(InterstitialIds.size())) interstitialCounter = 0;
    LoadInterstitial(interstitialCounter);
}

void MobAdsNetwork::ShowInterstitial() {
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        return;
    }
    if (online() && initialized) LoadInterstitial();
}

// --- rewarded ---

void MobAdsNetwork::CreateAndLoadRewardedAd() {
    // The previous handle is dropped, not destroyed.
    rewardedAd = std::make_shared<engine::RewardedAd>(RewardedVideoId);
    engine::Ref<MobAdsNetwork> self(this);
    auto on = [self](const char* what, std::function<void(MobAdsNetwork&)> fn) {
        return [self, what, fn] {
            if (MobAdsNetwork* m = self.get()) m->handled(what, [m, fn] { fn(*m); });
        };
    };
    rewardedAd->onAdLoaded = on("RewardedAdLoaded", [](MobAdsNetwork&) { logLine("RewardedAdLoaded event received"); });
    rewardedAd->onAdFailedToLoad = [self](const engine::AdError& e) {
        if (MobAdsNetwork* m = self.get())
            m->handled("RewardedAdFailedToLoad", [&] {
                m->RemoveRewardedEvents();
                m->CreateAndLoadRewardedAd();
                logLine("RewardedAdFailedToLoad event received with message: " + e.message);
            });
    };
    rewardedAd->onAdOpening = on("RewardedAdOpening", [](MobAdsNetwork&) { logLine("RewardedAdOpening event received"); });
    rewardedAd->onAdFailedToShow = [self](const engine::AdError& e) {
        if (MobAdsNetwork* m = self.get())
            m->handled("RewardedAdFailedToShow", [&] {
                m->RemoveRewardedEvents();
                if (m->failAction) m->failAction();
                m->CreateAndLoadRewardedAd();
                logLine("RewardedAdFailedToShow event received with message: " + e.message);
            });
    };
    rewardedAd->onUserEarnedReward = [self](const engine::AdReward&) {
        if (MobAdsNetwork* m = self.get())
            m->handled("OnSuccess", [m] {
                if (m->successAction) m->successAction();
            });
    };
    rewardedAd->onAdClosed = on("RewardedAdClosed", [](MobAdsNetwork& m) {
        m.RemoveRewardedEvents();
        m.CreateAndLoadRewardedAd();
        logLine("RewardedAdClosed event received");
    });
    rewardedAd->loadAd(CreateAdRequest());
}

void MobAdsNetwork::RemoveRewardedEvents() {
    if (rewardedAd) rewardedAd->removeAllHandlers();
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail,
                                   engine::Ref<engine::GameObject> CheckInternet,
                                   engine::Ref<engine::GameObject> permissionPopup) {
    successAction = std::move(Success);
    failAction = std::move(Fail);
    if (rewardedAd && rewardedAd->isLoaded()) {
        setActive(permissionPopup, true);
        return;
    }
    bool existed = rewardedAd != nullptr;
    if (online() && initialized && rewardedAdUsed) CreateAndLoadRewardedAd();
    setActive(CheckInternet, true);
    if (failAction) failAction();
    if (existed) logLine("Rewarded ad is not ready yet");
}

void MobAdsNetwork::ShowRewardedVideo() {
    if (rewardedAd && rewardedAd->isLoaded()) rewardedAd->show();
}

void MobAdsNetwork::ShowRewardedVideoSelection() { ShowRewardedVideo(); }

void MobAdsNetwork::RateUs() { engine::UrlOpener::openURL("market://details?id=" + PackageName); }

std::function<void()> MobAdsNetwork::Callback(engine::Component& target, std::string method) {
    engine::Ref<engine::Component> ref(&target);
    return [ref, method] {
        if (engine::Component* c = ref.get()) c->call(method);
    };
}

void MobAdsNetwork::bind(engine::TypeBuilder<MobAdsNetwork>& t) {
    t.field("statusOfBanner", &MobAdsNetwork::statusOfBanner);
    t.field("BannerID", &MobAdsNetwork::BannerID);
    t.field("RewardedVideoId", &MobAdsNetwork::RewardedVideoId);
    t.field("PackageName", &MobAdsNetwork::PackageName);
    t.field("InterstitialIds", &MobAdsNetwork::InterstitialIds);
    t.field("interstitialCounter", &MobAdsNetwork::interstitialCounter);
    t.field("initialized", &MobAdsNetwork::initialized);
    t.field("initializedCalled", &MobAdsNetwork::initializedCalled);
    t.field("bannerUsed", &MobAdsNetwork::bannerUsed);
    t.field("intersitialUsed", &MobAdsNetwork::intersitialUsed);
    t.field("rewardedAdUsed", &MobAdsNetwork::rewardedAdUsed);
    // Read-only views of the SDK handles, for scenarios and tests.
    auto readOnly = [](const char* name, std::function<bool()> get) {
        return std::make_pair(name, get);
    };
    for (auto [name, get] : {readOnly("bannerVisible", [] { return bannerView && bannerView->isVisible(); }),
                             readOnly("bannerExists", [] { return bannerView != nullptr; }),
                             readOnly("interstitialLoaded", [] { return interstitial && interstitial->isLoaded(); }),
                             readOnly("rewardedLoaded", [] { return rewardedAd && rewardedAd->isLoaded(); })})
        t.property<bool>(name, [get = get](const MobAdsNetwork&) { return get(); }, [](MobAdsNetwork&, const bool&) {});

    t.method("InitializeAds", &MobAdsNetwork::InitializeAds);
    t.method("showBanner", &MobAdsNetwork::showBanner);
    t.method("HideBanner", &MobAdsNetwork::HideBanner);
    t.method("ShowInterstitial", &MobAdsNetwork::ShowInterstitial);
    t.method("ShowRewardedVideo", &MobAdsNetwork::ShowRewardedVideo);
    t.method("ShowRewardedVideoSelection", &MobAdsNetwork::ShowRewardedVideoSelection);
    t.method("RateUs", &MobAdsNetwork::RateUs);
    t.method("loadBanner", &MobAdsNetwork::loadBanner);
    t.method("LoadInterstitial", [](MobAdsNetwork& m, const engine::MethodArg& a) {
        if (std::holds_alternative<std::monostate>(a)) m.LoadInterstitial();
        else m.LoadInterstitial(engine::TypeBuilder<MobAdsNetwork>::argAs<int>(a));
    }, "int");
    t.method("CreateAndLoadRewardedAd", &MobAdsNetwork::CreateAndLoadRewardedAd);
}

// --- the ad test panel ---

namespace {
void showCount(const engine::Ref<engine::Text>& label, int n) {
    if (engine::Text* t = label.get()) t->setText(std::to_string(n));
}
}  // namespace

void AdsCallingScript::InitializeAds() {
    if (MobAdsNetwork* m = MobAdsNetwork::instance.get()) m->InitializeAds();
    showCount(successCount, 0);
    showCount(failCOunt, 0);
}
void AdsCallingScript::ShowIntersitial() {
    if (MobAdsNetwork* m = MobAdsNetwork::instance.get()) m->ShowInterstitial();
}
void AdsCallingScript::ShowBanner() {
    if (MobAdsNetwork* m = MobAdsNetwork::instance.get()) m->showBanner();
}
void AdsCallingScript::HideBanner() {
    if (MobAdsNetwork* m = MobAdsNetwork::instance.get()) m->HideBanner();
}
void AdsCallingScript::ShowRewardedAd() {}
void AdsCallingScript::RewardSuccessfull() {
    ++success;
    showCount(successCount, success);
}
void AdsCallingScript::RewardFailed() {
    ++fails;
    showCount(failCOunt, fails);
}

void AdsCallingScript::bind(engine::TypeBuilder<AdsCallingScript>& t) {
    t.field("success", &AdsCallingScript::success);
    t.field("fails", &AdsCallingScript::fails);
    t.field("successCount", &AdsCallingScript::successCount);
    t.field("failCOunt", &AdsCallingScript::failCOunt);
    t.method("InitializeAds", &AdsCallingScript::InitializeAds);
    t.method("ShowIntersitial", &AdsCallingScript::ShowIntersitial);
    t.method("ShowBanner", &AdsCallingScript::ShowBanner);
    t.method("HideBanner", &AdsCallingScript::HideBanner);
    t.method("ShowRewardedAd", &AdsCallingScript::ShowRewardedAd);
    t.method("RewardSuccessfull", &AdsCallingScript::RewardSuccessfull);
    t.method("RewardFailed", &AdsCallingScript::RewardFailed);
}
