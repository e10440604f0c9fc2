#pragma once
// The guidance arrow: above the craft, it turns toward the level's current target, which it
// works out again on every frame from the level, the control set `i` and `ARROW`, so it follows
// the mission the frame the mission moves on.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class ArrowHandler : public engine::Behaviour {
public:
    ENGINE_TYPE(ArrowHandler, engine::Behaviour, "ArrowHandler",
                "turns the guidance arrow above the craft towards the current mission target every frame")

    engine::Ref<engine::GameObject> arrow;  // the handler acts only while this is active

    struct Aim {
        const char* arrow = nullptr;   // arrow object name; nullptr: nothing to aim
        const char* target = nullptr;  // target object name
        const char* log = nullptr;     // diagnostic line written before turning, if any
    };
    // Which arrow points at which target, by level, control set and the level-5 switch.
    static Aim aimFor(int level, int i, bool arrowSwitch);

    void update() override;
    static void bind(engine::TypeBuilder<ArrowHandler>& t);
};
