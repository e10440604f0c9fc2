#include "game/menus/ConcentAndPolicy.h"

#include "game/services/MobAdsNetwork.h"
#include "game/state/Prefs.h"

namespace {
void initializeAds() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) ads->InitializeAds();
}
void setActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->setActive(on);
}
}  // namespace

void ConcentAndPolicy::start() {
    // Asked once: a stored answer, whichever it was, keeps the dialog away.
    if (Prefs::HasKey("ConsentSet")) {
        initializeAds();
        setActive(consentPanel, false);
    } else {
        setActive(consentPanel, true);
    }
}

void ConcentAndPolicy::answer(int consent) {
    Prefs::SetInt("ConsentSet", consent);
    setActive(consentPanel, false);
    initializeAds();
}

void ConcentAndPolicy::Accept() { answer(1); }
void ConcentAndPolicy::Decline() { answer(0); }
void ConcentAndPolicy::ShowPrivacy() { setActive(privacyPanel, true); }
void ConcentAndPolicy::PrivacyOkay() { setActive(privacyPanel, false); }

void ConcentAndPolicy::bind(engine::TypeBuilder<ConcentAndPolicy>& t) {
    t.field("consentPanel", &ConcentAndPolicy::consentPanel).field("privacyPanel", &ConcentAndPolicy::privacyPanel);
    t.method("Accept", &ConcentAndPolicy::Accept)
        .method("Decline", &ConcentAndPolicy::Decline)
        .method("ShowPrivacy", &ConcentAndPolicy::ShowPrivacy)
        .method("PrivacyOkay", &ConcentAndPolicy::PrivacyOkay);
}
