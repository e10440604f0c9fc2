/*
 * Chooses the craft's clips in two ways that act on the same model. `fixedUpdate` polls speed,
 * gear and held buttons, while the bound methods react to single press and release events.
 * Throttle uses the one clip "Boatani" for both directions, with `throttleClip` setting its speed
 * to 1 or -1, and the lean clips are stopped when a throttle press starts it.
 */
#include "game/craft/JetSkiRideAnimation.h"

#include "engine/anim/Animation.h"
#include "engine/core/World.h"
#include "engine/kits/HoldButton.h"
#include "engine/kits/VehicleController.h"
#include "game/SceneOps.h"

namespace {
// A button that cannot be found counts as not held.
bool held(engine::World& w, const char* name) {
    engine::HoldButton* b = engine::HoldButton::find(w, name);
    return b && b->held;
}
}  // namespace

void JetSkiRideAnimation::bind(engine::TypeBuilder<JetSkiRideAnimation>& t) {
    t.field("ship", &JetSkiRideAnimation::ship);
    t.field("boat", &JetSkiRideAnimation::boat);
    t.method("racedown", &JetSkiRideAnimation::racedown);
    t.method("brakedown", &JetSkiRideAnimation::brakedown);
    t.method("race", &JetSkiRideAnimation::race);
    t.method("brake", &JetSkiRideAnimation::brake);
    t.method("wait", &JetSkiRideAnimation::wait);
    t.method("left", &JetSkiRideAnimation::left);
    t.method("right", &JetSkiRideAnimation::right);
    t.method("for1", &JetSkiRideAnimation::for1);
    t.method("for2", &JetSkiRideAnimation::for2);
    t.method("leftdown", &JetSkiRideAnimation::leftdown);
    t.method("rightdown", &JetSkiRideAnimation::rightdown);
}

void JetSkiRideAnimation::start() { ani.reset(getComponent<engine::Animation>()); }

// Changes nothing when this object has no animation player or the player has no "Boatani" state.
void JetSkiRideAnimation::throttleClip(float direction) {
    if (auto* a = ani.get())
        if (engine::AnimationState* st = a->state("Boatani")) st->speed = direction;
}

void JetSkiRideAnimation::fixedUpdate() {
    engine::GameObject* model = boat.get();
    engine::VehicleController* vehicle = ship ? ship->getComponent<engine::VehicleController>() : nullptr;
    const float speed = vehicle ? vehicle->speed() : 0.0f;
    // A missing ship or controller reads as speed 0, so it also ends here with all three clips
    // stopped. Exactly 3 passes on.
    if (speed < 3.0f) {
        game::stopClip(model, "Right");
        game::stopClip(model, "Left");
        game::stopClip(model, "Boatani");
        return;
    }
    engine::World& w = world();
    float direction = 0;
    // Order sets the priority: reversing with Brake, then Gas, then leaning. Brake in a forward
    // gear does not count, so at speed 5 with Brake and Left held, "Left" plays.
    if (vehicle && vehicle->reverseGear() && held(w, "Brake")) {
        direction = -1;
    } else if (held(w, "Gas")) {
        direction = 1;
    } else {
        if (held(w, "Right"))
            game::playClip(model, "Right");
        else if (held(w, "Left"))
            game::playClip(model, "Left");
        // Leaving here keeps a lean, or no button at all, from starting the throttle clip.
        return;
    }
    game::playDefaultClip(model);
    throttleClip(direction);
}

// Stops the lean clips first so that they do not play along with the throttle clip.
void JetSkiRideAnimation::racedown() {
    game::stopClip(boat.get(), "Right");
    game::stopClip(boat.get(), "Left");
    game::playClip(boat.get(), "Boatani");
    throttleClip(1);
}

void JetSkiRideAnimation::brakedown() {
    game::stopClip(boat.get(), "Right");
    game::stopClip(boat.get(), "Left");
    game::playClip(boat.get(), "Boatani");
    throttleClip(-1);
}

// The clip and sound run on for 2 seconds after this call, and for 1 second after `brake`, before
// `wait` stops them.
void JetSkiRideAnimation::race() { invoke("wait", 2.0f); }
void JetSkiRideAnimation::brake() { invoke("wait", 1.0f); }

void JetSkiRideAnimation::wait() {
    game::stopClip(boat.get(), "Boatani");
    game::stopAudio(boat.get());
}

void JetSkiRideAnimation::left() { game::playClip(boat.get(), "Left"); }
void JetSkiRideAnimation::right() { game::playClip(boat.get(), "Right"); }
// Ends the clip that `left` starts; `for2` does the same for `right`.
void JetSkiRideAnimation::for1() { game::stopClip(boat.get(), "Left"); }
void JetSkiRideAnimation::for2() { game::stopClip(boat.get(), "Right"); }
