#pragma once
// The scripted movers: small components that move scenery on fixed paths with tweens. Each one
// asks the tweening library for moves with fixed parameters and chains them through a tween's
// completion method, a timed sequence or a delayed call. The parameters live in small tables
// (`plan`, `params`) so a level designer and the tests read the same numbers.
//
// The tweening library's family rules do the rest: targets are absolute, a request identical to
// a running tween is ignored (so members that ask every frame run one tween), and a different
// move replaces the running one.
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/time/Sequence.h"
#include "engine/tween/Tween.h"

namespace game {

// One tween a mover asks for: on its own object, or on the object found by `target`'s name.
struct MoverTween {
    engine::TweenKind kind = engine::TweenKind::Move;
    engine::TweenArgs args;
    std::string target;  // empty: the mover's own object

    // Starts it (skipped when the target object is missing). Returns the tween, 0 when none.
    engine::TweenId startOn(engine::GameObject& self) const;
};

}  // namespace game

// --- barrels: routine-chained, local space, linear --------------------------------------------
// Wait W, move y and z by -d over T, then wait W, move by +d, for ever. Each move starts where
// the barrel is when its wait ends, so a wait shorter than the move cuts the swing short.
class BobbingBarrel : public engine::Behaviour {
public:
    ENGINE_TYPE(BobbingBarrel, engine::Behaviour, "barelMov",
                "bobs a barrel down and back 0.5 on y and z, waiting 3 s before each 3 s move")
    struct Params {
        float wait, offset, time;
    };
    double pos = 0;   // target y of the current move
    double posz = 0;  // target z of the current move

    virtual Params params() const { return {3, 0.5f, 3}; }
    void start() override;
    static void bind(engine::TypeBuilder<BobbingBarrel>& t);

protected:
    virtual bool logsStart() const { return true; }

private:
    engine::Sequence swing(float sign);
};

#define TW_BARREL(Name, SceneName, Purpose, W, D, T)         \
    class Name : public BobbingBarrel {                      \
    public:                                                  \
        ENGINE_TYPE(Name, BobbingBarrel, SceneName, Purpose) \
        Params params() const override { return {W, D, T}; } \
                                                             \
    protected:                                               \
        bool logsStart() const override { return false; }    \
    };
TW_BARREL(BobbingBarrelBrisk, "barelMov1", "bobs a barrel 0.8 on y and z, a 2 s move every 2 s", 2, 0.8f, 2)
TW_BARREL(BobbingBarrelSlow, "barelMov2", "bobs a barrel 0.7 on y and z, a 4 s move every 4 s", 4, 0.7f, 4)
TW_BARREL(BobbingBarrelShallow, "barelMov3", "bobs a barrel a short way: 0.3 moves of 2 s restarted every second", 1,
          0.3f, 2)
TW_BARREL(BobbingBarrelChoppy, "barelMov4", "bobs a barrel: 1.0 moves of 3 s restarted every 2 s, so cut short", 2,
          1.0f, 3)
TW_BARREL(BobbingBarrelDeep, "barelMov5", "bobs a barrel 1.1 on y and z, a 3 s move every 3 s", 3, 1.1f, 3)
#undef TW_BARREL

// A bottle that swings to -70 and +70 degrees on x, routine-chained (wait 2 s, turn over 2 s).
class RockingBottle : public engine::Behaviour {
public:
    ENGINE_TYPE(RockingBottle, engine::Behaviour, "bottlerotator",
                "rocks a bottle between -70 and +70 degrees on x, a 2 s turn after every 2 s wait")
    void start() override;
    static void bind(engine::TypeBuilder<RockingBottle>&) {}

private:
    engine::Sequence swing(float toX);
};

// --- completion-chained oscillators ------------------------------------------------------------
// `startMoving` names `moveDown` as its completion method and `moveDown` names `startMoving`.
class ChainedOscillator : public engine::Behaviour {
public:
    ENGINE_TYPE(ChainedOscillator, engine::Behaviour, "oscillator",
                "base for two-phase movers whose tweens call each other's phase on completion")
    // The phase's tween at a level (down: the `moveDown` phase), completion included.
    virtual game::MoverTween phase(bool down, int level) const;
    virtual bool startsItself() const { return true; }
    void start() override;
    void startMoving();
    void moveDown();
    static void bind(engine::TypeBuilder<ChainedOscillator>& t);

protected:
    static game::MoverTween localMove(char axis, float to, float speed, float delay, const char* completion);
    static game::MoverTween localTurn(char axis, float to, float speed, float delay, const char* completion);
};

class BobbingBuoy : public ChainedOscillator {
public:
    ENGINE_TYPE(BobbingBuoy, ChainedOscillator, "jack",
                "bobs a buoy between local y -0.5 and -1.4 (-1.45 at level 3), for ever")
    game::MoverTween phase(bool down, int level) const override;
};

class BobbingBuoyPerLevel : public ChainedOscillator {
public:
    ENGINE_TYPE(BobbingBuoyPerLevel, ChainedOscillator, "jack1",
                "bobs its object up and down on local y between heights set per level (6, 7, others)")
    game::MoverTween phase(bool down, int level) const override;
};

class CraneHookLift : public ChainedOscillator {
public:
    ENGINE_TYPE(CraneHookLift, ChainedOscillator, "loopro",
                "raises the crane hook to local y 12.75 and lowers it to 9.12, for ever")
    game::MoverTween phase(bool down, int level) const override;
};

// A looping spin begun at start; its rotation chain is there for the scene to start.
class SpinnerWithSwing : public ChainedOscillator {
public:
    ENGINE_TYPE(SpinnerWithSwing, ChainedOscillator, "looproat",
                "spins about x for ever; its -20/-70 degree swing chain waits for the scene to start it")
    game::MoverTween phase(bool down, int level) const override;
    bool startsItself() const override { return false; }
    void start() override;
};

class RiserWithSwing : public ChainedOscillator {
public:
    ENGINE_TYPE(RiserWithSwing, ChainedOscillator, "looproat1",
                "rises to local y 4 over and over; its -100/-160 degree swing waits for the scene")
    game::MoverTween phase(bool down, int level) const override;
    bool startsItself() const override { return false; }
    void start() override;
};

// --- one tween at start, or the same request every frame ---------------------------------------
class FixedTweenMover : public engine::Behaviour {
public:
    ENGINE_TYPE(FixedTweenMover, engine::Behaviour, "startmover",
                "base for movers that ask for one fixed tween, at start or every frame")
    // The tween at this level, none where the member does nothing.
    virtual std::optional<game::MoverTween> plan(int /*level*/) const { return std::nullopt; }
    virtual bool everyFrame() const { return false; }
    void start() override;
    void update() override;
    static void bind(engine::TypeBuilder<FixedTweenMover>&) {}
};

#define TW_MOVER(Name, SceneName, Purpose)                              \
    class Name : public FixedTweenMover {                               \
    public:                                                             \
        ENGINE_TYPE(Name, FixedTweenMover, SceneName, Purpose)          \
        std::optional<game::MoverTween> plan(int level) const override; \
    };
#define TW_FRAME_MOVER(Name, SceneName, Purpose)                        \
    class Name : public FixedTweenMover {                               \
    public:                                                             \
        ENGINE_TYPE(Name, FixedTweenMover, SceneName, Purpose)          \
        std::optional<game::MoverTween> plan(int level) const override; \
        bool everyFrame() const override { return true; }               \
    };
TW_MOVER(FastTyreSpin, "cartrye", "spins a tyre about x at 300 degrees a second, for ever")
TW_MOVER(SlowTyreSpin, "MOVETRYE", "spins a tyre about x at 35 degrees a second, for ever")
TW_MOVER(DogWalk, "dogmove", "walks a dog along local z to -8 (y 1.93) at 1.5 units a second, once")
TW_MOVER(SlowSettle, "updown", "at levels 2 and 11 eases its object to local y 0.00034 at 0.003 a second")
TW_FRAME_MOVER(Car6LaneLoop, "carsmove1", "drives \"Car_6\" along its lane to z 460.5 in 15 s, round and round")
TW_FRAME_MOVER(Car7LaneLoop, "carmove2", "drives \"Car_7\" along its lane to z 210 in 25 s, round and round")
TW_FRAME_MOVER(TruckLaneLoop, "CYCLEMOVE",
               "drives \"Model_Truck\" (level 2's barge) along its lane to z 208 in 90 s, round and round")
TW_FRAME_MOVER(ArrowBounce, "move",
               "at levels 1 to 3 bounces that level's arrow back and forth on local z once a second")
#undef TW_MOVER
#undef TW_FRAME_MOVER

// Bobs (ping-pong on y) and rocks by sin(7 t) degrees on x and z.
class BobbingContainer : public FixedTweenMover {
public:
    ENGINE_TYPE(BobbingContainer, FixedTweenMover, "container",
                "bobs a floating container on y and rocks it on x and z")
    std::optional<game::MoverTween> plan(int level) const override;
    void update() override;
};

// Walks its own object; at the second stage it first puts its two animals in place.
class DogPairWalk : public FixedTweenMover {
public:
    ENGINE_TYPE(DogPairWalk, FixedTweenMover, "dogdown",
                "walks the dogs to local z -23; at the second stage first puts both dogs in place")
    engine::Ref<engine::GameObject> dog, dog1;
    std::optional<game::MoverTween> plan(int level) const override;
    void start() override;
    static void bind(engine::TypeBuilder<DogPairWalk>& t);
};

// A pedestrian down the street at levels 1, 6 and 10 (at 10 `lady` shows first).
class PedestrianWalk : public FixedTweenMover {
public:
    ENGINE_TYPE(PedestrianWalk, FixedTweenMover, "walk",
                "walks a pedestrian down the street at levels 1, 6 and 10 (showing the lady at 10)")
    engine::Ref<engine::GameObject> lady;
    std::optional<game::MoverTween> plan(int level) const override;
    void start() override;
    static void bind(engine::TypeBuilder<PedestrianWalk>& t);
};

// A rotation set up in the scene: tween key `axis` to `value`, key `timeOrSpeed` to
// `ThatValueTime`, after `delay`; local, linear, once.
class RotateToAngle : public engine::Behaviour {
public:
    ENGINE_TYPE(RotateToAngle, engine::Behaviour, "moveTOO",
                "turns one axis to a set angle, by time or speed, after a delay, once")
    std::string axis = "y";
    float value = 0;
    std::string timeOrSpeed = "time";
    float ThatValueTime = 1;
    float delay = 0;
    // The request, or none (logged) when `axis` or `timeOrSpeed` is not a key it can set.
    std::optional<game::MoverTween> plan() const;
    void start() override;
    static void bind(engine::TypeBuilder<RotateToAngle>& t);
};

// The finish banner sliding left and right (x -3.5 and +3.5 over 2 s), delayed-call chained.
class FinishBannerSlide : public engine::Behaviour {
public:
    ENGINE_TYPE(FinishBannerSlide, engine::Behaviour, "FinishMove",
                "slides the finish banner left and right by 3.5, 2 s each way, for ever")
    void start() override { MoveLeft(); }
    void MoveLeft();
    void MoveRight();
    static void bind(engine::TypeBuilder<FinishBannerSlide>& t);
};

// Two lids of a garbage truck that open one after the other, once.
class GarbageLidOpener : public engine::Behaviour {
public:
    ENGINE_TYPE(GarbageLidOpener, engine::Behaviour, "animation_drop_garbage",
                "swings the garbage truck's two lids open one after the other, once")
    void start() override;
    void drop2();
    static void bind(engine::TypeBuilder<GarbageLidOpener>& t);
};
