#include "game/craft/watersurfer.h"

#include "engine/anim/Animation.h"
#include "engine/core/World.h"
#include "engine/kits/HoldButton.h"
#include "engine/kits/VehicleController.h"
#include "game/SceneOps.h"

namespace {
bool held(engine::World& w, const char* name) {
    engine::HoldButton* b = engine::HoldButton::find(w, name);
    return b && b->held;
}
}  // namespace

void watersurfer::bind(engine::TypeBuilder<watersurfer>& t) {
    t.field("ship", &watersurfer::ship);
    t.field("boat", &watersurfer::boat);
    t.method("racedown", &watersurfer::racedown);
    t.method("brakedown", &watersurfer::brakedown);
    t.method("race", &watersurfer::race);
    t.method("brake", &watersurfer::brake);
    t.method("wait", &watersurfer::wait);
    t.method("left", &watersurfer::left);
    t.method("right", &watersurfer::right);
    t.method("for1", &watersurfer::for1);
    t.method("for2", &watersurfer::for2);
    t.method("leftdown", &watersurfer::leftdown);
    t.method("rightdown", &watersurfer::rightdown);
}

void watersurfer::start() { ani.reset(getComponent<engine::Animation>()); }

void watersurfer::throttleClip(float direction) {
    if (auto* a = ani.get())
        if (engine::AnimationState* st = a->state("Boatani")) st->speed = direction;
}

void watersurfer::fixedUpdate() {
    engine::GameObject* model = boat.get();
    engine::VehicleController* vehicle = ship ? ship->getComponent<engine::VehicleController>() : nullptr;
    const float speed = vehicle ? vehicle->speed() : 0.0f;
    if (speed < 3.0f) {
        game::stopClip(model, "Right");
        game::stopClip(model, "Left");
        game::stopClip(model, "Boatani");
        return;
    }
    engine::World& w = world();
    float direction = 0;
    if (vehicle && vehicle->reverseGear() && held(w, "Brake")) {
        direction = -1;
    } else if (held(w, "Gas")) {
        direction = 1;
    } else {
        if (held(w, "Right"))
            game::playClip(model, "Right");
        else if (held(w, "Left"))
            game::playClip(model, "Left");
        return;
    }
    game::playDefaultClip(model);
    throttleClip(direction);
}

void watersurfer::racedown() {
    game::stopClip(boat.get(), "Right");
    game::stopClip(boat.get(), "Left");
    game::playClip(boat.get(), "Boatani");
    throttleClip(1);
}

void watersurfer::brakedown() {
    game::stopClip(boat.get(), "Right");
    game::stopClip(boat.get(), "Left");
    game::playClip(boat.get(), "Boatani");
    throttleClip(-1);
}

void watersurfer::race() { invoke("wait", 2.0f); }
void watersurfer::brake() { invoke("wait", 1.0f); }

void watersurfer::wait() {
    game::stopClip(boat.get(), "Boatani");
    game::stopAudio(boat.get());
}

void watersurfer::left() { game::playClip(boat.get(), "Left"); }
void watersurfer::right() { game::playClip(boat.get(), "Right"); }
void watersurfer::for1() { game::stopClip(boat.get(), "Left"); }
void watersurfer::for2() { game::stopClip(boat.get(), "Right"); }
