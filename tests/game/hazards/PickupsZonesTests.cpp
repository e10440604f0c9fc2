/*
 * Checks pickups, trigger zones and the bottle gallery by adding the component to a small scene,
 * sending it tagged contacts and stepping the world in frames of 1/60 s. Results are read from the
 * shared game state, from which objects are active, from the world's time scale and from the
 * dialogs counted on "GamePlay". Scene resets the state on construction and installs the engine's
 * systems just for the boost test, where a body has to move; elsewhere objects stay where the test
 * puts them. Gallery adds a gun, bullet icons and bottles, and plays a shot as fire, damage and
 * one frame, in that order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/kits/Shooting.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Toolkit.h"
#include "game/Game.h"
#include "game/hazards/Pickups.h"
#include "game/hazards/Zones.h"
#include "game/state/GameManager.h"

namespace {

// Stands in for the level controller on "GamePlay": counts the dialogs asked for.
class Dialogs : public engine::Behaviour {
public:
    ENGINE_TYPE(Dialogs, engine::Behaviour, "Dialogs")
    int gameOver = 0, complete = 0, timeOver = 0;
    // The argument is ignored; what counts is how often a dialog is asked for. The strings are the
    // names by which the components call, so they cannot be renamed here alone.
    static void bind(engine::TypeBuilder<Dialogs>& t) {
        t.method("ShowGameOverDialog", [](Dialogs& d, const engine::MethodArg&) { ++d.gameOver; });
        t.method("ShowLevelCompleteDialog", [](Dialogs& d, const engine::MethodArg&) { ++d.complete; });
        t.method("ShowTimeOver", [](Dialogs& d, const engine::MethodArg&) { ++d.timeOver; });
    }
};

// This is real time. When a zone lowers the time scale, less game time passes per frame: a run of
// 1 s at scale 0.2 moves game timers on by 0.2 s.
constexpr float kDt = 1.0f / 60.0f;
using Ref = engine::Ref<engine::GameObject>;

struct Scene {
    engine::World w;
    GameManager* gm = nullptr;
    Dialogs* dialogs = nullptr;

    // With `physics` the engine's systems run (bodies move), headless and without a store.
    explicit Scene(bool physics = false) {
        engine::registerEngineTypes();
        game::registerGameTypes();
        engine::TypeRegistry::instance().add<Dialogs>();
        game::resetGameState();
        gm = &GameManager::Instance();
        // Installed before the world is made current and before an object exists, so whatever the
        // tests create is made in a world that already has its systems.
        if (physics) {
            engine::EngineConfig c;
            c.assetsDir = TIDEWATER_SOURCE_DIR "/assets";
            // Points the data directory at the system's temporary folder, so that nothing is
            // written into the source tree.
            c.dataDir = std::filesystem::temp_directory_path() / "tidewater-zone-tests";
            c.persistent = false;
            engine::installEngine(w, c);
        }
        w.makeCurrent();
        dialogs = w.createObject("GamePlay")->addComponent<Dialogs>();
        w.createObject("TimerText")->addComponent<engine::TextMesh>();
        w.createObject("TimerBg")->addComponent<engine::MeshRenderer>();
        engine::GameObject* pause = w.createObject("PauseBtn");
        pause->addComponent<engine::MeshRenderer>();
        pause->addComponent<engine::ToolkitButton>();
        w.frame(kDt);
    }
    // Without a tag the object keeps the one it was created with.
    engine::GameObject* make(const std::string& name, const std::string& tag = "") {
        engine::GameObject* go = w.createObject(name);
        if (!tag.empty()) go->setTag(tag);
        return go;
    }
    // Names count from 0, so "Arrow" with n = 26 gives Arrow0 to Arrow25. The references point at
    // objects of the world, and copies of the list refer to the same objects.
    std::vector<Ref> many(const std::string& prefix, int n, bool on) {
        std::vector<Ref> out;
        for (int k = 0; k < n; ++k) {
            engine::GameObject* go = make(prefix + std::to_string(k));
            go->setActive(on);
            out.emplace_back(go);
        }
        return out;
    }
    void run(float seconds) {
        // Rounds up to whole frames, so run(kDt) is one frame and a run does not end early.
        for (int n = static_cast<int>(std::ceil(seconds / kDt)); n > 0; --n) w.frame(kDt);
    }
    // The message goes to own, with other as the object it touched. One blank contact is added so
    // that a handler that reads the first contact finds an entry.
    static void collide(engine::GameObject* own, engine::GameObject* other, bool stay = false) {
        engine::Collision c;
        c.gameObject = other;
        c.contacts.push_back({});
        if (stay)
            own->sendCollisionStay(c);
        else
            own->sendCollisionEnter(c);
    }
};

// --- rings -----------------------------------------------------------------------------------

TEST(Rings, EachRingCountsOnceAndMovesTheArrowOn) {
    Scene s;
    // There are 26 arrows for 27 rings, so that the test reaches the point where no next arrow is
    // left.
    std::vector<Ref> arrows = s.many("Arrow", 26, false);
    arrows[0]->setActive(true);
    std::vector<RingPickup*> rings;
    for (int k = 0; k < 27; ++k) {
        engine::GameObject* ring = s.make("Ring" + std::to_string(k), "point");
        auto* r = ring->addComponent<RingPickup>();
        r->arrows = arrows;
        rings.push_back(r);
    }
    engine::GameObject* rider = s.make("Rider", "anything");
    // After the first ring arrow 0 goes off and arrow 1 comes on: the index of the lit arrow
    // follows the number of rings collected.
    rings[0]->gameObject().sendTriggerEnter(*rider);
    rings[0]->gameObject().sendTriggerEnter(*rider);
    EXPECT_EQ(s.gm->rings_collected, 1) << "a ring entered twice counts once";
    EXPECT_FALSE(arrows[0]->activeSelf());
    EXPECT_TRUE(arrows[1]->activeSelf());

    // Rings 1 to 24 bring the count from 1 to 25 and light arrow 25, the last. The next ring would
    // call for arrow 26, which does not exist, so the list must not be indexed with the count
    // unchecked.
    for (int k = 1; k < 25; ++k) rings[k]->gameObject().sendTriggerEnter(*rider);
    EXPECT_EQ(s.gm->rings_collected, 25);
    EXPECT_TRUE(arrows[25]->activeSelf());
    rings[25]->gameObject().sendTriggerEnter(*rider);
    EXPECT_EQ(s.gm->rings_collected, 26);
    EXPECT_TRUE(arrows[25]->activeSelf()) << "the 26th ring changes no arrow";

    // A ring without the tag, or one passed, does not count.
    rings[26]->gameObject().setTag("Untagged");
    // This ring has not been entered before, so the missing tag is the one thing that can stop it
    // from counting.
    rings[26]->gameObject().sendTriggerEnter(*rider);
    EXPECT_EQ(s.gm->rings_collected, 26);
}

// --- time pickups ----------------------------------------------------------------------------

TEST(TimePickup, AddsItsBonusThroughTheCountdownAndComesBackAfter20s) {
    struct Case {
        const char* name;
        int returns;
    };
    // The name decides which list entry returns: t1 the first, t2 the second, and a name that is
    // neither, such as t9, the third.
    for (const Case c : {Case{"t1", 0}, Case{"t2", 1}, Case{"t9", 2}}) {
        Scene s;
        std::vector<Ref> timers = s.many("Pickup", 3, true);
        // Puts the named pickup at the index its name leads to, so the object taken is also the
        // one brought back.
        timers[static_cast<std::size_t>(c.returns)]->setName(c.name);
        timers[static_cast<std::size_t>(c.returns)]->setTag("timer1");
        engine::GameObject* zone = s.make("Diver");
        auto* ti = zone->addComponent<TimeBonusPickups>();
        ti->timers = timers;
        s.run(kDt);
        ASSERT_GE(ti->a, 0);
        ASSERT_LE(ti->a, 2);
        // The test reads the value of a instead of setting it, so it holds for each of the three
        // bonuses.
        const float bonus = ti->a == 0 ? 10.0f : ti->a == 1 ? 12.0f : 15.0f;
        s.gm->timer = 100;
        engine::GameObject* pickup = timers[static_cast<std::size_t>(c.returns)].get();
        zone->sendTriggerEnter(*pickup);
        EXPECT_FALSE(pickup->activeSelf()) << c.name;
        EXPECT_FLOAT_EQ(s.gm->timer, 100 + bonus) << "the bonus lengthens the countdown itself";
        s.run(19.9f);
        EXPECT_FALSE(pickup->activeSelf()) << c.name;
        s.run(0.2f);
        EXPECT_TRUE(pickup->activeSelf()) << c.name << " returns 20 s later";
        zone->sendTriggerEnter(*pickup);
        // The second take adds the same bonus, so a stays as it was. With 12 s the timer reads 112
        // and then 124; nothing in this scene counts it down during the 20 s between.
        EXPECT_FLOAT_EQ(s.gm->timer, 100 + 2 * bonus) << "and can be taken again";
    }
    Scene s;
    engine::GameObject* zone = s.make("Diver");
    zone->addComponent<TimeBonusPickups>();
    s.run(kDt);
    // Has a valid name but the wrong tag, so the tag must be tested first. The component's list is
    // empty here as well.
    engine::GameObject* other = s.make("t1", "Untagged");
    s.gm->timer = 50;
    zone->sendTriggerEnter(*other);
    EXPECT_FLOAT_EQ(s.gm->timer, 50) << "only objects tagged timer1 count";
    EXPECT_TRUE(other->activeSelf());
}

TEST(TimePickup, EachPickupTakenComesBack20sAfterItsOwnTake) {
    // A swimmer takes the next pickup before the first is back: both return, each on its own time.
    Scene s;
    std::vector<Ref> timers = s.many("Pickup", 3, true);
    const char* names[] = {"t1", "t2", "t3"};
    for (std::size_t k = 0; k < 3; ++k) {
        timers[k]->setName(names[k]);
        timers[k]->setTag("timer1");
    }
    engine::GameObject* diver = s.make("Diver");
    diver->addComponent<TimeBonusPickups>()->timers = timers;
    s.run(kDt);
    // Takes at 0, 5 and 10 s in the order t1, t3, t2; returns are due at 20, 25 and 30 s and
    // checked 0.1 s after each. One timer shared by the three would lose or shift a return, so
    // each take needs its own.
    diver->sendTriggerEnter(*timers[0]);
    s.run(5);
    diver->sendTriggerEnter(*timers[2]);
    s.run(5);
    diver->sendTriggerEnter(*timers[1]);
    s.run(10.1f);
    EXPECT_TRUE(timers[0]->activeSelf()) << "t1, 20 s after it was taken";
    EXPECT_FALSE(timers[2]->activeSelf());
    EXPECT_FALSE(timers[1]->activeSelf());
    s.run(5);
    EXPECT_TRUE(timers[2]->activeSelf()) << "t3, 20 s after it was taken";
    EXPECT_FALSE(timers[1]->activeSelf());
    s.run(5);
    EXPECT_TRUE(timers[1]->activeSelf()) << "t2, 20 s after it was taken";
}

// --- the bottle gallery ----------------------------------------------------------------------

struct Gallery {
    // Declared first because the rest of the gallery is built inside this scene.
    Scene s;
    std::vector<Ref> bullets;
    engine::GameObject* gunObject = nullptr;
    GalleryGun* gun = nullptr;
    BottleGallery* gallery = nullptr;
    engine::GameObject* hud = nullptr;
    std::vector<BottleTarget*> bottles;
    engine::TextMesh* counter = nullptr;

    // `preset`: the count is set beforehand; otherwise the gallery counts its bottles itself.
    explicit Gallery(int total, bool preset = true) {
        // With preset off both values are 0, as after a game that ran out of shots, and the
        // gallery has to fill them in itself.
        s.gm->totalbottel = preset ? total : 0;
        s.gm->ammo = preset ? 15 : 0;
        s.gm->i_CurrentLevel = 15;
        bullets = s.many("Bullet", 24, true);
        gunObject = s.make("Gun");
        gun = gunObject->addComponent<GalleryGun>();
        // With touch firing off and no cooldown, shots come from shoot() alone and two calls in a
        // row both succeed.
        gun->fireOnTouch = false;
        gun->cooldown = 0;
        hud = s.make("BulletHud");
        engine::GameObject* text = s.make("Counter");
        counter = text->addComponent<engine::TextMesh>();
        for (int k = 0; k < total; ++k) {
            engine::GameObject* b = s.make("Bottle" + std::to_string(k));
            b->transform().setPosition({0, 0, 5.0f + k});
            b->addComponent<engine::BoxCollider>();
            auto* t = b->addComponent<BottleTarget>();
            // One point of health, so a single takeDamage(1) breaks the bottle.
            t->health = t->maxHealth = 1;
            t->counter = Ref(text);
            bottles.push_back(t);
        }
        // Added after the bottles, so they are all there when the gallery counts them in the frame
        // that follows.
        gallery = s.make("Gallery")->addComponent<BottleGallery>();
        gallery->bullet = bullets;
        gallery->gun = Ref(gunObject);
        gallery->bulet = Ref(hud);
        s.run(kDt);
    }
    // One shot of the gun; `at` is the bottle it hits (none: a miss).
    void shoot(BottleTarget* at) {
        // Returns from this helper only, not from the test that called it. The damage is applied
        // by hand because no projectile is simulated. The frame comes last, so the gallery sees
        // the used shot and the broken bottle together; with a frame between them, the last shot
        // could count as a loss before its hit arrived.
        ASSERT_TRUE(gun->fire());
        if (at) at->takeDamage(1);
        s.run(kDt);
    }
};

}  // namespace

TEST(BottleGallery, EveryBottleHitWins) {
    Gallery g(3);
    g.shoot(g.bottles[0]);
    g.shoot(nullptr);
    EXPECT_EQ(g.s.gm->ammo, 13);
    // The icon that goes has the index of the shots left: 15 to 14 hides entry 14, 14 to 13 hides
    // entry 13.
    EXPECT_FALSE(g.bullets[14]->activeSelf()) << "the icon of each shot used goes";
    EXPECT_FALSE(g.bullets[13]->activeSelf());
    EXPECT_TRUE(g.bullets[12]->activeSelf());
    // Broken bottles over the total, both padded to two digits. The miss does not change it.
    EXPECT_EQ(g.counter->text, "01/03");
    g.shoot(g.bottles[1]);
    g.shoot(g.bottles[2]);
    EXPECT_EQ(g.counter->text, "03/03");
    EXPECT_TRUE(g.s.gm->gamewin);
    EXPECT_TRUE(g.gallery->complete);
    // The win is recorded with the last hit, but the dialog follows a second later. At 0.5 s the
    // HUD and gun are already gone; the dialog has come by 1.1 s.
    g.s.run(0.5f);
    EXPECT_FALSE(g.hud->activeSelf());
    EXPECT_FALSE(g.gun->enabled()) << "the gun goes with the controls";
    EXPECT_EQ(g.s.dialogs->complete, 0);
    g.s.run(0.6f);
    EXPECT_EQ(g.s.dialogs->complete, 1);
    EXPECT_FALSE(g.bottles[0]->gameObject().activeSelf()) << "dead bottles leave in level 15";
    // Runs well past the ending to show that the finished gallery asks for no second dialog.
    g.s.run(3);
    EXPECT_EQ(g.s.dialogs->complete, 1);
    EXPECT_EQ(g.s.dialogs->gameOver, 0);
}

TEST(BottleGallery, RunningOutOfAmmunitionLoses) {
    // One hit and fourteen misses use up the 15 shots with two bottles still standing.
    Gallery g(3);
    g.shoot(g.bottles[0]);
    while (g.s.gm->ammo > 0) g.shoot(nullptr);
    EXPECT_TRUE(g.s.gm->gameover);
    EXPECT_FALSE(g.s.gm->gamewin);
    EXPECT_FALSE(g.bullets[0]->activeSelf());
    g.s.run(1.1f);
    EXPECT_EQ(g.s.dialogs->gameOver, 1);
    EXPECT_EQ(g.s.dialogs->complete, 0);
    EXPECT_FALSE(g.gun->enabled());
    // Breaks the remaining bottles after the loss. The total is then complete, but the outcome
    // must not change.
    g.bottles[1]->takeDamage(1);
    g.bottles[2]->takeDamage(1);
    g.s.run(2);
    EXPECT_FALSE(g.s.gm->gamewin) << "the first outcome latches";
}

TEST(BottleGallery, TheLastBottleWithTheLastShotWins) {
    Gallery g(2);
    // Set after construction, because the constructor has loaded 15 shots. Both bottles are then
    // broken with exactly two shots.
    g.s.gm->ammo = 2;
    g.shoot(g.bottles[0]);
    g.shoot(g.bottles[1]);
    // Out of shots and out of bottles in the same frame: the win has to be tested before the loss.
    EXPECT_EQ(g.s.gm->ammo, 0);
    EXPECT_TRUE(g.s.gm->gamewin);
    EXPECT_FALSE(g.s.gm->gameover);
    g.s.run(1.1f);
    EXPECT_EQ(g.s.dialogs->complete, 1);
    EXPECT_EQ(g.s.dialogs->gameOver, 0);
}

TEST(BottleGallery, CountsItsBottlesAndLoadsAFullMagazineAtItsStart) {
    // A replay after running out of shots: the game state still holds no shots and no count.
    Gallery g(4, false);
    EXPECT_EQ(g.s.gm->totalbottel, 4);
    EXPECT_EQ(g.s.gm->ammo, BottleGallery::kMagazine);
    // The state began with no bottles counted and no shots, which taken alone looks both finished
    // and lost. The gallery therefore has to count and load before it judges the outcome.
    EXPECT_FALSE(g.s.gm->gamewin) << "no win before a bottle is hit";
    EXPECT_FALSE(g.s.gm->gameover);
    for (auto* b : g.bottles) g.shoot(b);
    EXPECT_EQ(g.counter->text, "04/04");
    EXPECT_TRUE(g.s.gm->gamewin);
}

TEST(BottleGallery, IconsStayWith24ShotsOrMoreAndAnEmptyGunDoesNotFire) {
    Gallery g(5);
    // There are 24 icons, at 0 to 23. The shots take the count to 29 and 28, which are outside the
    // list, so no icon may be touched.
    g.s.gm->ammo = 30;
    // Switches the icons on again, so that one found off below must have been hidden by these
    // shots.
    for (auto& b : g.bullets) b->setActive(true);
    g.shoot(nullptr);
    g.shoot(nullptr);
    for (auto& b : g.bullets) EXPECT_TRUE(b->activeSelf());
    g.s.gm->ammo = 0;
    g.gun->fireOnTouch = true;
    g.s.run(0.2f);
    EXPECT_EQ(g.s.gm->ammo, 0);
}

TEST(Remover, DeactivatesOnlyKelpo) {
    Scene s;
    engine::GameObject* zone = s.make("Zone");
    zone->addComponent<BarracudaNet>();
    engine::GameObject* kelp = s.make("Kelp", "kelpo");
    engine::GameObject* rock = s.make("Rock", "Hadler");
    // The zone switches off the object that enters, not itself, and the second object shows that
    // the tag decides.
    zone->sendTriggerEnter(*kelp);
    zone->sendTriggerEnter(*rock);
    EXPECT_FALSE(kelp->activeSelf());
    EXPECT_TRUE(rock->activeSelf());
}

// --- slow motion -----------------------------------------------------------------------------

TEST(SlowMotion, SpeedComesBack035sOfGameTimeAfterLeaving) {
    Scene s;
    engine::GameObject* zone = s.make("SlowZone");
    zone->addComponent<SlowMotionZone>();
    engine::GameObject* jet = s.make("JetSki", "JET");
    zone->sendTriggerEnter(*jet);
    EXPECT_FLOAT_EQ(s.w.timeScale(), 0.2f);
    // Leaving starts a wait of 0.35 s in game time, which at scale 0.2 takes 0.35 / 0.2 = 1.75 s
    // of frames. The checks at 1.6 s and 1.9 s lie on either side.
    zone->sendTriggerExit(*jet);
    s.run(1.6f);
    EXPECT_FLOAT_EQ(s.w.timeScale(), 0.2f) << "0.35 s of game time is 1.75 s of real time";
    s.run(0.3f);
    EXPECT_FLOAT_EQ(s.w.timeScale(), 1);
}

TEST(SlowMotion, AFrozenDialogStaysFrozenAndSpeedReturnsAfterIt) {
    Scene s;
    engine::GameObject* zone = s.make("SlowZone");
    zone->addComponent<SlowMotionZone>();
    engine::GameObject* jet = s.make("JetSki", "JET");
    zone->sendTriggerEnter(*jet);
    zone->sendTriggerExit(*jet);
    // Half a second at scale 0.2 uses 0.1 s of the 0.35 s wait. At scale 0 the rest stands still,
    // so 5 s of frames change nothing. Back at scale 1 the remaining 0.25 s passes within the last
    // run.
    s.run(0.5f);
    s.w.setTimeScale(0);  // the pause panel or a dialog arrives
    s.run(5);
    EXPECT_FLOAT_EQ(s.w.timeScale(), 0) << "leaving the zone never unfreezes a dialog";
    s.w.setTimeScale(1);  // its button resumes
    s.run(0.4f);
    EXPECT_FLOAT_EQ(s.w.timeScale(), 1);
}

TEST(SlowMotion, OnlyTheJetSlowsDown) {
    Scene s;
    engine::GameObject* zone = s.make("SlowZone");
    zone->addComponent<SlowMotionZone>();
    zone->sendTriggerEnter(*s.make("Buoy", "Untagged"));
    EXPECT_FLOAT_EQ(s.w.timeScale(), 1);
}

// --- stunt jump ------------------------------------------------------------------------------

TEST(StuntJump, TilesPassableUntilTheJetClimbsBackAbove30) {
    Scene s;
    // The jump component is given no references in this test, so it has to find the holder, its
    // camera, the tiles, the dome and the jet by name. Names and nesting here must match the ones
    // it looks for.
    engine::GameObject* holder = s.make("0A");
    engine::GameObject* cam = s.w.createObject("CameraX", &holder->transform());
    cam->setActive(false);
    std::vector<engine::BoxCollider*> tiles;
    for (int n = 1; n <= 4; ++n)
        tiles.push_back(s.make("Tile" + std::to_string(n))->addComponent<engine::BoxCollider>());
    engine::GameObject* dome = s.make("Dome");
    dome->transform().setPosition({0, 12, 0});
    engine::GameObject* jet = s.make("JETSKI", "JET");
    jet->transform().setPosition({10, 40, 20});
    engine::GameObject* trigger = s.make("Stunt");
    trigger->addComponent<DomeStuntJump>();
    // Gives the component a frame to start before the jet enters.
    s.run(kDt);
    trigger->sendTriggerEnter(*jet);
    // The jet is at height 40, already above 30, and the tiles are passable all the same: height
    // alone does not close them, the jet has to come back up from below.
    s.run(0.1f);
    EXPECT_TRUE(cam->activeSelf()) << "the stunt camera";
    for (auto* t : tiles) EXPECT_TRUE(t->isTrigger);
    s.run(1.5f);
    EXPECT_NEAR(jet->transform().localEulerAngles().x, 43, 0.5f) << "pitched up";
    // Moved by hand; no physics runs here, so the jet stays at this height. The dome then follows
    // it in x and z but keeps its own height of 12.
    jet->transform().setPosition({15, 20, 25});
    s.run(kDt);
    EXPECT_FLOAT_EQ(dome->transform().position().x, 15);
    EXPECT_FLOAT_EQ(dome->transform().position().y, 12);
    EXPECT_FLOAT_EQ(dome->transform().position().z, 25);
    s.run(2);
    for (auto* t : tiles) EXPECT_TRUE(t->isTrigger) << "below 30 the tiles stay passable";
    // One frame above 30 makes the tiles solid again. The camera is checked later, 1.1 s after
    // that, and is off by then.
    jet->transform().setPosition({15, 31, 25});
    s.run(kDt);
    for (auto* t : tiles) EXPECT_FALSE(t->isTrigger);
    s.run(1.1f);
    EXPECT_FALSE(cam->activeSelf());
}

// --- boost and slow pads ---------------------------------------------------------------------

TEST(BoostPad, BoostsOnlyWhenHeadingAlongAnAxis) {
    struct Case {
        float yaw;
        bool boost;
    };
    // The tolerance lies between 5 and 15 degrees: 5 off an axis passes, 345, which is 15 short of
    // a full turn, does not. The case of 355 needs the angle to wrap round at 360.
    for (const Case c : {Case{5, true}, Case{45, false}, Case{95, true}, Case{185, true}, Case{200, false},
                         Case{275, true}, Case{355, true}, Case{345, false}}) {
        EXPECT_EQ(BoostAndSlowPads::alongAxis(c.yaw), c.boost) << c.yaw;
    }
    // The engine's systems are needed here, since a push changes the velocity only when bodies are
    // simulated.
    Scene s(true);
    engine::GameObject* craft = s.make("JetSki");
    auto* rb = craft->addComponent<engine::Rigidbody>();
    rb->mass = 800;
    // Without gravity the body stays at rest unless a pad pushes it, so the check for no speed at
    // 45 degrees is meaningful.
    rb->useGravity = false;
    craft->addComponent<BoostAndSlowPads>();
    craft->transform().setEulerAngles({0, 45, 0});
    s.run(kDt);
    craft->sendTriggerEnter(*s.make("Pad", "force"));
    s.run(0.1f);
    EXPECT_NEAR(rb->velocity().magnitude(), 0, 1e-3f) << "45 degrees: no boost";
    craft->transform().setEulerAngles({0, 5, 0});
    craft->sendTriggerEnter(*s.make("Pad2", "force"));
    s.run(0.1f);
    EXPECT_GT(rb->velocity().z, 1) << "5 degrees: boosted forward";
}

TEST(BoostPad, SlowPadSlowsFor035sEvenWithoutForceTag) {
    Scene s;
    engine::GameObject* craft = s.make("JetSki");
    craft->addComponent<BoostAndSlowPads>();
    // The craft has no rigid body in this test, so the slow pad must work without one.
    craft->sendTriggerEnter(*s.make("Pad", "slow"));
    EXPECT_FLOAT_EQ(s.w.timeScale(), 0.1f);
    // At scale 0.1 the wait of 0.35 s of game time takes 3.5 s of frames; the checks fall at 3.3 s
    // and 3.7 s.
    s.run(3.3f);
    EXPECT_FLOAT_EQ(s.w.timeScale(), 0.1f);
    s.run(0.4f);
    EXPECT_FLOAT_EQ(s.w.timeScale(), 1);
}

// --- zero gravity ----------------------------------------------------------------------------

TEST(ZeroGravity, GravityGoesAndComesBackWithMass1000) {
    Scene s;
    engine::GameObject* craft = s.make("JetSki");
    auto* rb = craft->addComponent<engine::Rigidbody>();
    // Starts with a constraint so that the check for None further down shows it was cleared, not
    // merely absent.
    rb->constraints = engine::RigidbodyConstraints::FreezeRotation;
    engine::GameObject* cam = s.make("SpinCam");
    cam->setActive(false);
    engine::GameObject* coll = s.make("Coll");
    coll->setActive(false);
    // Left active, unlike coll: the way out must switch both off, whatever state they were in.
    engine::GameObject* coll1 = s.make("Coll1");
    // One object per passage: entry 0 goes with the tags force and force1, entry 1 with force2 and
    // force3.
    std::vector<Ref> use = s.many("Use", 2, false);
    auto* z = s.make("Zone")->addComponent<ZeroGravity>();
    z->player = Ref(craft);
    z->camer = Ref(cam);
    z->coll = Ref(coll);
    z->coll1 = Ref(coll1);
    z->use = use;
    z->gameObject().sendTriggerEnter(*s.make("In", "force"));
    EXPECT_FALSE(rb->useGravity);
    EXPECT_TRUE(coll->activeSelf());
    EXPECT_TRUE(cam->activeSelf());
    EXPECT_TRUE(use[0]->activeSelf());
    z->gameObject().sendTriggerEnter(*s.make("Out", "force1"));
    EXPECT_TRUE(rb->useGravity);
    // The mass is set to a fixed 1000 on the way out; it is not put back to what the body had
    // before.
    EXPECT_FLOAT_EQ(rb->mass, 1000);
    EXPECT_EQ(rb->constraints, engine::RigidbodyConstraints::None);
    EXPECT_FALSE(coll->activeSelf());
    EXPECT_FALSE(coll1->activeSelf());
    EXPECT_FALSE(cam->activeSelf());
    EXPECT_FALSE(use[0]->activeSelf());
    EXPECT_FALSE(s.gm->down);
    z->gameObject().sendTriggerEnter(*s.make("In2", "force2"));
    EXPECT_FALSE(rb->useGravity);
    EXPECT_TRUE(use[1]->activeSelf());
    z->gameObject().sendTriggerEnter(*s.make("Out2", "force3"));
    EXPECT_TRUE(rb->useGravity);
    EXPECT_TRUE(s.gm->down) << "the second way back starts the lift down";
    EXPECT_FALSE(use[1]->activeSelf());
}

// --- tow joint -------------------------------------------------------------------------------

TEST(TowJoint, ModeThreeCameraBackAndTheMapAfterASecond) {
    Scene s;
    engine::GameObject* craft = s.make("Ship");
    auto* rb = craft->addComponent<engine::Rigidbody>();
    engine::GameObject* camObj = s.make("DrivoMainCamera");
    auto* follow = camObj->addComponent<engine::FollowCamera>();
    engine::GameObject* map = s.make("Map");
    map->setActive(false);
    engine::GameObject* brake = s.make("Brake");
    engine::GameObject* brake1 = s.make("Brake1");
    engine::GameObject* plan1 = s.make("Plan1");
    plan1->setActive(false);
    engine::GameObject* plane = s.make("Plane");
    auto* j = s.make("Hook")->addComponent<TowHitch>();
    j->player = Ref(craft);
    j->cam = Ref(camObj);
    j->map = Ref(map);
    j->brake = Ref(brake);
    j->brake1 = Ref(brake1);
    j->plan1 = Ref(plan1);
    j->plane = Ref(plane);
    // A first contact with another tag leaves the mode at its starting value of 1, so the jump to
    // 3 below comes from the joint.
    j->gameObject().sendTriggerStay(*s.make("Rope", "other"));
    EXPECT_EQ(s.gm->i, 1) << "only the joint tows";
    j->gameObject().sendTriggerStay(*s.make("Joint", "joint"));
    EXPECT_EQ(s.gm->i, 3);
    // The craft is frozen at the hitch and freed about a second later, when the map appears.
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_FLOAT_EQ(follow->distance, 25);
    EXPECT_FLOAT_EQ(follow->height, 9);
    // The two brake controls are swapped through their scale: 0 makes the first vanish, 0.8 gives
    // the second its size.
    EXPECT_FLOAT_EQ(brake->transform().localScale().x, 0);
    EXPECT_FLOAT_EQ(brake1->transform().localScale().x, 0.8f);
    EXPECT_TRUE(plan1->activeSelf());
    EXPECT_FALSE(plane->activeSelf());
    s.run(0.9f);
    EXPECT_FALSE(map->activeSelf());
    s.run(0.2f);
    EXPECT_TRUE(map->activeSelf());
    EXPECT_FALSE(rb->isKinematic);
}

// --- load, water/land, spin and turn pads ----------------------------------------------------

TEST(Load, OneSwapPerContactAndEachOnce) {
    Scene s;
    std::vector<Ref> loads = s.many("Load", 4, true);
    engine::GameObject* lift = s.make("Lift");
    auto* l = s.make("Load")->addComponent<CargoLoader>();
    l->loads = loads;
    l->up1 = Ref(lift);
    // Carries no special tag: the first swap depends on the up flag in the game state and not on
    // what touches the load.
    engine::GameObject* none = s.make("Air", "Untagged");
    s.gm->up = true;
    l->gameObject().sendTriggerStay(*none);
    EXPECT_TRUE(l->check);
    EXPECT_FALSE(l->check1) << "the swap clears the flags, so one check fires per step";
    EXPECT_FALSE(loads[0]->activeSelf());
    // The swap uses up its flag. Stay messages repeat for as long as the contact lasts, so a flag
    // left standing would ask for the swap again.
    EXPECT_FALSE(s.gm->up);
    s.gm->down = true;
    l->gameObject().sendTriggerStay(*s.make("Down", "down"));
    EXPECT_TRUE(l->check1);
    EXPECT_FALSE(loads[1]->activeSelf());
    EXPECT_TRUE(loads[2]->activeSelf());
}

TEST(WaterAndLand, SwitchesTheEffectRenderers) {
    Scene s;
    std::vector<Ref> fx;
    for (int k = 0; k < 8; ++k) {
        engine::GameObject* go = s.make("Fx" + std::to_string(k));
        go->addComponent<engine::MeshRenderer>();
        fx.emplace_back(go);
    }
    engine::GameObject* craft = s.make("JetSki");
    craft->addComponent<SurfaceEffectSwitch>()->trye = fx;
    craft->sendTriggerStay(*s.make("Sea", "water"));
    EXPECT_TRUE(s.gm->water);
    // Entries 0 to 3 are the land effects and 4 to 7 the water effects. One group is switched off
    // as the other comes on, so the two never show together.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(fx[k]->getComponent<engine::MeshRenderer>()->enabled(), k >= 4) << k;
    craft->sendTriggerStay(*s.make("Beach", "terrain"));
    EXPECT_FALSE(s.gm->water);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(fx[k]->getComponent<engine::MeshRenderer>()->enabled(), k < 4) << k;
}

TEST(TurnPads, SnapTheYaw) {
    struct Case {
        const char* tag;
        float yaw;
        float after;
    };
    // The tag decides as much as the angle: 40 becomes 0 on a move pad but 90 on a win pad. A yaw
    // of 90 on move and of 100 on win is left alone.
    for (const Case c : {Case{"move", 130, 90}, Case{"move", 40, 0}, Case{"move", 90, 90}, Case{"win", 40, 90},
                         Case{"win", 100, 100}, Case{"win", 150, 0}}) {
        Scene s;
        engine::GameObject* craft = s.make("JetSki");
        craft->addComponent<TurnPadSnap>();
        craft->transform().setEulerAngles({0, c.yaw, 0});
        Scene::collide(craft, s.make("Pad", c.tag), true);
        EXPECT_NEAR(craft->transform().eulerAngles().y, c.after, 0.01f) << c.tag << " " << c.yaw;
    }
}

// --- collapsing bridge -----------------------------------------------------------------------

TEST(Bridge, PlanksDrop035sApartAndTheLastKeepsRepeating) {
    Scene s;
    engine::GameObject* bridge = s.make("Bridge");
    std::vector<engine::Rigidbody*> bodies;
    std::vector<engine::BoxCollider*> boxes;
    for (int k = 0; k < 3; ++k) {
        // The planks are children of the bridge and are not handed to the component, which
        // collects them at its start; the size check below relies on that.
        engine::GameObject* plank = s.w.createObject("Plank" + std::to_string(k), &bridge->transform());
        auto* rb = plank->addComponent<engine::Rigidbody>();
        // A kinematic plank hangs in place, and clearing the flag is what lets it fall.
        rb->isKinematic = true;
        bodies.push_back(rb);
        boxes.push_back(plank->addComponent<engine::BoxCollider>());
    }
    auto* b = bridge->addComponent<CollapsingBridge>();
    s.run(kDt);
    ASSERT_EQ(b->BrigdePart.size(), 3u);
    bridge->sendTriggerEnter(*s.make("Other", "enemy1"));
    s.run(0.5f);
    EXPECT_TRUE(bodies[0]->isKinematic) << "only the player's craft";
    bridge->sendTriggerEnter(*s.make("Car", "myCar"));
    // The first plank is released straight away. Counted from then, the second is due at 0.35 s
    // and the third at 0.7 s.
    s.run(kDt);
    EXPECT_FALSE(bodies[0]->isKinematic);
    EXPECT_TRUE(bodies[1]->isKinematic);
    s.run(0.3f);
    EXPECT_FALSE(boxes[0]->isTrigger);
    // Brings the time to about 0.42 s: the step that frees the second plank also turns the first
    // one's collider into a trigger, so a fallen plank no longer blocks.
    s.run(0.1f);
    EXPECT_TRUE(boxes[0]->isTrigger);
    EXPECT_FALSE(bodies[1]->isKinematic) << "the next plank 0.35 s later";
    EXPECT_TRUE(bodies[2]->isKinematic);
    s.run(0.35f);
    EXPECT_FALSE(bodies[2]->isKinematic);
    // Planks that are done leave the list, which shrinks from 3 to 1. The last one is kept, so the
    // repeating step still finds an entry and turns its collider into a trigger too.
    s.run(2);
    EXPECT_EQ(b->BrigdePart.size(), 1u) << "the last plank stays in the list";
    EXPECT_TRUE(boxes[2]->isTrigger);
}
