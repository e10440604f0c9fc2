#pragma once
// The mission trigger on the player: reaching the level's mission collider in levels 3 to 8
// plays the level's completion scene (or, in level 8, opens the dialog) and switches the
// level's object group off.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class MissionCompleteTrigger : public engine::Behaviour {
public:
    ENGINE_TYPE(MissionCompleteTrigger, engine::Behaviour, "characterCollider",
                "plays the completion scene or dialog when the player reaches a level 3-8 mission collider")
    void onTriggerEnter(engine::GameObject& other) override;
    static void bind(engine::TypeBuilder<MissionCompleteTrigger>&) {}
};
