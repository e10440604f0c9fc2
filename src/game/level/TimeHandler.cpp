/*
 * Drives the countdown from the shared GameManager state. Each update lowers the timer, splits it
 * into minutes and seconds, checks for the end, then switches the low-time effects and writes the
 * text. The blink flag set here also governs LowTimeTextBlink; both blink sequences restart
 * themselves and end when they find it clear.
 */
#include "game/level/TimeHandler.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/SceneOps.h"
#include "game/state/GameManager.h"

namespace ops = game;

namespace {

// Two digits at least, the sign in front: 4 -> "04", -1 -> "-01", 123 -> "123".
std::string twoDigits(float v) {
    long n = std::lround(v);
    char buf[32];
    // The sign stands in the format because "%02ld" would count it as one of the two places and
    // turn -1 into "-1".
    std::snprintf(buf, sizeof buf, n < 0 ? "-%02ld" : "%02ld", n < 0 ? -n : n);
    return buf;
}

}  // namespace

std::string TimeHandler::Format(float minutes, float seconds) { return twoDigits(minutes) + ":" + twoDigits(seconds); }

// 75.5 gives 1 and 15; -0.5 gives -1 and -1, since floor rounds away from zero below it.
void TimeHandler::Split(float t, float& minutes, float& seconds) {
    minutes = std::floor(t / 60.0f);
    seconds = std::floor(std::fmod(t, 60.0f));
}

void TimeHandler::start() { check = false; }

void TimeHandler::update() {
    GameManager& g = GameManager::Instance();
    if (!g.b_IsTimeEnable || g.b_IsGameOver) return;

    g.timer -= world().time().deltaTime;
    Split(g.timer, g.f_Munites, g.f_Seconds);

    // Both parts are negative as soon as the timer drops just below zero; at exactly 0 they are 0
    // and the game goes on.
    if (g.f_Munites < 0 && g.f_Seconds < 0) {
        engine::Log::debug("TimeHandler", "Time is up");
        if (auto* b = gameObject().getComponent<LowTimeTextBlink>()) b->setEnabled(false);
        g.b_IsGameOver = true;
        g.gameover = true;
        g.b_IsTimeEnable = false;
    }

    engine::GameObject* pulse = time.get();
    if (g.timer >= 15) {
        g.blink = false;
        ops::pauseTweens(pulse);
        ops::setLocalScale(pulse, 3);
        ops::stopAudio(&gameObject());
        // Clearing this lets the effects start again if the timer was raised and later falls below
        // 15 once more.
        check = false;
        ops::setTextColor(timer.get(), engine::Color::white());
    } else if (!check) {
        ops::resumeTweens(pulse);
        ops::scalePingPong(pulse, {2.8f, 2.8f, 2.8f}, 1, "easeOutElastic");
        // Must be set before the sequence starts, because blinkEffect ends at once when the flag
        // is clear.
        g.blink = true;
        startSequence(blinkEffect());
        check = true;
    }
    ops::setText(timer.get(), Format(g.f_Munites, g.f_Seconds));
}

engine::Sequence TimeHandler::blinkEffect() {
    if (!GameManager::Instance().blink) co_return;
    ops::setTextColor(timer.get(), engine::Color::red());
    co_await engine::seconds(2);
    ops::setTextColor(timer.get(), engine::Color::white());
    co_await engine::seconds(2);
    startSequence(blinkEffect());
}

void TimeHandler::bind(engine::TypeBuilder<TimeHandler>& t) {
    t.field("timer", &TimeHandler::timer).field("time", &TimeHandler::time).field("check", &TimeHandler::check);
    t.method("blinkEffect", &TimeHandler::blinkEffectStart);
}

void LowTimeTextBlink::start() { startSequence(blink()); }

engine::Sequence LowTimeTextBlink::blink() {
    if (!GameManager::Instance().blink) co_return;
    engine::TextMesh* text = ops::textMeshOf(&gameObject());
    ops::setTextColor(text, engine::Color::red());
    co_await engine::seconds(2);
    // Looked up afresh, as the text mesh found before the wait may be gone two seconds later.
    ops::setTextColor(ops::textMeshOf(&gameObject()), engine::Color::white());
    co_await engine::seconds(2);
    startSequence(blink());
}

void LowTimeTextBlink::bind(engine::TypeBuilder<LowTimeTextBlink>&) {}
