#pragma once
// The parking goal, on a berth zone object. While the craft stays within 2 units of the zone
// and points along the berth's heading window, a fill bar on the HUD grows; at full the craft
// is frozen, the HUD hidden and the level's completion step runs: the end of the level through
// `wait`, or a short scene and the next stage of the same level through `unhide`.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class ParkingGoal : public engine::Behaviour {
public:
    ENGINE_TYPE(ParkingGoal, engine::Behaviour, "checkDistance",
                "fills a HUD bar while the craft waits on the berth facing the right way, then completes")

    float speed = 1.25f;  // fill rate; the start hook sets 0.5
    engine::Ref<engine::GameObject> bar;      // root of the HUD fill bar
    engine::Ref<engine::GameObject> filling;  // carries the clipped sprite that shows the fill
    engine::Ref<engine::GameObject> player;   // the craft
    engine::Ref<engine::GameObject> map;
    engine::Ref<engine::GameObject> cambtn;
    engine::Ref<engine::GameObject> refers;
    std::vector<engine::Ref<engine::GameObject>> camers;
    std::vector<engine::Ref<engine::GameObject>> anim;    // [0] the completion scene
    std::vector<engine::Ref<engine::GameObject>> points;  // stage objects
    std::vector<engine::Ref<engine::GameObject>> controls;
    float increse = 0;  // fill accumulator
    float zDist = 0;
    float y_euler = 0;
    bool check1 = false;  // once-only flag of the completion step (not the game state's check1)

    void start() override;
    void update() override;

    void hide();
    void unhide();
    void wait();
    void wait1();
    void wait2();
    void complete();
    void free();
    void free1();
    void free2();

    // The clip width shown now (0 when there is no clipped sprite).
    float fill() const;

    static void bind(engine::TypeBuilder<ParkingGoal>& t);

private:
    void setFill(float width);
    bool barShown() const;
    void showBar(bool on);
    void levelStep();
    // The bar filled: the craft waits frozen, the bar stays hidden, until the next stage.
    bool completed_ = false;
};
