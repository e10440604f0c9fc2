/*
 * Each direction button starts a linear tween of the turret's local rotation towards a fixed angle
 * on one axis, and stop() pauses it wherever it has got to.
 */
#include "game/craft/TurretControl.h"

#include "engine/tween/Tween.h"
#include "game/SceneOps.h"

void TurretControl::bind(engine::TypeBuilder<TurretControl>& t) {
    t.field("toopo", &TurretControl::toopo);
    t.field("up1", &TurretControl::up1).field("down1", &TurretControl::down1);
    t.field("left1", &TurretControl::left1).field("righ1", &TurretControl::righ1);
    t.method("up", &TurretControl::up).method("down", &TurretControl::down);
    t.method("right", &TurretControl::right).method("left", &TurretControl::left);
    t.method("stop", &TurretControl::stop);
}

void TurretControl::turn(char axis, float degrees) {
    engine::GameObject* t = toopo.get();
    if (!t) return;
    // stop() leaves the turret's tweens paused, so they are resumed before a new turn is started.
    game::resumeTweens(t);
    engine::TweenArgs args;
    if (axis == 'x')
        args.setX(degrees);
    else
        args.setY(degrees);
    engine::Tween::rotateTo(*t, args.setSpeed(1).setEase(engine::Ease::Linear).setLocal());
}

void TurretControl::up() { turn('x', -30); }
void TurretControl::down() { turn('x', 0); }
// Sideways the limits are 30 degrees either side of zero, so a full sweep from one to the other is
// 60 degrees.
void TurretControl::right() { turn('y', -30); }
void TurretControl::left() { turn('y', 30); }
void TurretControl::stop() { game::pauseTweens(toopo.get()); }
