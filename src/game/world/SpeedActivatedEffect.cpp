#include "game/world/boas.h"

#include "engine/kits/VehicleController.h"
#include "game/SceneOps.h"

void boas::update() {
    engine::GameObject* c = car.get();
    auto* kit = c ? c->getComponent<engine::VehicleController>() : nullptr;
    if (!kit) return;
    game::setActive(part.get(), kit->speed() >= kShowFrom);
}

void boas::bind(engine::TypeBuilder<boas>& t) { t.field("part", &boas::part).field("car", &boas::car); }
