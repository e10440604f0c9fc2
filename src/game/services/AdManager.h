#pragma once
// The game's advertising service around the ads SDK: initialise once (retrying while offline),
// a banner at the top shown or hidden on request, interstitials in rotation, a rewarded ad
// behind a permission popup, and the store's rating page. One instance survives every scene
// change; callers reach it through `AdManager::instance` and skip their request when empty.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/services/AdsSdk.h"
#include "engine/time/Sequence.h"

namespace engine {
class Text;
}

enum class BannerStatus { Show = 0, Hide = 1 };

class AdManager : public engine::Behaviour {
public:
    ENGINE_TYPE(AdManager, engine::Behaviour, "MobAdsNetwork",
                "persistent ad service: initialises the ads SDK, shows banner, interstitial, rewarded ads")

    static engine::Ref<AdManager> instance;

    BannerStatus statusOfBanner = BannerStatus::Show;
    // Ad-unit ids and the application id come from the build settings (banner_ad_unit,
    // rewarded_ad_unit, interstitial_ad_units, application_identifier) when the build sets them;
    // a value given in the scene is used only where the build has none.
    std::string BannerID;
    std::string RewardedVideoId;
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
    // Callbacks may outlive their scene: capture a Ref, or use AdManager::Callback.
    void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail,
                        engine::Ref<engine::GameObject> CheckInternet, engine::Ref<engine::GameObject> permissionPopup);
    void ShowRewardedVideo();
    void ShowRewardedVideoSelection();
    void RateUs();

    // A callback that calls `method` by name on `target` while it still exists.
    static std::function<void()> Callback(engine::Component& target, std::string method);

    static void bind(engine::TypeBuilder<AdManager>& t);

    // --- internal, public for tests ---
    engine::AdRequest CreateAdRequest() const;
    void loadBanner();
    void LoadInterstitial(int id);
    void LoadInterstitial();
    void CreateAndLoadRewardedAd();
    void RemoveRewardedEvents();
    engine::Sequence InitializeWithTimeDelay();
    void OnInitializationComplete();

    // The SDK objects belong to the class, not to a scene object; a new ad of a format replaces
    // the old handle.
    static std::shared_ptr<engine::BannerView> bannerView;
    static std::shared_ptr<engine::InterstitialAd> interstitial;
    static std::shared_ptr<engine::RewardedAd> rewardedAd;

private:
    void applyBuildSettings();
    void handled(const char* what, const std::function<void()>& fn);
    bool isInstance_ = false;
};

// The ad test panel: drives the ad manager from buttons and counts rewarded outcomes.
class AdTestPanel : public engine::Behaviour {
public:
    ENGINE_TYPE(AdTestPanel, engine::Behaviour, "AdsCallingScript",
                "ad test panel: drives the ad manager from buttons and counts rewarded outcomes")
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
    static void bind(engine::TypeBuilder<AdTestPanel>& t);
};
