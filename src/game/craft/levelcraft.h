#pragma once
// On a level group whose player craft is not the opening's jet ski (the ship levels): at the
// level's start it takes the jet ski and its driving buttons out of the level and points the
// opening's dive, the level controller and the follow cameras at this level's craft and HUD,
// so the dive off the boat hands over to the ship; the minimap follows it as well.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class levelcraft : public engine::Behaviour {
public:
    ENGINE_TYPE(levelcraft, engine::Behaviour)

    engine::Ref<engine::GameObject> craft;  // the level's player craft
    engine::Ref<engine::GameObject> crew;   // shown on the craft when the dive ends
    std::vector<engine::Ref<engine::GameObject>> hide;          // the opening's craft and its HUD
    std::vector<engine::Ref<engine::GameObject>> show;          // this craft, its HUD and cameras
    engine::Ref<engine::GameObject> kid;                        // the dive's level-7 companion
    std::vector<engine::Ref<engine::GameObject>> diveControls;  // the dive shows these when it ends
    std::vector<engine::Ref<engine::GameObject>> levelControls;  // the controller's collapsible controls
    std::vector<engine::Ref<engine::GameObject>> cameras;        // follow cameras to point at the craft
    std::string hint;  // the opening's start hint ("first") for this craft; empty: left as it is
    // The dive tutorial's title and lines for this craft ("TutorialPanel/Title", "Line1" ...);
    // a line is one text, or "touch|keyboard|gamepad" for the input hint of each device.
    std::vector<std::string> tutorial;

    void start() override;

    static void bind(engine::TypeBuilder<levelcraft>& t);
};
