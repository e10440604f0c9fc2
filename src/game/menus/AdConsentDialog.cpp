/*
 * Shows the consent question or skips it, and starts the ads in either case once an answer exists.
 * Both buttons go through answer(), while the privacy panel opens and closes without touching the
 * consent panel or the stored value.
 */
#include "game/menus/AdConsentDialog.h"

#include "game/services/AdManager.h"
#include "game/state/Prefs.h"

namespace {
void initializeAds() {
    if (AdManager* ads = AdManager::instance.get()) ads->InitializeAds();
}
void setActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->setActive(on);
}
}  // namespace

void AdConsentDialog::start() {
    // Asked once: a stored answer, whichever it was, keeps the dialog away.
    if (Prefs::HasKey("ConsentSet")) {
        initializeAds();
        setActive(consentPanel, false);
    } else {
        setActive(consentPanel, true);
    }
}

void AdConsentDialog::answer(int consent) {
    // Stored before the ads are initialised, so that the answer is already in the preferences when
    // the ad manager starts.
    Prefs::SetInt("ConsentSet", consent);
    setActive(consentPanel, false);
    initializeAds();
}

void AdConsentDialog::Accept() { answer(1); }
// Zero is stored as well: start() tests that the key exists, not its value, so declining also
// counts as answered.
void AdConsentDialog::Decline() { answer(0); }
void AdConsentDialog::ShowPrivacy() { setActive(privacyPanel, true); }
void AdConsentDialog::PrivacyOkay() { setActive(privacyPanel, false); }

void AdConsentDialog::bind(engine::TypeBuilder<AdConsentDialog>& t) {
    t.field("consentPanel", &AdConsentDialog::consentPanel).field("privacyPanel", &AdConsentDialog::privacyPanel);
    t.method("Accept", &AdConsentDialog::Accept)
        .method("Decline", &AdConsentDialog::Decline)
        .method("ShowPrivacy", &AdConsentDialog::ShowPrivacy)
        .method("PrivacyOkay", &AdConsentDialog::PrivacyOkay);
}
