#include "app/autoplay/RamPlan.h"

#include <cmath>

#include "app/autoplay/Autopilot.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/hazards/RammedEnemyHealth.h"
#include "game/state/GameManager.h"

namespace app {

namespace {

const char* const kButtons = "HUD/Controls/";

struct Vessel {
    engine::GameObject* go = nullptr;
    engine::Image* bar = nullptr;
};

// The level's vessels still to ram: active, with some health left on their bar.
std::vector<Vessel> vesselsLeft(engine::World& w, RammedEnemyHealth& ram, int level) {
    std::vector<Vessel> out;
    engine::GameObject* group = w.findByPath("Level" + std::to_string(level));
    if (!group) return out;
    for (int tag = 0; tag < RammedEnemyHealth::kTags; ++tag) {
        auto slot = RammedEnemyHealth::slot(level, tag);
        if (!slot || slot->bar >= static_cast<int>(ram.barfilling.size())) continue;
        engine::Image* bar = ram.barfilling[static_cast<std::size_t>(slot->bar)].get();
        if (!bar || bar->fillAmount() <= 0) continue;
        for (engine::GameObject* go : w.findAllWithTag("enemy" + std::to_string(tag + 1)))
            if (go->activeInHierarchy() && go->transform().isChildOf(&group->transform())) {
                out.push_back({go, bar});
                break;
            }
    }
    return out;
}

}  // namespace

RamPlan::RamPlan(std::unique_ptr<LevelPlan> then, float backOffSeconds, float unstickSeconds)
    : then_(std::move(then)), backOff_(backOffSeconds), unstick_(unstickSeconds) {}

void RamPlan::won(Autopilot& pilot) {
    if (then_) then_->won(pilot);
    pilot.releaseAll();
}

void RamPlan::drive(Autopilot& pilot, int level) {
    engine::World& w = pilot.world();
    auto* ram = w.findObjectOfType<RammedEnemyHealth>();
    if (!ram) return;
    engine::GameObject& craft = ram->gameObject();
    std::vector<Vessel> left = done_ ? std::vector<Vessel>{} : vesselsLeft(w, *ram, level);
    if (left.empty()) {
        if (!done_) pilot.releaseAll();
        done_ = true;
        // The marker comes down over 5 s: wait for the way it closed to open.
        if (doneAt_ < 0) doneAt_ = pilot.now();
        if (pilot.now() - doneAt_ < 5.5) {
            pilot.hold(std::string(kButtons) + "Gas", false);
            pilot.hold(std::string(kButtons) + "Brake", true);
            return;
        }
        pilot.hold(std::string(kButtons) + "Brake", false);
        if (then_) then_->drive(pilot, level);
        return;
    }
    const engine::Vector3 pos = craft.transform().position();
    // Keep the vessel being chased while it lasts; otherwise the nearest.
    const Vessel* chase = nullptr;
    for (const Vessel& v : left)
        if (v.go->name() == target_) chase = &v;
    if (!chase) {
        float best = 1e30f;
        for (const Vessel& v : left) {
            float d = flatDistance(v.go->transform().position(), pos);
            if (d < best) {
                best = d;
                chase = &v;
            }
        }
        target_ = chase->go->name();
        lastFill_ = chase->bar->fillAmount();
    }
    const float fill = chase->bar->fillAmount();
    if (fill < lastFill_ - 1e-4f) backOffUntil_ = pilot.now() + backOff_;  // a ram: run in again
    lastFill_ = fill;
    // Pushing a vessel's stern from inside its ram trigger counts nothing: a ram is an entry.
    // Hanging on like that for a while, drop back and run in again.
    const bool close = flatDistance(chase->go->transform().position(), craft.transform().position()) < 7;
    if (unstick_ <= 0 || !close || pilot.now() < backOffUntil_) closeSince_ = -1;
    else if (closeSince_ < 0) closeSince_ = pilot.now();
    else if (pilot.now() - closeSince_ > unstick_) backOffUntil_ = pilot.now() + backOff_ * 1.5f;
    const std::string gas = std::string(kButtons) + "Gas", brake = std::string(kButtons) + "Brake";
    if (pilot.now() < backOffUntil_) {
        pilot.hold(gas, false);
        pilot.hold(std::string(kButtons) + "Left", false);
        pilot.hold(std::string(kButtons) + "Right", false);
        pilot.hold(brake, true);
        return;
    }
    // Aim where the vessel will be when the craft gets there.
    engine::Vector3 at = chase->go->transform().position();
    if (auto* body = chase->go->getComponent<engine::Rigidbody>()) {
        float lead = std::min(flatDistance(at, pos) / 20.0f, 1.5f);
        at = at + body->velocity() * lead;
    }
    DriveOptions opts;
    opts.feelerRange = 16;
    pilot.driveTowards(craft, at, target_, opts);
}

void TriggerPlan::drive(Autopilot& pilot, int level) {
    engine::World& w = pilot.world();
    auto* ram = w.findObjectOfType<RammedEnemyHealth>();
    engine::GameObject* goal = w.findByPath("Level" + std::to_string(level) + "/" + trigger_);
    if (!ram || !goal) return;
    pilot.driveTowards(ram->gameObject(), goal->transform().position(), trigger_);
}

}  // namespace app
