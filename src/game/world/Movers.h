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
class barelMov : public engine::Behaviour {
public:
    ENGINE_TYPE(barelMov, engine::Behaviour)
    struct Params {
        float wait, offset, time;
    };
    double pos = 0;   // target y of the current move
    double posz = 0;  // target z of the current move

    virtual Params params() const { return {3, 0.5f, 3}; }
    void start() override;
    static void bind(engine::TypeBuilder<barelMov>& t);

protected:
    virtual bool logsStart() const { return true; }

private:
    engine::Sequence swing(float sign);
};

#define TW_BARREL(Name, W, D, T)                                          \
    class Name : public barelMov {                                        \
    public:                                                               \
        ENGINE_TYPE(Name, barelMov)                                       \
        Params params() const override { return {W, D, T}; }              \
                                                                          \
    protected:                                                            \
        bool logsStart() const override { return false; }                 \
    };
TW_BARREL(barelMov1, 2, 0.8f, 2)
TW_BARREL(barelMov2, 4, 0.7f, 4)
TW_BARREL(barelMov3, 1, 0.3f, 2)
TW_BARREL(barelMov4, 2, 1.0f, 3)
TW_BARREL(barelMov5, 3, 1.1f, 3)
#undef TW_BARREL

// A bottle that swings to -70 and +70 degrees on x, routine-chained (wait 2 s, turn over 2 s).
class bottlerotator : public engine::Behaviour {
public:
    ENGINE_TYPE(bottlerotator, engine::Behaviour)
    void start() override;
    static void bind(engine::TypeBuilder<bottlerotator>&) {}

private:
    engine::Sequence swing(float toX);
};

// --- completion-chained oscillators ------------------------------------------------------------
// `startMoving` names `moveDown` as its completion method and `moveDown` names `startMoving`.
class oscillator : public engine::Behaviour {
public:
    ENGINE_TYPE(oscillator, engine::Behaviour)
    // The phase's tween at a level (down: the `moveDown` phase), completion included.
    virtual game::MoverTween phase(bool down, int level) const;
    virtual bool startsItself() const { return true; }
    void start() override;
    void startMoving();
    void moveDown();
    static void bind(engine::TypeBuilder<oscillator>& t);

protected:
    static game::MoverTween localMove(char axis, float to, float speed, float delay, const char* completion);
    static game::MoverTween localTurn(char axis, float to, float speed, float delay, const char* completion);
};

class jack : public oscillator {
public:
    ENGINE_TYPE(jack, oscillator)
    game::MoverTween phase(bool down, int level) const override;
};

class jack1 : public oscillator {
public:
    ENGINE_TYPE(jack1, oscillator)
    game::MoverTween phase(bool down, int level) const override;
};

class loopro : public oscillator {
public:
    ENGINE_TYPE(loopro, oscillator)
    game::MoverTween phase(bool down, int level) const override;
};

// A looping spin begun at start; its rotation chain is there for the scene to start.
class looproat : public oscillator {
public:
    ENGINE_TYPE(looproat, oscillator)
    game::MoverTween phase(bool down, int level) const override;
    bool startsItself() const override { return false; }
    void start() override;
};

class looproat1 : public oscillator {
public:
    ENGINE_TYPE(looproat1, oscillator)
    game::MoverTween phase(bool down, int level) const override;
    bool startsItself() const override { return false; }
    void start() override;
};

// --- one tween at start, or the same request every frame ---------------------------------------
class startmover : public engine::Behaviour {
public:
    ENGINE_TYPE(startmover, engine::Behaviour)
    // The tween at this level, none where the member does nothing.
    virtual std::optional<game::MoverTween> plan(int /*level*/) const { return std::nullopt; }
    virtual bool everyFrame() const { return false; }
    void start() override;
    void update() override;
    static void bind(engine::TypeBuilder<startmover>&) {}
};

#define TW_MOVER(Name)                                                      \
    class Name : public startmover {                                        \
    public:                                                                 \
        ENGINE_TYPE(Name, startmover)                                       \
        std::optional<game::MoverTween> plan(int level) const override;     \
    };
#define TW_FRAME_MOVER(Name)                                                \
    class Name : public startmover {                                        \
    public:                                                                 \
        ENGINE_TYPE(Name, startmover)                                       \
        std::optional<game::MoverTween> plan(int level) const override;     \
        bool everyFrame() const override { return true; }                   \
    };
TW_MOVER(cartrye)
TW_MOVER(MOVETRYE)
TW_MOVER(dogmove)
TW_MOVER(updown)
TW_FRAME_MOVER(carsmove1)
TW_FRAME_MOVER(carmove2)
TW_FRAME_MOVER(CYCLEMOVE)
TW_FRAME_MOVER(move)
#undef TW_MOVER
#undef TW_FRAME_MOVER

// Bobs (ping-pong on y) and rocks by sin(7 t) degrees on x and z.
class container : public startmover {
public:
    ENGINE_TYPE(container, startmover)
    std::optional<game::MoverTween> plan(int level) const override;
    void update() override;
};

// Walks its own object; at the second stage it first puts its two animals in place.
class dogdown : public startmover {
public:
    ENGINE_TYPE(dogdown, startmover)
    engine::Ref<engine::GameObject> dog, dog1;
    std::optional<game::MoverTween> plan(int level) const override;
    void start() override;
    static void bind(engine::TypeBuilder<dogdown>& t);
};

// A pedestrian down the street at levels 1, 6 and 10 (at 10 `lady` shows first).
class walk : public startmover {
public:
    ENGINE_TYPE(walk, startmover)
    engine::Ref<engine::GameObject> lady;
    std::optional<game::MoverTween> plan(int level) const override;
    void start() override;
    static void bind(engine::TypeBuilder<walk>& t);
};

// A rotation set up in the scene: tween key `axis` to `value`, key `timeOrSpeed` to
// `ThatValueTime`, after `delay`; local, linear, once.
class moveTOO : public engine::Behaviour {
public:
    ENGINE_TYPE(moveTOO, engine::Behaviour)
    std::string axis = "y";
    float value = 0;
    std::string timeOrSpeed = "time";
    float ThatValueTime = 1;
    float delay = 0;
    // The request, or none (logged) when `axis` or `timeOrSpeed` is not a key it can set.
    std::optional<game::MoverTween> plan() const;
    void start() override;
    static void bind(engine::TypeBuilder<moveTOO>& t);
};

// The finish banner sliding left and right (x -3.5 and +3.5 over 2 s), delayed-call chained.
class FinishMove : public engine::Behaviour {
public:
    ENGINE_TYPE(FinishMove, engine::Behaviour)
    void start() override { MoveLeft(); }
    void MoveLeft();
    void MoveRight();
    static void bind(engine::TypeBuilder<FinishMove>& t);
};

// Two lids of a garbage truck that open one after the other, once.
class animation_drop_garbage : public engine::Behaviour {
public:
    ENGINE_TYPE(animation_drop_garbage, engine::Behaviour)
    void start() override;
    void drop2();
    static void bind(engine::TypeBuilder<animation_drop_garbage>& t);
};
