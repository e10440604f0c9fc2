/*
 * Copies the circuit's waypoints and tuning from a scene component into class-wide statics, and
 * gives riders the shared steps that read them. Aiming at a waypoint repeats through delayed calls
 * at random intervals. Leaving a turn runs straight, straight2 and straight3 over half a second,
 * each snapping the rider to the heading of the waypoint it has passed.
 */
#include "game/world/RiderCircuit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/kits/Motorbike.h"
#include "engine/math/Quaternion.h"

std::vector<engine::Ref<engine::GameObject>> RiderCircuit::AI_points;
int RiderCircuit::size = 0;
float RiderCircuit::static_turnPoints_offset = 7;
float RiderCircuit::static_time_to_recover_MIN = 0;
float RiderCircuit::static_time_to_recover_MAX = 0;
float RiderCircuit::staticDistanceFindFromPoint = 0;

// The statics hold one circuit, so a later start replaces the earlier one's values; riders that
// already copied the tuning keep theirs.
void RiderCircuit::start() {
    AI_points = AI_points_give;
    size = static_cast<int>(AI_points.size());
    static_turnPoints_offset = turnPoints_offset;
    static_time_to_recover_MIN = time_to_recover_MIN;
    static_time_to_recover_MAX = time_to_recover_MAX;
    staticDistanceFindFromPoint = distanceFindFromPoint;
}

void RiderCircuit::bind(engine::TypeBuilder<RiderCircuit>& t) {
    t.field("AI_points_give", &RiderCircuit::AI_points_give)
        .field("turnPoints_offset", &RiderCircuit::turnPoints_offset)
        .field("time_to_recover_MIN", &RiderCircuit::time_to_recover_MIN)
        .field("time_to_recover_MAX", &RiderCircuit::time_to_recover_MAX)
        .field("distanceFindFromPoint", &RiderCircuit::distanceFindFromPoint);
    // The copies every rider reads, one set for the class.
    t.staticField("AI_points", &RiderCircuit::AI_points)
        .staticField("size", &RiderCircuit::size)
        .staticField("static_turnPoints_offset", &RiderCircuit::static_turnPoints_offset)
        .staticField("static_time_to_recover_MIN", &RiderCircuit::static_time_to_recover_MIN)
        .staticField("static_time_to_recover_MAX", &RiderCircuit::static_time_to_recover_MAX)
        .staticField("staticDistanceFindFromPoint", &RiderCircuit::staticDistanceFindFromPoint);
}

// --- the riders' common part --------------------------------------------------------------------

void AIRider::start() {
    // World forward, not the rider's: a rider that has not moved by the first check is 10 away.
    vold = transform().position() + engine::Vector3{0, 0, 10};
    bikeControl.reset(gameObject().getComponent<engine::MotorbikeController>());
    random_acceleration();
    // Copying at once needs RiderCircuit::start to have run already; otherwise the rider takes the
    // statics' initial values, such as offset 7 and recover times 0.
    if (copiesTuningAtOnce())
        copyTuning();
    else
        invoke("init_values", 0.1f);
    init_power_speed();
}

void AIRider::copyTuning() {
    turnPoints_offset = RiderCircuit::static_turnPoints_offset;
    time_to_recover_MIN = RiderCircuit::static_time_to_recover_MIN;
    time_to_recover_MAX = RiderCircuit::static_time_to_recover_MAX;
    distanceFindFromPoint = RiderCircuit::staticDistanceFindFromPoint;
}

void AIRider::random_acceleration() { setThrottle(engine::Random::range(0.68f, 1.1f)); }

// Both numbers are drawn before the controller check, so a rider without a controller still uses
// up its share of the seeded sequence.
void AIRider::init_power_speed() {
    const float power = engine::Random::range(25.0f, 35.0f);
    const float limit = engine::Random::range(35.0f, topSpeedLimit());
    if (auto* b = bikeControl.get()) {
        b->enginePower = power;
        b->forwardSpeedLimit = limit;
    }
}

float AIRider::yaw() const { return transform().eulerAngles().y; }

engine::GameObject* AIRider::point(int i) const {
    if (i < 0 || i >= RiderCircuit::size || i >= static_cast<int>(RiderCircuit::AI_points.size())) return nullptr;
    return RiderCircuit::AI_points[static_cast<std::size_t>(i)].get();
}

// The circuit is closed: with 12 points, index 5 gives point 4 and index 0 gives point 11. With no
// points, -1 reaches point(), which returns null.
engine::GameObject* AIRider::passed() const { return point(index > 0 ? index - 1 : RiderCircuit::size - 1); }

void AIRider::setThrottle(float v) {
    if (auto* b = bikeControl.get()) b->accelerationForward = v;
}

void AIRider::setSteering(float v) {
    if (auto* b = bikeControl.get()) b->steering = v;
}

// Steering is centred even without a waypoint. Only the waypoint's yaw is taken; zero pitch and
// roll also level out any tilt left by the re-aim.
void AIRider::snapTo(engine::GameObject* waypoint) {
    setSteering(0);
    if (waypoint) transform().setEulerAngles({0, waypoint->transform().eulerAngles().y, 0});
}

// Turns the rider towards a random spot near its waypoint, then queues itself again. With no
// waypoint at index it returns before the invoke, so the repeat ends until something calls it
// anew.
void AIRider::dont_change_my_rot() {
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
    // A marker practically on top of the rider gives no direction to look along, so the heading
    // stays as it was.
    if (dir.magnitude() > 1e-4f) transform().lookAt(marker);
    invoke("dont_change_my_rot", engine::Random::range(time_to_recover_MIN, time_to_recover_MAX));
}

// Holds throttle 0.9 for 0.3 s before straight2 draws a new one. Where v2() is false
// check_direction drops here; otherwise it stays set until straight3, 0.5 s later.
void AIRider::straight() {
    snapTo(passed());
    if (!v2()) check_direction = false;
    setThrottle(0.9f);
    invoke("straight2", 0.3f);
}

void AIRider::straight2() {
    snapTo(passed());
    random_acceleration();
    invoke("straight3", 0.2f);
}

void AIRider::straight3() {
    snapTo(passed());
    if (v2()) check_direction = false;
}

void AIRider::bind(engine::TypeBuilder<AIRider>& t) {
    t.field("index", &AIRider::index)
        .field("turnPoints_offset", &AIRider::turnPoints_offset)
        .field("time_to_recover_MIN", &AIRider::time_to_recover_MIN)
        .field("time_to_recover_MAX", &AIRider::time_to_recover_MAX)
        .field("distanceFindFromPoint", &AIRider::distanceFindFromPoint)
        .field("distance", &AIRider::distance)
        .field("count", &AIRider::count)
        .field("check_direction", &AIRider::check_direction);
    t.method("random_acceleration", &AIRider::random_acceleration);
    t.method("init_power_speed", &AIRider::init_power_speed);
    // The delayed calls above ask for methods by name, so these strings must match the ones passed
    // to invoke.
    t.method("dont_change_my_rot", &AIRider::dont_change_my_rot);
    t.method("straight", &AIRider::straight);
    t.method("straight2", &AIRider::straight2);
    t.method("straight3", &AIRider::straight3);
}
