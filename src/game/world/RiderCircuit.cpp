#include "game/world/AIpts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/kits/Motorbike.h"
#include "engine/math/Quaternion.h"

std::vector<engine::Ref<engine::GameObject>> AIpts::AI_points;
int AIpts::size = 0;
float AIpts::static_turnPoints_offset = 7;
float AIpts::static_time_to_recover_MIN = 0;
float AIpts::static_time_to_recover_MAX = 0;
float AIpts::staticDistanceFindFromPoint = 0;

void AIpts::start() {
    AI_points = AI_points_give;
    size = static_cast<int>(AI_points.size());
    static_turnPoints_offset = turnPoints_offset;
    static_time_to_recover_MIN = time_to_recover_MIN;
    static_time_to_recover_MAX = time_to_recover_MAX;
    staticDistanceFindFromPoint = distanceFindFromPoint;
}

void AIpts::bind(engine::TypeBuilder<AIpts>& t) {
    t.field("AI_points_give", &AIpts::AI_points_give)
        .field("turnPoints_offset", &AIpts::turnPoints_offset)
        .field("time_to_recover_MIN", &AIpts::time_to_recover_MIN)
        .field("time_to_recover_MAX", &AIpts::time_to_recover_MAX)
        .field("distanceFindFromPoint", &AIpts::distanceFindFromPoint);
}

// --- the riders' common part --------------------------------------------------------------------

void bikeRider::start() {
    // World forward, not the rider's: a rider that has not moved by the first check is 10 away.
    vold = transform().position() + engine::Vector3{0, 0, 10};
    bikeControl.reset(gameObject().getComponent<engine::MotorbikeController>());
    random_acceleration();
    if (copiesTuningAtOnce())
        copyTuning();
    else
        invoke("init_values", 0.1f);
    init_power_speed();
}

void bikeRider::copyTuning() {
    turnPoints_offset = AIpts::static_turnPoints_offset;
    time_to_recover_MIN = AIpts::static_time_to_recover_MIN;
    time_to_recover_MAX = AIpts::static_time_to_recover_MAX;
    distanceFindFromPoint = AIpts::staticDistanceFindFromPoint;
}

void bikeRider::random_acceleration() { setThrottle(engine::Random::range(0.68f, 1.1f)); }

void bikeRider::init_power_speed() {
    const float power = engine::Random::range(25.0f, 35.0f);
    const float limit = engine::Random::range(35.0f, topSpeedLimit());
    if (auto* b = bikeControl.get()) {
        b->enginePower = power;
        b->forwardSpeedLimit = limit;
    }
}

float bikeRider::yaw() const { return transform().eulerAngles().y; }

engine::GameObject* bikeRider::point(int i) const {
    if (i < 0 || i >= AIpts::size || i >= static_cast<int>(AIpts::AI_points.size())) return nullptr;
    return AIpts::AI_points[static_cast<std::size_t>(i)].get();
}

engine::GameObject* bikeRider::passed() const { return point(index > 0 ? index - 1 : AIpts::size - 1); }

void bikeRider::setThrottle(float v) {
    if (auto* b = bikeControl.get()) b->accelerationForward = v;
}

void bikeRider::setSteering(float v) {
    if (auto* b = bikeControl.get()) b->steering = v;
}

void bikeRider::snapTo(engine::GameObject* waypoint) {
    setSteering(0);
    if (waypoint) transform().setEulerAngles({0, waypoint->transform().eulerAngles().y, 0});
}

void bikeRider::dont_change_my_rot() {
    engine::GameObject* target = point(index);
    if (!target) return;
    if (v2()) engine::Log::debug("bikeAIv2", target->name());
    const float rx = engine::Random::range(-turnPoints_offset, turnPoints_offset);
    const float rz = engine::Random::range(-turnPoints_offset, turnPoints_offset);
    // The marker: the waypoint moved by the offsets along its own axes. The rider then takes the
    // heading that looks at it, pitch included.
    const engine::Transform& wp = target->transform();
    const engine::Vector3 marker = wp.position() + wp.rotation() * engine::Vector3{rx, 0, rz};
    const engine::Vector3 dir = marker - transform().position();
    if (dir.magnitude() > 1e-4f) transform().lookAt(marker);
    invoke("dont_change_my_rot", engine::Random::range(time_to_recover_MIN, time_to_recover_MAX));
}

void bikeRider::straight() {
    snapTo(passed());
    if (!v2()) check_direction = false;
    setThrottle(0.9f);
    invoke("straight2", 0.3f);
}

void bikeRider::straight2() {
    snapTo(passed());
    random_acceleration();
    invoke("straight3", 0.2f);
}

void bikeRider::straight3() {
    snapTo(passed());
    if (v2()) check_direction = false;
}

void bikeRider::bind(engine::TypeBuilder<bikeRider>& t) {
    t.field("index", &bikeRider::index)
        .field("turnPoints_offset", &bikeRider::turnPoints_offset)
        .field("time_to_recover_MIN", &bikeRider::time_to_recover_MIN)
        .field("time_to_recover_MAX", &bikeRider::time_to_recover_MAX)
        .field("distanceFindFromPoint", &bikeRider::distanceFindFromPoint)
        .field("distance", &bikeRider::distance)
        .field("count", &bikeRider::count)
        .field("check_direction", &bikeRider::check_direction);
    t.method("random_acceleration", &bikeRider::random_acceleration);
    t.method("init_power_speed", &bikeRider::init_power_speed);
    t.method("dont_change_my_rot", &bikeRider::dont_change_my_rot);
    t.method("straight", &bikeRider::straight);
    t.method("straight2", &bikeRider::straight2);
    t.method("straight3", &bikeRider::straight3);
}
