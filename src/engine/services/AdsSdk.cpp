/*
 * Simulates an ads SDK: banner, interstitial and rewarded handles ask AdsSdk to load or show, and
 * the answers arrive later as events. How a load ends is decided by the settings and the online
 * state. Requests become Pending entries in one queue, and beginFrame, which has to run each
 * frame, delivers those that are due, updating the handle before it calls the game's handler.
 * Full-screen ads share the single showing_ slot, so one is up at a time. Handles must be owned by
 * a shared_ptr, since the SDK itself keeps weak references.
 */
#include "engine/services/AdsSdk.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/Network.h"
#include "engine/services/Settings.h"

namespace engine {

const char* adFormatName(AdFormat f) {
    switch (f) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    // Reached only by a value outside the enum.
    return "?";
}

namespace {
// Handlers are copied before the call: a handler commonly unsubscribes itself or replaces the
// ad it belongs to, which must not destroy the function while it runs.
template <class F, class... A>
void fire(const F& handler, const char* what, A&&... a) {
    if (!handler) return;
    F fn = handler;
    // A handler that throws is logged here, so the other events of the frame are still delivered.
    try {
        fn(std::forward<A>(a)...);
    } catch (const std::exception& e) {
        Log::error("AdsSdk", std::string(what) + " handler failed: " + e.what());
    }
}
}  // namespace

// --- handles --------------------------------------------------------------------------------

AdHandle::AdHandle(AdFormat f, std::string unit) : format_(f), unit_(std::move(unit)) {
    // Binds the handle to the SDK that is current at its creation. sdkAlive_ watches a token owned
    // by that SDK, so a handle that outlives it can tell without touching sdk_.
    sdk_ = AdsSdk::current();
    if (sdk_) {
        sdkAlive_ = sdk_->alive_;
        id_ = ++sdk_->nextId_;
    }
}

// A destroyed handle ignores the request silently; a missing SDK is logged. Neither case raises an
// event.
void AdHandle::requestLoad(const AdRequest& r) {
    if (destroyed_) return;
    if (!sdk_ || sdkAlive_.expired()) {
        Log::error("AdsSdk", std::string("no ads SDK: cannot load the ") + adFormatName(format_) + " ad");
        return;
    }
    sdk_->load(*this, r);
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : AdHandle(AdFormat::Banner, std::move(adUnitId)), size_(size), position_(position) {}

// Events still arrive and are recorded after this; there is just no handler left to call.
void BannerView::removeAllHandlers() {
    onAdLoaded = nullptr;
    onAdFailedToLoad = nullptr;
    onAdOpening = onAdClosed = onAdLeavingApplication = nullptr;
}
// Only changes a flag. A banner does not go through startShow, so it never takes the full-screen
// slot.
void BannerView::show() {
    if (!destroyed_) hidden_ = false;
}
void BannerView::hide() {
    if (!destroyed_) hidden_ = true;
}
// Events already queued for this handle stay in the queue; deliver() drops them when their turn
// comes.
void BannerView::destroy() {
    destroyed_ = true;
    loaded_ = loading_ = false;
}

InterstitialAd::InterstitialAd(std::string adUnitId) : AdHandle(AdFormat::Interstitial, std::move(adUnitId)) {}

void InterstitialAd::removeAllHandlers() {
    onAdLoaded = nullptr;
    onAdFailedToLoad = nullptr;
    onAdOpening = onAdClosed = onAdLeavingApplication = nullptr;
}
// Showing too early is only logged here, whereas a RewardedAd answers it with a failed-to-show
// event.
void InterstitialAd::show() {
    if (!isLoaded() || !sdk_ || sdkAlive_.expired()) {
        Log::warning("AdsSdk", "interstitial shown before it loaded");
        return;
    }
    sdk_->startShow(*this);
}
void InterstitialAd::destroy() {
    destroyed_ = true;
    loaded_ = loading_ = false;
}

RewardedAd::RewardedAd(std::string adUnitId) : AdHandle(AdFormat::Rewarded, std::move(adUnitId)) {}

void RewardedAd::removeAllHandlers() {
    onAdLoaded = nullptr;
    onAdFailedToLoad = nullptr;
    onAdFailedToShow = nullptr;
    onUserEarnedReward = nullptr;
    onAdOpening = onAdClosed = nullptr;
}
void RewardedAd::show() {
    if (destroyed_ || !sdk_ || sdkAlive_.expired()) return;
    if (!isLoaded()) {
        // Sent through the queue, so onAdFailedToShow runs in a later frame and never inside
        // show().
        AdsSdk::Pending p;
        p.handle = weak_from_this();
        p.ev = AdsSdk::Ev::FailedToShow;
        p.error = AdError{0, "The ad is not ready to be shown."};
        sdk_->schedule(std::move(p), false);
        return;
    }
    sdk_->startShow(*this);
}
void RewardedAd::destroy() {
    destroyed_ = true;
    loaded_ = loading_ = false;
}

// --- the SDK --------------------------------------------------------------------------------

AdsSdk::AdsSdk() : alive_(std::make_shared<bool>(true)) {}
// Releases the alive_ token, after which the handles see that their SDK is gone.
AdsSdk::~AdsSdk() = default;

AdsSdk* AdsSdk::current() {
    World* w = World::currentPtr();
    return w ? w->get<AdsSdk>() : nullptr;
}

// Uses unscaled time, so ads keep going while the game's time is slowed or stopped. Without a
// current world it falls back to the time that beginFrame last saw.
double AdsSdk::now() const {
    World* w = World::currentPtr();
    return w ? w->time().unscaledTime : lastNow_;
}
long AdsSdk::frame() const {
    World* w = World::currentPtr();
    return w ? w->time().frameCount : lastFrame_;
}

// A world without a Network service counts as online.
bool AdsSdk::online() const {
    World* w = World::currentPtr();
    Network* n = w ? w->get<Network>() : nullptr;
    return !n || n->online();
}

namespace {
// Reads "0.1" as seconds and "30f" as frames, setting the other value to zero, so that one kind of
// delay is in force. On false both outputs keep their old values.
bool parseLatency(const std::string& text, float& seconds, int& frames) {
    if (text.empty()) return false;
    char* end = nullptr;
    if (text.back() == 'f') {
        long n = std::strtol(text.c_str(), &end, 10);
        // The number has to end right at the final "f": "3xf" is refused because strtol stops at
        // the "x".
        if (end != text.c_str() + text.size() - 1 || n < 0) return false;
        frames = static_cast<int>(n);
        seconds = 0;
        return true;
    }
    float s = std::strtof(text.c_str(), &end);
    // Anything left over after the number makes the text invalid.
    if (*end != '\0' || s < 0) return false;
    seconds = s;
    frames = 0;
    return true;
}
}  // namespace

// Takes over the ads settings. A word or latency that is not understood gives a warning and leaves
// the present value in place.
void AdsSdk::configure(const Settings& s) {
    std::string fill = s.get("ads_fill", "all");
    if (fill == "all")
        fill_ = AdFill::All;
    else if (fill == "none")
        fill_ = AdFill::None;
    else
        Log::warning("AdsSdk", "ads_fill must be all or none, not \"" + fill + "\"");
    std::string reward = s.get("ads_reward", "complete");
    if (reward == "complete")
        outcome_ = AdRewardOutcome::Complete;
    else if (reward == "close")
        outcome_ = AdRewardOutcome::Close;
    else
        Log::warning("AdsSdk", "ads_reward must be complete or close, not \"" + reward + "\"");
    std::string lat = s.get("ads_latency", "0.1");
    if (!parseLatency(lat, latencySeconds_, latencyFrames_))
        Log::warning("AdsSdk", "ads_latency must be seconds or frames (\"30f\"), not \"" + lat + "\"");
    int initFrames = 0;
    std::string ilat = s.get("ads_init_latency", "0.1");
    if (!parseLatency(ilat, initLatencySeconds_, initFrames))
        Log::warning("AdsSdk", "ads_init_latency must be seconds, not \"" + ilat + "\"");
    // The current value serves as the default, and negative durations are raised to zero.
    showSeconds_ = std::max(0.0f, s.getFloat("ads_show_seconds", showSeconds_));
    rewardSeconds_ = std::max(0.0f, s.getFloat("ads_reward_seconds", rewardSeconds_));
}

// Each call queues its own completion, so calling twice runs both callbacks. The entry is filled
// in by hand instead of through schedule() because initialisation has its own delay. It completes
// in the next frame at the earliest.
void AdsSdk::initialize(std::function<void()> onComplete) {
    ++initCalls_;
    Log::debug("AdsSdk", "initialising");
    Pending p;
    p.ev = Ev::InitDone;
    p.init = std::move(onComplete);
    p.dueTime = now() + initLatencySeconds_;
    p.dueFrame = frame() + 1;
    p.seq = ++seq_;
    queue_.push_back(std::move(p));
}

// Queues an event with both a due time and a due frame; beginFrame waits for both. At frame 100
// and time 5.0, a latency of 0.1 s gives time 5.1 and frame 101, and one of 30 frames gives time
// 5.0 and frame 130. Without latency it is due at frame 101, so no handler runs inside the call
// that caused the event.
void AdsSdk::schedule(Pending p, bool withLatency) {
    p.seq = ++seq_;
    p.dueTime = now() + (withLatency && latencyFrames_ == 0 ? latencySeconds_ : 0.0);
    p.dueFrame = frame() + (withLatency && latencyFrames_ > 0 ? latencyFrames_ : 1);
    queue_.push_back(std::move(p));
}

// Remembers a handle without keeping it alive, clearing out expired ones on the way. A known
// handle keeps its place when loaded again, and visibleBanner depends on that order.
void AdsSdk::track(const std::shared_ptr<AdHandle>& h) {
    std::erase_if(handles_, [](auto& w) { return w.expired(); });
    for (auto& w : handles_)
        if (w.lock() == h) return;
    handles_.push_back(h);
}

// Records the request and settles its result now; just the delivery is delayed. Losing the
// connection after this point no longer changes the outcome.
void AdsSdk::load(AdHandle& h, const AdRequest& r) {
    std::shared_ptr<AdHandle> self = h.weak_from_this().lock();
    if (!self) {
        Log::error("AdsSdk", "ad handles must be held by a shared_ptr");
        return;
    }
    track(self);
    AdRequestRecord rec{h.format(), h.adUnitId(), r.keywords, r.extras, frame()};
    requests_.push(rec);
    Log::debug("AdsSdk", std::string("request ") + adFormatName(h.format()) + " " + h.adUnitId() +
                             (rec.nonPersonalized() ? " (non-personalised)" : ""));
    h.loading_ = true;
    // A new request gives up an ad that was already loaded.
    h.loaded_ = false;
    Pending p;
    p.handle = self;
    // Checked before the fill setting, so offline requests fail with the network error even when
    // fill is "none".
    if (!online()) {
        p.ev = Ev::FailedToLoad;
        p.error = AdError{2, "Network Error"};
    } else if (fill_ == AdFill::None) {
        p.ev = Ev::FailedToLoad;
        p.error = AdError{3, "No fill"};
    } else {
        p.ev = Ev::Loaded;
    }
    schedule(std::move(p), true);
}

// Takes the full-screen slot and queues the opening event. The slot is a weak reference, so it
// also becomes free when the game lets go of the handle.
void AdsSdk::startShow(AdHandle& h) {
    if (showing_.lock()) {
        Log::warning("AdsSdk", "a full-screen ad is already showing");
        return;
    }
    auto self = h.weak_from_this().lock();
    if (!self) return;
    h.loaded_ = false;  // a full-screen ad shows once
    showing_ = self;
    // The watch time counts from here, not from the later delivery of the opening event.
    showingSince_ = now();
    showingClosed_ = false;
    Pending p;
    p.handle = self;
    p.ev = Ev::Opening;
    schedule(std::move(p), false);
}

// Describes the full-screen ad that is up, if there is one. For a rewarded ad, `remaining` is the
// time until the reward is earned: with rewardSeconds_ at 5 and 2 seconds gone it is 3, and it
// stops at 0.
std::optional<AdsSdk::Showing> AdsSdk::showing() const {
    auto h = showing_.lock();
    if (!h) return std::nullopt;
    Showing s;
    s.format = h->format();
    s.adUnitId = h->adUnitId();
    s.since = showingSince_;
    if (h->format() == AdFormat::Rewarded)
        s.remaining = std::max(0.0f, rewardSeconds_ - static_cast<float>(now() - showingSince_));
    return s;
}

// Frees the slot and queues the closing events. byPlayer tells a close by the player from the
// automatic one in beginFrame.
void AdsSdk::finishShow(bool byPlayer) {
    auto h = showing_.lock();
    showing_.reset();
    if (!h) return;
    if (h->format() == AdFormat::Rewarded) {
        // The reward needs the full watch time only when the player closes the ad and autoClose_
        // is off. The 1e-6 absorbs rounding in the time difference.
        bool watched = !byPlayer || autoClose_ || now() - showingSince_ + 1e-6 >= rewardSeconds_;
        // With the outcome set to Close no reward comes, however long the ad was watched.
        if (outcome_ == AdRewardOutcome::Complete && watched) {
            Pending r;
            r.handle = h;
            r.ev = Ev::EarnedReward;
            schedule(std::move(r), false);
        }
    }
    // Queued after the reward and thus with a higher seq, so onUserEarnedReward runs before
    // onAdClosed.
    Pending c;
    c.handle = h;
    c.ev = Ev::Closed;
    schedule(std::move(c), false);
}

void AdsSdk::closeShowing() { finishShow(true); }

// Applies to interstitials alone. The ad stays up; closing it is a separate step.
void AdsSdk::clickShowing() {
    auto h = showing_.lock();
    if (!h || h->format() != AdFormat::Interstitial) return;
    Pending p;
    p.handle = h;
    p.ev = Ev::LeftApp;
    schedule(std::move(p), false);
}

// Searches from the newest tracked handle back, so of two visible banners the one first loaded
// later wins.
const BannerView* AdsSdk::visibleBanner() const {
    for (auto it = handles_.rbegin(); it != handles_.rend(); ++it)
        if (auto h = it->lock())
            if (auto* b = dynamic_cast<const BannerView*>(h.get()); b && b->isVisible()) return b;
    return nullptr;
}

// Places a banner on a screen of the given size, with y growing upwards from the bottom edge.
// Sizes are in units of 1/576 of the screen height. On a 1024 by 576 screen a plain 320 by 50
// banner at the bottom centre lies at x = 352, y = 0, and at the top its y is 526.
Rect AdsSdk::bannerRect(AdSize size, AdPosition position, float width, float height) {
    float pt = height / 576.0f;
    float bw = std::min(width, 320 * pt), bh = (size == AdSize::LargeBanner ? 100 : 50) * pt;
    if (size == AdSize::MediumRectangle) bw = 300 * pt, bh = 250 * pt;
    // Changes the width alone; the height stays at 50 units.
    if (size == AdSize::SmartBanner) bw = width;
    bool top = position == AdPosition::Top || position == AdPosition::TopLeft || position == AdPosition::TopRight;
    float x = (width - bw) / 2;
    if (position == AdPosition::TopLeft || position == AdPosition::BottomLeft) x = 0;
    if (position == AdPosition::TopRight || position == AdPosition::BottomRight) x = width - bw;
    float y = top ? height - bh : 0;
    if (position == AdPosition::Center) y = (height - bh) / 2;
    return Rect(x, y, bw, bh);
}

// The height that the visible banner covers at the top edge, or 0. A centred banner touches
// neither edge and takes no inset.
float AdsSdk::topInset(float width, float height) const {
    const BannerView* b = visibleBanner();
    if (!b || b->position() == AdPosition::Center) return 0;
    Rect r = bannerRect(b->size(), b->position(), width, height);
    return r.yMax() >= height ? r.height : 0;
}

float AdsSdk::bottomInset(float width, float height) const {
    const BannerView* b = visibleBanner();
    if (!b || b->position() == AdPosition::Center) return 0;
    Rect r = bannerRect(b->size(), b->position(), width, height);
    return r.y <= 0 ? r.height : 0;
}

// Queues the whole course of a click at once. The three events fall due in the same frame, and
// their seq keeps them in this order.
void AdsSdk::clickBanner() {
    const BannerView* b = visibleBanner();
    if (!b) return;
    // visibleBanner returns a const pointer, but a Pending needs a shared handle that can be
    // changed, hence the casts.
    auto h = std::const_pointer_cast<BannerView>(std::static_pointer_cast<const BannerView>(b->shared_from_this()));
    for (Ev ev : {Ev::Opening, Ev::LeftApp, Ev::Closed}) {
        Pending p;
        p.handle = h;
        p.ev = ev;
        schedule(std::move(p), false);
    }
}

// Hands one event to its handle: records it, updates the loading state, then calls the handler for
// the handle's type. An event that the type has no handler for ends in the default case.
void AdsSdk::deliver(Pending& p) {
    if (p.ev == Ev::InitDone) {
        initialized_ = true;
        Log::debug("AdsSdk", "initialisation complete");
        fire(p.init, "initialisation");
        return;
    }
    auto h = p.handle.lock();
    // The game may have dropped or destroyed the ad since the event was queued; such events leave
    // no record either.
    if (!h || h->isDestroyed()) return;
    // Indexed by the value of Ev, so the order must match that enum.
    static const char* names[] = {"init",   "loaded",           "failed_to_load", "opening",
                                  "closed", "left_application", "earned_reward",  "failed_to_show"};
    events_.push({h->format(), h->adUnitId(), names[static_cast<int>(p.ev)], p.error.message, frame()});
    // Set before the handler runs, so that onAdLoaded can already call show().
    if (p.ev == Ev::Loaded) {
        h->loaded_ = true;
        h->loading_ = false;
    } else if (p.ev == Ev::FailedToLoad) {
        h->loading_ = false;
    }
    if (auto* b = dynamic_cast<BannerView*>(h.get())) {
        switch (p.ev) {
            case Ev::Loaded:
                fire(b->onAdLoaded, "banner loaded");
                break;
            case Ev::FailedToLoad:
                fire(b->onAdFailedToLoad, "banner failed", p.error);
                break;
            case Ev::Opening:
                fire(b->onAdOpening, "banner opening");
                break;
            case Ev::Closed:
                fire(b->onAdClosed, "banner closed");
                break;
            case Ev::LeftApp:
                fire(b->onAdLeavingApplication, "banner left application");
                break;
            default:
                break;
        }
    } else if (auto* i = dynamic_cast<InterstitialAd*>(h.get())) {
        switch (p.ev) {
            case Ev::Loaded:
                fire(i->onAdLoaded, "interstitial loaded");
                break;
            case Ev::FailedToLoad:
                fire(i->onAdFailedToLoad, "interstitial failed", p.error);
                break;
            case Ev::Opening:
                fire(i->onAdOpening, "interstitial opening");
                break;
            case Ev::Closed:
                fire(i->onAdClosed, "interstitial closed");
                break;
            case Ev::LeftApp:
                fire(i->onAdLeavingApplication, "interstitial left application");
                break;
            default:
                break;
        }
    } else if (auto* r = dynamic_cast<RewardedAd*>(h.get())) {
        switch (p.ev) {
            case Ev::Loaded:
                fire(r->onAdLoaded, "rewarded loaded");
                break;
            case Ev::FailedToLoad:
                fire(r->onAdFailedToLoad, "rewarded failed", p.error);
                break;
            case Ev::Opening:
                fire(r->onAdOpening, "rewarded opening");
                break;
            case Ev::FailedToShow:
                fire(r->onAdFailedToShow, "rewarded failed to show", p.error);
                break;
            case Ev::EarnedReward:
                fire(r->onUserEarnedReward, "rewarded earned", AdReward{});
                break;
            case Ev::Closed:
                fire(r->onAdClosed, "rewarded closed");
                break;
            default:
                break;
        }
    }
}

// The SDK's step for one frame: closes an expired full-screen ad if autoClose_ is on, then
// delivers the events that are due.
void AdsSdk::beginFrame(World& w) {
    lastNow_ = w.time().unscaledTime;
    lastFrame_ = w.time().frameCount;
    // Headless, a full-screen ad closes itself once it has been up for a moment.
    if (autoClose_ && showing_.lock() && lastNow_ - showingSince_ + 1e-6 >= showSeconds_) {
        // While the opening event is still queued the ad is not closed, even if its time is up, so
        // a very short showSeconds_ cannot close it before onAdOpening was delivered.
        bool opened = std::none_of(queue_.begin(), queue_.end(), [this](const Pending& p) {
            return p.ev == Ev::Opening && p.handle.lock() == showing_.lock();
        });
        if (opened) finishShow(false);
    }
    // Deliver what is due, oldest first; events raised by handlers wait for a later frame.
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (auto& p : queue_) {
        // Both conditions must hold. The 1e-9 keeps rounding from putting an event off by a frame.
        if (p.dueFrame <= lastFrame_ && p.dueTime <= lastNow_ + 1e-9)
            due.push_back(std::move(p));
        else
            later.push_back(std::move(p));
    }
    // Put back before any handler runs: handlers may add to queue_, which would otherwise upset
    // the loop over it.
    queue_ = std::move(later);
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.seq < b.seq; });
    for (auto& p : due) deliver(p);
}

}  // namespace engine
