/*
 * Moves scene objects by starting tweens, mostly from fixed numbers chosen by the current level.
 * Barrels and bottles run endless sequences that wait and then start the next half. The chained
 * oscillators keep going because each tween names the method that starts the opposite one. The
 * fixed movers ask plan() for a single tween, and an empty plan leaves the object still. Since
 * tween completions and delayed calls find methods by name, those names must match the ones
 * registered in bind().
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

// An empty target means the component's own object. If a named target is not in the scene, nothing
// starts and the result is 0.
engine::TweenId MoverTween::startOn(engine::GameObject& self) const {
    engine::GameObject* go = target.empty() ? &self : findObject(target);
    if (!go) return 0;
    return engine::Tween::start(kind, *go, args);
}

}  // namespace game

namespace {

// Any letter other than x or y sets z, so a caller with free text has to check it first, as
// RotateToAngle does. The returned reference lets further settings be chained.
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

int level() { return GameManager::Instance().i_CurrentLevel; }

}  // namespace

// --- barrels ----------------------------------------------------------------------------------

void BobbingBarrel::start() {
    if (logsStart()) engine::Log::debug("barelMov", "vhfv");
    startSequence(swing(-1));
}

// Targets are worked out from the local position at the moment the wait ends. With an offset of
// 0.5 and y at 2, the first move goes to 1.5, and if it has finished, the next returns to 2. The
// same signed offset is applied to z, so the path is a diagonal.
engine::Sequence BobbingBarrel::swing(float sign) {
    // Each half begins as the last one starts: the next move starts one wait after this one.
    for (;; sign = -sign) {
        // Read afresh on every pass, so each half uses the values that params() returns at that
        // time.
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

void BobbingBarrel::bind(engine::TypeBuilder<BobbingBarrel>& t) {
    t.field("pos", &BobbingBarrel::pos).field("posz", &BobbingBarrel::posz);
}

void RockingBottle::start() { startSequence(swing(-70)); }

engine::Sequence RockingBottle::swing(float toX) {
    // The x angle alternates between -70 and 70, with a two-second wait before each turn that
    // matches the turn's own duration.
    for (;; toX = -toX) {
        co_await engine::seconds(2);
        engine::Tween::rotateTo(gameObject(), TweenArgs().setX(toX).setTime(2).setLocal());
    }
}

// --- completion-chained oscillators -------------------------------------------------------------

game::MoverTween ChainedOscillator::localMove(char axis, float to, float speed, float delay, const char* completion) {
    // This only describes a tween; nothing moves until startOn() is called on the result. The
    // completion text is the name of the method that carries on the cycle.
    game::MoverTween m;
    m.kind = TweenKind::Move;
    setAxis(m.args, axis, to).setSpeed(speed).setDelay(delay).setLocal().setOnComplete(completion);
    return m;
}

game::MoverTween ChainedOscillator::localTurn(char axis, float to, float speed, float delay, const char* completion) {
    // Borrowing the move's settings works because axis, speed, delay and completion are set alike
    // for both; only the kind differs.
    game::MoverTween m = localMove(axis, to, speed, delay, completion);
    m.kind = TweenKind::Rotate;
    return m;
}

game::MoverTween ChainedOscillator::phase(bool, int) const { return {}; }

void ChainedOscillator::start() {
    if (startsItself()) startMoving();
}

// Starts the first half, whose completion in the phases here is "moveDown"; that in turn ends in
// "startMoving", which closes the loop. The level is read again for each half, so a change takes
// effect at the next one.
void ChainedOscillator::startMoving() {
    game::MoverTween m = phase(false, level());
    // phase() supplies only the name of the completion method, so the object that receives the
    // call is filled in here.
    m.args.onCompleteTarget.reset(gameObjectPtr());
    m.startOn(gameObject());
}

void ChainedOscillator::moveDown() {
    game::MoverTween m = phase(true, level());
    m.args.onCompleteTarget.reset(gameObjectPtr());
    m.startOn(gameObject());
}

void ChainedOscillator::bind(engine::TypeBuilder<ChainedOscillator>& t) {
    t.method("startMoving", &ChainedOscillator::startMoving);
    t.method("moveDown", &ChainedOscillator::moveDown);
}

// The rise to -0.5 is the same on every level and waits 0.5 first. Only the low point depends on
// the level: -1.45 on level 3, otherwise -1.4.
game::MoverTween BobbingBuoy::phase(bool down, int lvl) const {
    if (!down) return localMove('y', -0.5f, 3, 0.5f, "moveDown");
    return localMove('y', lvl == 3 ? -1.45f : -1.4f, 3, 0, "startMoving");
}

// Level 7 swings between -0.2 and 0.7, level 6 between -1.3 and -0.2, and other levels between
// -1.25 and -0.5.
game::MoverTween BobbingBuoyPerLevel::phase(bool down, int lvl) const {
    if (lvl == 7) return down ? localMove('y', -0.2f, 3, 0, "startMoving") : localMove('y', 0.7f, 3, 0.2f, "moveDown");
    if (lvl == 6) return down ? localMove('y', -1.3f, 3, 0, "startMoving") : localMove('y', -0.2f, 3, 0.2f, "moveDown");
    return down ? localMove('y', -1.25f, 3, 0, "startMoving") : localMove('y', -0.5f, 3, 0.3f, "moveDown");
}

// The delay of 2 is on the rise only, so the hook rests at 9.12 but turns round at 12.75 at once.
game::MoverTween CraneHookLift::phase(bool down, int) const {
    return down ? localMove('y', 9.12f, 2, 0, "startMoving") : localMove('y', 12.75f, 2, 2, "moveDown");
}

game::MoverTween SpinnerWithSwing::phase(bool down, int) const {
    return down ? localTurn('x', -70, 55, 0, "startMoving") : localTurn('x', -20, 55, 0.5f, "moveDown");
}

// This replaces the base start and does not call startMoving(), so only the endless spin begins
// here. The swing in phase() needs a separate call to startMoving().
void SpinnerWithSwing::start() {
    engine::Tween::rotateTo(gameObject(),
                            TweenArgs().setX(1080).setSpeed(30).setLoop(engine::LoopType::Loop).setLocal());
}

game::MoverTween RiserWithSwing::phase(bool down, int) const {
    return down ? localTurn('x', -160, 55, 0, "startMoving") : localTurn('x', -100, 55, 0.5f, "moveDown");
}

// As with the spinner, only the looping rise begins here; the swing waits for a call to
// startMoving().
void RiserWithSwing::start() {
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

// everyFrame() decides whether start or update makes the request, and each returns early in the
// other's case, so a mover uses just one of the two routes.
void FixedTweenMover::start() {
    if (everyFrame()) return;
    if (auto m = plan(level())) m->startOn(gameObject());
}

void FixedTweenMover::update() {
    if (!everyFrame()) return;
    // The same request every frame: the tweening library keeps the one already running.
    if (auto m = plan(level())) m->startOn(gameObject());
}

std::optional<game::MoverTween> FastTyreSpin::plan(int) const {
    return tween(TweenKind::Rotate, TweenArgs().setX(-1080).setSpeed(300).setLoop(engine::LoopType::Loop));
}

std::optional<game::MoverTween> SlowTyreSpin::plan(int) const {
    return tween(TweenKind::Rotate, TweenArgs().setX(-1080).setSpeed(35).setLoop(engine::LoopType::Loop));
}

std::optional<game::MoverTween> BobbingContainer::plan(int) const {
    return tween(TweenKind::Move, TweenArgs().setY(3.7f).setSpeed(0.25f).setLoop(engine::LoopType::PingPong).setLocal());
}

// Overrides the base update without calling it, so the per-frame request is not made for this
// type. The sine rocks x and z together by at most one degree, while the bob in plan() changes
// only the position.
void BobbingContainer::update() {
    const float rock = std::sin(7 * static_cast<float>(world().time().time));
    transform().setLocalEulerAngles({rock, 0, rock});
}

std::optional<game::MoverTween> DogWalk::plan(int) const {
    return tween(TweenKind::Move, TweenArgs().setZ(-8).setY(1.93f).setSpeed(1.5f).setLocal());
}

std::optional<game::MoverTween> DogPairWalk::plan(int) const {
    return tween(TweenKind::Move, TweenArgs().setZ(-23).setY(0.07f).setSpeed(1.5f).setLocal());
}

void DogPairWalk::start() {
    // With a count of 2, both dogs are placed and turned before the base start requests the walk.
    // Either reference may be empty, and that dog is then skipped.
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
    FixedTweenMover::start();
}

void DogPairWalk::bind(engine::TypeBuilder<DogPairWalk>& t) {
    t.field("dog", &DogPairWalk::dog).field("dog1", &DogPairWalk::dog1);
}

std::optional<game::MoverTween> PedestrianWalk::plan(int lvl) const {
    // On levels other than 1, 6 and 10 the empty plan means no walk is started.
    if (lvl != 1 && lvl != 6 && lvl != 10) return std::nullopt;
    return tween(TweenKind::Move, TweenArgs().setZ(610).setSpeed(1).setLocal());
}

void PedestrianWalk::start() {
    // The extra object is switched on only on level 10, before the walk is requested.
    if (level() == 10) game::setActive(lady.get(), true);
    FixedTweenMover::start();
}

void PedestrianWalk::bind(engine::TypeBuilder<PedestrianWalk>& t) { t.field("lady", &PedestrianWalk::lady); }

std::optional<game::MoverTween> SlowSettle::plan(int lvl) const {
    // Only levels 2 and 11 have this movement.
    if (lvl != 2 && lvl != 11) return std::nullopt;
    return tween(TweenKind::Move, TweenArgs().setY(0.00034f).setSpeed(0.003f).setLocal());
}

std::optional<game::MoverTween> Car6LaneLoop::plan(int) const {
    // The tween runs on the object named "Car_6", not on the one holding this component; the other
    // car and the truck are found by name in the same way.
    return tween(TweenKind::Move, TweenArgs().setZ(460.5f).setTime(15).setLoop(engine::LoopType::Loop).setLocal(),
                 "Car_6");
}

std::optional<game::MoverTween> Car7LaneLoop::plan(int) const {
    return tween(TweenKind::Move, TweenArgs().setZ(210).setTime(25).setLoop(engine::LoopType::Loop).setLocal(),
                 "Car_7");
}

std::optional<game::MoverTween> TruckLaneLoop::plan(int) const {
    return tween(TweenKind::Move, TweenArgs().setZ(208).setTime(90).setLoop(engine::LoopType::Loop).setLocal(),
                 "Model_Truck");
}

std::optional<game::MoverTween> ArrowBounce::plan(int lvl) const {
    static constexpr struct {
        const char* arrow;
        float z;
    } arrows[] = {{"arrow1", -180}, {"arrow2", 99}, {"arrow3", -415}};
    // This check must stay ahead of the lookup, which uses lvl - 1 as an index into three entries.
    // Level 2 picks "arrow2" and z 99.
    if (lvl < 1 || lvl > 3) return std::nullopt;
    const auto& a = arrows[lvl - 1];
    return tween(TweenKind::Move, TweenArgs().setZ(a.z).setTime(1).setLoop(engine::LoopType::PingPong).setLocal(),
                 a.arrow);
}

// --- RotateToAngle -------------------------------------------------------------------------------

std::optional<game::MoverTween> RotateToAngle::plan() const {
    game::MoverTween m;
    m.kind = TweenKind::Rotate;
    // Bad text is logged and gives no plan, so start() leaves the object alone. It also guarantees
    // that axis[0] below exists and is one of the three letters.
    if (axis != "x" && axis != "y" && axis != "z") {
        engine::Log::warning("moveTOO", name() + ": axis \"" + axis + "\" is not x, y or z");
        return std::nullopt;
    }
    if (timeOrSpeed != "time" && timeOrSpeed != "speed") {
        engine::Log::warning("moveTOO", name() + ": \"" + timeOrSpeed + "\" is neither time nor speed");
        return std::nullopt;
    }
    setAxis(m.args, axis[0], value);
    // The same number is read as a duration or as a speed, depending on this text.
    if (timeOrSpeed == "time")
        m.args.setTime(ThatValueTime);
    else
        m.args.setSpeed(ThatValueTime);
    // The loop kind it names is no valid one, so the rotation runs once.
    m.args.setDelay(delay).setLocal();
    return m;
}

void RotateToAngle::start() {
    if (auto m = plan()) m->startOn(gameObject());
}

void RotateToAngle::bind(engine::TypeBuilder<RotateToAngle>& t) {
    t.field("axis", &RotateToAngle::axis)
        .field("value", &RotateToAngle::value)
        .field("timeOrSpeed", &RotateToAngle::timeOrSpeed)
        .field("ThatValueTime", &RotateToAngle::ThatValueTime)
        .field("delay", &RotateToAngle::delay);
}

// --- FinishBannerSlide ---------------------------------------------------------------------------

void FinishBannerSlide::MoveLeft() {
    engine::Tween::moveTo(gameObject(), TweenArgs().setX(-3.5f).setTime(2).setLocal());
    // The delay equals the tween's time of 2, so the banner reaches -3.5 as the move back to 3.5
    // begins. Change both together, here and in MoveRight(); the two methods keep calling each
    // other.
    invoke("MoveRight", 2);
}

void FinishBannerSlide::MoveRight() {
    engine::Tween::moveTo(gameObject(), TweenArgs().setX(3.5f).setTime(2).setLocal());
    invoke("MoveLeft", 2);
}

void FinishBannerSlide::bind(engine::TypeBuilder<FinishBannerSlide>& t) {
    t.method("MoveLeft", &FinishBannerSlide::MoveLeft);
    t.method("MoveRight", &FinishBannerSlide::MoveRight);
}

// --- GarbageLidOpener ----------------------------------------------------------------------------

void GarbageLidOpener::start() {
    engine::GameObject* lid1 = game::findObject("dhakan1");
    engine::GameObject* lid2 = game::findObject("dhakan2");
    if (lid1) lid1->transform().setLocalEulerAngles({-90, 0, 0});
    if (lid2) lid2->transform().setLocalEulerAngles({90, 0, 0});
    // The lids open one after the other. The tween runs on the first lid, so this object is passed
    // as the receiver of "drop2". If the first lid is missing, that call is not set up and the
    // second lid stays at 90.
    if (lid1)
        engine::Tween::rotateTo(
            *lid1, TweenArgs().setX(-103).setTime(5).setDelay(0.1f).setLocal().setOnComplete("drop2", gameObjectPtr()));
}

// The second lid is looked up again by name, so one that has gone in the meantime is simply
// skipped.
void GarbageLidOpener::drop2() {
    if (engine::GameObject* lid2 = game::findObject("dhakan2"))
        engine::Tween::rotateTo(*lid2, TweenArgs().setX(-161).setTime(6).setDelay(0.1f).setLocal());
}

void GarbageLidOpener::bind(engine::TypeBuilder<GarbageLidOpener>& t) { t.method("drop2", &GarbageLidOpener::drop2); }
