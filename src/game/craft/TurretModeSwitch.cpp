/*
 * Two button handlers move the level between driving the ship and aiming its turret. toop1()
 * brings the lever to neutral, freezes the ship's body, silences it and swaps controls and
 * cameras; ship1() puts these back, apart from the lever, which stays at neutral. Both record the
 * mode in GameManager, and ship1() also reads `cars` there to decide whether one of the cameras
 * returns.
 */
#include "game/craft/TurretModeSwitch.h"

#include "engine/core/Transform.h"
#include "engine/kits/VehicleController.h"
#include "engine/ui/Button.h"
#include "game/SceneOps.h"
#include "game/state/GameManager.h"

void TurretModeSwitch::bind(engine::TypeBuilder<TurretModeSwitch>& t) {
    using C = TurretModeSwitch;
    t.field("truck", &C::truck).field("truckcontrol", &C::truckcontrol).field("toopcontrol", &C::toopcontrol);
    t.field("too2", &C::too2).field("canopoint", &C::canopoint).field("top1", &C::top1);
    t.field("cam", &C::cam).field("cam1", &C::cam1).field("camer", &C::camer);
    t.field("boat", &C::boat).field("boatsaver", &C::boatsaver);
    t.field("shipbtn", &C::shipbtn).field("toopbtn", &C::toopbtn);
    t.method("toop1", &C::toop1).method("ship1", &C::ship1);
}

namespace {

engine::GameObject* at(const std::vector<engine::Ref<engine::GameObject>>& v, std::size_t i) {
    // An index past the end gives null, so a list with fewer than four controls is not read out of
    // bounds.
    return i < v.size() ? v[i].get() : nullptr;
}

// The kit's six sound levels: muted in turret mode, the ship's own in ship mode.
void setSoundLevels(engine::GameObject* truck, bool muted) {
    auto* v = truck ? truck->getComponent<engine::VehicleController>() : nullptr;
    if (!v) return;
    v->brakeSoundMaxVolume = muted ? 0 : 0.2f;
    v->crashSoundMaxVolume = muted ? 0 : 0.5f;
    v->engineSoundMaxPitch = muted ? 0 : 2.0f;
    v->engineSoundMaxVolume = muted ? 0 : 0.05f;
    v->engineSoundMinVolume = muted ? 0 : 0.85f;
    v->engineSoundMinPitch = muted ? 0 : 0.75f;
}

}  // namespace

void TurretModeSwitch::toop1() {
    // This method writes 2 and ship1() writes 1, so code that reads the value can tell the two
    // modes apart.
    GameManager::Instance().i = 2;
    game::setActive(toopbtn.get(), false);
    game::setActive(camer.get(), false);
    game::setActive(top1.get(), false);
    if (engine::GameObject* lever = at(truckcontrol, 3))
        if (auto* s = lever->getComponent<engine::Slider>()) s->setValue(0.35f);
    if (engine::GameObject* g = too2.get(); g && canopoint)
        g->transform().setPosition(canopoint->position());
    game::setActive(boatsaver.get(), false);
    game::setBehaviourEnabled(boat.get(), "BarrelEffect", false);
    // A kinematic body is no longer moved by forces, so the ship holds its place while the turret
    // is in use.
    game::setKinematic(truck.get(), true);
    // The controls are shrunk to nothing rather than deactivated, so their objects stay active and
    // their components can keep running.
    for (std::size_t k = 0; k < 4; ++k) game::setLocalScale(at(truckcontrol, k), 0);
    setSoundLevels(truck.get(), true);
    game::setActive(toopcontrol.get(), true);
    // The turret camera comes on before the ship's goes off, so there is no moment with both
    // switched off; ship1() keeps the same order the other way round.
    game::setActive(cam1.get(), true);
    game::setActive(cam.get(), false);
    game::setActive(shipbtn.get(), true);
}

void TurretModeSwitch::ship1() {
    GameManager& g = GameManager::Instance();
    g.i = 1;
    game::setActive(toopcontrol.get(), false);
    // After the hand-over `cars` is no longer 0, and this camera then stays off.
    if (g.cars == 0) game::setActive(camer.get(), true);
    // This is a position relative to the parent, while toop1() places the object by world
    // position.
    if (engine::GameObject* o = too2.get()) o->transform().setLocalPosition({kHomeX, kHomeY, kHomeZ});
    game::setActive(top1.get(), true);
    game::setActive(shipbtn.get(), false);
    game::setActive(cam.get(), true);
    game::setActive(cam1.get(), false);
    game::setLocalScale(at(truckcontrol, 0), 1);
    game::setLocalScale(at(truckcontrol, 1), 1);
    // The last two controls return at twice the scale of the first two, so one common value for
    // all four would change their size on screen.
    game::setLocalScale(at(truckcontrol, 2), 2);
    game::setLocalScale(at(truckcontrol, 3), 2);
    setSoundLevels(truck.get(), false);
    game::setKinematic(truck.get(), false);
    game::setBehaviourEnabled(boat.get(), "BarrelEffect", true);
    game::setActive(toopbtn.get(), true);
    game::setActive(boatsaver.get(), true);
}
