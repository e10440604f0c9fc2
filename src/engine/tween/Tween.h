#pragma once
// The tweening library: move, rotate, scale and colour tweens towards absolute targets.
//
//   Tween::moveTo(go, TweenArgs().setY(3).setTime(2).setEase(Ease::EaseInOutQuad).setLocal());
//   Tween::rotateTo(go, TweenArgs::of({{"x", -70}, {"speed", 55}, {"islocal", true},
//                                      {"oncomplete", "moveDown"}}));
//
// Rules of the family:
// - Targets are absolute; only the axes named are written, the others keep their value.
// - A request identical to a tween still running (or waiting out its delay) on the same object
//   is ignored, so a component may request the same tween every frame.
// - A different tween of the same kind on the same object replaces the running one when the new
//   one starts (after its delay). The replaced tween's completion method is not called.
// - An object's tweens pause and resume together. Tweens do not advance while their object is
//   inactive, and are dropped when it is destroyed.
// - Time is scaled time (unless ignoreTimeScale). A tween of time 0 completes on its first tick
//   whatever the time scale. With a speed, the duration is distance / speed, taken when the
//   tween starts (units per second; degrees per second for rotations). Speed wins over time;
//   with neither the tween takes 1 s.
// - Start values are read when the tween starts. A loop restarts from them, a ping-pong turns.
// - The completion method is called by name (every component of the target object that has it)
//   at the end of the tween; for loop and ping-pong tweens at the end of every pass.
// - Defaults: linear easing, no loop, world space. Scale tweens are always local.
// - Tweens run in the frame after Update, delayed calls and sequences, before LateUpdate.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/ColorAccess.h"
#include "engine/tween/Easing.h"

namespace engine {

class ColorFade;

enum class TweenKind { Move, Rotate, Scale, Color };
enum class LoopType { None, Loop, PingPong };

// "none", "loop", "pingPong" (also "ping-pong"), without regard to case.
std::optional<LoopType> parseLoopType(std::string_view name);
const char* loopTypeName(LoopType l);
const char* tweenKindName(TweenKind k);

// What a component hands to the tweening library.
struct TweenArgs {
    std::optional<float> x, y, z;           // axis targets (degrees for rotations)
    std::optional<float> r, g, b, a;        // colour channel targets
    std::optional<float> time;              // seconds
    std::optional<float> speed;             // units or degrees per second
    float delay = 0;
    Ease ease = Ease::Linear;
    LoopType loop = LoopType::None;
    bool isLocal = false;
    bool ignoreTimeScale = false;
    std::string onComplete;                 // method name; empty: none
    Ref<GameObject> onCompleteTarget;       // empty: the tweened object
    MethodArg onCompleteParams;

    TweenArgs& setX(float v) { x = v; return *this; }
    TweenArgs& setY(float v) { y = v; return *this; }
    TweenArgs& setZ(float v) { z = v; return *this; }
    TweenArgs& setPosition(const Vector3& v) { x = v.x; y = v.y; z = v.z; return *this; }
    TweenArgs& setColor(const Color& c) { r = c.r; g = c.g; b = c.b; a = c.a; return *this; }
    TweenArgs& setAlpha(float v) { a = v; return *this; }
    TweenArgs& setTime(float s) { time = s; return *this; }
    TweenArgs& setSpeed(float s) { speed = s; return *this; }
    TweenArgs& setDelay(float s) { delay = s; return *this; }
    TweenArgs& setEase(Ease e) { ease = e; return *this; }
    // Unknown names are logged and leave the easing as it was.
    TweenArgs& setEase(std::string_view name);
    TweenArgs& setLoop(LoopType l) { loop = l; return *this; }
    TweenArgs& setLocal(bool on = true) { isLocal = on; return *this; }
    TweenArgs& setIgnoreTimeScale(bool on = true) { ignoreTimeScale = on; return *this; }
    TweenArgs& setOnComplete(std::string method, GameObject* target = nullptr, MethodArg params = {}) {
        onComplete = std::move(method);
        onCompleteTarget.reset(target);
        onCompleteParams = std::move(params);
        return *this;
    }

    // One key of the data form: "x", "y", "z", "position" ([x, y, z]), "color" (a colour),
    // "r", "g", "b", "a" (or "alpha"), "time", "speed", "delay", "easetype", "looptype",
    // "islocal", "ignoretimescale", "oncomplete", "oncompletetarget" (an object reference
    // "@Path" or an object name), "oncompleteparams". Keys ignore case. Throws FieldError.
    TweenArgs& set(std::string_view key, const Json& value, FieldContext* ctx = nullptr);
    // The whole data form: a JSON object of such keys. Throws FieldError naming the key.
    static TweenArgs fromJson(const Json& description, FieldContext* ctx = nullptr);
    static TweenArgs of(std::initializer_list<std::pair<const char*, Json>> keys);
    Json toJson() const;

    bool hasAxes() const { return x || y || z; }
    bool operator==(const TweenArgs& o) const;
};

template <>
struct FieldCodec<TweenArgs> {
    static std::string typeName() { return "TweenArgs"; }
    static Json toJson(const TweenArgs& v) { return v.toJson(); }
    static void fromJson(TweenArgs& v, const Json& j, FieldContext& c) { v = TweenArgs::fromJson(j, &c); }
};

using TweenId = std::uint64_t;  // 0: no tween

// The running tweens of a world (installed by the engine; created on first use otherwise).
class TweenSystem : public Subsystem {
public:
    static TweenSystem& of(World& w);

    TweenId start(TweenKind kind, GameObject& go, const TweenArgs& args);
    void pause(const GameObject& go);
    void resume(const GameObject& go);
    void stop(const GameObject& go);
    void stop(const GameObject& go, TweenKind kind);
    bool stop(TweenId id);
    // Changes the duration of running tweens, keeping how far along they are.
    void setDuration(const GameObject& go, float seconds);
    bool setDuration(TweenId id, float seconds);
    // The next rotation tween of the object starts from the angles its rotation reads now, not
    // from the angles the last one wrote: after 0 to 1080 a second spin to 1080 turns again.
    void forgetAngles(const GameObject& go);

    int count(const GameObject& go) const;
    int count(const GameObject& go, TweenKind kind) const;
    bool isRunning(TweenId id) const;
    bool isPaused(const GameObject& go) const;
    // Duration of the object's tween of this kind (after start; the time left to wait before).
    std::optional<float> duration(const GameObject& go, TweenKind kind) const;
    std::size_t size() const;

    // One step of every tween; the world calls it through afterUpdate.
    void tick(World& w, float scaledDt, float unscaledDt);

    void afterUpdate(World& w) override;
    void objectDestroyed(World& w, GameObject& go) override;

    // Colour fades (ColorFade) are stepped here too, after the tweens.
    void addFade(std::shared_ptr<ColorFade> fade);

private:
    struct Running;
    struct RotationMemo {
        Vector3 euler;
        Quaternion written;
    };
    struct PendingCall {
        Ref<GameObject> target;
        std::string method;
        MethodArg params;
        std::string from;
    };

    bool begin(Running& t);
    void retire(Running& t);
    Vector3 startEuler(const Running& t) const;
    void apply(Running& t, float eased);
    void finishPass(Running& t, std::vector<PendingCall>& calls);
    Running* find(TweenId id) const;
    void compact();

    std::vector<std::unique_ptr<Running>> tweens_;
    std::unordered_map<const GameObject*, std::vector<Running*>> byObject_;
    std::unordered_map<const GameObject*, RotationMemo> rotLocal_, rotWorld_;
    std::vector<std::shared_ptr<ColorFade>> fades_;
    TweenId nextId_ = 1;
    bool dirty_ = false;
};

// The static entry points game code uses.
class Tween {
public:
    static TweenId moveTo(GameObject& go, const TweenArgs& args) { return start(TweenKind::Move, go, args); }
    static TweenId rotateTo(GameObject& go, const TweenArgs& args) { return start(TweenKind::Rotate, go, args); }
    static TweenId scaleTo(GameObject& go, const TweenArgs& args) { return start(TweenKind::Scale, go, args); }
    static TweenId colorTo(GameObject& go, const TweenArgs& args) { return start(TweenKind::Color, go, args); }
    static TweenId start(TweenKind kind, GameObject& go, const TweenArgs& args) {
        return TweenSystem::of(go.world()).start(kind, go, args);
    }
    static void pause(GameObject& go) { TweenSystem::of(go.world()).pause(go); }
    static void resume(GameObject& go) { TweenSystem::of(go.world()).resume(go); }
    static void stop(GameObject& go) { TweenSystem::of(go.world()).stop(go); }
    static void stop(GameObject& go, TweenKind kind) { TweenSystem::of(go.world()).stop(go, kind); }
    static void setDuration(GameObject& go, float seconds) { TweenSystem::of(go.world()).setDuration(go, seconds); }
    static void forgetAngles(GameObject& go) { TweenSystem::of(go.world()).forgetAngles(go); }
    static int count(GameObject& go) { return TweenSystem::of(go.world()).count(go); }
    static bool isTweening(GameObject& go) { return count(go) > 0; }
};

}  // namespace engine
