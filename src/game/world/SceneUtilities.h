#pragma once
// Small scene utilities and effects: the texture scroller, timed self-destruction, the shadow
// toggle, the cursor lock, the animator flag reset, a switch-off for five objects, and two
// blink effects.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/time/Sequence.h"
#include "engine/ui/Binding.h"

namespace engine {
class Renderer;
}

// Scrolls the material's texture along x: offset = time x scrollSpeed (the water's ripples).
class TextureScroller : public engine::Behaviour {
public:
    ENGINE_TYPE(TextureScroller, engine::Behaviour, "repeattex",
                "scrolls the material's texture along x over time (the water's ripples)")
    float scrollSpeed = 0;
    float offset = 0;
    engine::Ref<engine::Renderer> rend;  // looked up at start
    void start() override;
    void update() override;
    static void bind(engine::TypeBuilder<TextureScroller>& t);
};

// Destroys its object `deleteAfter` seconds after start, or, with `deleteAfterChilderen`, on the
// first frame it has no children left.
class DeleteOverTime : public engine::Behaviour {
public:
    ENGINE_TYPE(DeleteOverTime, engine::Behaviour, "DeleteOverTime",
                "destroys its object after a delay, or once it has no children left")
    float deleteAfter = 0;
    bool deleteAfterChilderen = false;
    void start() override;
    void update() override;
    static void bind(engine::TypeBuilder<DeleteOverTime>& t);
};

// Toggle(): soft shadows on the light if it casts none, otherwise none.
class ShadowToggle : public engine::Behaviour {
public:
    ENGINE_TYPE(ShadowToggle, engine::Behaviour, "misc_toogleshadows",
                "toggles the light between soft shadows and none")
    void Toggle();
    static void bind(engine::TypeBuilder<ShadowToggle>& t);
};

// Hides the pointer at start and keeps it locked.
class CursorLockHide : public engine::Behaviour {
public:
    ENGINE_TYPE(CursorLockHide, engine::Behaviour, "CursorLockHide", "hides the pointer at start and keeps it locked")
    void start() override;
    void update() override;
    static void bind(engine::TypeBuilder<CursorLockHide>&) {}
};

// Clears the animator's "Runing" flag at start.
class RunningFlagReset : public engine::Behaviour {
public:
    ENGINE_TYPE(RunningFlagReset, engine::Behaviour, "Testscript", "clears the animator's running flag at start")
    void start() override;
    static void bind(engine::TypeBuilder<RunningFlagReset>&) {}
};

// end(): switches off the five objects of `trye`.
class ObjectSwitchOff : public engine::Behaviour {
public:
    ENGINE_TYPE(ObjectSwitchOff, engine::Behaviour, "ok", "switches off up to five listed objects when called")
    std::vector<engine::Ref<engine::GameObject>> trye;
    void end();
    static void bind(engine::TypeBuilder<ObjectSwitchOff>& t);
};

// Every second writes its light's enabled state back as it is: the light keeps its state.
class LightStateKeeper : public engine::Behaviour {
public:
    ENGINE_TYPE(LightStateKeeper, engine::Behaviour, "lightseffect",
                "rewrites its light's enabled state every second, leaving the light as it is")
    void start() override;
    static void bind(engine::TypeBuilder<LightStateKeeper>&) {}

private:
    engine::Sequence keep();
};

// While `check` is set the renderer's material blinks red for 3 s, white for 3 s. One blink
// runs at a time, so the blinks do not pile up frame after frame.
class BlinkEffect : public engine::Behaviour {
public:
    ENGINE_TYPE(BlinkEffect, engine::Behaviour, "BlinkEffect",
                "blinks the renderer's material red then white, 3 s each, while its check flag is set")
    bool check = true;
    void update() override;
    // A deactivated object drops its sequence; the next activation blinks afresh.
    void onDisable() override { blinking_ = false; }
    static void bind(engine::TypeBuilder<BlinkEffect>& t);

private:
    engine::Sequence blink();
    bool blinking_ = false;
};

// Runs its calls each time its object comes on: a completion scene that asks the level
// controller for its cut-scene when the mission shows it.
class OnEnableCalls : public engine::Behaviour {
public:
    ENGINE_TYPE(OnEnableCalls, engine::Behaviour, "callOnEnable",
                "runs its bound calls each time its object is switched on")
    std::vector<engine::UiBinding> calls;
    void onEnable() override;
    static void bind(engine::TypeBuilder<OnEnableCalls>& t);
};
