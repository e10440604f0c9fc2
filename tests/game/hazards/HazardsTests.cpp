/*
 * Exercises the crash, fire, attack, ramming and win-marker components in small scenes and checks
 * the lives, timers, flags and dialogs that result. A test builds a Scene, which registers the
 * types, resets the shared GameManager and makes its own world current; it then sends collision or
 * trigger messages straight to an object and steps the world in frames of 1/60 s. Requests for a
 * dialog come back as named method calls on the "GamePlay" object. Ram extends Scene with enemies
 * laid out from RammedEnemyHealth's own slot table. Since the game state is shared, building a
 * second Scene resets what the first one sees, so a test sets its values after construction and
 * finishes with one Scene before using the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/kits/CarKit.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toolkit.h"
#include "game/Game.h"
#include "game/hazards/CrashDamage.h"
#include "game/hazards/Endings.h"
#include "game/hazards/RammedEnemyHealth.h"
#include "game/hazards/StuntHealth.h"
#include "game/state/GameManager.h"
#include "game/world/WinMarkerMover.h"

namespace {

// Stands in for the level controller on "GamePlay": counts the dialogs asked for.
class DialogCounter : public engine::Behaviour {
public:
    ENGINE_TYPE(DialogCounter, engine::Behaviour, "DialogCounter")
    int gameOver = 0, complete = 0, timeOver = 0;
    // The hazards do not know this class and reach it by method name, so the strings must stay
    // exactly as the hazards ask for them. A changed string would leave its counter at 0 and fail
    // the tests that expect a dialog.
    static void bind(engine::TypeBuilder<DialogCounter>& t) {
        t.method("ShowGameOverDialog", [](DialogCounter& d, const engine::MethodArg&) { ++d.gameOver; });
        t.method("ShowLevelCompleteDialog", [](DialogCounter& d, const engine::MethodArg&) { ++d.complete; });
        t.method("ShowTimeOver", [](DialogCounter& d, const engine::MethodArg&) { ++d.timeOver; });
    }
};

// Length of a simulated frame. Deadlines are met to the nearest frame at best, so the tests check
// a little before and a little after a deadline instead of on it.
constexpr float kDt = 1.0f / 60.0f;

// A gameplay scene reduced to what the hazards touch: the HUD items, the dialog counter, the
// craft with its crash component and the lives bar.
struct Scene {
    // The plain pointers below are borrowed from this world or from the game state; the Scene
    // frees none of them.
    engine::World w;
    // Points at the shared instance, not at a copy: with two Scenes in one test both pointers see
    // the same state.
    GameManager* gm = nullptr;
    DialogCounter* dialogs = nullptr;
    engine::GameObject* craft = nullptr;
    CrashDamage* crash = nullptr;
    engine::ClippedSprite* livesBar = nullptr;
    engine::GameObject* livesHud = nullptr;

    // The order counts: types are registered before a component is added, the state is reset
    // before a test writes to it, and the world is current before objects are made. The frame at
    // the end gives the new components their first update before a test sends a message.
    Scene() {
        engine::registerEngineTypes();
        game::registerGameTypes();
        // This type belongs to the tests, so the two registration calls above do not cover it and
        // it has to be added by hand.
        engine::TypeRegistry::instance().add<DialogCounter>();
        game::resetGameState();
        gm = &GameManager::Instance();
        w.makeCurrent();
        dialogs = w.createObject("GamePlay")->addComponent<DialogCounter>();
        w.createObject("TimerText")->addComponent<engine::TextMesh>();
        w.createObject("TimerBg")->addComponent<engine::MeshRenderer>();
        engine::GameObject* pause = w.createObject("PauseBtn");
        pause->addComponent<engine::MeshRenderer>();
        pause->addComponent<engine::ToolkitButton>();
        engine::GameObject* bar = w.createObject("LivesFill");
        livesBar = bar->addComponent<engine::ClippedSprite>();
        livesHud = w.createObject("LivesBar");
        craft = w.createObject("JetSki");
        craft->addComponent<engine::Rigidbody>();
        crash = craft->addComponent<CrashDamage>();
        // The positions matter: the first entry carries the sprite whose clip width is the bar,
        // the second is the object that is hidden when the level is lost.
        crash->lives = {engine::Ref<engine::GameObject>(bar), engine::Ref<engine::GameObject>(livesHud)};
        w.frame(kDt);
    }
    // Makes a new object on each call, so two hits with one tag come from two different objects. A
    // rule that ignored repeats by object instead of by time would fail the quick-hit test.
    engine::GameObject* thing(const std::string& tag) {
        engine::GameObject* go = w.createObject(tag + "Thing");
        go->setTag(tag);
        return go;
    }
    // Calls the collision handler directly, without physics. Just the other object is filled in;
    // the contact list stays empty, so the handlers reached this way must not need a contact
    // point.
    void hit(const std::string& tag) {
        engine::Collision c;
        c.gameObject = thing(tag);
        craft->sendCollisionEnter(c);
    }
    void run(float seconds) {
        // Rounds up to whole frames: 0.5 s is 30 frames and 0.01 s is still one. A run can
        // therefore overshoot by less than a frame, but it does not fall short.
        for (int n = static_cast<int>(std::ceil(seconds / kDt)); n > 0; --n) w.frame(kDt);
    }
    // Share of the bar that is still visible, from 1 for full down to 0 for empty.
    float bar() const { return livesBar->clipRect.width; }
};

// --- the lives bar ---------------------------------------------------------------------------

TEST(LivesBar, QuickHitsCostOneLifeAndTheThirdLifeEndsTheLevel) {
    // Timeline of the first life: hits at 0, 0 and 1 s share one window of 4 s. The bar already
    // shows the loss at 1 s, while the lives count stays at 3 until the window closes and drops to
    // 2 by 4.1 s.
    Scene s;
    s.hit("Hadler");
    s.hit("Hadler");
    s.run(1);
    s.hit("Hadler");
    EXPECT_NEAR(s.bar(), 0.667f, 1e-4f) << "hits within 4 s of the first count once";
    EXPECT_EQ(s.gm->lives, 3);
    s.run(3.1f);
    EXPECT_EQ(s.gm->lives, 2);
    // The collision flag is down again once the window has closed, and the next hit costs a life
    // of its own.
    EXPECT_FALSE(s.gm->collision);
    s.hit("Hadler");
    s.run(4.1f);
    EXPECT_EQ(s.gm->lives, 1);
    EXPECT_NEAR(s.bar(), 0.334f, 1e-4f);
    // The last life goes at once, without the 4 s window: the count is 0 directly after the hit.
    // What is delayed here is the ending, which the checks at 0.5 s and 0.9 s bracket.
    s.hit("Hadler");
    EXPECT_EQ(s.gm->lives, 0);
    s.run(0.5f);
    EXPECT_EQ(s.dialogs->gameOver, 0) << "the last life ends the level 0.75 s later";
    s.run(0.4f);
    EXPECT_EQ(s.dialogs->gameOver, 1);
    // The ending takes one more off the count, so it rests at -1. Code that compares lives with 0
    // sees that value only during the delay before the dialog.
    EXPECT_EQ(s.gm->lives, -1);
    EXPECT_TRUE(s.gm->gameover);
    EXPECT_EQ(s.gm->popcheck, 1);
    EXPECT_FALSE(s.livesHud->activeSelf());
    s.run(2);
    EXPECT_EQ(s.dialogs->gameOver, 1) << "asked for once";
}

// Above three lives there is no window: both hits count although no frame runs between them. The
// count goes 5, 4, 3 and the bar 1, 0.8, 0.6.
TEST(LivesBar, FiveAndFourLivesTakeAFifthEach) {
    Scene s;
    s.gm->lives = 5;
    s.hit("Hadler");
    s.hit("Hadler");
    EXPECT_EQ(s.gm->lives, 3);
    EXPECT_NEAR(s.bar(), 0.6f, 1e-4f);
}

TEST(LivesBar, TerrainEndsTheLevelOnlyWithAllThreeLives) {
    {
        Scene s;
        // With three lives left terrain is fatal on contact: the bar empties and the dialog is
        // asked for in the same call, with no frame in between.
        s.hit("terrain");
        EXPECT_FLOAT_EQ(s.bar(), 0);
        EXPECT_EQ(s.dialogs->gameOver, 1);
        EXPECT_TRUE(s.gm->gameover);
    }
    {
        Scene s;
        s.hit("Hadler");
        // Waits out the 4 s window so that the count really is 2 before the terrain hit. With a
        // life already lost the same contact changes nothing, and the bar keeps the 0.667 left by
        // the first hit.
        s.run(4.1f);
        ASSERT_EQ(s.gm->lives, 2);
        s.hit("terrain");
        EXPECT_EQ(s.dialogs->gameOver, 0);
        EXPECT_FALSE(s.gm->gameover);
        EXPECT_NEAR(s.bar(), 0.667f, 1e-4f);
    }
}

TEST(LivesBar, AProjectileEndsTheLevelOnceAndNotAfterTheDialogWasAskedFor) {
    Scene s;
    s.hit("Projectile");
    EXPECT_EQ(s.dialogs->gameOver, 1);
    EXPECT_TRUE(s.gm->falling);
    // Both later contacts find the failure already handled. The second would normally take a third
    // off the bar; it stays full, which also shows that a projectile ends the level without
    // emptying the bar, unlike terrain.
    s.hit("Projectile1");
    s.hit("Hadler");
    EXPECT_EQ(s.dialogs->gameOver, 1);
    EXPECT_FLOAT_EQ(s.bar(), 1) << "nothing counts once the failure is handled";
}

TEST(LivesBar, AWonLevelDropsTheFailure) {
    Scene s;
    // Set before the hit, so the contact itself has to notice the win: neither the dialog nor the
    // gameover flag may follow.
    s.gm->gamewin = true;
    s.hit("Projectile");
    EXPECT_EQ(s.dialogs->gameOver, 0);
    EXPECT_FALSE(s.gm->gameover);
    // The last life lost, and the level won while its delay runs.
    Scene t;
    // One life left means a single hit starts the 0.75 s delay. The win arrives at 0.3 s, so it
    // has to be checked again when the delay ends and not just when the hit lands. Building t has
    // reset the state shared with s, which is not used any more.
    t.gm->lives = 1;
    t.hit("Hadler");
    t.run(0.3f);
    t.gm->gamewin = true;
    t.run(1);
    EXPECT_EQ(t.dialogs->gameOver, 0);
}

TEST(LivesBar, TheRoadAddsFiveSecondsAndEndsTheLevelThreeSecondsLater) {
    Scene s;
    s.gm->timer = 100;
    // The road works through a trigger, not a collision. The flag and the five extra seconds are
    // set in the call itself; the dialog alone waits, between 2.9 s and 3.1 s after it.
    s.craft->sendTriggerEnter(*s.thing("road"));
    EXPECT_FLOAT_EQ(s.gm->timer, 105);
    EXPECT_TRUE(s.gm->gameover);
    s.run(2.9f);
    EXPECT_EQ(s.dialogs->gameOver, 0);
    s.run(0.2f);
    EXPECT_EQ(s.dialogs->gameOver, 1);
}

TEST(Traffic, AsksForTheDialogOnceAndNeverOverAWin) {
    Scene s;
    // The component sits on its own object and not on the craft. The same contact is sent twice
    // with no frame between, so the guard against a second dialog must already hold within the
    // first call.
    auto* t = s.w.createObject("Traffic")->addComponent<TrafficCrash>();
    engine::Collision c;
    c.gameObject = s.thing("TrafficCar");
    t->gameObject().sendCollisionEnter(c);
    t->gameObject().sendCollisionEnter(c);
    EXPECT_EQ(s.dialogs->gameOver, 1);
    Scene won;
    won.gm->gamewin = true;
    auto* t2 = won.w.createObject("Traffic")->addComponent<TrafficCrash>();
    // The contact is reused, so it must be pointed at an object of the second world; the car it
    // held belongs to the first.
    c.gameObject = won.thing("TrafficCar");
    t2->gameObject().sendCollisionEnter(c);
    EXPECT_EQ(won.dialogs->gameOver, 0);
}

// The limit is strict: 30 gives the small loss, 30.01 and 31 the large one. Losses are negative,
// and the first argument picks the pair: 8 and 12 show -0.0675 slow and -0.125 fast, milder than
// the -0.1 and -0.2 seen for 1 and 7.
TEST(PlayerHealthTable, ExactlyThirtyTakesTheSmallerDelta) {
    EXPECT_FLOAT_EQ(VanHitDamage::hitDelta(1, 30), -0.1f);
    EXPECT_FLOAT_EQ(VanHitDamage::hitDelta(7, 30.01f), -0.2f);
    EXPECT_FLOAT_EQ(VanHitDamage::hitDelta(8, 30), -0.0675f);
    EXPECT_FLOAT_EQ(VanHitDamage::hitDelta(12, 31), -0.125f);
}

// --- health bars, fires, attackers and the winning crash --------------------------------------

TEST(Damager, FourBlowsEmptyTheBarAndEachContactThatFindsItEmptyRepeatsTheEnding) {
    Scene s;
    auto* d = s.craft->addComponent<StuntHealth>();
    engine::GameObject* bar = s.w.createObject("RiderBar");
    auto* sprite = bar->addComponent<engine::ClippedSprite>();
    d->bar.reset(bar);
    s.gm->timer = 50;
    s.craft->sendTriggerEnter(*s.thing("jump"));
    EXPECT_FLOAT_EQ(d->barprogress, 1) << "a jump pad does no harm";
    // Three blows with three different tags take a quarter each: 1, 0.75, 0.5, 0.25. They arrive
    // as collisions, while the fourth below is a trigger, so both kinds of contact must draw on
    // the same progress value.
    for (const char* tag : {"force", "Head", "down"}) {
        engine::Collision c;
        c.gameObject = s.thing(tag);
        s.craft->sendCollisionEnter(c);
    }
    EXPECT_NEAR(sprite->clipRect.width, 0.25f, 1e-5f);
    EXPECT_FALSE(s.gm->gameover);
    s.craft->sendTriggerEnter(*s.thing("up"));
    EXPECT_FLOAT_EQ(d->barprogress, 0);
    EXPECT_TRUE(s.gm->gameover);
    // The timer gains 3 s, from 50 to 53, the same length as the wait before the dialog.
    EXPECT_FLOAT_EQ(s.gm->timer, 53);
    EXPECT_TRUE(d->fir) << "a pad that empties the bar sets the rider on fire";
    s.run(2.9f);
    EXPECT_EQ(s.dialogs->gameOver, 0);
    s.run(0.2f);
    EXPECT_EQ(s.dialogs->gameOver, 1);
}

TEST(Fires, TheFireOfTheIndicatedEffectBurnsAndTheDialogFollowsFiveSecondsLater) {
    Scene s;
    auto* f = s.w.createObject("Pit")->addComponent<FireHazard>();
    engine::GameObject* one = s.w.createObject("Fire1");
    engine::GameObject* two = s.w.createObject("Fire2");
    // Both fires start switched off, so one that is on later can only have been lit by the hazard.
    one->setActive(false);
    two->setActive(false);
    f->fir = {engine::Ref<engine::GameObject>(one), engine::Ref<engine::GameObject>(two)};
    // The number counts from 1: 2 selects the second entry of the list, at index 1, and the first
    // fire must stay dark.
    s.gm->indicate = 2;
    s.gm->timer = 30;
    f->gameObject().sendTriggerEnter(*s.thing("fire"));
    EXPECT_FLOAT_EQ(s.gm->timer, 37);
    // The trigger call itself changes the timer, from 30 to 37. The fires are read after a frame
    // has run, which gives the component an update in which to light the right one.
    s.w.frame(kDt);
    EXPECT_FALSE(one->activeSelf());
    EXPECT_TRUE(two->activeSelf());
    s.run(4.9f);
    EXPECT_EQ(s.dialogs->gameOver, 0);
    s.run(0.2f);
    EXPECT_EQ(s.dialogs->gameOver, 1);
    EXPECT_TRUE(s.gm->gameover);
}

TEST(Attack, CatchingThePlayersCarHoldsItAndEndsTheLevelASecondLater) {
    Scene s;
    engine::GameObject* wolf = s.w.createObject("Wolf");
    auto* a = wolf->addComponent<SharkAttack>();
    engine::GameObject* car = s.thing("myCar");
    // Ten metres away, so the walk of about 3 m in the first second stays well short of the car.
    // The contact is then sent by hand.
    car->transform().setPosition({0, 0, 10});
    car->addComponent<engine::Rigidbody>();
    a->Target.reset(car);
    s.run(1);
    EXPECT_GT(wolf->transform().position().z, 2.5f) << "it walks at the target at 3 m/s";
    engine::Collision c;
    c.gameObject = car;
    wolf->sendCollisionEnter(c);
    EXPECT_TRUE(car->getComponent<engine::Rigidbody>()->isKinematic);
    // Taken right after the catch and later compared for equality: the attacker must stop on the
    // spot, not just slow down.
    const float z = wolf->transform().position().z;
    s.run(0.9f);
    EXPECT_FLOAT_EQ(wolf->transform().position().z, z);
    EXPECT_EQ(s.dialogs->gameOver, 0);
    s.run(0.2f);
    EXPECT_EQ(s.dialogs->gameOver, 1);
    EXPECT_TRUE(s.gm->falling);
}

TEST(Accident, TheScriptedCrashWinsTheLevelThroughTheHandOver) {
    for (bool timedOut : {false, true}) {
        SCOPED_TRACE(timedOut ? "the countdown had ended" : "in time");
        Scene s;
        auto* a = s.craft->addComponent<WinningCrash>();
        engine::GameObject* truck = s.thing("accid");
        s.gm->timer = 10;
        // Puts the state where the end of the countdown leaves it. The crash still sets gamewin in
        // both rounds, but the hand-over about 3 s later then shows the time-over dialog in place
        // of the level-complete one, and never both.
        if (timedOut) {
            s.gm->time = true;
            s.gm->check1 = 1;
        }
        engine::Collision c;
        c.gameObject = truck;
        s.craft->sendCollisionEnter(c);
        (void)a;
        EXPECT_TRUE(s.gm->gamewin);
        EXPECT_FALSE(truck->activeSelf());
        EXPECT_FLOAT_EQ(s.gm->timer, 15);
        s.run(3.1f);
        EXPECT_EQ(s.dialogs->complete, timedOut ? 0 : 1);
        EXPECT_EQ(s.dialogs->timeOver, timedOut ? 1 : 0);
    }
}

TEST(PlayerHealthBar, HitsByTheAiCarEmptyTheBarAndTheEmptyBarEndsTheLevelOnce) {
    Scene s;
    s.gm->i_CurrentLevel = 3;
    auto* h = s.w.createObject("Rider")->addComponent<VanHitDamage>();
    engine::GameObject* bar = s.w.createObject("RiderBar");
    auto* sprite = bar->addComponent<engine::ClippedSprite>();
    h->bar.reset(bar);
    engine::GameObject* ai = s.w.createObject("Bully");
    ai->addComponent<engine::CarController>();  // at rest: the small delta
    // The speed that selects the loss belongs to this car. The object that touches the rider has
    // no controller of its own.
    h->aicar.reset(ai);
    engine::GameObject* car = s.thing("myCar");
    // Nine losses of 0.1 leave 0.1 of the bar. Repeated float subtraction is not exact, hence the
    // tolerance in the checks below.
    for (int k = 0; k < 9; ++k) h->gameObject().sendTriggerEnter(*car);
    EXPECT_NEAR(s.gm->barfilling, 0.1f, 1e-5f);
    EXPECT_NEAR(sprite->clipRect.width, 0.1f, 1e-5f);
    EXPECT_EQ(s.dialogs->gameOver, 0);
    // The tenth hit empties the bar and asks for the dialog in the same call, without a delay.
    h->gameObject().sendTriggerEnter(*car);
    EXPECT_EQ(s.dialogs->gameOver, 1);
    EXPECT_TRUE(s.gm->gameover);
    h->gameObject().sendTriggerEnter(*s.thing("other"));
    EXPECT_EQ(s.dialogs->gameOver, 1) << "the handled failure stays quiet";
}

TEST(PlayerHealthBar, TheAiCarSetsOffFromRestAndLosesItsDriverWhenItStopsAfterwards) {
    Scene s;
    s.gm->i_CurrentLevel = 14;
    engine::GameObject* wp = s.w.createObject("VanStop");
    // Far enough that the van is still on its way during the two seconds simulated, so a stop
    // cannot come from reaching the waypoint.
    wp->transform().setPosition({0, 0, 200});
    engine::GameObject* van = s.w.createObject("Van");
    van->addComponent<engine::Rigidbody>()->isKinematic = true;
    auto* car = van->addComponent<engine::CarController>();
    auto* ai = van->addComponent<engine::CarAIDriver>();
    ai->waypoints.emplace_back(wp);
    auto* h = van->addComponent<VanHitDamage>();
    h->aicar.reset(van);
    // The van has speed 0 at first, just as it will after it is stopped. The component must
    // therefore remember that the car has moved, or it would remove the driver before the start.
    s.run(1);
    EXPECT_TRUE(ai->enabled()) << "a car waiting at its start keeps its driver";
    EXPECT_GT(car->currentSpeed(), 0) << "and sets off";
    car->driveKinematic = false;  // the game holds the car where it is
    s.run(1);
    EXPECT_FALSE(ai->enabled());
}

// --- the ramming tables ----------------------------------------------------------------------

TEST(RamTables, SlotsOfEveryLevel) {
    // A vessel of -1 means that the slot has a bar but no vessel.
    struct Row {
        int level, tag, bar, vessel;
    };
    // Slots are numbered on from level to level: level 1 uses bar 0, level 2 bars 1 and 2, level 4
    // starts at bar 3. The vessel index is one below the bar index in these rows, because level 1
    // takes a bar and no vessel. A slot added to an early level would shift the later ones.
    const Row rows[] = {{1, 0, 0, -1},  {2, 0, 1, 0},    {2, 1, 2, 1},    {4, 0, 3, 2},    {4, 1, 4, 3},
                        {5, 0, 5, 4},   {5, 2, 7, 6},    {7, 0, 8, 7},    {7, 2, 10, 9},   {8, 0, 11, 10},
                        {8, 3, 14, 13}, {10, 0, 15, 14}, {10, 3, 18, 17}, {12, 0, 19, 18}, {12, 4, 23, 22}};
    for (const Row& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level) + " tag " + std::to_string(r.tag));
        auto s = RammedEnemyHealth::slot(r.level, r.tag);
        // An empty optional must not be dereferenced below, so a missing slot ends the test here.
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->bar, r.bar);
        EXPECT_EQ(s->vessel, r.vessel);
    }
    // No slot for a tag just past the level's last one (levels 1, 4 and 12), nor for levels 3 and
    // 11, which have no targets.
    EXPECT_FALSE(RammedEnemyHealth::slot(1, 1));
    EXPECT_FALSE(RammedEnemyHealth::slot(4, 2));
    EXPECT_FALSE(RammedEnemyHealth::slot(3, 0));
    EXPECT_FALSE(RammedEnemyHealth::slot(11, 0));
    EXPECT_FALSE(RammedEnemyHealth::slot(12, 5));
}

TEST(RamTables, DamageAboveAndAtFortyKmh) {
    struct Row {
        int level, tag;
        float fast, slow;
    };
    // The values are not uniform and the small differences count: at level 4 three fast rams take
    // 0.99 from tag 0 and 0.999 from tag 1, so a sliver is left and a fourth ram is needed. Level
    // 10, tag 2 loses the same at either speed.
    const Row rows[] = {{1, 0, 0.333f, 0.25f}, {2, 1, 0.333f, 0.25f}, {5, 2, 0.333f, 0.25f}, {7, 0, 0.333f, 0.25f},
                        {8, 3, 0.333f, 0.25f}, {4, 0, 0.33f, 0.25f},  {4, 1, 0.333f, 0.25f}, {10, 2, 0.333f, 0.333f},
                        {12, 0, 0.5f, 0.333f}, {12, 2, 0.5f, 0.333f}, {12, 4, 0.5f, 0.333f}, {12, 3, 0.25f, 0.333f}};
    for (const Row& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level) + " tag " + std::to_string(r.tag));
        EXPECT_FLOAT_EQ(RammedEnemyHealth::damage(r.level, r.tag, 40.01f), r.fast);
        EXPECT_FLOAT_EQ(RammedEnemyHealth::damage(r.level, r.tag, 40.0f), r.slow) << "exactly 40 is the lower damage";
        EXPECT_FLOAT_EQ(RammedEnemyHealth::damage(r.level, r.tag, 5), r.slow);
    }
}

TEST(RamTables, SmokeThresholds) {
    EXPECT_FLOAT_EQ(RammedEnemyHealth::smokeThreshold(1, 0), 0.3f);
    EXPECT_FLOAT_EQ(RammedEnemyHealth::smokeThreshold(2, 0), 0.3f);
    EXPECT_FLOAT_EQ(RammedEnemyHealth::smokeThreshold(2, 1), 0.3f);
    // At level 4 fast rams on tag 0 take the bar through 0.67, 0.34 and 0.01, so the third is the
    // first to pass below 0.25.
    EXPECT_FLOAT_EQ(RammedEnemyHealth::smokeThreshold(4, 0), 0.25f);
    EXPECT_FLOAT_EQ(RammedEnemyHealth::smokeThreshold(4, 1), 0.25f);
    EXPECT_FLOAT_EQ(RammedEnemyHealth::smokeThreshold(12, 0), 0.25f);
    for (int tag = 2; tag < 5; ++tag) EXPECT_FLOAT_EQ(RammedEnemyHealth::smokeThreshold(12, tag), 0.3f);
}

TEST(RamTables, Quotas) {
    struct Row {
        int level, quota;
    };
    // The quota is the number of slots the level has, such as 5 for level 12 with bars 19 to 23.
    const Row rows[] = {{2, 2}, {4, 2}, {5, 3}, {7, 3}, {8, 4}, {10, 4}, {12, 5}};
    for (const Row& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        EXPECT_FALSE(RammedEnemyHealth::quotaMet(r.level, r.quota - 1));
        EXPECT_TRUE(RammedEnemyHealth::quotaMet(r.level, r.quota));
        // The comparison is for equality. Kills must therefore be counted one at a time and tested
        // after each, since a count that jumped past the quota would not register.
        EXPECT_FALSE(RammedEnemyHealth::quotaMet(r.level, r.quota + 1)) << "met at the quota itself";
    }
    EXPECT_FALSE(RammedEnemyHealth::quotaMet(11, 5));
    EXPECT_FALSE(RammedEnemyHealth::quotaMet(13, 5));
}

TEST(RamTables, CarsReleasedPerLevel) {
    struct Row {
        int level, first, last;
    };
    // Both ends are included, and 0 to -1 is the empty range, over which a loop does not run. Car
    // 0 is the craft, so the levels share out 1 to 24, for example 4 and 5 for level 4.
    const Row rows[] = {{1, 1, 1},   {2, 2, 3},    {4, 4, 5},    {5, 6, 8},  {7, 9, 11},
                        {8, 12, 15}, {10, 16, 19}, {12, 20, 24}, {3, 0, -1}, {15, 0, -1}};
    for (const Row& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        WinMarkerMover::Range got = WinMarkerMover::released(r.level);
        EXPECT_EQ(got.first, r.first);
        EXPECT_EQ(got.last, r.last);
    }
}

// --- ramming in a scene ----------------------------------------------------------------------

// The craft with the ram component, two vessels with bars and effects, and the win marker.
struct Ram : Scene {
    RammedEnemyHealth* ram = nullptr;
    engine::VehicleController* vehicle = nullptr;
    WinMarkerMover* mover = nullptr;
    engine::GameObject* marker = nullptr;
    engine::GameObject* markerCamera = nullptr;
    // Filled together with bars, so one index stands for the same enemy in each of the three. They
    // stay empty for a level without slots, where ramAt must not be called.
    std::vector<engine::GameObject*> vessels, smoke;
    std::vector<engine::Image*> bars;

    explicit Ram(int level) {
        // Must follow the Scene constructor, which resets the state, and comes before the
        // components that depend on the level are added.
        gm->i_CurrentLevel = level;
        vehicle = craft->addComponent<engine::VehicleController>();
        ram = craft->addComponent<RammedEnemyHealth>();
        ram->player.reset(craft);
        engine::GameObject* point = w.createObject("WinPoint");
        // Marker and camera are children of the win point, so the heights the tests read are local
        // ones.
        marker = w.createObject("Marker", &point->transform());
        markerCamera = w.createObject("MarkerCamera", &point->transform());
        markerCamera->addComponent<engine::Camera>();
        markerCamera->setActive(false);
        mover = point->addComponent<WinMarkerMover>();
        mover->win.reset(marker);
        mover->camer.reset(markerCamera);
        // Index 0 for the craft plus 1 to 24 for the cars of the levels. Entries that a test does
        // not fill stay empty.
        mover->car.resize(25);
        mover->car[0].reset(craft);
        ram->winpoint.reset(point);
        // Sized for the whole slot table, bars 0 to 23 and vessels 0 to 22, although one level
        // fills just a few of them.
        ram->barfilling.resize(24);
        ram->fire.resize(24);
        ram->cars.resize(23);
        for (int tag = 0; tag < 5; ++tag) {
            auto s = RammedEnemyHealth::slot(level, tag);
            // A level's tags are numbered without gaps, so the first missing slot is the end.
            if (!s) break;
            engine::GameObject* bar = w.createObject("Bar" + std::to_string(tag));
            bars.push_back(bar->addComponent<engine::Image>());
            // Stored at the index from the table and not at the tag: at level 12 tag 0 goes to
            // entry 19. A component that used the wrong index would meet an empty reference.
            ram->barfilling[static_cast<std::size_t>(s->bar)].reset(bars.back());
            smoke.push_back(w.createObject("Smoke" + std::to_string(tag)));
            smoke.back()->setActive(false);
            ram->fire[static_cast<std::size_t>(s->bar)].reset(smoke.back());
            engine::GameObject* v = w.createObject("Vessel" + std::to_string(tag));
            // Tags count from 1 in the object's name: tag 0 is "enemy1".
            v->setTag("enemy" + std::to_string(tag + 1));
            v->addComponent<engine::Rigidbody>();
            vessels.push_back(v);
            // Level 1 gives -1 here, which as an unsigned index would land far outside the vector.
            if (s->vessel >= 0) ram->cars[static_cast<std::size_t>(s->vessel)].reset(v);
        }
        // Starts the marker's rise, so from this frame on the mover holds the craft kinematic.
        w.frame(kDt);
    }
    // Updates the vehicle by hand instead of running a world frame, so a series of rams passes
    // without game time moving on. The tag must be below the number of vessels.
    void ramAt(int tag, float speed) {
        vehicle->setSpeed(speed);
        vehicle->update();
        ram->carspeed = speed;
        craft->sendTriggerEnter(*vessels[static_cast<std::size_t>(tag)]);
    }
    bool kinematic(int tag) const {
        return vessels[static_cast<std::size_t>(tag)]->getComponent<engine::Rigidbody>()->isKinematic;
    }
};

TEST(Ramming, LevelFourFastRamsLeaveTheirRemaindersAndTheFourthKills) {
    Ram s(4);
    for (int k = 0; k < 3; ++k) {
        s.ramAt(0, 50);
        s.ramAt(1, 50);
    }
    EXPECT_NEAR(s.bars[0]->fillAmount(), 0.01f, 1e-4f);
    EXPECT_NEAR(s.bars[1]->fillAmount(), 0.001f, 1e-4f);
    // The rams raise one flag per vessel; the next frame turns the flag into smoke and clears it.
    EXPECT_TRUE(s.ram->ok && s.ram->ok1);
    s.w.frame(kDt);
    EXPECT_TRUE(s.smoke[0]->activeSelf()) << "below the threshold the vessel smokes";
    EXPECT_FALSE(s.ram->ok);
    EXPECT_EQ(s.gm->enemy, 0);
    s.ramAt(0, 50);
    EXPECT_EQ(s.gm->enemy, 1);
    EXPECT_TRUE(s.kinematic(0)) << "a kill stops the vessel";
    s.ramAt(0, 50);
    EXPECT_EQ(s.gm->enemy, 1) << "a kill counts once";
    // One kill of the two that level 4 needs: the first vessel disappears after 3 s while the
    // marker's camera stays off. The second kill then brings it on in the same call.
    s.run(2.9f);
    EXPECT_TRUE(s.vessels[0]->activeSelf());
    s.run(0.2f);
    EXPECT_FALSE(s.vessels[0]->activeSelf()) << "removed 3 s after the kill";
    EXPECT_FALSE(s.markerCamera->activeSelf());
    s.ramAt(1, 50);
    EXPECT_EQ(s.gm->enemy, 2);
    EXPECT_TRUE(s.markerCamera->activeSelf()) << "the quota brings the marker down";
}

TEST(Ramming, SpeedIsReadFromThePlayersVehicleAtTheRam) {
    Ram s(12);
    s.ramAt(3, 60);  // "enemy4": 0.25 above 40
    EXPECT_NEAR(s.bars[3]->fillAmount(), 0.75f, 1e-4f);
    s.ramAt(3, 40);  // exactly 40: the 0.333 of the slow rams
    EXPECT_NEAR(s.bars[3]->fillAmount(), 0.417f, 1e-4f);
    // Two losses of 0.5 reach exactly 0, so this vessel falls without the remainder seen at level
    // 4.
    s.ramAt(0, 41);
    s.ramAt(0, 41);
    EXPECT_EQ(s.gm->enemy, 1) << "two fast rams of 0.5 kill";
}

TEST(Ramming, LevelOneEmptiesTheRidersBarAndBringsTheMarkerDown) {
    Ram s(1);
    engine::GameObject* arrow = s.w.createObject("Arrow");
    arrow->setActive(false);
    s.mover->arrow.reset(arrow);
    // Level 1 has no vessel index, so the rider is entered as car 1, the single car in that
    // level's range.
    s.mover->car[1].reset(s.vessels[0]);
    for (int k = 0; k < 3; ++k) s.ramAt(0, 50);
    EXPECT_FALSE(arrow->activeSelf());
    // Three fast rams left 0.001 of the bar, so this fourth one empties it. Arrow, rider and
    // marker all react within the call; the rider does not stay for 3 s as the vessels of level 4
    // do.
    s.ramAt(0, 50);
    EXPECT_EQ(s.gm->enemy, 0) << "level 1 counts no kill";
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_FALSE(s.vessels[0]->activeSelf()) << "the rider leaves the play";
    EXPECT_TRUE(s.kinematic(0));
    EXPECT_TRUE(s.markerCamera->activeSelf());
}

TEST(Ramming, TagsOfOtherLevelsDoNothing) {
    Ram s(3);
    // Level 3 has no slots, so Ram made no vessels and the tagged object is created by hand.
    engine::GameObject* v = s.thing("enemy1");
    s.craft->sendTriggerEnter(*v);
    EXPECT_EQ(s.gm->enemy, 0);
    EXPECT_FALSE(s.markerCamera->activeSelf());
}

// --- the win marker --------------------------------------------------------------------------

TEST(WinMarker, RisesThenReleasesTheLevelsCarsAndTheCraft) {
    Ram s(12);
    std::vector<engine::GameObject*> cars;
    // Starts at 1 because car 0 is the craft; car i is therefore found at cars[i - 1].
    for (int i = 1; i < 25; ++i) {
        cars.push_back(s.w.createObject("Car" + std::to_string(i)));
        cars.back()->addComponent<engine::Rigidbody>()->setKinematic(true);
        s.mover->car[static_cast<std::size_t>(i)].reset(cars.back());
    }
    s.craft->getComponent<engine::Rigidbody>()->setKinematic(true);
    s.run(4.9f);
    EXPECT_LT(s.marker->transform().localPosition().y, 15.68f);
    // cars[19] is car 20, the first of level 12's range, still held just before the 5 s rise is
    // over.
    EXPECT_TRUE(cars[19]->getComponent<engine::Rigidbody>()->isKinematic);
    s.run(0.2f);
    EXPECT_NEAR(s.marker->transform().localPosition().y, 15.68f, 1e-3f);
    EXPECT_FALSE(s.craft->getComponent<engine::Rigidbody>()->isKinematic);
    // Cars 20 to 24 belong to level 12 and are free. Cars 1 to 19 were made kinematic by this test
    // and must remain so.
    for (int i = 1; i < 25; ++i)
        EXPECT_EQ(cars[static_cast<std::size_t>(i - 1)]->getComponent<engine::Rigidbody>()->isKinematic, i < 20)
            << "car " << i;
}

TEST(WinMarker, HoldsTheCraftAndTheLevelsVesselsOnlyWhileItsOwnMarkerRises) {
    Ram s(4);
    engine::Rigidbody* craftBody = s.craft->getComponent<engine::Rigidbody>();
    // The first frame has run: the marker rises and the craft is held.
    EXPECT_TRUE(craftBody->isKinematic);
    // A vessel of the level's table is held from the next frame; one outside it is left alone.
    engine::GameObject* boat = s.w.createObject("Boat");
    engine::GameObject* stranger = s.w.createObject("Stranger");
    boat->addComponent<engine::Rigidbody>();
    stranger->addComponent<engine::Rigidbody>();
    // Level 4 covers cars 4 and 5, so entry 4 is held and entry 6 is not.
    s.mover->car[4].reset(boat);
    s.mover->car[6].reset(stranger);
    // Another level's mover on the same win point: its marker is hidden with its level, so it
    // holds nothing (and never releases: its rise does not run).
    engine::GameObject* otherCraft = s.w.createObject("OtherCraft");
    otherCraft->addComponent<engine::Rigidbody>();
    engine::GameObject* otherGroup = s.w.createObject("OtherLevel");
    otherGroup->setActive(false);
    auto* other = s.mover->gameObject().addComponent<WinMarkerMover>();
    // The marker itself is not switched off, only its parent, so the mover has to judge whether it
    // is visible in the hierarchy.
    other->win.reset(s.w.createObject("OtherMarker", &otherGroup->transform()));
    other->car.resize(25);
    other->car[0].reset(otherCraft);
    s.run(4.8f);
    EXPECT_TRUE(craftBody->isKinematic);
    EXPECT_FALSE(otherCraft->getComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_FALSE(stranger->getComponent<engine::Rigidbody>()->isKinematic);
    s.run(0.3f);
    EXPECT_FALSE(craftBody->isKinematic);
    EXPECT_FALSE(boat->getComponent<engine::Rigidbody>()->isKinematic);
    // Released for good: the marker stays shown, nothing holds the craft again.
    s.run(1);
    EXPECT_FALSE(craftBody->isKinematic);
}

TEST(WinMarker, ADownDuringTheRiseLetsTheCraftGo) {
    // The lowering tween replaces the rise, whose stop2 never comes.
    Ram s(4);
    // One second into the 5 s rise, while the craft is still held.
    s.run(1);
    ASSERT_TRUE(s.craft->getComponent<engine::Rigidbody>()->isKinematic);
    s.mover->Down();
    EXPECT_FALSE(s.craft->getComponent<engine::Rigidbody>()->isKinematic);
    // Longer than the descent and also past the moment at which the rise would have ended, so a
    // late hold by either would show up.
    s.run(6);
    EXPECT_FALSE(s.craft->getComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_NEAR(s.marker->transform().localPosition().y, 14, 1e-3f);
}

TEST(WinMarker, ASecondDownDuringTheDescentDoesNotRestartIt) {
    Ram s(4);
    s.run(5.1f);
    s.mover->Down();
    // Half of the 5 s descent. If the second call restarted it, the camera would stay on until 7.5
    // s after the first call; the check at 5.1 s rules that out.
    s.run(2.5f);
    const float halfway = s.marker->transform().localPosition().y;
    s.mover->Down();
    s.run(2.6f);
    EXPECT_NEAR(s.marker->transform().localPosition().y, 14, 1e-3f);
    EXPECT_LT(halfway, 15.68f);
    EXPECT_FALSE(s.markerCamera->activeSelf()) << "the descent ended on time";
    EXPECT_FLOAT_EQ(s.markerCamera->getComponent<engine::Camera>()->depth, -2);
    // After the descent a Down shows the camera again for 5 s.
    s.mover->Down();
    EXPECT_TRUE(s.markerCamera->activeSelf());
    s.run(5.1f);
    EXPECT_FALSE(s.markerCamera->activeSelf());
}

}  // namespace
