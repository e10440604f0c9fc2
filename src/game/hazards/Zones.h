#pragma once
// Zones and props that change how the craft moves or what the scene shows: slow motion, the
// stunt jump through the dome, boost and slow pads, zero gravity, the tow joint, the load on
// the lift, the water/land effect switch, the splash, spin and turn pads and the collapsing
// bridge. The craft-side ones (force, newhadel, collisionmove, particelsfalse, chaup) sit on
// the player's craft.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/time/Sequence.h"

class slow_motion : public engine::Behaviour {
public:
    ENGINE_TYPE(slow_motion, engine::Behaviour)
    void onTriggerEnter(engine::GameObject& other) override;
    void onTriggerExit(engine::GameObject& other) override;
    void RESUME_TIME();
    static void bind(engine::TypeBuilder<slow_motion>& t);
};

// The stunt jump: entering it shows the stunt camera, makes the four tiles passable and pitches
// the jet ski 43 degrees; falling below the height line brings the dome under it, climbing back
// above the line (landed on the dome) makes the tiles solid and ends the camera a second later.
class jet_ski_stunt_1 : public engine::Behaviour {
public:
    ENGINE_TYPE(jet_ski_stunt_1, engine::Behaviour)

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
    static void bind(engine::TypeBuilder<jet_ski_stunt_1>& t);

private:
    void setTilesPassable(bool on);
};

class force : public engine::Behaviour {
public:
    ENGINE_TYPE(force, engine::Behaviour)
    float speed = 100;  // kept for the scenes; not read
    void start() override { speed = 100; }
    void onCollisionEnter(const engine::Collision& c) override;
    void onTriggerEnter(engine::GameObject& other) override;
    void wait();
    static void bind(engine::TypeBuilder<force>& t);
    // Within 10 degrees of an axis: [0, 10], [80, 100], [170, 190], [260, 280], [350, 360].
    static bool alongAxis(float yaw);
};

class freez : public engine::Behaviour {
public:
    ENGINE_TYPE(freez, engine::Behaviour)

    engine::Ref<engine::GameObject> player, camer, coll, coll1, coll2, coll3;
    std::vector<engine::Ref<engine::GameObject>> use;
    bool check = false;
    int i = 0;

    void onTriggerEnter(engine::GameObject& other) override;
    void wait();
    static void bind(engine::TypeBuilder<freez>& t);

private:
    void weightless(engine::GameObject* shown, int useIndex);
    void weighty();
};

class jointed : public engine::Behaviour {
public:
    ENGINE_TYPE(jointed, engine::Behaviour)

    engine::Ref<engine::GameObject> player, plane, plan1, coll, indicate, map, mapioc, cam1, cam;
    engine::Ref<engine::GameObject> brake, brake1;

    void onTriggerStay(engine::GameObject& other) override;
    void wait();
    static void bind(engine::TypeBuilder<jointed>& t);
};

class load : public engine::Behaviour {
public:
    ENGINE_TYPE(load, engine::Behaviour)

    std::vector<engine::Ref<engine::GameObject>> loads;  // 4 load objects
    engine::Ref<engine::GameObject> up1;
    bool check = false, check1 = false, check2 = false;

    void onTriggerStay(engine::GameObject& other) override;
    void Unhide();
    static void bind(engine::TypeBuilder<load>& t);
};

class particelsfalse : public engine::Behaviour {
public:
    ENGINE_TYPE(particelsfalse, engine::Behaviour)
    std::vector<engine::Ref<engine::GameObject>> trye;  // 0..3 on land, 4..7 on water
    void onTriggerStay(engine::GameObject& other) override;
    static void bind(engine::TypeBuilder<particelsfalse>& t);
};

class chaup : public engine::Behaviour {
public:
    ENGINE_TYPE(chaup, engine::Behaviour)
    engine::Ref<engine::GameObject> effect;  // copied at the contact
    engine::Ref<engine::GameObject> boat;    // plays the splash sound
    void onCollisionEnter(const engine::Collision& c) override;
    static void bind(engine::TypeBuilder<chaup>& t);
};

class newhadel : public engine::Behaviour {
public:
    ENGINE_TYPE(newhadel, engine::Behaviour)
    void onCollisionEnter(const engine::Collision& c) override;
    static void bind(engine::TypeBuilder<newhadel>&) {}
};

class collisionmove : public engine::Behaviour {
public:
    ENGINE_TYPE(collisionmove, engine::Behaviour)
    float speed = 100;  // kept for the scenes; not read
    void onCollisionStay(const engine::Collision& c) override;
    static void bind(engine::TypeBuilder<collisionmove>& t);
};

class Bridg : public engine::Behaviour {
public:
    ENGINE_TYPE(Bridg, engine::Behaviour)

    std::vector<engine::Ref<engine::GameObject>> BrigdePart;
    float timer = 0.35f;
    engine::Ref<engine::GameObject> waring;
    std::vector<float> time{0.5f};

    void start() override;
    void onTriggerEnter(engine::GameObject& other) override;
    void wait();
    static void bind(engine::TypeBuilder<Bridg>& t);

private:
    engine::Sequence collapse();
};
