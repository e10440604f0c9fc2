/*
 * Holds the class-wide instance reference and handle storage, and builds argument-free callbacks
 * that call a component's method by name.
 */
#include "game/services/MobAdsNetwork.h"

#include "engine/core/World.h"

engine::Ref<MobAdsNetwork> MobAdsNetwork::instance;

struct MobAdsNetwork::Handles {};
// The local static is constructed on the first call, and later calls return the same object, so
// its state is shared by the class and not tied to a component.
MobAdsNetwork::Handles& MobAdsNetwork::handles() {
    static Handles h;
    return h;
}

void MobAdsNetwork::awake() {}
void MobAdsNetwork::start() {}
void MobAdsNetwork::onDestroy() {}
void MobAdsNetwork::InitializeAds() {}
void MobAdsNetwork::showBanner() {}
void MobAdsNetwork::HideBanner() {}
void MobAdsNetwork::ShowInterstitial() {}
void MobAdsNetwork::ShowRewardedAd(std::function<void()>, std::function<void()>, engine::Ref<engine::GameObject>,
                                   engine::Ref<engine::GameObject>) {}
void MobAdsNetwork::ShowRewardedVideo() {}
void MobAdsNetwork::ShowRewardedVideoSelection() {}
void MobAdsNetwork::RateUs() {}
std::function<void()> MobAdsNetwork::Callback(engine::Component& target, std::string method) {
    engine::Ref<engine::Component> ref(&target);
    // Both captures are copies, so the closure does not depend on the caller's variables. The
    // reference is resolved at call time, and a target that is gone by then makes the callback do
    // nothing.
    return [ref, method] {
        if (engine::Component* c = ref.get()) c->call(method);
    };
}
void MobAdsNetwork::CreateAdRequest() {}
void MobAdsNetwork::loadBanner() {}
void MobAdsNetwork::LoadInterstitial(int) {}
void MobAdsNetwork::LoadInterstitial() {}
void MobAdsNetwork::CreateAndLoadRewardedAd() {}
void MobAdsNetwork::RemoveRewardedEvents() {}
// The co_return makes this a coroutine; without it the function would reach its end without
// returning a Sequence.
engine::Sequence MobAdsNetwork::InitializeWithTimeDelay() { co_return; }
void MobAdsNetwork::OnInitializationComplete() {}
void MobAdsNetwork::bind(engine::TypeBuilder<MobAdsNetwork>&) {}

void AdsCallingScript::InitializeAds() {}
void AdsCallingScript::ShowIntersitial() {}
void AdsCallingScript::ShowBanner() {}
void AdsCallingScript::HideBanner() {}
void AdsCallingScript::ShowRewardedAd() {}
void AdsCallingScript::RewardSuccessfull() {}
void AdsCallingScript::RewardFailed() {}
void AdsCallingScript::bind(engine::TypeBuilder<AdsCallingScript>&) {}
