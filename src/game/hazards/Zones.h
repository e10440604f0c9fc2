#pragma once
// Zones and props that change how the craft moves or what the scene shows: slow motion, the
// stunt jump through the dome, boost and slow pads, zero gravity, the tow joint, the load on
// the lift, the water/land effect switch, the splash, spin and turn pads and the collapsing
// bridge. The craft-side ones (BoostAndSlowPads, JumpPadSpin, TurnPadSnap, SurfaceEffectSwitch, WaterSplash) sit on
// the player's craft.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/time/Sequence.h"

class SlowMotionZone : public engine::Behaviour {
public:
    ENGINE_TYPE(SlowMotionZone, engine::Behaviour, "slow_motion",
                "slows time to a fifth while the jet ski passes and restores it after it leaves")
    void onTriggerEnter(engine::GameObject& other) override;
    void onTriggerExit(engine::GameObject& other) override;
    void RESUME_TIME();
    static void bind(engine::TypeBuilder<SlowMotionZone>& t);
};

// The stunt jump: entering it shows the stunt camera, makes the four tiles passable and pitches
// the jet ski 43 degrees; falling below the height line brings the dome under it, climbing back
// above the line (landed on the dome) makes the tiles solid and ends the camera a second later.
class DomeStuntJump : public engine::Behaviour {
public:
    ENGINE_TYPE(DomeStuntJump, engine::Behaviour, "jet_ski_stunt_1",
                "the stunt jump: stunt camera on, pitches the jet ski and moves the dome under its fall")

    engine::Ref<engine::GameObject> jetski;  // "JETSKI", found at start; the scene's when none
    bool b_coll_on = false;
    bool b_coll_on2 = false;
    // The height line, in world units. 30 where the jump was first laid out, high above its
    // water; a level whose water lies lower sets the line just under the dome's top.
    float height = 30;

    void start() override;
    void update() override;
    void onTriggerEnter(engine::GameObject& other) override;
    void onTriggerExit(engine::GameObject& other) override;
    void ROTX();
    void RESUME_TIME();
    void cam_fo0();
    static void bind(engine::TypeBuilder<DomeStuntJump>& t);

private:
    void setTilesPassable(bool on);
};

class BoostAndSlowPads : public engine::Behaviour {
public:
    ENGINE_TYPE(BoostAndSlowPads, engine::Behaviour, "force",
                "boosts the craft off boost pads and briefly slows time on slow pads")
    float speed = 100;  // kept for the scenes; not read
    void start() override { speed = 100; }
    void onCollisionEnter(const engine::Collision& c) override;
    void onTriggerEnter(engine::GameObject& other) override;
    void wait();
    static void bind(engine::TypeBuilder<BoostAndSlowPads>& t);
    // Within 10 degrees of an axis: [0, 10], [80, 100], [170, 190], [260, 280], [350, 360].
    static bool alongAxis(float yaw);
};

class ZeroGravity : public engine::Behaviour {
public:
    ENGINE_TYPE(ZeroGravity, engine::Behaviour, "freez",
                "switches the jet ski's gravity off in zero-gravity zones and back on at their exits")

    engine::Ref<engine::GameObject> player, camer, coll, coll1, coll2, coll3;
    std::vector<engine::Ref<engine::GameObject>> use;
    bool check = false;
    int i = 0;

    void onTriggerEnter(engine::GameObject& other) override;
    void wait();
    static void bind(engine::TypeBuilder<ZeroGravity>& t);

private:
    void weightless(engine::GameObject* shown, int useIndex);
    void weighty();
};

class TowHitch : public engine::Behaviour {
public:
    ENGINE_TYPE(TowHitch, engine::Behaviour, "jointed",
                "makes the tow line fast at the barge's hitch: swaps in the towed barge and tow HUD")

    engine::Ref<engine::GameObject> player, plane, plan1, coll, indicate, map, mapioc, cam1, cam;
    engine::Ref<engine::GameObject> brake, brake1;

    void onTriggerStay(engine::GameObject& other) override;
    void wait();
    static void bind(engine::TypeBuilder<TowHitch>& t);
};

class CargoLoader : public engine::Behaviour {
public:
    ENGINE_TYPE(CargoLoader, engine::Behaviour, "load",
                "swaps the lift's cargo onto the jet ski when the lift is raised and resumes play")

    std::vector<engine::Ref<engine::GameObject>> loads;  // 4 load objects
    engine::Ref<engine::GameObject> up1;
    bool check = false, check1 = false, check2 = false;

    void onTriggerStay(engine::GameObject& other) override;
    void Unhide();
    static void bind(engine::TypeBuilder<CargoLoader>& t);
};

class SurfaceEffectSwitch : public engine::Behaviour {
public:
    ENGINE_TYPE(SurfaceEffectSwitch, engine::Behaviour, "particelsfalse",
                "shows the water or land effects of the craft by the surface it is on")
    std::vector<engine::Ref<engine::GameObject>> trye;  // 0..3 on land, 4..7 on water
    void onTriggerStay(engine::GameObject& other) override;
    static void bind(engine::TypeBuilder<SurfaceEffectSwitch>& t);
};

class WaterSplash : public engine::Behaviour {
public:
    ENGINE_TYPE(WaterSplash, engine::Behaviour, "chaup",
                "plays the splash sound and spawns a splash effect where the craft hits the water")
    engine::Ref<engine::GameObject> effect;  // copied at the contact
    engine::Ref<engine::GameObject> boat;    // plays the splash sound
    void onCollisionEnter(const engine::Collision& c) override;
    static void bind(engine::TypeBuilder<WaterSplash>& t);
};

class JumpPadSpin : public engine::Behaviour {
public:
    ENGINE_TYPE(JumpPadSpin, engine::Behaviour, "newhadel", "spins the craft round on a jump pad")
    void onCollisionEnter(const engine::Collision& c) override;
    static void bind(engine::TypeBuilder<JumpPadSpin>&) {}
};

class TurnPadSnap : public engine::Behaviour {
public:
    ENGINE_TYPE(TurnPadSnap, engine::Behaviour, "collisionmove",
                "snaps the craft's heading to 0 or 90 degrees while it touches a turn pad")
    float speed = 100;  // kept for the scenes; not read
    void onCollisionStay(const engine::Collision& c) override;
    static void bind(engine::TypeBuilder<TurnPadSnap>& t);
};

class CollapsingBridge : public engine::Behaviour {
public:
    ENGINE_TYPE(CollapsingBridge, engine::Behaviour, "Bridg",
                "drops the bridge planks one after another once the bike rides onto the bridge")

    std::vector<engine::Ref<engine::GameObject>> BrigdePart;
    float timer = 0.35f;
    engine::Ref<engine::GameObject> waring;
    std::vector<float> time{0.5f};

    void start() override;
    void onTriggerEnter(engine::GameObject& other) override;
    void wait();
    static void bind(engine::TypeBuilder<CollapsingBridge>& t);

private:
    engine::Sequence collapse();
};
