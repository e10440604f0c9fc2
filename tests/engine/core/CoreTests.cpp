#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "support/Probe.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
constexpr float kDt = 1.0f / 60.0f;

struct CoreFixture : ::testing::Test {
    World world;
    HookLog log;
    void SetUp() override { registerProbe(); }
    Probe* probe(GameObject* go, const std::string& id) {
        auto* p = go->addComponent<Probe>();
        p->log = &log;
        p->id = id;
        return p;
    }
};

TEST_F(CoreFixture, HookOrderOverTheFirstFrames) {
    world.time().fixedDeltaTime = kDt;  // exactly one fixed step per frame
    auto* go = world.createObject("A");
    // Awake and OnEnable run when the component is added to an active object; the pointer to
    // the log is set after that, so attach the log through a fresh probe added before.
    log.lines.clear();
    auto* p = go->addComponent<Probe>();
    p->log = &log;
    p->id = "a";
    world.frame(kDt);
    world.frame(kDt);
    EXPECT_EQ(log.joined(), "a.start a.update a.late a.fixed a.update a.late");
}

TEST_F(CoreFixture, AwakeAndEnableAtCreationAndStartBeforeFirstUpdate) {
    auto* go = world.createObject("A");
    go->setActive(false);
    auto* p = go->addComponent<Probe>();
    p->log = &log;
    world.frame(kDt);
    EXPECT_EQ(log.joined(), "");  // inactive: no hooks at all
    go->setActive(true);
    world.frame(kDt);
    EXPECT_EQ(log.joined(), "p.awake p.enable p.start p.update p.late");
}

TEST_F(CoreFixture, DisabledAndInactiveGetNoFrameHooks) {
    world.time().fixedDeltaTime = 10;  // keep fixed steps out of this one
    auto* parent = world.createObject("Parent");
    auto* child = world.createObject("Child", &parent->transform());
    auto* p = probe(child, "c");
    world.frame(kDt);
    log.lines.clear();
    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    world.frame(kDt);
    p->setEnabled(false);
    parent->setActive(true);
    world.frame(kDt);
    EXPECT_EQ(log.joined(), "c.disable");
    p->setEnabled(true);
    world.frame(kDt);
    EXPECT_EQ(log.joined(), "c.disable c.enable c.update c.late");
}

TEST_F(CoreFixture, LookupFindsActiveObjectsOnlyAndTagsExactly) {
    auto* a = world.createObject("Target");
    a->setTag("MissionCollider");
    auto* b = world.createObject("Other");
    b->setTag("missioncollider");
    EXPECT_EQ(world.find("Target"), a);
    EXPECT_EQ(world.findWithTag("MissionCollider"), a);
    a->setActive(false);
    EXPECT_EQ(world.find("Target"), nullptr);
    EXPECT_EQ(world.findWithTag("MissionCollider"), nullptr);
    EXPECT_EQ(world.findIncludingInactive("Target"), a);
    EXPECT_EQ(world.findByPath("Target"), a);
    // An active child under an inactive parent is not active in the hierarchy.
    auto* parent = world.createObject("P");
    auto* kid = world.createObject("Kid", &parent->transform());
    parent->setActive(false);
    EXPECT_EQ(world.find("Kid"), nullptr);
    EXPECT_EQ(world.findByPath("P/Kid"), kid);
    EXPECT_EQ(world.find("target"), nullptr);  // names compare exactly
}

TEST_F(CoreFixture, ReferencesReadEmptyAfterDestructionAtEndOfFrame) {
    auto* go = world.createObject("Doomed");
    auto* p = probe(go, "d");
    Ref<GameObject> ref(go);
    Ref<Probe> cref(p);
    world.frame(kDt);
    world.destroy(go);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    world.frame(kDt);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_EQ(cref.get(), nullptr);
    EXPECT_THROW((void)cref->calls, MissingReference);
    EXPECT_NE(log.joined().find("d.destroy"), std::string::npos);
    EXPECT_EQ(world.findIncludingInactive("Doomed"), nullptr);
}

// A duplicate that removes itself while a scene loads, then another load before the next frame:
// the queue of the first load must not outlive the objects the second load frees.
TEST_F(CoreFixture, ObjectsQueuedForDestructionDuringALoadSurviveASecondLoad) {
    int loads = 0;
    world.setSceneProvider(
        [&](World& w, int) {
            ++loads;
            auto* dup = w.createObject("Duplicate");
            probe(dup, "dup" + std::to_string(loads));
            w.destroy(dup);  // as a second singleton does in its Awake
            return true;
        },
        [](int) { return std::string("Only"); }, 1);
    auto* keeper = world.createObject("OldManager");
    probe(keeper, "keeper");
    world.dontDestroyOnLoad(*keeper);
    ASSERT_TRUE(world.loadSceneNow(0));
    world.destroy(keeper);  // a survivor queued before the next load goes with that load
    ASSERT_TRUE(world.loadSceneNow(0));
    EXPECT_EQ(world.findIncludingInactive("OldManager"), nullptr);
    world.frame(kDt);
    world.frame(kDt);
    EXPECT_EQ(world.findIncludingInactive("Duplicate"), nullptr);
    // Every object got its OnDestroy exactly once.
    for (const char* id : {"dup1.destroy", "dup2.destroy", "keeper.destroy"})
        EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), id), 1) << id;
}

TEST_F(CoreFixture, DestroyingAComponentKeepsTheObject) {
    auto* go = world.createObject("Keeper");
    auto* p = probe(go, "k");
    world.destroy(p);
    world.frame(kDt);
    EXPECT_EQ(go->getComponent<Probe>(), nullptr);
    EXPECT_EQ(world.find("Keeper"), go);
}

TEST_F(CoreFixture, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    auto* go = world.createObject("Bad");
    auto* bad = probe(go, "bad");
    bad->throwInUpdate = true;
    auto* good = probe(world.createObject("Good"), "good");
    std::size_t before = Log::count();
    world.frame(kDt);
    world.frame(kDt);
    EXPECT_NE(log.joined().find("good.late"), std::string::npos);
    // Logged once, naming the component and the object, not once per frame.
    int errors = 0;
    for (std::size_t i = before; i < Log::count(); ++i)
        if (auto* e = Log::entry(i); e && e->level == LogLevel::Error) {
            ++errors;
            EXPECT_NE(e->message.find("Probe"), std::string::npos);
            EXPECT_NE(e->message.find("\"Bad\""), std::string::npos);
        }
    EXPECT_EQ(errors, 1);
    (void)good;
}

// A probe whose next Update or FixedUpdate also runs a step of the test, once.
class Scripted : public Probe {
public:
    ENGINE_TYPE(Scripted, Probe, "Scripted")
    std::function<void()> onUpdate, onFixed;
    void update() override {
        Probe::update();
        once(onUpdate);
    }
    void fixedUpdate() override {
        Probe::fixedUpdate();
        once(onFixed);
    }

private:
    static void once(std::function<void()>& f) {
        if (!f) return;
        auto step = std::move(f);
        f = nullptr;
        step();
    }
};

// Overrides LateUpdate only, so the world lists it for that hook alone.
class LateOnly : public Behaviour {
public:
    ENGINE_TYPE(LateOnly, Behaviour, "LateOnly")
    int updates = 0, lates = 0;
    void lateUpdate() override { ++lates; }
};
// A subclass without a registration of its own: the world cannot tell what it overrides and
// must give it every hook.
class UnregisteredChild : public LateOnly {
public:
    void update() override { ++updates; }
};

// A class whose scene name is older than its C++ name, as most of the game's are; and a second
// class that claims the same scene name by mistake.
class RenamedGoal : public Behaviour {
public:
    ENGINE_TYPE(RenamedGoal, Behaviour, "oldgoal", "stands in for a renamed game component")
};
class ClashingGoal : public Behaviour {
public:
    ENGINE_TYPE(ClashingGoal, Behaviour, "oldgoal")
};

TEST(TypeNames, TheSceneNameIsTheDataNameAndTheClassIsRecordedBesideIt) {
    const TypeInfo& info = TypeRegistry::instance().add<RenamedGoal>();
    EXPECT_EQ(info.name, "oldgoal");
    EXPECT_EQ(info.cppName, "RenamedGoal");
    EXPECT_EQ(info.purpose, "stands in for a renamed game component");
    EXPECT_EQ(TypeRegistry::instance().find("oldgoal"), &info);
    EXPECT_EQ(TypeRegistry::instance().find("RenamedGoal"), nullptr);
    // A test file lies outside the source root and keeps its own path; a header under src/ is
    // named from there, wherever the tree was built.
    EXPECT_EQ(TypeRegistry::instance().find(typeid(Transform))->file, "src/engine/core/Transform.h");
    EXPECT_EQ(detail::sourceRootRelative("/home/me/src/tidewater/src/game/missions/X.h"), "src/game/missions/X.h");
    EXPECT_EQ(detail::sourceRootRelative("C:\\work\\src\\engine\\core\\A.h"), "src/engine/core/A.h");
    EXPECT_EQ(detail::sourceRootRelative("src/app/B.h"), "src/app/B.h");
}

TEST(TypeNames, TwoClassesUnderOneSceneNameAreRefused) {
    TypeRegistry::instance().add<RenamedGoal>();
    EXPECT_THROW(TypeRegistry::instance().add<ClashingGoal>(), std::logic_error);
    EXPECT_EQ(TypeRegistry::instance().find("oldgoal")->cppName, "RenamedGoal");
}

TEST(HookMask, ReadFromTheTypesOverrides) {
    static_assert(detail::hookMask<LateOnly>() == hooks::LateUpdate);
    static_assert((detail::hookMask<Probe>() & (hooks::Update | hooks::FixedUpdate | hooks::TriggerEnter)) ==
                  (hooks::Update | hooks::FixedUpdate | hooks::TriggerEnter));
    static_assert((detail::hookMask<Probe>() & hooks::CollisionEnter) == 0);
    World world;
    TypeRegistry::instance().add<LateOnly>();
    auto* go = world.createObject("L");
    auto* late = go->addComponent<LateOnly>();
    auto* child = go->addComponent<UnregisteredChild>();
    EXPECT_EQ(late->hookMask(), hooks::LateUpdate);
    EXPECT_EQ(child->hookMask(), hooks::All);
    world.frame(kDt);
    EXPECT_EQ(late->lates, 1);
    EXPECT_EQ(child->updates, 1);
    EXPECT_EQ(child->lates, 1);
}

struct PassFixture : CoreFixture {
    void SetUp() override {
        CoreFixture::SetUp();
        TypeRegistry::instance().add<Scripted>();
        world.time().fixedDeltaTime = kDt;  // one fixed step per frame
    }
    Scripted* scripted(GameObject* go, const std::string& id) {
        auto* p = go->addComponent<Scripted>();
        p->log = &log;
        p->id = id;
        return p;
    }
};

TEST_F(PassFixture, AComponentAddedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    auto* a = scripted(world.createObject("A"), "a");
    GameObject* later = world.createObject("B");
    world.frame(kDt);
    log.lines.clear();
    a->onUpdate = [&] { probe(later, "new"); };
    world.frame(kDt);
    EXPECT_EQ(log.joined(), "a.fixed a.update a.late");
    log.lines.clear();
    world.frame(kDt);
    // Start comes after the fixed steps, so its first FixedUpdate is in the frame after.
    EXPECT_EQ(log.joined(), "a.fixed new.start a.update new.update a.late new.late");
}

TEST_F(PassFixture, AComponentDestroyedDuringFixedUpdateGetsNoMoreHooksThatFrame) {
    auto* a = scripted(world.createObject("A"), "a");
    auto* b = probe(world.createObject("B"), "b");
    auto* c = probe(world.createObject("C"), "c");
    world.frame(kDt);
    log.lines.clear();
    a->onFixed = [&] {
        world.destroy(b);
        world.destroy(&c->gameObject());
    };
    world.frame(kDt);
    // b was queued before its own FixedUpdate; c's object stays active until the end of the
    // frame, so c still runs this frame.
    EXPECT_EQ(log.joined(), "a.fixed c.fixed a.update c.update a.late c.late b.disable b.destroy c.disable c.destroy");
    log.lines.clear();
    world.frame(kDt);
    EXPECT_EQ(log.joined(), "a.fixed a.update a.late");
}

TEST_F(PassFixture, EnablingAndDisablingDuringAPassTakesEffectInThatPass) {
    auto* a = scripted(world.createObject("A"), "a");
    auto* b = probe(world.createObject("B"), "b");
    auto* c = probe(world.createObject("C"), "c");
    GameObject* dGo = world.createObject("D");
    auto* d = probe(dGo, "d");
    world.frame(kDt);
    c->setEnabled(false);
    log.lines.clear();
    a->onUpdate = [&] {
        b->setEnabled(false);  // later in the pass: skipped now
        c->setEnabled(true);   // started before: updates in this same pass
        dGo->setActive(false);
    };
    world.frame(kDt);
    EXPECT_EQ(log.joined(), "a.fixed b.fixed d.fixed a.update b.disable c.enable d.disable c.update a.late c.late");
    log.lines.clear();
    b->setEnabled(true);
    dGo->setActive(true);
    world.frame(kDt);
    EXPECT_EQ(log.joined(),
              "b.enable d.enable a.fixed b.fixed c.fixed d.fixed a.update b.update c.update d.update a.late b.late c.late d.late");
    (void)d;
}

TEST_F(CoreFixture, CallByNameAndUnknownNames) {
    auto* p = probe(world.createObject("C"), "c");
    EXPECT_TRUE(p->call("ping"));
    EXPECT_TRUE(p->call("pingWith", MethodArg{7}));
    EXPECT_EQ(p->calls, 1);
    EXPECT_EQ(p->arg, 7);
    std::size_t before = Log::count();
    EXPECT_FALSE(p->call("nope"));
    ASSERT_GT(Log::count(), before);
    EXPECT_NE(Log::entry(Log::count() - 1)->message.find("nope"), std::string::npos);
}

TEST_F(CoreFixture, TransformHierarchyAndOwnAxes) {
    auto* parent = world.createObject("P");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    auto* child = world.createObject("C", &parent->transform());
    child->transform().setLocalPosition({0, 0, 1});
    Vector3 wp = child->transform().position();
    EXPECT_NEAR(wp.x, 11, 1e-4);
    EXPECT_NEAR(wp.z, 0, 1e-4);
    // Moving along the object's own forward axis.
    parent->transform().translate({0, 0, 2});
    EXPECT_NEAR(parent->transform().position().x, 12, 1e-4);
    // Re-parenting keeps the world pose.
    child->transform().setParent(nullptr);
    EXPECT_NEAR(child->transform().position().x, 13, 1e-4);
    // lookAt turns forward toward the target.
    auto* looker = world.createObject("L");
    looker->transform().lookAt(Vector3{-5, 0, 0});
    EXPECT_NEAR(looker->transform().forward().x, -1, 1e-4);
    EXPECT_NEAR(looker->transform().eulerAngles().y, 270, 1e-3);
}

TEST_F(CoreFixture, InstantiateCopiesFieldsAndRemapsInnerReferences) {
    auto* src = world.createObject("Src");
    auto* p = probe(src, "orig");
    p->calls = 3;
    auto* copy = world.instantiate(*src);
    auto* cp = copy->getComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->id, "orig");
    EXPECT_EQ(cp->calls, 3);
    EXPECT_NE(cp, p);
}

}  // namespace
