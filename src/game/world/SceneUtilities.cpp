/*
 * Small, independent scene behaviours, each acting on its own object through the engine's start,
 * update, enable or bound-method calls. They fetch the component they steer and do nothing when it
 * is missing. TextureScroller alone keeps that reference from start; the others look it up at each
 * use. The bind functions publish fields and methods under string names, so renaming a string
 * breaks whatever refers to it.
 */
#include "game/world/SceneUtilities.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "game/SceneOps.h"

void TextureScroller::start() { rend.reset(gameObject().getComponent<engine::Renderer>()); }

void TextureScroller::update() {
    // Computed from absolute time, not summed up per frame, so a renderer switched off for a while
    // resumes in phase. At 10 s and speed 0.05 the offset is 0.5.
    offset = static_cast<float>(world().time().time) * scrollSpeed;
    engine::Renderer* r = rend.get();
    if (r && r->enabled()) r->material().setTextureOffset("_MainTex", {-offset, 0});
}

void TextureScroller::bind(engine::TypeBuilder<TextureScroller>& t) {
    t.field("scrollSpeed", &TextureScroller::scrollSpeed).field("offset", &TextureScroller::offset);
}

void DeleteOverTime::start() {
    if (!deleteAfterChilderen) world().destroy(&gameObject(), deleteAfter);
}

void DeleteOverTime::update() {
    // An object that starts without children goes at its first update.
    if (deleteAfterChilderen && transform().childCount() == 0) world().destroy(&gameObject());
}

void DeleteOverTime::bind(engine::TypeBuilder<DeleteOverTime>& t) {
    t.field("deleteAfter", &DeleteOverTime::deleteAfter).field("deleteAfterChilderen", &DeleteOverTime::deleteAfterChilderen);
}

void ShadowToggle::Toggle() {
    auto* light = gameObject().getComponent<engine::Light>();
    if (!light) return;
    // Hard shadows become none, and the next call gives soft ones: the hard setting does not come
    // back.
    light->shadows = light->shadows == engine::LightShadows::None ? engine::LightShadows::Soft : engine::LightShadows::None;
}

void ShadowToggle::bind(engine::TypeBuilder<ShadowToggle>& t) { t.method("Toggle", &ShadowToggle::Toggle); }

void CursorLockHide::start() {
    if (engine::Input* in = engine::Input::current()) in->cursorVisible = false;
}

void CursorLockHide::update() {
    if (engine::Input* in = engine::Input::current()) in->cursorLocked = true;
}

void RunningFlagReset::start() {
    if (auto* a = gameObject().getComponent<engine::Animator>()) a->setBool("Runing", false);
}

void ObjectSwitchOff::end() {
    // A list of seven leaves the last two alone; a list of three ends the loop early.
    for (std::size_t k = 0; k < trye.size() && k < 5; ++k) game::setActive(trye[k].get(), false);
}

void ObjectSwitchOff::bind(engine::TypeBuilder<ObjectSwitchOff>& t) {
    t.field("trye", &ObjectSwitchOff::trye);
    t.method("end", &ObjectSwitchOff::end);
}

void LightStateKeeper::start() { startSequence(keep()); }

engine::Sequence LightStateKeeper::keep() {
    for (;;) {
        co_await engine::seconds(1);
        if (auto* light = gameObject().getComponent<engine::Light>()) light->setEnabled(light->enabled());
    }
}

void BlinkEffect::update() {
    // The latch stops a second sequence during the six seconds of a blink. Clearing check midway
    // lets the running blink finish.
    if (!check || blinking_) return;
    blinking_ = true;
    startSequence(blink());
}

engine::Sequence BlinkEffect::blink() {
    auto paint = [this](const engine::Color& c) {
        if (auto* r = gameObject().getComponent<engine::Renderer>()) r->material().color = c;
    };
    paint(engine::Color::red());
    co_await engine::seconds(3);
    paint(engine::Color::white());
    co_await engine::seconds(3);
    blinking_ = false;
}

void BlinkEffect::bind(engine::TypeBuilder<BlinkEffect>& t) { t.field("check", &BlinkEffect::check); }

void OnEnableCalls::onEnable() { engine::invokeBindings(calls); }

void OnEnableCalls::bind(engine::TypeBuilder<OnEnableCalls>& t) { t.field("calls", &OnEnableCalls::calls); }
