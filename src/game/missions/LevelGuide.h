#pragma once
// What the player is to do now. Each level has a guide ("Guides/GuideN", written by
// tools/guides_scene.py): a LevelGuide and one child per stage, in order, each with a GuideStage:
// the objective line, the targets the markers show and the way there. The current stage is the
// first one not yet over. A stage that is over stays over, so a target that comes back later
// never sends the HUD back to an old objective.
// The HUD's objective line, the target markers, the route pointer, the minimap, the layout check
// and the novice autopilot all read the current stage from here; nothing else decides it.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"

class GuideStage : public engine::Component {
public:
    ENGINE_TYPE(GuideStage, engine::Component, "GuideStage",
                "one stage of a level's guide: its objective line, targets, route and when it is over")

    std::string objective;                           // "Ram the rogue rider"; may name keys as {fire}
    std::vector<engine::Ref<engine::GameObject>> targets;  // what the markers show while the stage lasts
    std::vector<engine::Vector3> route;               // world points from the stage's start to its goal
    engine::Ref<engine::GameObject> doneWhen;        // if set, the stage ends when this object ...
    bool doneWhenActive = true;                       // ... becomes active (false: becomes inactive)

    // The targets that are still in play: present and active.
    std::vector<engine::GameObject*> liveTargets() const;
    // Over by its own rule: `doneWhen` when set, else once a target was in play and none is
    // left. A target shown late (a marker that appears when the stage before ends) so cannot
    // end its stage before it is seen.
    bool over();

    static void bind(engine::TypeBuilder<GuideStage>& t);

private:
    bool seen_ = false;
    bool hasRule_ = false;
};

class LevelGuide : public engine::Behaviour {
public:
    ENGINE_TYPE(LevelGuide, engine::Behaviour, "LevelGuide",
                "keeps a level's current stage: the first of its child stages that is not over")

    engine::Ref<engine::GameObject> level;  // the level's group; the guide moves on only while it is active

    // The guide of the level being played (the one whose level group is active), or nullptr.
    static LevelGuide* current();

    int stageIndex() const { return index_; }  // 0-based; stageCount() once every stage is over
    int stageCount() const { return static_cast<int>(stages_.size()); }
    GuideStage* stage() const;  // nullptr once every stage is over
    // Bumped each time the stage moves on; readers that snapshot per stage compare it.
    int changes() const { return changes_; }

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;
    // Moves past the stages that are over; called each frame and by readers that need it now.
    void advance();

    static void bind(engine::TypeBuilder<LevelGuide>& t);

private:
    void collectStages();
    std::vector<engine::Ref<GuideStage>> stages_;
    int index_ = 0;
    int changes_ = 0;
    bool collected_ = false;
};
