#include <gtest/gtest.h>

#include <memory>

#include "game/missions/LevelGuide.h"
#include "game/world/WorldFixture.h"

namespace {

// A level group with a guide of three stages: a rider to ram, a marker shown only when the rider
// has gone, and a last stage that ends when the finish banner comes up.
struct Guide : WorldTest {
    engine::GameObject* level = nullptr;
    engine::GameObject* rider = nullptr;
    engine::GameObject* marker = nullptr;
    engine::GameObject* banner = nullptr;
    LevelGuide* guide = nullptr;

    void SetUp() override {
        WorldTest::SetUp();
        level = at("Level1");
        level->setActive(false);
        rider = w.createObject("Rider", &level->transform());
        marker = w.createObject("Marker", &level->transform());
        marker->setActive(false);
        banner = w.createObject("Banner", &level->transform());
        banner->setActive(false);
        engine::GameObject* g = at("Guide1");
        guide = g->addComponent<LevelGuide>();
        guide->level.reset(level);
        stage(g, "Ram", {rider});
        stage(g, "Ring", {marker});
        stage(g, "Finish", {})->doneWhen.reset(banner);
    }
    GuideStage* stage(engine::GameObject* g, const char* objective, std::vector<engine::GameObject*> targets) {
        auto* s = w.createObject(objective, &g->transform())->addComponent<GuideStage>();
        s->objective = objective;
        for (auto* t : targets) s->targets.emplace_back(t);
        return s;
    }
    std::string now() const { return guide->stage() ? guide->stage()->objective : "(over)"; }
};

TEST_F(Guide, StagesMoveOnWithTheirTargetsAndNeverComeBack) {
    run(0.1f);
    EXPECT_EQ(LevelGuide::current(), nullptr) << "no level shown, no current guide";
    EXPECT_EQ(now(), "Ram") << "a hidden level's targets read as gone, yet its guide waits";
    level->setActive(true);
    run(0.1f);
    EXPECT_EQ(LevelGuide::current(), guide);
    EXPECT_EQ(now(), "Ram");
    rider->setActive(false);  // rammed off; the ring's marker comes up a moment later
    run(0.5f);
    EXPECT_EQ(now(), "Ring") << "a target not yet seen cannot end its stage";
    marker->setActive(true);
    run(0.1f);
    rider->setActive(true);  // a rider coming back does not reopen its stage
    marker->setActive(false);
    run(0.1f);
    EXPECT_EQ(now(), "Finish");
    run(1);
    EXPECT_EQ(now(), "Finish") << "a stage with a rule lasts until the rule holds";
    const int changes = guide->changes();
    banner->setActive(true);
    run(0.1f);
    EXPECT_EQ(now(), "(over)");
    EXPECT_EQ(guide->stageIndex(), guide->stageCount());
    EXPECT_EQ(guide->changes(), changes + 1);
}

TEST_F(Guide, ARuleOnAnObjectThatIsDestroyedCountsItAsInactive) {
    auto* s = guide->gameObject().transform().children()[0]->gameObject().getComponent<GuideStage>();
    s->targets.clear();
    s->doneWhen.reset(rider);
    s->doneWhenActive = false;
    level->setActive(true);
    run(0.1f);
    EXPECT_EQ(now(), "Ram");
    w.destroy(rider);  // destroyed reads as inactive
    run(0.1f);
    EXPECT_EQ(now(), "Ring");
}

// A world that goes away takes its guides with it, disabled or not: the next world must not see
// them (another test's world, a scene file run after another).
TEST(GuideAcrossWorlds, AGoneWorldsGuideIsNeverCurrent) {
    engine::registerEngineTypes();
    game::registerGameTypes();
    {
        auto w = std::make_unique<engine::World>();
        w->makeCurrent();
        engine::GameObject* level = w->createObject("Level1");
        auto* guide = w->createObject("Guide1")->addComponent<LevelGuide>();
        guide->level.reset(level);
        w->frame(kDt);
        ASSERT_EQ(LevelGuide::current(), guide);
        w.reset();
    }
    engine::World next;
    next.makeCurrent();
    next.frame(kDt);
    EXPECT_EQ(LevelGuide::current(), nullptr);
}

}  // namespace
