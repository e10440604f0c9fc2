#pragma once
// The mobile ads SDK, simulated. The game creates banner, interstitial and rewarded handles,
// loads them with requests (keywords and extras) and subscribes to their events. Events are
// queued and delivered on the game thread in beginFrame, after the configured latency, so
// handlers may touch scene objects freely.
//
// What the simulated network does is set by settings (ads_fill, ads_latency, ads_reward,
// ads_show_seconds, ads_init_latency) or by scenarios: fill (all or none), latency (real
// seconds or frames), the reward outcome of a rewarded ad (complete: earned reward then closed;
// close: closed without reward) and connectivity (follows the Network service; offline loads
// fail). While an interstitial or rewarded ad shows, `showing()` describes it: headless it
// closes itself after a short time; in a window the platform draws a card and calls
// closeShowing() when the player closes it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/History.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"

namespace engine {

class AdsSdk;

enum class AdFormat { Banner = 0, Interstitial = 1, Rewarded = 2 };
const char* adFormatName(AdFormat f);  // "banner", "interstitial", "rewarded"

struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
    AdRequest& addKeyword(std::string k) {
        keywords.push_back(std::move(k));
        return *this;
    }
    AdRequest& addExtra(std::string k, std::string v) {
        extras[std::move(k)] = std::move(v);
        return *this;
    }
};

struct AdRequestRecord {
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
    long frame = 0;
    // Non-personalised: the request carries "npa" = "1".
    bool nonPersonalized() const {
        auto it = extras.find("npa");
        return it != extras.end() && it->second == "1";
    }
};

struct AdError {
    int code = 0;  // 0 internal, 1 invalid request, 2 network error, 3 no fill
    std::string message;
};

struct AdReward {
    std::string type = "Reward";
    double amount = 1;
};

enum class AdSize { Banner = 0, SmartBanner = 1, LargeBanner = 2, MediumRectangle = 3 };
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

enum class AdFill { All, None };
enum class AdRewardOutcome { Complete, Close };

// What every handle shares: the SDK it belongs to, its unit, its load state.
class AdHandle : public std::enable_shared_from_this<AdHandle> {
public:
    virtual ~AdHandle() = default;
    AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return unit_; }
    bool isLoaded() const { return loaded_ && !destroyed_; }
    bool isLoading() const { return loading_; }
    bool isDestroyed() const { return destroyed_; }
    int id() const { return id_; }

protected:
    AdHandle(AdFormat f, std::string unit);
    void requestLoad(const AdRequest& r);
    friend class AdsSdk;
    AdFormat format_;
    std::string unit_;
    AdsSdk* sdk_ = nullptr;
    std::weak_ptr<bool> sdkAlive_;
    bool loaded_ = false, loading_ = false, destroyed_ = false;
    int id_ = 0;
};

class BannerView : public AdHandle {
public:
    // Bound to the running world's SDK.
    BannerView(std::string adUnitId, AdSize size, AdPosition position);

    std::function<void()> onAdLoaded;
    std::function<void(const AdError&)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void()> onAdClosed;
    std::function<void()> onAdLeavingApplication;
    void removeAllHandlers();

    void loadAd(const AdRequest& r) { requestLoad(r); }
    void show();
    void hide();
    void destroy();
    // Shown on screen: loaded, not hidden, not destroyed.
    bool isVisible() const { return isLoaded() && !hidden_; }
    bool isHidden() const { return hidden_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

private:
    AdSize size_;
    AdPosition position_;
    bool hidden_ = false;
};

class InterstitialAd : public AdHandle {
public:
    explicit InterstitialAd(std::string adUnitId);

    std::function<void()> onAdLoaded;
    std::function<void(const AdError&)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void()> onAdClosed;
    std::function<void()> onAdLeavingApplication;
    void removeAllHandlers();

    void loadAd(const AdRequest& r) { requestLoad(r); }
    // Shows a loaded ad once (it is used up); otherwise nothing.
    void show();
    void destroy();
};

class RewardedAd : public AdHandle {
public:
    explicit RewardedAd(std::string adUnitId);

    std::function<void()> onAdLoaded;
    std::function<void(const AdError&)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void(const AdError&)> onAdFailedToShow;
    std::function<void(const AdReward&)> onUserEarnedReward;
    std::function<void()> onAdClosed;
    void removeAllHandlers();

    void loadAd(const AdRequest& r) { requestLoad(r); }
    // Shows a loaded ad once; a show without a loaded ad reports failed-to-show.
    void show();
    void destroy();
};

class AdsSdk : public Subsystem {
public:
    AdsSdk();
    ~AdsSdk() override;

    static AdsSdk* current();

    // --- initialisation ---
    // The completion runs on the game thread after the init latency; every call completes.
    void initialize(std::function<void()> onComplete);
    bool initialized() const { return initialized_; }
    int initializeCalls() const { return initCalls_; }
    // The GDPR consent flag of the mediation adapter (unset until the game sets it).
    void setMediationConsent(bool consent) { consent_ = consent; }
    std::optional<bool> mediationConsent() const { return consent_; }
    // The option that pauses the app while a full-screen ad shows (iOS); recorded only.
    void setIOSAppPauseOnBackground(bool on) { pauseOnBackground_ = on; }
    bool iosAppPauseOnBackground() const { return pauseOnBackground_; }

    // --- the simulated network ---
    AdFill fill() const { return fill_; }
    void setFill(AdFill f) { fill_ = f; }
    AdRewardOutcome rewardOutcome() const { return outcome_; }
    void setRewardOutcome(AdRewardOutcome o) { outcome_ = o; }
    // Latency of loads and of initialisation: real seconds, or frames when `frames` > 0.
    void setLatencySeconds(float s) {
        latencySeconds_ = s < 0 ? 0 : s;
        latencyFrames_ = 0;
    }
    void setLatencyFrames(int n) { latencyFrames_ = n < 0 ? 0 : n; }
    float latencySeconds() const { return latencySeconds_; }
    int latencyFrames() const { return latencyFrames_; }
    // Headless: a full-screen ad closes itself after this many real seconds.
    void setShowSeconds(float s) { showSeconds_ = s < 0 ? 0 : s; }
    float showSeconds() const { return showSeconds_; }
    // In a window full-screen ads wait for closeShowing(); headless they close themselves.
    void setAutoClose(bool on) { autoClose_ = on; }
    bool autoClose() const { return autoClose_; }
    // Seconds a rewarded ad must show (in a window) before closing it earns the reward.
    void setRewardSeconds(float s) { rewardSeconds_ = s; }
    float rewardSeconds() const { return rewardSeconds_; }
    // Reads ads_fill, ads_latency, ads_reward, ads_show_seconds, ads_init_latency.
    void configure(const class Settings& s);
    // Connectivity: the Network service when there is one.
    bool online() const;

    // --- what is on screen ---
    struct Showing {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        double since = 0;     // real time it opened
        float remaining = 0;  // seconds left before the reward (rewarded ads in a window)
    };
    std::optional<Showing> showing() const;
    // The player closes the full-screen ad (the window's close button).
    void closeShowing();
    // The player taps the ad: left-application (interstitial, banner: opening first).
    void clickShowing();
    void clickBanner();
    // The banner the game shows, if any (the newest visible one).
    const BannerView* visibleBanner() const;
    // Where a banner sits on a screen of `width` x `height` pixels (origin bottom left): 320x50
    // points (100 high for a large one, 300x250 a rectangle), a point being 1/576 of the
    // screen's height as on a landscape phone; a smart banner spans the width.
    static Rect bannerRect(AdSize size, AdPosition position, float width, float height);
    // The strips at the top and at the bottom of the screen the visible banner covers (pixels,
    // 0 when none), so layouts can keep clear of them.
    float topInset(float width, float height) const;
    float bottomInset(float width, float height) const;

    // --- records ---
    // The newest requests and events (bounded histories: sequence numbers keep counting).
    const History<AdRequestRecord>& requests() const { return requests_; }
    struct EventRecord {
        AdFormat format;
        std::string adUnitId;
        std::string event;  // loaded, failed_to_load, opening, closed, left_application, earned_reward, failed_to_show
        std::string message;
        long frame = 0;
    };
    const History<EventRecord>& events() const { return events_; }
    void clearRecords() {
        requests_.clear();
        events_.clear();
    }

    void beginFrame(World& w) override;

private:
    friend class AdHandle;
    friend class BannerView;
    friend class InterstitialAd;
    friend class RewardedAd;

    enum class Ev { InitDone, Loaded, FailedToLoad, Opening, Closed, LeftApp, EarnedReward, FailedToShow };
    struct Pending {
        std::weak_ptr<AdHandle> handle;  // empty for init
        Ev ev;
        double dueTime = 0;
        long dueFrame = 0;
        AdError error;
        std::function<void()> init;
        unsigned long seq = 0;
    };
    void schedule(Pending p, bool withLatency);
    void load(AdHandle& h, const AdRequest& r);
    void startShow(AdHandle& h);
    void finishShow(bool byPlayer);
    void deliver(Pending& p);
    void track(const std::shared_ptr<AdHandle>& h);
    double now() const;
    long frame() const;

    std::shared_ptr<bool> alive_;
    bool initialized_ = false;
    int initCalls_ = 0;
    std::optional<bool> consent_;
    bool pauseOnBackground_ = false;
    AdFill fill_ = AdFill::All;
    AdRewardOutcome outcome_ = AdRewardOutcome::Complete;
    float latencySeconds_ = 0.1f;
    int latencyFrames_ = 0;
    float initLatencySeconds_ = 0.1f;
    float showSeconds_ = 0.5f;
    float rewardSeconds_ = 5;
    bool autoClose_ = true;
    std::vector<Pending> queue_;
    unsigned long seq_ = 0;
    History<AdRequestRecord> requests_;
    History<EventRecord> events_;
    std::vector<std::weak_ptr<AdHandle>> handles_;
    std::weak_ptr<AdHandle> showing_;
    double showingSince_ = 0;
    bool showingClosed_ = false;
    int nextId_ = 0;
    double lastNow_ = 0;
    long lastFrame_ = 0;
};

}  // namespace engine
