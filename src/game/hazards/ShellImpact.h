#pragma once
// The turret shell's contact: a hit on an enemy vessel tagged "Projectile" or "Projectile1"
// wins level 2 at once or wears down the passenger ships of levels 7 and 10; a shell that
// lands on the water or the road is simply gone.
#include "engine/core/Contact.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class ShellImpact : public engine::Behaviour {
public:
    ENGINE_TYPE(ShellImpact, engine::Behaviour, "LevelComplete",
                "a turret shell's hit: damages or sinks the target vessel, wins level 2, gone on landing")

    engine::Ref<engine::GameObject> Explosion;  // effect template copied at a hit
    // What the gunner sees of a shot's end (templates copied where it lands; any may be empty):
    // a splash where it falls into the water, and a short-lived "HIT" or "MISS" mark above the
    // spot, sized by its distance from the view so it reads the same near and far.
    engine::Ref<engine::GameObject> Splash, HitMark, MissMark;
    static constexpr float kMarkLife = 1.6f, kSplashLife = 1.6f;

    void onCollisionEnter(const engine::Collision& c) override;
    // The sea is a trigger volume here (the craft float on it), so a shell meets it as a trigger.
    void onTriggerEnter(engine::GameObject& other) override;

    static void bind(engine::TypeBuilder<ShellImpact>& t);

private:
    void sink(engine::GameObject& vessel, const engine::Vector3& at, float lift);
    void landed(engine::GameObject& other);
    void mark(const engine::Ref<engine::GameObject>& which, const engine::Vector3& at);
    bool marked_ = false;  // one mark per shell
    bool landed_ = false;
};
