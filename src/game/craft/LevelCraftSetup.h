#pragma once
// On a level group whose player craft is not the opening's jet ski (the ship levels): at the
// level's start it takes the jet ski and its driving buttons out of the level and points the
// opening's dive, the level controller and the follow cameras at this level's craft and HUD,
// so the dive off the boat hands over to the ship; the minimap follows it as well. It also
// switches on the craft components that only this level uses (they are off in the opening) and
// switches off the shared ones this level does without (the follow camera's view in first person).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class LevelCraftSetup : public engine::Behaviour {
public:
    ENGINE_TYPE(LevelCraftSetup, engine::Behaviour, "levelcraft",
                "swaps the opening jet ski for the level's craft and points the dive, HUD and cameras at it")

    engine::Ref<engine::GameObject> craft;  // the level's player craft
    engine::Ref<engine::GameObject> crew;   // shown on the craft when the dive ends
    std::vector<engine::Ref<engine::GameObject>> hide;          // the opening's craft and its HUD
    std::vector<engine::Ref<engine::GameObject>> show;          // this craft, its HUD and cameras
    engine::Ref<engine::GameObject> kid;                        // the dive's level-7 companion
    std::vector<engine::Ref<engine::GameObject>> diveControls;  // the dive shows these when it ends
    std::vector<engine::Ref<engine::GameObject>> levelControls;  // the controller's collapsible controls
    std::vector<engine::Ref<engine::GameObject>> cameras;        // follow cameras to point at the craft
    // This level's ramming win point: the craft's ramming component brings it down at the quota.
    // Empty: the craft's own is kept (the craft is shared by the ship levels, its win point is not).
    engine::Ref<engine::GameObject> winpoint;
    std::string hint;  // the opening's start hint ("first") for this craft; empty: left as it is
    // The dive tutorial's title and lines for this craft ("TutorialPanel/Title", "Line1" ...);
    // a line is one text, or "touch|keyboard|gamepad" for the input hint of each device.
    std::vector<std::string> tutorial;
    std::vector<engine::Ref<engine::Behaviour>> enable;   // switched on at this level's start
    std::vector<engine::Ref<engine::Behaviour>> disable;  // switched off at this level's start

    void start() override;

    static void bind(engine::TypeBuilder<LevelCraftSetup>& t);
};
