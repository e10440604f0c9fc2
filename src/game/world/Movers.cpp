/*
 * Turns small sets of numbers into tween requests that move scenery. Simple movers build a request
 * in plan, and startmover sends it once at start or again every frame. Back-and-forth movers keep
 * themselves going: a sequence loops with waits, a tween's completion calls the opposite phase, or
 * a delayed call does. Completions and delayed calls find methods by name, so those methods must
 * stay registered in bind under the same names. The current level, read from the game manager,
 * picks the numbers for several movers.
 */
#include "game/world/Movers.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/SceneOps.h"
#include "game/state/GameManager.h"

using engine::TweenArgs;
using engine::TweenKind;

namespace game {

// A missing named object gives 0 and nothing is remembered, so a mover that asks every frame tries
// again and starts once the object exists.
engine::TweenId MoverTween::startOn(engine::GameObject& self) const {
    engine::GameObject* go = target.empty() ? &self : findObject(target);
    if (!go) return 0;
    return engine::Tween::start(kind, *go, args);
}

}  // namespace game

namespace {

// Any letter but x and y sets z, so callers must pass a checked axis. The same arguments come
// back, which lets calls be chained.
TweenArgs& setAxis(TweenArgs& a, char axis, float v) {
    switch (axis) {
        case 'x':
            return a.setX(v);
        case 'y':
            return a.setY(v);
        default:
            return a.setZ(v);
    }
}

// Read afresh at each call, so a mover that plans again follows a change of level.
int level() { return GameManager::Instance().i_CurrentLevel; }

}  // namespace

// --- barrels ----------------------------------------------------------------------------------

void barelMov::start() {
    if (logsStart()) engine::Log::debug("barelMov", "vhfv");
    // The negative sign makes the first move go down in y and back in z.
    startSequence(swing(-1));
}

engine::Sequence barelMov::swing(float sign) {
    // Each half begins as the last one starts: the next move starts one wait after this one.
    for (;; sign = -sign) {
        const Params p = params();
        co_await engine::seconds(p.wait);
        const engine::Vector3 at = transform().localPosition();
        pos = at.y + sign * p.offset;
        posz = at.z + sign * p.offset;
        engine::Tween::moveTo(gameObject(), TweenArgs()
                                                .setY(static_cast<float>(pos))
                                                .setZ(static_cast<float>(posz))
                                                .setTime(p.time)
                                                .setLocal());
    }
}

void barelMov::bind(engine::TypeBuilder<barelMov>& t) { t.field("pos", &barelMov::pos).field("posz", &barelMov::posz); }

void bottlerotator::start() { startSequence(swing(-70)); }

// The targets are fixed angles, not offsets, so the swing does not drift. The first turn starts
// from the scene's own angle; later ones cover the 140 degrees between -70 and 70. The wait equals
// the turn time, so a turn can finish before the next begins.
engine::Sequence bottlerotator::swing(float toX) {
    for (;; toX = -toX) {
        co_await engine::seconds(2);
        engine::Tween::rotateTo(gameObject(), TweenArgs().setX(toX).setTime(2).setLocal());
    }
}

// --- completion-chained oscillators -------------------------------------------------------------

game::MoverTween oscillator::localMove(char axis, float to, float speed, float delay, const char* completion) {
    game::MoverTween m;
    m.kind = TweenKind::Move;
    // Only the completion's method name is set here; startMoving and moveDown add the object that
    // receives it.
    setAxis(m.args, axis, to).setSpeed(speed).setDelay(delay).setLocal().setOnComplete(completion);
    return m;
}

// The same arguments serve a turn, with to read as an angle and speed as degrees a second.
game::MoverTween oscillator::localTurn(char axis, float to, float speed, float delay, const char* completion) {
    game::MoverTween m = localMove(axis, to, speed, delay, completion);
    m.kind = TweenKind::Rotate;
    return m;
}

game::MoverTween oscillator::phase(bool, int) const { return {}; }

void oscillator::start() {
    if (startsItself()) startMoving();
}

// phase picks the numbers but does not know the object, so the receiver of the completion is
// filled in here. When the tween ends, the named method starts the opposite phase, which reads the
// level again; a change of level therefore shows from the next phase on.
void oscillator::startMoving() {
    game::MoverTween m = phase(false, level());
    m.args.onCompleteTarget.reset(gameObjectPtr());
    m.startOn(gameObject());
}

void oscillator::moveDown() {
    game::MoverTween m = phase(true, level());
    m.args.onCompleteTarget.reset(gameObjectPtr());
    m.startOn(gameObject());
}

void oscillator::bind(engine::TypeBuilder<oscillator>& t) {
    t.method("startMoving", &oscillator::startMoving);
    t.method("moveDown", &oscillator::moveDown);
}

game::MoverTween jack::phase(bool down, int lvl) const {
    if (!down) return localMove('y', -0.5f, 3, 0.5f, "moveDown");
    return localMove('y', lvl == 3 ? -1.45f : -1.4f, 3, 0, "startMoving");
}

game::MoverTween jack1::phase(bool down, int lvl) const {
    if (lvl == 7) return down ? localMove('y', -0.2f, 3, 0, "startMoving") : localMove('y', 0.7f, 3, 0.2f, "moveDown");
    if (lvl == 6) return down ? localMove('y', -1.3f, 3, 0, "startMoving") : localMove('y', -0.2f, 3, 0.2f, "moveDown");
    return down ? localMove('y', -1.25f, 3, 0, "startMoving") : localMove('y', -0.5f, 3, 0.3f, "moveDown");
}

// The 3.63 units take about 1.8 s each way; the 2 s delay holds it at the bottom before it rises.
game::MoverTween loopro::phase(bool down, int) const {
    return down ? localMove('y', 9.12f, 2, 0, "startMoving") : localMove('y', 12.75f, 2, 2, "moveDown");
}

game::MoverTween looproat::phase(bool down, int) const {
    return down ? localTurn('x', -70, 55, 0, "startMoving") : localTurn('x', -20, 55, 0.5f, "moveDown");
}

// This override does not call the base start, so the phase chain waits for a call to startMoving.
// One loop of 1080 degrees at 30 a second lasts 36 s.
void looproat::start() {
    engine::Tween::rotateTo(gameObject(),
                            TweenArgs().setX(1080).setSpeed(30).setLoop(engine::LoopType::Loop).setLocal());
}

game::MoverTween looproat1::phase(bool down, int) const {
    return down ? localTurn('x', -160, 55, 0, "startMoving") : localTurn('x', -100, 55, 0.5f, "moveDown");
}

// The loop begun here moves y to 4 at one unit a second; turning happens only in the phases,
// between -100 and -160 degrees on x.
void looproat1::start() {
    engine::Tween::moveTo(gameObject(), TweenArgs().setY(4).setSpeed(1).setLoop(engine::LoopType::Loop).setLocal());
}

// --- one tween at start, or every frame ---------------------------------------------------------

namespace {

game::MoverTween tween(TweenKind kind, TweenArgs args, std::string target = {}) {
    game::MoverTween m;
    m.kind = kind;
    m.args = std::move(args);
    m.target = std::move(target);
    return m;
}

}  // namespace

// everyFrame decides which of start and update sends the plan, so a mover uses just one of them.
// An empty plan sends nothing.
void startmover::start() {
    if (everyFrame()) return;
    if (auto m = plan(level())) m->startOn(gameObject());
}

void startmover::update() {
    if (!everyFrame()) return;
    // The same request every frame: the tweening library keeps the one already running.
    if (auto m = plan(level())) m->startOn(gameObject());
}

// Three turns take 3.6 s at 300 degrees a second. Unlike the other rotations here, this one and
// MOVETRYE do not ask for local space.
std::optional<game::MoverTween> cartrye::plan(int) const {
    return tween(TweenKind::Rotate, TweenArgs().setX(-1080).setSpeed(300).setLoop(engine::LoopType::Loop));
}

std::optional<game::MoverTween> MOVETRYE::plan(int) const {
    return tween(TweenKind::Rotate, TweenArgs().setX(-1080).setSpeed(35).setLoop(engine::LoopType::Loop));
}

std::optional<game::MoverTween> container::plan(int) const {
    return tween(TweenKind::Move, TweenArgs().setY(3.7f).setSpeed(0.25f).setLoop(engine::LoopType::PingPong).setLocal());
}

// Replaces the base update, which would do nothing here because everyFrame is false; the bob still
// comes from the base start. The tween changes position and this line only angles, so the two do
// not clash. One rock takes about 0.9 s.
void container::update() {
    const float rock = std::sin(7 * static_cast<float>(world().time().time));
    transform().setLocalEulerAngles({rock, 0, rock});
}

std::optional<game::MoverTween> dogmove::plan(int) const {
    return tween(TweenKind::Move, TweenArgs().setZ(-8).setY(1.93f).setSpeed(1.5f).setLocal());
}

std::optional<game::MoverTween> dogdown::plan(int) const {
    return tween(TweenKind::Move, TweenArgs().setZ(-23).setY(0.07f).setSpeed(1.5f).setLocal());
}

// The animals are placed before the base start, which must still be called or the walk tween would
// never be sent.
void dogdown::start() {
    if (GameManager::Instance().count == 2) {
        const engine::Vector3 turn{-1.5f, 180, 0};
        if (engine::GameObject* d = dog.get()) {
            d->transform().setLocalPosition({2.63f, 2, -10});
            d->transform().setLocalEulerAngles(turn);
        }
        if (engine::GameObject* d = dog1.get()) {
            d->transform().setLocalPosition({2.63f, 1.62f, -3.67f});
            d->transform().setLocalEulerAngles(turn);
        }
    }
    startmover::start();
}

void dogdown::bind(engine::TypeBuilder<dogdown>& t) { t.field("dog", &dogdown::dog).field("dog1", &dogdown::dog1); }

// From z 0 the walk takes 610 s at one unit a second.
std::optional<game::MoverTween> walk::plan(int lvl) const {
    if (lvl != 1 && lvl != 6 && lvl != 10) return std::nullopt;
    return tween(TweenKind::Move, TweenArgs().setZ(610).setSpeed(1).setLocal());
}

void walk::start() {
    if (level() == 10) game::setActive(lady.get(), true);
    startmover::start();
}

void walk::bind(engine::TypeBuilder<walk>& t) { t.field("lady", &walk::lady); }

std::optional<game::MoverTween> updown::plan(int lvl) const {
    if (lvl != 2 && lvl != 11) return std::nullopt;
    return tween(TweenKind::Move, TweenArgs().setY(0.00034f).setSpeed(0.003f).setLocal());
}

// The tween runs on the object named Car_6, not on the component's own object, so the component
// can sit elsewhere in the scene.
std::optional<game::MoverTween> carsmove1::plan(int) const {
    return tween(TweenKind::Move, TweenArgs().setZ(460.5f).setTime(15).setLoop(engine::LoopType::Loop).setLocal(),
                 "Car_6");
}

std::optional<game::MoverTween> carmove2::plan(int) const {
    return tween(TweenKind::Move, TweenArgs().setZ(210).setTime(25).setLoop(engine::LoopType::Loop).setLocal(),
                 "Car_7");
}

// It drives the object named Model_Truck, whatever the class name suggests.
std::optional<game::MoverTween> CYCLEMOVE::plan(int) const {
    return tween(TweenKind::Move, TweenArgs().setZ(208).setTime(90).setLoop(engine::LoopType::Loop).setLocal(),
                 "Model_Truck");
}

std::optional<game::MoverTween> move::plan(int lvl) const {
    static constexpr struct {
        const char* arrow;
        float z;
    } arrows[] = {{"arrow1", -180}, {"arrow2", 99}, {"arrow3", -415}};
    // This check guards the index below: level 2 reads arrows[1], which sends arrow2 to z 99. A
    // new row needs a wider limit here too.
    if (lvl < 1 || lvl > 3) return std::nullopt;
    const auto& a = arrows[lvl - 1];
    return tween(TweenKind::Move, TweenArgs().setZ(a.z).setTime(1).setLoop(engine::LoopType::PingPong).setLocal(),
                 a.arrow);
}

// --- moveTOO ------------------------------------------------------------------------------------

std::optional<game::MoverTween> moveTOO::plan() const {
    game::MoverTween m;
    m.kind = TweenKind::Rotate;
    // setAxis would take any unknown letter as z, and axis[0] below needs a checked string, so bad
    // keys stop here.
    if (axis != "x" && axis != "y" && axis != "z") {
        engine::Log::warning("moveTOO", name() + ": axis \"" + axis + "\" is not x, y or z");
        return std::nullopt;
    }
    if (timeOrSpeed != "time" && timeOrSpeed != "speed") {
        engine::Log::warning("moveTOO", name() + ": \"" + timeOrSpeed + "\" is neither time nor speed");
        return std::nullopt;
    }
    setAxis(m.args, axis[0], value);
    // ThatValueTime means seconds or degrees a second: with value 90 and 30 given, a turn from 0
    // lasts 30 s by time but 3 s by speed.
    if (timeOrSpeed == "time")
        m.args.setTime(ThatValueTime);
    else
        m.args.setSpeed(ThatValueTime);
    // The loop kind it names is no valid one, so the rotation runs once.
    m.args.setDelay(delay).setLocal();
    return m;
}

void moveTOO::start() {
    if (auto m = plan()) m->startOn(gameObject());
}

void moveTOO::bind(engine::TypeBuilder<moveTOO>& t) {
    t.field("axis", &moveTOO::axis)
        .field("value", &moveTOO::value)
        .field("timeOrSpeed", &moveTOO::timeOrSpeed)
        .field("ThatValueTime", &moveTOO::ThatValueTime)
        .field("delay", &moveTOO::delay);
}

// --- FinishMove ---------------------------------------------------------------------------------

void FinishMove::MoveLeft() {
    engine::Tween::moveTo(gameObject(), TweenArgs().setX(-3.5f).setTime(2).setLocal());
    // The delay matches the tween's 2 s, so the banner arrives before it turns back; change both
    // together, here and in MoveRight.
    invoke("MoveRight", 2);
}

void FinishMove::MoveRight() {
    engine::Tween::moveTo(gameObject(), TweenArgs().setX(3.5f).setTime(2).setLocal());
    invoke("MoveLeft", 2);
}

void FinishMove::bind(engine::TypeBuilder<FinishMove>& t) {
    t.method("MoveLeft", &FinishMove::MoveLeft);
    t.method("MoveRight", &FinishMove::MoveRight);
}

// --- animation_drop_garbage ----------------------------------------------------------------------

void animation_drop_garbage::start() {
    engine::GameObject* lid1 = game::findObject("dhakan1");
    engine::GameObject* lid2 = game::findObject("dhakan2");
    // Both lids get their closed pose first, so the tweens start from known angles.
    if (lid1) lid1->transform().setLocalEulerAngles({-90, 0, 0});
    if (lid2) lid2->transform().setLocalEulerAngles({90, 0, 0});
    // The completion is sent to this object because the tween runs on the lid, which has no need
    // of a drop2 method. The second lid follows after about 5.1 s; without the first lid, nothing
    // here calls drop2.
    if (lid1)
        engine::Tween::rotateTo(
            *lid1, TweenArgs().setX(-103).setTime(5).setDelay(0.1f).setLocal().setOnComplete("drop2", gameObjectPtr()));
}

// The lid is looked up again, as start keeps no pointer to it, and a lid gone by then is skipped.
void animation_drop_garbage::drop2() {
    if (engine::GameObject* lid2 = game::findObject("dhakan2"))
        engine::Tween::rotateTo(*lid2, TweenArgs().setX(-161).setTime(6).setDelay(0.1f).setLocal());
}

void animation_drop_garbage::bind(engine::TypeBuilder<animation_drop_garbage>& t) {
    t.method("drop2", &animation_drop_garbage::drop2);
}
