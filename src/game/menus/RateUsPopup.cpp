/*
 * Asks for a rating on some starts of its scene, or whenever ShowRateUsPopUp is called. Showing
 * takes two steps: the backdrop fades in, then the tween's completion calls popUpShown, which
 * opens the dialog and stops the clock. Both answer buttons restart the clock and close through
 * HideRateUs.
 */
#include "game/menus/RateUsPopup.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/SceneOps.h"
#include "game/state/Prefs.h"

namespace ops = game;

engine::Ref<RateUsPopup> RateUsPopup::instance;
int RateUsPopup::iterationCounter = 0;

namespace {
// The backdrop tweens to white at the given alpha, whatever colour the scene gave it: half
// white veils the menu behind the pop-up, and it fades back out to clear white.
void fadeBackdrop(engine::Image* img, float alpha, engine::GameObject* doneTarget, const char* done) {
    // Without an image no tween runs, so the completion call does not come either.
    if (!img) return;
    engine::TweenArgs a;
    a.setColor({1, 1, 1, alpha}).setTime(0.5f);
    if (done) a.setOnComplete(done, doneTarget);
    engine::Tween::colorTo(img->gameObject(), a);
}
}  // namespace

// Counts down. With the default of 4, the first start turns 0 into 4, the next three bring it to
// 1, and the fifth asks; after that it is every fourth start. A turn skipped because the player
// has rated or is offline still resets the count.
void RateUsPopup::start() {
    if (!isCounterBased) return;
    if (iterationCounter == 1) ShowRateUsPopUp();
    iterationCounter -= 1;
    if (iterationCounter <= 0) iterationCounter = afterHowMuchIteration;
}

void RateUsPopup::ShowRateUsPopUp() {
    if (Prefs::GetInt("IsWeRated") != 0 || !ops::isOnline()) return;
    engine::Image* img = blackTexture.get();
    if (!img) return;
    // Switched on before the fade, so the backdrop catches taps meant for the menu while it is
    // still darkening.
    img->raycastTarget = true;
    fadeBackdrop(img, 0.5f, &gameObject(), "popUpShown");
}

void RateUsPopup::popUpShown() {
    ops::setActive(rateUsPopUp.get(), true);
    ops::setTimeScale(0);
}

// Does not touch the time scale: whoever calls this after popUpShown has to set it back to 1, as
// both buttons do.
void RateUsPopup::HideRateUs() {
    if (engine::Image* img = blackTexture.get()) {
        img->raycastTarget = false;
        fadeBackdrop(img, 0, nullptr, nullptr);
    }
    ops::setActive(rateUsPopUp.get(), false);
}

void RateUsPopup::rateUsButton() {
    ops::setTimeScale(1);
    ops::openUrl(ops::storePageUrl());
    // Opening the store page is what counts as having rated; from then on ShowRateUsPopUp returns
    // at once.
    Prefs::SetInt("IsWeRated", 1);
    HideRateUs();
}

void RateUsPopup::WillRateUsLaterButton() {
    ops::setTimeScale(1);
    HideRateUs();
}

void RateUsPopup::bind(engine::TypeBuilder<RateUsPopup>& t) {
    t.field("blackTexture", &RateUsPopup::blackTexture)
        .field("rateUsPopUp", &RateUsPopup::rateUsPopUp)
        .field("isCounterBased", &RateUsPopup::isCounterBased)
        .field("afterHowMuchIteration", &RateUsPopup::afterHowMuchIteration)
        .property<int>(
            "iterationCounter", [](const RateUsPopup&) { return RateUsPopup::iterationCounter; },
            [](RateUsPopup&, const int& v) { RateUsPopup::iterationCounter = v; });
    // popUpShown has to be registered, since the fade-in names it by string as its completion
    // call.
    t.method("ShowRateUsPopUp", &RateUsPopup::ShowRateUsPopUp)
        .method("HideRateUs", &RateUsPopup::HideRateUs)
        .method("rateUsButton", &RateUsPopup::rateUsButton)
        .method("WillRateUsLaterButton", &RateUsPopup::WillRateUsLaterButton)
        .method("popUpShown", &RateUsPopup::popUpShown);
}
