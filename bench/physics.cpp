// Cost of one physics step: falling and resting bodies, triggers they pass through, a ground.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/physics/Buoyancy.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Counts contact hooks so the dispatch is part of the measured work.
struct Counter : Behaviour {
    ENGINE_TYPE(Counter, Behaviour, "Counter")
    long contacts = 0;
    void onTriggerStay(GameObject&) override { ++contacts; }
    void onTriggerEnter(GameObject&) override { ++contacts; }
    void onCollisionStay(const Collision&) override { ++contacts; }
};

void build(World& w, int bodies, int triggers, bool floating) {
    w.time().fixedDeltaTime = 0.02f;
    w.add<PhysicsWorld>();
    w.makeCurrent();
    GameObject* ground = w.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider>()->size = {400, 1, 400};
    if (floating) w.createObject("Sea")->addComponent<WaterVolume>()->level = 2;
    for (int i = 0; i < triggers; ++i) {
        GameObject* t = w.createObject("Zone" + std::to_string(i));
        t->transform().setPosition({static_cast<float>(i % 10) * 12 - 60, 2, static_cast<float>(i / 10) * 12 - 60});
        auto* c = t->addComponent<BoxCollider>();
        c->size = {6, 4, 6};
        c->isTrigger = true;
        t->addComponent<Counter>();
    }
    for (int i = 0; i < bodies; ++i) {
        GameObject* b = w.createObject("Body" + std::to_string(i));
        b->transform().setPosition({static_cast<float>(i % 20) * 6 - 60, 1 + static_cast<float>(i / 20) * 1.5f,
                                    static_cast<float>((i / 20) % 20) * 6 - 60});
        if (i % 3 == 0)
            b->addComponent<SphereCollider>();
        else
            b->addComponent<BoxCollider>();
        b->addComponent<Rigidbody>()->mass = 200;
        if (floating) b->addComponent<Buoyancy>();
        b->addComponent<Counter>();
    }
    // Let the scene settle into its steady state: resting contacts and trigger overlaps.
    for (int i = 0; i < 100; ++i) w.frame(0.02f);
}

void BM_PhysicsStep(benchmark::State& state) {
    World w;
    build(w, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    PhysicsWorld& p = *w.get<PhysicsWorld>();
    for (auto _ : state) p.fixedStep(w, 0.02f);
    state.counters["contactPairs"] = static_cast<double>(p.contactPairCount());
}
// Bodies, triggers, floating: 300 bodies and 100 triggers, the same afloat, small, and larger ones to show the growth.
BENCHMARK(BM_PhysicsStep)
    ->Args({300, 100, 0})
    ->Args({300, 100, 1})
    ->Args({50, 20, 0})
    ->Args({1000, 100, 0})
    ->Args({3000, 100, 0})
    ->Unit(benchmark::kMicrosecond);

// A whole frame with one fixed step, FixedUpdate hooks (buoyancy) included.
void BM_FrameWithPhysics(benchmark::State& state) {
    World w;
    build(w, 300, 100, true);
    for (auto _ : state) w.frame(0.02f);
}
BENCHMARK(BM_FrameWithPhysics)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    World w;
    build(w, 300, 100, false);
    PhysicsWorld& p = *w.get<PhysicsWorld>();
    RaycastHit hit;
    float x = -60;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.raycast({x, 20, 0}, {0, -1, 0}, 50, &hit));
        x = x > 60 ? -60 : x + 0.7f;
    }
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
