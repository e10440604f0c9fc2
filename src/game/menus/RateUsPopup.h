#pragma once
// The rate pop-up: every few starts of its scene (counted for the run only) it dims the screen
// and asks the player to rate the game, unless the player already has or the device is offline.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

class RateUsPopup : public engine::Behaviour {
public:
    ENGINE_TYPE(RateUsPopup, engine::Behaviour, "RateUsScript",
                "every few starts dims the screen and asks the player to rate the game unless already rated")

    static engine::Ref<RateUsPopup> instance;
    static int iterationCounter;  // starts of a scene holding the pop-up, this run

    engine::Ref<engine::Image> blackTexture;  // full-screen backdrop
    engine::Ref<engine::GameObject> rateUsPopUp;
    bool isCounterBased = false;
    int afterHowMuchIteration = 4;

    void awake() override { instance = this; }
    void start() override;

    void ShowRateUsPopUp();
    void HideRateUs();
    void rateUsButton();
    void WillRateUsLaterButton();
    // End of the backdrop's fade-in: the pop-up appears and the game holds still.
    void popUpShown();

    static void bind(engine::TypeBuilder<RateUsPopup>& t);
};
