/*
 * Wears down the bars of enemy vessels the player rams and lowers the win marker once enough are
 * gone. A trigger contact finds the vessel's tag, slot turns level and tag into list indices, and
 * the damage taken from the bar decides on smoke and on a kill. Smoke is only flagged there and
 * switched on by the next update, while removal waits for a delayed call. The kill count lives in
 * GameManager and is not reset here; the flags of this component are cleared at start.
 */
#include "game/hazards/RammedEnemyHealth.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/kits/VehicleController.h"
#include "engine/ui/Image.h"
#include "game/SceneOps.h"
#include "game/state/GameManager.h"

namespace {

constexpr const char* kTag = "enemyhealth";
constexpr const char* kEnemyTags[RammedEnemyHealth::kTags] = {"enemy1", "enemy2", "enemy3", "enemy4", "enemy5"};
constexpr const char* kRemove[RammedEnemyHealth::kTags] = {"wait", "wait1", "wait2", "wait3", "wait4"};

GameManager& gm() { return GameManager::Instance(); }

template <class T>
T* at(const std::vector<engine::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

}  // namespace

// Level 5 with tag index 2 gives bar 5 + 2 = 7 and vessel 4 + 2 = 6. Vessel indices run one behind
// the bars because bar 0 belongs to level 1, which has no vessel. Level 12 ends at bar 23 and
// vessel 22, so a new row must start after those and the scene lists must grow with it.
std::optional<RammedEnemyHealth::Slot> RammedEnemyHealth::slot(int level, int tag) {
    struct Row {
        int level;
        int count;
        int firstBar;     // bars and effects follow on from here, one per tag
        int firstVessel;  // likewise the vessels; -1: the level has none
    };
    // Level 1's one bar belongs to a rider that is not a vessel of this table.
    static constexpr std::array<Row, 8> rows = {{
        {1, 1, 0, -1},
        {2, 2, 1, 0},
        {4, 2, 3, 2},
        {5, 3, 5, 4},
        {7, 3, 8, 7},
        {8, 4, 11, 10},
        {10, 4, 15, 14},
        {12, 5, 19, 18},
    }};
    for (const Row& r : rows)
        if (r.level == level && tag >= 0 && tag < r.count)
            return Slot{r.firstBar + tag, r.firstVessel < 0 ? -1 : r.firstVessel + tag};
    return std::nullopt;
}

// From a full bar, four rams of 0.25 reach exactly 0. Three of 0.333 leave about 0.001, so the bar
// empties on the fourth, while 0.5 needs two.
float RammedEnemyHealth::damage(int level, int tag, float speed) {
    const bool fast = speed > 40;
    switch (level) {
        case 4:
            return fast ? (tag == 0 ? 0.33f : 0.333f) : 0.25f;
        case 10:
            return 0.333f;
        case 12:
            if (tag == 3) return fast ? 0.25f : 0.333f;
            return fast ? 0.5f : 0.333f;
        default:
            return fast ? 0.333f : 0.25f;
    }
}

// The caller tests for strictly below. In level 5 slow rams bring a bar to 0.25, which smokes for
// tag index 2 (0.3) but not yet for 0 or 1 (0.25).
float RammedEnemyHealth::smokeThreshold(int level, int tag) {
    if (tag <= 1) return level <= 2 ? 0.3f : 0.25f;
    return 0.3f;
}

// The count must equal the quota, not merely reach it: in level 5 three kills meet it and four do
// not. Each vessel must therefore add to the count just once.
bool RammedEnemyHealth::quotaMet(int level, int kills) {
    return (kills == 2 && level <= 4) || (kills == 3 && level >= 5 && level <= 7) ||
           (kills == 4 && level >= 8 && level <= 10) || (kills == 5 && level == 12);
}

void RammedEnemyHealth::bind(engine::TypeBuilder<RammedEnemyHealth>& t) {
    t.field("barfilling", &RammedEnemyHealth::barfilling);
    t.field("player", &RammedEnemyHealth::player);
    t.field("winpoint", &RammedEnemyHealth::winpoint);
    t.field("carspeed", &RammedEnemyHealth::carspeed);
    t.field("fire", &RammedEnemyHealth::fire);
    t.field("cars", &RammedEnemyHealth::cars);
    t.field("ok", &RammedEnemyHealth::ok);
    t.field("ok1", &RammedEnemyHealth::ok1);
    t.field("ok2", &RammedEnemyHealth::ok2);
    t.field("ok3", &RammedEnemyHealth::ok3);
    t.field("ok4", &RammedEnemyHealth::ok4);
    t.field("check", &RammedEnemyHealth::check);
    t.field("check1", &RammedEnemyHealth::check1);
    t.field("check2", &RammedEnemyHealth::check2);
    t.field("check3", &RammedEnemyHealth::check3);
    t.field("check4", &RammedEnemyHealth::check4);
    t.method("wait", &RammedEnemyHealth::wait);
    t.method("wait1", &RammedEnemyHealth::wait1);
    t.method("wait2", &RammedEnemyHealth::wait2);
    t.method("wait3", &RammedEnemyHealth::wait3);
    t.method("wait4", &RammedEnemyHealth::wait4);
}

// Hands out the named field itself so that loops can work by tag index; the fields stay separate
// because bind registers each by name. The index is not checked and must be 0 to 4, as for
// killFlag.
bool& RammedEnemyHealth::okFlag(int tag) {
    bool* flags[kTags] = {&ok, &ok1, &ok2, &ok3, &ok4};
    return *flags[tag];
}

bool& RammedEnemyHealth::killFlag(int tag) {
    bool* flags[kTags] = {&check, &check1, &check2, &check3, &check4};
    return *flags[tag];
}

engine::Image* RammedEnemyHealth::bar(int index) const { return at(barfilling, index); }
engine::GameObject* RammedEnemyHealth::effect(int index) const { return at(fire, index); }
engine::GameObject* RammedEnemyHealth::vessel(int index) const { return at(cars, index); }

float RammedEnemyHealth::playerSpeed() const {
    engine::GameObject* p = player.get();
    // Without a player or a vehicle above it the last known speed stands, so carspeed keeps its
    // value.
    if (!p) return carspeed;
    auto* v = p->getComponentInParent<engine::VehicleController>();
    return v ? v->speed() : carspeed;
}

void RammedEnemyHealth::start() {
    ok = ok1 = ok2 = ok3 = ok4 = false;
    check = check1 = check2 = check3 = check4 = false;
}

void RammedEnemyHealth::update() {
    carspeed = playerSpeed();
    const int level = gm().i_CurrentLevel;
    for (int tag = 0; tag < kTags; ++tag) {
        if (!okFlag(tag)) continue;
        auto s = slot(level, tag);
        if (!s) continue;  // stays set in a level without that slot
        game::setActive(effect(s->bar), true);
        // Cleared only after the effect is switched on; a further ram below the threshold sets it
        // again.
        okFlag(tag) = false;
    }
}

void RammedEnemyHealth::winpointDown() {
    if (engine::GameObject* w = winpoint.get()) w->sendMessage("Down");
}

void RammedEnemyHealth::onTriggerEnter(engine::GameObject& other) {
    GameManager& g = gm();
    const int level = g.i_CurrentLevel;
    for (int tag = 0; tag < kTags; ++tag) {
        if (!other.compareTag(kEnemyTags[tag])) continue;
        auto s = slot(level, tag);
        if (!s) break;
        // Read afresh at the contact, since the value from update may be a frame old and decides
        // between the two damage steps.
        carspeed = playerSpeed();
        engine::Image* b = bar(s->bar);
        if (!b) break;  // a bar the scene lacks: the ram counts for nothing
        b->setFillAmount(b->fillAmount() - damage(level, tag, carspeed));
        const float fill = b->fillAmount();
        if (fill < smokeThreshold(level, tag)) okFlag(tag) = true;
        // The kill flag keeps further rams in the 3 s before removal from counting the vessel
        // again. Level 1 stays out because its rider has no vessel slot; its empty bar lowers the
        // marker directly below.
        if (fill <= 0 && !killFlag(tag) && level != 1) {
            game::setKinematic(vessel(s->vessel), true);
            killFlag(tag) = true;
            g.enemy += 1;
            invoke(kRemove[tag], 3.0f);
            if (level >= 5 || tag == 4) engine::Log::debug(kTag, std::to_string(g.enemy));
        }
        if (level == 1 && tag == 0 && fill <= 0) winpointDown();
        break;
    }
    // Runs after any contact, tagged or not, so the marker is sent "Down" again at each one while
    // the count stands at the quota.
    if (quotaMet(level, g.enemy)) {
        if (g.enemy == 2 && level <= 4) engine::Log::debug(kTag, "ok");
        winpointDown();
    }
}

void RammedEnemyHealth::removeVessel(int tag) {
    // Works out the slot anew from the level current at the time of the delayed call. The vessel
    // is only deactivated, which leaves the indices of the others unchanged.
    if (auto s = slot(gm().i_CurrentLevel, tag)) game::setActive(vessel(s->vessel), false);
}
