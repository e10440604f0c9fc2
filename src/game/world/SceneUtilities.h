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
class repeattex : public engine::Behaviour {
public:
    ENGINE_TYPE(repeattex, engine::Behaviour)
    float scrollSpeed = 0;
    float offset = 0;
    engine::Ref<engine::Renderer> rend;  // looked up at start
    void start() override;
    void update() override;
    static void bind(engine::TypeBuilder<repeattex>& t);
};

// Destroys its object `deleteAfter` seconds after start, or, with `deleteAfterChilderen`, on the
// first frame it has no children left.
class DeleteOverTime : public engine::Behaviour {
public:
    ENGINE_TYPE(DeleteOverTime, engine::Behaviour)
    float deleteAfter = 0;
    bool deleteAfterChilderen = false;
    void start() override;
    void update() override;
    static void bind(engine::TypeBuilder<DeleteOverTime>& t);
};

// Toggle(): soft shadows on the light if it casts none, otherwise none.
class misc_toogleshadows : public engine::Behaviour {
public:
    ENGINE_TYPE(misc_toogleshadows, engine::Behaviour)
    void Toggle();
    static void bind(engine::TypeBuilder<misc_toogleshadows>& t);
};

// Hides the pointer at start and keeps it locked.
class CursorLockHide : public engine::Behaviour {
public:
    ENGINE_TYPE(CursorLockHide, engine::Behaviour)
    void start() override;
    void update() override;
    static void bind(engine::TypeBuilder<CursorLockHide>&) {}
};

// Clears the animator's "Runing" flag at start.
class Testscript : public engine::Behaviour {
public:
    ENGINE_TYPE(Testscript, engine::Behaviour)
    void start() override;
    static void bind(engine::TypeBuilder<Testscript>&) {}
};

// end(): switches off the five objects of `trye`.
class ok : public engine::Behaviour {
public:
    ENGINE_TYPE(ok, engine::Behaviour)
    std::vector<engine::Ref<engine::GameObject>> trye;
    void end();
    static void bind(engine::TypeBuilder<ok>& t);
};

// Every second writes its light's enabled state back as it is: the light keeps its state.
class lightseffect : public engine::Behaviour {
public:
    ENGINE_TYPE(lightseffect, engine::Behaviour)
    void start() override;
    static void bind(engine::TypeBuilder<lightseffect>&) {}

private:
    engine::Sequence keep();
};

// While `check` is set the renderer's material blinks red for 3 s, white for 3 s. One blink
// runs at a time, so the blinks do not pile up frame after frame.
class BlinkEffect : public engine::Behaviour {
public:
    ENGINE_TYPE(BlinkEffect, engine::Behaviour)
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
class callOnEnable : public engine::Behaviour {
public:
    ENGINE_TYPE(callOnEnable, engine::Behaviour)
    std::vector<engine::UiBinding> calls;
    void onEnable() override;
    static void bind(engine::TypeBuilder<callOnEnable>& t);
};
