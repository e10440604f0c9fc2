#include "game/menus/RateUsScript.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/SceneOps.h"
#include "game/state/Prefs.h"

namespace ops = game;

engine::Ref<RateUsScript> RateUsScript::instance;
int RateUsScript::iterationCounter = 0;

namespace {
// The backdrop keeps its own colour and only fades; the scene gives it a dark one.
void fadeBackdrop(engine::Image* img, float alpha, engine::GameObject* doneTarget, const char* done) {
    if (!img) return;
    engine::TweenArgs a;
    a.setColor({img->color.r, img->color.g, img->color.b, alpha}).setTime(0.5f);
    if (done) a.setOnComplete(done, doneTarget);
    engine::Tween::colorTo(img->gameObject(), a);
}
}  // namespace

void RateUsScript::start() {
    if (!isCounterBased) return;
    if (iterationCounter == 1) ShowRateUsPopUp();
    iterationCounter -= 1;
    if (iterationCounter <= 0) iterationCounter = afterHowMuchIteration;
}

void RateUsScript::ShowRateUsPopUp() {
    if (Prefs::GetInt("IsWeRated") != 0 || !ops::isOnline()) return;
    engine::Image* img = blackTexture.get();
    if (!img) return;
    img->raycastTarget = true;
    fadeBackdrop(img, 0.5f, &gameObject(), "popUpShown");
}

void RateUsScript::popUpShown() {
    ops::setActive(rateUsPopUp.get(), true);
    ops::setTimeScale(0);
}

void RateUsScript::HideRateUs() {
    if (engine::Image* img = blackTexture.get()) {
        img->raycastTarget = false;
        fadeBackdrop(img, 0, nullptr, nullptr);
    }
    ops::setActive(rateUsPopUp.get(), false);
}

void RateUsScript::rateUsButton() {
    ops::setTimeScale(1);
    ops::openUrl(ops::storePageUrl());
    Prefs::SetInt("IsWeRated", 1);
    HideRateUs();
}

void RateUsScript::WillRateUsLaterButton() {
    ops::setTimeScale(1);
    HideRateUs();
}

void RateUsScript::bind(engine::TypeBuilder<RateUsScript>& t) {
    t.field("blackTexture", &RateUsScript::blackTexture)
        .field("rateUsPopUp", &RateUsScript::rateUsPopUp)
        .field("isCounterBased", &RateUsScript::isCounterBased)
        .field("afterHowMuchIteration", &RateUsScript::afterHowMuchIteration)
        .property<int>(
            "iterationCounter", [](const RateUsScript&) { return RateUsScript::iterationCounter; },
            [](RateUsScript&, const int& v) { RateUsScript::iterationCounter = v; });
    t.method("ShowRateUsPopUp", &RateUsScript::ShowRateUsPopUp)
        .method("HideRateUs", &RateUsScript::HideRateUs)
        .method("rateUsButton", &RateUsScript::rateUsButton)
        .method("WillRateUsLaterButton", &RateUsScript::WillRateUsLaterButton)
        .method("popUpShown", &RateUsScript::popUpShown);
}
