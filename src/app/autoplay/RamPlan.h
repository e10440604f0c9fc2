#pragma once
// Ramming for the autopilot: chase the level's enemy vessels (tagged "enemy1" .. "enemy5") one
// at a time, the nearest first, aiming ahead of where each is going; after every ram back off
// and run in again at speed. Once no vessel is left to ram, the level's own finish takes over.
#include <memory>
#include <string>

#include "app/autoplay/LevelPlan.h"

namespace engine {
class GameObject;
}

namespace app {

class RamPlan : public LevelPlan {
public:
    // `then`: what to do once the ramming is over (the level's chain or finish). With
    // `unstickSeconds`, a craft that has hung on a vessel's stern that long without a new ram
    // drops back and runs in again (slow vessels on tight loops are caught that way).
    explicit RamPlan(std::unique_ptr<LevelPlan> then, float backOffSeconds = 1.2f, float unstickSeconds = 0);
    void drive(Autopilot& pilot, int level) override;
    void won(Autopilot& pilot) override;

private:
    std::unique_ptr<LevelPlan> then_;
    float backOff_;
    float unstick_;
    std::string target_;
    float lastFill_ = -1;
    double backOffUntil_ = -1;
    double closeSince_ = -1;
    bool done_ = false;
    double doneAt_ = -1;
};

// Drives to the named mission trigger of the level (a finish that is not a chain of markers).
class TriggerPlan : public LevelPlan {
public:
    explicit TriggerPlan(std::string trigger) : trigger_(std::move(trigger)) {}
    void drive(Autopilot& pilot, int level) override;

private:
    std::string trigger_;
};

}  // namespace app
