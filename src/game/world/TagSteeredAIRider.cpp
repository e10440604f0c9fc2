/*
 * Steers an AI bike round the shared circuit on a frame counter: every 150 frames it checks for
 * being stuck, every 5 it looks for the next waypoint. Reaching one slows the bike and steers by
 * the waypoint's tag; each frame after that compares headings until they match, then the bike
 * snaps to the waypoint's direction and speeds up.
 */
#include "game/world/TagSteeredAIRider.h"

#include "engine/kits/Motorbike.h"

void TagSteeredAIRider::init_values() { copyTuning(); }

void TagSteeredAIRider::update() {
    ++count;
    if (count % kStuckEvery == 0) {
        vnew = transform().position();
        // vold moves only after a full unit of travel, so slow progress adds up over several
        // checks and is not mistaken for being stuck.
        if (engine::Vector3::distance(vnew, vold) >= 1) {
            vold = vnew;
        } else if (bikeControl.get() && bikeControl->accelerationForward != 0) {
            // Stuck: turn away first, re-aim at the waypoint the next time, and so on.
            ++flag_vold;
            if (flag_vold % 2 == 1) {
                const engine::Vector3 e = transform().eulerAngles();
                transform().setEulerAngles({e.x, e.y + 80, e.z});
            } else {
                dont_change_my_rot();
            }
        }
    }
    if (count % 5 == 0 && RiderCircuit::size > 0) {
        if (engine::GameObject* target = point(index)) {
            distance = engine::Vector3::distance(transform().position(), target->transform().position());
            if (distance < distanceFindFromPoint) {
                if (!check_direction) {
                    check_direction = true;
                    setThrottle(0.1f);
                    const std::string& hint = target->tag();
                    if (hint == "turn_left")
                        setSteering(-1);
                    else if (hint == "turn_right")
                        setSteering(1);
                }
                // The index wraps to 0 after the last waypoint. The alignment below uses passed(),
                // not this new target.
                index = (index + 1) % RiderCircuit::size;
            }
        }
    }
    if (check_direction) {
        engine::GameObject* wp = passed();
        if (!wp) return;
        const float d = yaw() - wp->transform().eulerAngles().y;
        if (d > -0.5f && d < 0.5f) {
            snapTo(wp);
            check_direction = false;
            setThrottle(0.8f);
            invoke("straight", 0.3f);
        }
    }
}

void TagSteeredAIRider::bind(engine::TypeBuilder<TagSteeredAIRider>& t) {
    t.field("flag_vold", &TagSteeredAIRider::flag_vold);
    t.method("init_values", &TagSteeredAIRider::init_values);
}
