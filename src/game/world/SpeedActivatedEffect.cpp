/*
 * Switches an effect object on or off each frame by comparing the vehicle's speed with a
 * threshold; without a car or its controller the effect keeps its last state.
 */
#include "game/world/SpeedActivatedEffect.h"

#include "engine/kits/VehicleController.h"
#include "game/SceneOps.h"

void SpeedActivatedEffect::update() {
    engine::GameObject* c = car.get();
    auto* kit = c ? c->getComponent<engine::VehicleController>() : nullptr;
    if (!kit) return;
    game::setActive(part.get(), kit->speed() >= kShowFrom);
}

void SpeedActivatedEffect::bind(engine::TypeBuilder<SpeedActivatedEffect>& t) {
    t.field("part", &SpeedActivatedEffect::part).field("car", &SpeedActivatedEffect::car);
}
