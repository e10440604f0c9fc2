#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Toolkit.h"
#include "game/craft/TurretShellTracer.h"
#include "game/hazards/ShellImpact.h"
#include "game/state/GameManager.h"
#include "support/GameWorld.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The gun's view at the origin looking north, the shell's effect templates (off, as in the ship's
// scene) and a shell 100 m out.
struct ShellRange {
    engine::World w;
    engine::GameObject* shell = nullptr;
    ShellImpact* impact = nullptr;

    ShellRange() {
        setUpGameWorld(w);
        engine::GameObject* cam = w.createObject("TurretCamera");
        cam->setTag("MainCamera");
        cam->addComponent<engine::Camera>();
        auto tmpl = [&](const char* name, bool text) {
            engine::GameObject* go = w.createObject(name);
            if (text) go->addComponent<engine::TextMesh>();
            go->setActive(false);
            return go;
        };
        engine::GameObject* splash = tmpl("Splash", false);
        engine::GameObject* hit = tmpl("HitMark", true);
        engine::GameObject* miss = tmpl("MissMark", true);
        shell = w.createObject("Shell");
        shell->transform().setPosition({0, 0.2f, 100});
        impact = shell->addComponent<ShellImpact>();
        impact->Splash.reset(splash);
        impact->HitMark.reset(hit);
        impact->MissMark.reset(miss);
        w.frame(kDt);
    }
    int shown(const std::string& name) {
        int n = 0;
        for (engine::GameObject* go : w.allObjects(false))
            if (go->name() == name && go->activeInHierarchy()) ++n;
        return n;
    }
    engine::GameObject* first(const std::string& name) {
        for (engine::GameObject* go : w.allObjects(false))
            if (go->name() == name && go->activeInHierarchy()) return go;
        return nullptr;
    }
    void run(float seconds) {
        for (int n = static_cast<int>(seconds / kDt) + 1; n > 0; --n) w.frame(kDt);
    }
    bool shellGone() {
        for (engine::GameObject* go : w.allObjects(false))
            if (go == shell) return false;
        return true;
    }
};

// A shell that falls into the water leaves a splash on the surface and one MISS mark above it,
// sized for its distance; a hit on a target vessel leaves a HIT and no splash. Both are gone
// after their short life; the road takes a shell with a MISS and no splash.
TEST(ShellLanding, SplashAndMarkWhereItLands) {
    struct Case {
        const char* tag;
        bool collision;
        int splash, hit, miss;
    };
    const Case cases[] = {{"water", false, 1, 0, 1},
                          {"road", false, 0, 0, 1},
                          {"Projectile", true, 0, 1, 0},
                          {"Projectile1", true, 0, 1, 0},
                          {"Untagged", true, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ShellRange r;
        GameManager::Instance().i_CurrentLevel = 5;  // no level rule of its own for a hit
        engine::GameObject* other = r.w.createObject("Other");
        other->setTag(c.tag);
        other->transform().setPosition({0, 0, 100});
        if (c.collision) {
            engine::Collision hit;
            hit.gameObject = other;
            r.shell->sendCollisionEnter(hit);
        } else {
            r.shell->sendTriggerEnter(*other);
        }
        // A second contact in the same flight marks nothing more.
        r.shell->sendTriggerEnter(*other);
        r.w.frame(kDt);
        EXPECT_EQ(r.shown("Splash"), c.splash);
        EXPECT_EQ(r.shown("HitMark"), c.hit);
        EXPECT_EQ(r.shown("MissMark"), c.miss);
        EXPECT_EQ(r.shellGone(), c.tag != std::string("Untagged"));
        if (engine::GameObject* s = r.first("Splash")) {
            auto* physics = r.w.get<engine::PhysicsWorld>();
            EXPECT_NEAR(s->transform().position().y, physics ? physics->waterLevel(r.w) : 0.0f, 1e-4);
        }
        for (const char* name : {"HitMark", "MissMark"})
            if (engine::GameObject* m = r.first(name)) {
                // 100 m from the view: eight times its template's size, above the spot, nearer.
                EXPECT_NEAR(m->transform().localScale().y, 8.0f, 0.1f);
                EXPECT_GT(m->transform().position().y, 4.0f);
                EXPECT_LT(m->transform().position().z, 100.0f);
            }
        r.run(ShellImpact::kMarkLife + 0.1f);
        EXPECT_EQ(r.shown("Splash") + r.shown("HitMark") + r.shown("MissMark"), 0);
    }
}

// The tracer lies behind the shell along its way, as long as the path of its trail time and at
// least a few pixels thick at the shell's distance; a shell at rest shows none.
TEST(ShellTracer, StreakBehindTheShellAlongItsVelocity) {
    ShellRange r;
    auto* body = r.shell->addComponent<engine::Rigidbody>();
    body->useGravity = false;
    engine::GameObject* rod = r.w.createObject("Tracer");
    rod->transform().setParent(&r.shell->transform(), false);
    auto* tracer = r.shell->addComponent<TurretShellTracer>();
    tracer->streak.reset(rod);
    r.w.frame(kDt);
    EXPECT_EQ(rod->transform().localScale().z, 0.0f);

    body->setVelocity({0, 0, 75});
    r.w.frame(kDt);
    const engine::Vector3 at = r.shell->transform().position();
    const engine::Vector3 s = rod->transform().localScale();
    EXPECT_NEAR(s.z, 75 * tracer->trail, 0.05f);
    EXPECT_NEAR(s.x, at.magnitude() * tracer->widthPerMetre, 0.01f);
    const engine::Vector3 mid = rod->transform().position();
    EXPECT_NEAR(mid.z, at.z - s.z / 2, 0.05f);
    EXPECT_NEAR(mid.x, at.x, 1e-3f);
    EXPECT_GT(rod->transform().forward().z, 0.999f);
}

}  // namespace
