#include "game/craft/toopcontrol.h"

#include "engine/tween/Tween.h"
#include "game/SceneOps.h"

void toopcontrol::bind(engine::TypeBuilder<toopcontrol>& t) {
    t.field("toopo", &toopcontrol::toopo);
    t.field("up1", &toopcontrol::up1).field("down1", &toopcontrol::down1);
    t.field("left1", &toopcontrol::left1).field("righ1", &toopcontrol::righ1);
    t.method("up", &toopcontrol::up).method("down", &toopcontrol::down);
    t.method("right", &toopcontrol::right).method("left", &toopcontrol::left);
    t.method("stop", &toopcontrol::stop);
}

void toopcontrol::turn(char axis, float degrees) {
    engine::GameObject* t = toopo.get();
    if (!t) return;
    game::resumeTweens(t);
    engine::TweenArgs args;
    if (axis == 'x')
        args.setX(degrees);
    else
        args.setY(degrees);
    engine::Tween::rotateTo(*t, args.setSpeed(1).setEase(engine::Ease::Linear).setLocal());
}

void toopcontrol::up() { turn('x', -30); }
void toopcontrol::down() { turn('x', 0); }
void toopcontrol::right() { turn('y', -30); }
void toopcontrol::left() { turn('y', 30); }
void toopcontrol::stop() { game::pauseTweens(toopo.get()); }
