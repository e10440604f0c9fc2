#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kits/HoldButton.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/Buoyancy.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/craft/ControlsHider.h"
#include "game/craft/PointerAimedGun.h"
#include "game/craft/ShipThrottleLever.h"
#include "game/craft/ShotsLeftCounter.h"
#include "game/hazards/FerryHealth.h"
#include "game/state/GameManager.h"
#include "support/GameWorld.h"

namespace {

// The lever's bands at their edges: exactly 0.35 and 0.5 match no band; the tick's astern band
// starts at 0.05, the change's at 0.1; full ahead asks 70 on a change and holds 60 per tick.
TEST(LeverBands, EdgesAndTopSpeedsOfBothVessels) {
    struct Case {
        float v;
        std::optional<LeverBand> change, tick;
    };
    const LeverBand astern{20, 15, true}, slow{30, 25, false}, full{70, 45, false}, fullTick{60, 45, false};
    const Case cases[] = {
        {0.0f, {}, {}},          {0.05f, {}, {}},        {0.07f, {}, astern},  {0.1f, {}, astern},
        {0.2f, astern, astern},  {0.35f, {}, {}},        {0.36f, slow, slow},  {0.49f, slow, slow},
        {0.5f, {}, {}},          {0.51f, full, fullTick}, {0.74f, full, fullTick}, {0.75f, {}, {}},
        {1.0f, {}, {}},
    };
    auto same = [](const std::optional<LeverBand>& a, const std::optional<LeverBand>& b) {
        if (a.has_value() != b.has_value()) return false;
        return !a || (a->topSpeed == b->topSpeed && a->topSpeedSecond == b->topSpeedSecond && a->brake == b->brake);
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(same(leverChangeBand(c.v), c.change)) << "lever change at " << c.v;
        EXPECT_TRUE(same(leverTickBand(c.v), c.tick)) << "tick at " << c.v;
    }
}

// The turret ship as the ship levels tune it, on open water, with its lever and the two buttons
// the lever holds.
struct ShipRig {
    engine::World w;
    engine::GameObject* ship = nullptr;
    engine::VehicleController* vc = nullptr;
    engine::Slider* slider = nullptr;
    ShipThrottleLever* lever = nullptr;

    ShipRig() {
        setUpGameWorld(w);
        w.time().fixedDeltaTime = 0.03f;
        w.createObject("Sea")->addComponent<engine::WaterVolume>();
        w.createObject("Gas")->addComponent<engine::HoldButton>();
        w.createObject("Brake")->addComponent<engine::HoldButton>();
        ship = w.createObject("TurretShip");
        ship->transform().setPosition({0, 0.2f, 0});
        auto* box = ship->addComponent<engine::BoxCollider>();
        box->size = {5, 2.6f, 17.4f};
        auto* rb = ship->addComponent<engine::Rigidbody>();
        rb->mass = 60000;
        rb->drag = 0.05f;
        rb->angularDrag = 2;
        auto* float_ = ship->addComponent<engine::Buoyancy>();
        float_->waterDrag = 0.6f;
        float_->waterAngularDrag = 3;
        vc = ship->addComponent<engine::VehicleController>();
        vc->topSpeed = 30;
        vc->reverseTopSpeed = 20;
        vc->acceleration = 2.5f;
        vc->turnRate = 26;
        vc->lateralGrip = 2.5f;
        vc->waterDrag = 0.25f;
        vc->planingLift = 1;
        vc->gasButton.reset(w.find("Gas")->getComponent<engine::HoldButton>());
        vc->brakeButton.reset(w.find("Brake")->getComponent<engine::HoldButton>());
        engine::GameObject* handle = w.createObject("Lever");
        slider = handle->addComponent<engine::Slider>();
        lever = handle->addComponent<ShipThrottleLever>();
        lever->slid.reset(handle);
        lever->car.reset(ship);
        run(0.5f);  // started: the lever at STOP, the ship settled on the water
    }
    // The lever put at `v` as a drag does: the slider's change runs the lever's rule.
    void moveLever(float v) {
        slider->setValueWithoutNotify(v);
        lever->Forwad();
    }
    void run(float seconds) {
        for (int k = 0; k < static_cast<int>(seconds * 60); ++k) w.frame(1.0f / 60);
    }
    float z() const { return ship->transform().position().z; }
};

// From full ahead the ship is stopped within about 60 m wherever near STOP the lever is let go
// (a drag lands beside the mark more often than on it) and when it is pulled astern; and it still
// gathers way briskly from a standstill.
TEST(ShipLever, StopsFromFullAheadWithinSixtyMetres) {
    struct Case {
        float stop;
        bool backsAway;  // astern: after stopping it drives backwards
    };
    const Case cases[] = {{0.35f, false}, {0.37f, false}, {0.33f, false}, {0.385f, false}, {0.2f, true}, {0.1f, true}};
    for (const Case& c : cases) {
        ShipRig rig;
        rig.moveLever(ShipThrottleLever::kAheadStop);
        rig.run(25);
        ASSERT_GT(rig.vc->speed(), 60.0f) << "full ahead";
        const float from = rig.z();
        rig.moveLever(c.stop);
        float furthest = from;
        for (int k = 0; k < 20 * 60; ++k) {
            rig.w.frame(1.0f / 60);
            furthest = std::max(furthest, rig.z());
        }
        EXPECT_LT(furthest - from, 60.0f) << "lever at " << c.stop;
        if (c.backsAway) {
            EXPECT_TRUE(rig.vc->reverseGear()) << "lever at " << c.stop;
            EXPECT_LT(rig.z(), furthest - 10) << "lever at " << c.stop;
        } else {
            EXPECT_FLOAT_EQ(rig.slider->value(), ShipThrottleLever::kNeutral) << "lever at " << c.stop;
            EXPECT_LT(rig.vc->speed(), 1.0f) << "lever at " << c.stop;
            EXPECT_NEAR(rig.z(), furthest, 2.0f) << "lever at " << c.stop;
        }
    }
    // Outside the notch the bands work as ever: just past it, slow ahead keeps way on.
    ShipRig rig;
    rig.moveLever(0.4f);
    rig.run(20);
    EXPECT_NEAR(rig.vc->speed(), 30.0f, 2.0f);
    EXPECT_NEAR(rig.slider->value(), 0.4f, 1e-6);
    // From a standstill full ahead makes 50 km/h within 10 s.
    ShipRig fresh;
    fresh.moveLever(ShipThrottleLever::kAheadStop);
    fresh.run(10);
    EXPECT_GT(fresh.vc->speed(), 50.0f);
}

TEST(ShotCounter, TwoDigitsAtLeast) {
    const std::pair<int, const char*> cases[] = {{15, "15"}, {7, "07"}, {0, "00"}, {-1, "-01"}, {120, "120"}};
    for (auto& [n, text] : cases) EXPECT_EQ(shotCountText(n), text) << n;
}

// A passenger ship's bar: 0.4 a hit, clamped at 0, so the third hit empties it and a fourth
// changes nothing; both damage operations are the same.
TEST(ShipHealth, ThreeHitsEmptyTheBar) {
    engine::World w;
    setUpGameWorld(w);
    engine::GameObject* go = w.createObject("passangership1");
    auto* bar = go->addComponent<engine::Image>();
    auto* health = go->addComponent<FerryHealth>();
    health->bar.reset(bar);
    const float after[] = {0.6f, 0.2f, 0.0f, 0.0f};
    for (float expected : after) {
        health->damagehealth();
        EXPECT_NEAR(health->fill(), expected, 1e-5);
    }
    bar->setFillAmount(1);
    health->damagehealth1();
    EXPECT_NEAR(health->fill(), 0.6f, 1e-5);
}

// The win waits for both ships: a sinking with one ship down does not win, the second does.
TEST(ShipHealth, TheSecondSinkingWins) {
    engine::World w;
    setUpGameWorld(w);
    GameManager& g = GameManager::Instance();
    g.i_CurrentLevel = 7;
    auto* health = w.createObject("passangership1")->addComponent<FerryHealth>();
    engine::GameObject* banner = w.createObject("TargetBars");
    health->enemybar.reset(banner);
    g.enemy = 1;
    health->wait();
    EXPECT_FALSE(g.gamewin);
    EXPECT_TRUE(banner->activeSelf());
    g.enemy = 2;
    g.timer = 100;
    health->wait1();
    EXPECT_TRUE(g.gamewin);
    EXPECT_FLOAT_EQ(g.timer, 105);
    EXPECT_FALSE(banner->activeSelf());
}


// The pointer gun: one click of the primary button fires two shells; while locked it fires none
// and its barrel settles back; the secondary button zooms the main camera in.
TEST(PointerAimedGun, OneClickFiresTwoShells) {
    engine::World w;
    setUpGameWorld(w);
    engine::GameObject* cam = w.createObject("Main");
    cam->setTag("MainCamera");
    auto* camera = cam->addComponent<engine::Camera>();
    camera->fieldOfView = 60;
    engine::GameObject* weapon = w.createObject("Weapon");
    engine::GameObject* muzzle = w.createObject("Muzzle", &weapon->transform());
    muzzle->transform().setLocalPosition({0, 0, 1});
    engine::GameObject* shell = w.createObject("Shell");
    shell->addComponent<engine::Rigidbody>();
    shell->setActive(false);
    auto* gun = w.createObject("Gun")->addComponent<PointerAimedGun>();
    gun->weapon.reset(weapon);
    gun->projectile.reset(shell);
    gun->spawnProjectilePosition.reset(&muzzle->transform());
    auto* in = w.get<engine::Input>();
    ASSERT_NE(in, nullptr);
    w.frame(1.0f / 60);
    in->setPointer({640, 360}, 1);
    w.frame(1.0f / 60);
    in->setPointer({640, 360}, 0);
    w.frame(1.0f / 60);
    EXPECT_EQ(gun->shellsFired, 2);

    gun->lockControls = true;
    weapon->transform().setLocalRotation(engine::Quaternion::euler(0, 40, 0));
    in->setPointer({640, 360}, 1);
    w.frame(1.0f / 60);
    in->setPointer({640, 360}, 2);  // the secondary button held
    for (int k = 0; k < 120; ++k) w.frame(1.0f / 60);
    EXPECT_EQ(gun->shellsFired, 2);
    EXPECT_LT(weapon->transform().localEulerAngles().y, 10.0f);  // settled most of the way back
    EXPECT_NEAR(camera->fieldOfView, 55, 1);
}

// The hand-over's level variants: level 2 shows its markers and leaves the audio paused, level 11
// shows its three objects and resumes it, any other level does neither; all switch to the
// second vessel in ship mode. Level 1's fire effect comes back every frame while requested.
TEST(ControlsHide, HandOverVariantsAndLevelOneFire) {
    struct Case {
        int level;
        bool arr12, arr345, pausedAfter;
    };
    const Case cases[] = {{2, true, false, true}, {11, false, true, false}, {5, false, false, true}};
    for (const Case& c : cases) {
        engine::World w;
        setUpGameWorld(w);
        GameManager& g = GameManager::Instance();
        g.i_CurrentLevel = c.level;
        g.i = 2;
        auto* hide = w.createObject("GamePlay")->addComponent<ControlsHider>();
        for (int k = 0; k < 6; ++k) {
            engine::GameObject* a = w.createObject("arr" + std::to_string(k));
            a->setActive(false);
            hide->arr.emplace_back(a);
        }
        engine::GameObject* boat = w.createObject("Boat");
        boat->setActive(false);
        hide->boatship.reset(boat);
        w.frame(1.0f / 60);
        engine::AudioListener::setPause(true);
        hide->ending();
        SCOPED_TRACE(c.level);
        EXPECT_EQ(g.cars, 1);
        EXPECT_EQ(g.i, 1);
        EXPECT_TRUE(boat->activeSelf());
        EXPECT_EQ(hide->arr[1]->activeSelf(), c.arr12);
        EXPECT_EQ(hide->arr[2]->activeSelf(), c.arr12);
        EXPECT_EQ(hide->arr[3]->activeSelf(), c.arr345);
        EXPECT_EQ(hide->arr[5]->activeSelf(), c.arr345);
        EXPECT_EQ(engine::AudioListener::pause(), c.pausedAfter);
        engine::AudioListener::setPause(false);
    }

    engine::World w;
    setUpGameWorld(w);
    GameManager::Instance().i_CurrentLevel = 1;
    auto* hide = w.createObject("GamePlay")->addComponent<ControlsHider>();
    engine::GameObject* fire = w.createObject("Fire");
    fire->setActive(false);
    hide->fies.emplace_back(fire);
    w.frame(1.0f / 60);
    hide->fire();
    w.frame(1.0f / 60);
    EXPECT_TRUE(fire->activeSelf());
    fire->setActive(false);
    w.frame(1.0f / 60);
    EXPECT_TRUE(fire->activeSelf());
    EXPECT_FALSE(w.isInvoking(*hide, "fad"));  // only level 2 fades
}

}  // namespace
