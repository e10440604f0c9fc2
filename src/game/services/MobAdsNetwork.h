#pragma once
// The game's advertising service around the ads SDK: initialise once (retrying while offline),
// a banner at the top shown or hidden on request, interstitials in rotation, a rewarded ad
// behind a permission popup, and the store's rating page. One instance survives every scene
// change; callers reach it through `MobAdsNetwork::instance` and skip their request when empty.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/time/Sequence.h"

namespace engine {
class Text;
}

enum class BannerStatus { Show = 0, Hide = 1 };

class MobAdsNetwork : public engine::Behaviour {
public:
    ENGINE_TYPE(MobAdsNetwork, engine::Behaviour)

    static engine::Ref<MobAdsNetwork> instance;

    BannerStatus statusOfBanner = BannerStatus::Show;
    // Ad-unit ids and the application id come from the build settings when they are set there.
    std::string BannerID = "ca-app-pub-3940256099942544/6300978111";
    std::string RewardedVideoId = "ca-app-pub-3940256099942544/5224354917";
    std::string PackageName;
    std::vector<std::string> InterstitialIds;
    int interstitialCounter = -1;
    bool initialized = false;
    bool initializedCalled = false;  // a delayed initialisation retry is pending
    bool bannerUsed = true;
    bool intersitialUsed = true;
    bool rewardedAdUsed = true;
    std::function<void()> successAction;
    std::function<void()> failAction;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void InitializeAds();
    void showBanner();
    void HideBanner();
    // Shows the loaded interstitial, or (online and initialised) starts loading the next one.
    void ShowInterstitial();
    // Stores the callbacks; a loaded ad opens `permissionPopup` (whose confirm button leads to
    // ShowRewardedVideo), otherwise `CheckInternet` opens and `Fail` runs at once.
    // Callbacks may outlive their scene: capture a Ref, or use MobAdsNetwork::Callback.
    void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail,
                        engine::Ref<engine::GameObject> CheckInternet, engine::Ref<engine::GameObject> permissionPopup);
    void ShowRewardedVideo();
    void ShowRewardedVideoSelection();
    void RateUs();

    // A callback that calls `method` by name on `target` while it still exists.
    static std::function<void()> Callback(engine::Component& target, std::string method);

    static void bind(engine::TypeBuilder<MobAdsNetwork>& t);

    // --- internal, public for tests ---
    void CreateAdRequest();
    void loadBanner();
    void LoadInterstitial(int id);
    void LoadInterstitial();
    void CreateAndLoadRewardedAd();
    void RemoveRewardedEvents();
    engine::Sequence InitializeWithTimeDelay();
    void OnInitializationComplete();

    struct Handles;  // the SDK objects (banner, interstitial, rewarded), shared by the class
    static Handles& handles();
};

// The ad test panel: drives the ad manager from buttons and counts rewarded outcomes.
class AdsCallingScript : public engine::Behaviour {
public:
    ENGINE_TYPE(AdsCallingScript, engine::Behaviour)
    int success = 0;
    int fails = 0;
    engine::Ref<engine::Text> successCount;
    engine::Ref<engine::Text> failCOunt;

    void InitializeAds();
    void ShowIntersitial();
    void ShowBanner();
    void HideBanner();
    void ShowRewardedAd();
    void RewardSuccessfull();
    void RewardFailed();
    static void bind(engine::TypeBuilder<AdsCallingScript>& t);
};
