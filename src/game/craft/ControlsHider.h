#pragma once
// On "GamePlay" in the ship levels: hides the controls of the current mode when a target is
// destroyed, shows the level-1 fire effect, and plays level 2's scripted ending: a fade to
// black, the ending animation, and the hand-over to the second vessel the player drives on.
#include <vector>

#include "engine/core/GameObject.h"
#include "game/level/Fade.h"
#include "engine/core/Reflection.h"
#include "engine/time/Sequence.h"

namespace engine {
class MapSystem;
}

class ControlsHider : public engine::Behaviour {
public:
    ENGINE_TYPE(ControlsHider, engine::Behaviour, "controlshide",
                "hides the active mode's controls at a win and plays level 2's rescue-boat hand-over")

    std::vector<engine::Ref<engine::GameObject>> controls;  // 4 ship controls
    engine::Ref<engine::GameObject> toopcontrols;           // turret controls group
    engine::Ref<engine::GameObject> shipbtn, topobtn;
    engine::Ref<engine::GameObject> ship;      // the first vessel
    engine::Ref<engine::GameObject> map;       // the minimap (its map system follows a target)
    engine::Ref<engine::GameObject> ani;       // the ending animation
    engine::Ref<engine::GameObject> came;      // camera of the first phase
    engine::Ref<engine::GameObject> boatship;  // the vessel of the second phase
    engine::Ref<engine::GameObject> cam1;      // carries the kit's follow camera
    engine::Ref<engine::GameObject> cam2;      // shown while the first vessel is driven
    engine::Ref<engine::GameObject> playerbar;
    std::vector<engine::Ref<engine::GameObject>> ships;  // [0] hidden when the ending starts
    std::vector<engine::Ref<engine::GameObject>> fies;   // fire effects: [0] level 1, [1] level 2
    std::vector<engine::Ref<engine::GameObject>> arr;    // [0] a minimap icon; [1..5] shown after the hand-over
    std::vector<engine::Ref<engine::GameObject>> playerarr;  // [0] the player's minimap icon
    engine::Ref<engine::GameObject> fadeImg;
    float tranparancy = 0;
    float tranparancy1 = 1;
    bool fir = false;
    bool check = false;
    // Steps of the fades so far (read by tests and scenario files).
    int fadeOutSteps = 0;
    int fadeInSteps = 0;

    void start() override;
    void update() override;

    void shipcontrols();
    void toopcontrol();
    void fire() { fir = true; }
    void wait();
    void fad();
    void animation();
    void ending();
    void unhidecontrol();

    static void bind(engine::TypeBuilder<ControlsHider>& t);

private:
    engine::MapSystem* mapSystem() const;
    engine::Sequence fadeOut();
    engine::Sequence fadeIn();

private:
    game::Fade fade_{fadeImg, tranparancy, tranparancy1, fadeOutSteps, fadeInSteps};
};
