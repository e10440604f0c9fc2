#pragma once
// The checkpoint chain: sits on the player's craft and reacts to the mission triggers it enters.
// Each step of each level fires once; the last step of a level hides the HUD, credits bonus
// seconds and hands the finished mission to the outcome dialogs. Some levels finish through a
// fade to black that relocates the next stage's markers and may open a second stage.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/level/Fade.h"
#include "engine/core/Reflection.h"
#include "engine/time/Sequence.h"

class CheckpointChain : public engine::Behaviour {
public:
    ENGINE_TYPE(CheckpointChain, engine::Behaviour, "GameWin",
                "advances the level's checkpoint markers as the craft hits them and finishes the mission")

    float tranparancy = 0.0f;   // fade image alpha on the way to black
    float tranparancy1 = 1.0f;  // fade image alpha on the way back
    engine::Ref<engine::GameObject> fadeImg;
    std::vector<engine::Ref<engine::GameObject>> controls;
    engine::Ref<engine::GameObject> map;
    engine::Ref<engine::GameObject> timer;
    engine::Ref<engine::GameObject> man;
    engine::Ref<engine::GameObject> carcamer;
    engine::Ref<engine::GameObject> bar;
    engine::Ref<engine::GameObject> liftcontrol;
    engine::Ref<engine::GameObject> boat;
    std::vector<engine::Ref<engine::GameObject>> stops;
    std::vector<engine::Ref<engine::GameObject>> anima;
    std::vector<engine::Ref<engine::GameObject>> chart;
    std::vector<engine::Ref<engine::GameObject>> camers;

    void start() override;
    void onTriggerEnter(engine::GameObject& other) override;

    void hide();
    void wait();
    void fadeOutStart() { startSequence(fadeOut()); }
    void animation();
    void winingani();
    void wait2();
    void hide1();
    void unhide1();

    engine::Sequence fadeOut();
    engine::Sequence fadeIn();
    // Moves the next stage's markers while the screen is black.
    void relocate();

    // One-shot step flags; public so tests and scenario files can read them.
    bool check = false, check1 = false, check2 = false, check3 = false, check4 = false, check5 = false, check6 = false,
         check7 = false, check8 = false;

    // Number of fade steps taken since the component started (to black and back); diagnostics.
    int fadeOutSteps = 0;
    int fadeInSteps = 0;

    static void bind(engine::TypeBuilder<CheckpointChain>& t);

    // The step rules, in the order they are tested.
    struct Rule {
        const char* name;
        int level;
        bool CheckpointChain::*flag;
        void (*action)(CheckpointChain&);
    };
    static const std::vector<Rule>& rules();

private:
    engine::GameObject* stop(int index) const;
    void destroyStop(int index);
    void activateStop(int index);
    void advance(int from, int to);
    void finish(float bonus, bool waitNow);
    void fadeUnlessStopped();
    void holdAndFade(float bonus, bool win);
    void truckStop();
    void finishLine();
    void craftKinematic(bool on);
    void place(int index, float x, float z, float yaw);
    void dropCraft();
    void resetAlphas() {
        tranparancy = 0.0f;
        tranparancy1 = 1.0f;
    }

private:
    game::Fade fade_{fadeImg, tranparancy, tranparancy1, fadeOutSteps, fadeInSteps};
};
