#pragma once
// The ad-consent dialog: asks once whether ads may be personalised, stores the answer under
// "ConsentSet" and then initialises the ad manager. The answer decides the non-personalised
// flag of every later ad request.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class AdConsentDialog : public engine::Behaviour {
public:
    ENGINE_TYPE(AdConsentDialog, engine::Behaviour, "ConcentAndPolicy",
                "asks once whether ads may be personalised, stores the answer and starts the ad manager")

    engine::Ref<engine::GameObject> consentPanel;  // the question with accept and decline
    engine::Ref<engine::GameObject> privacyPanel;  // the privacy text, closed with okay

    void start() override;

    void Accept();
    void Decline();
    void ShowPrivacy();
    void PrivacyOkay();

    static void bind(engine::TypeBuilder<AdConsentDialog>& t);

private:
    void answer(int consent);
};
