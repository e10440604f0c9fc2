#pragma once
// The AI riders' circuit: `RiderCircuit` publishes the waypoints and the tuning shared by every rider
// of the scene; `TagSteeredAIRider` and `HeadingSteeredAIRider` ride it on their motorbike controllers. A rider does
// not steer continuously: at each waypoint it slows, steers one way until its heading matches the waypoint's, snaps
// onto it and speeds up again. Random draws come from the game's seeded generator, so a replay rides the same.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"

namespace engine {
class MotorbikeController;
}

class RiderCircuit : public engine::Behaviour {
public:
    ENGINE_TYPE(RiderCircuit, engine::Behaviour, "AIpts",
                "publishes the AI riders' waypoint circuit and the turn tuning shared by every rider")
    std::vector<engine::Ref<engine::GameObject>> AI_points_give;
    float turnPoints_offset = 7;
    float time_to_recover_MIN = 0;
    float time_to_recover_MAX = 0;
    float distanceFindFromPoint = 0;

    // Shared by every rider of the scene.
    static std::vector<engine::Ref<engine::GameObject>> AI_points;
    static int size;
    static float static_turnPoints_offset;
    static float static_time_to_recover_MIN;
    static float static_time_to_recover_MAX;
    static float staticDistanceFindFromPoint;

    void start() override;
    static void bind(engine::TypeBuilder<RiderCircuit>& t);
};

// What both riders have: their fields, the throttle and power draws, the re-aim and the steps
// that leave a turn.
class AIRider : public engine::Behaviour {
public:
    ENGINE_TYPE(AIRider, engine::Behaviour, "bikeRider",
                "base of the AI riders: throttle and power draws, re-aim at a waypoint, leaving a turn")
    engine::Ref<engine::MotorbikeController> bikeControl;
    int index = 0;
    float turnPoints_offset = 7;
    float time_to_recover_MIN = 0;
    float time_to_recover_MAX = 0;
    float distanceFindFromPoint = 25;
    float distance = 0;
    int count = 0;
    bool check_direction = false;
    engine::Vector3 vold, vnew;

    void start() override;
    void random_acceleration();
    void init_power_speed();
    void dont_change_my_rot();
    void straight();
    void straight2();
    void straight3();
    static void bind(engine::TypeBuilder<AIRider>& t);

protected:
    virtual float topSpeedLimit() const { return 50; }
    virtual bool copiesTuningAtOnce() const { return false; }
    virtual bool v2() const { return false; }
    void copyTuning();
    float yaw() const;
    // The waypoint just passed: the one before `index`, the last one when `index` is 0.
    engine::GameObject* passed() const;
    engine::GameObject* point(int i) const;
    void setThrottle(float v);
    void setSteering(float v);
    void snapTo(engine::GameObject* waypoint);
};
