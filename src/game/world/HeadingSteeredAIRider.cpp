/*
 * Steers a rider round the circuit's points by comparing its yaw with that of the point just
 * reached. Reaching a point slows the rider and starts a turn; once aligned it snaps to the point,
 * speeds up and calls "straight" 0.3 s later.
 */
#include "game/world/HeadingSteeredAIRider.h"

void HeadingSteeredAIRider::update() {
    ++count;
    if (count % kStuckEvery == 0) {
        vnew = transform().position();
        const float moved = engine::Vector3::distance(vnew, vold);
        // vold moves on only after real progress, so slow creeping adds up across checks.
        if (moved > -0.5f && moved < 0.5f) {
            const engine::Vector3 e = transform().eulerAngles();
            transform().setEulerAngles({e.x, e.y - 90, e.z});
        } else {
            vold = vnew;
        }
    }
    if (count % 5 != 0 || RiderCircuit::size <= 0) return;
    if (engine::GameObject* target = point(index)) {
        distance = engine::Vector3::distance(transform().position(), target->transform().position());
        if (distance < distanceFindFromPoint) {
            index = (index + 1) % RiderCircuit::size;
            if (!check_direction) {
                check_direction = true;
                setThrottle(0.1f);
                float d = 0;
                if (index > 0)
                    if (engine::GameObject* reached = point(index - 1)) d = yaw() - reached->transform().eulerAngles().y;
                // A yaw of 100 against a point at 90 gives d = 10 and steering -1.
                setSteering(d > -1 && d < 1 ? 0.0f : d > 0 ? -1.0f : 1.0f);
            }
        }
    }
    if (check_direction && index > 0) {
        engine::GameObject* wp = point(index - 1);
        if (!wp) return;
        const float d = yaw() - wp->transform().eulerAngles().y;
        if (d > -5 && d < 5) {
            snapTo(wp);
            setThrottle(0.8f);
            invoke("straight", 0.3f);
        }
    }
}
