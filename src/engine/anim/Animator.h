#pragma once
// A small animator: a controller (scene data) of states, each with an optional clip, joined by
// transitions on bool parameters and on exit time, on one layer.
//
//   { "parameters": { "ShouldDive?": false },
//     "defaultState": "OnBoat",
//     "states": [
//       { "name": "OnBoat", "transitions": [ { "to": "Diving", "conditions": { "ShouldDive?": true } } ] },
//       { "name": "Diving", "clip": { ... }, "transitions": [ { "to": "FinishedDiving", "exitTime": 1 } ] },
//       { "name": "FinishedDiving" } ],
//     "anyState": [ ] }
//
// Each frame (after the tweens) the current state's time advances by dt x animator speed x state
// speed, its clip is written and its events called; then the first transition whose conditions
// all hold (and whose exit time, as a fraction of the state's length, has been reached) switches
// state at once (no blending). A state without a clip counts as 1 s long.
//
// Root motion: the position track of the clip's own object is movement, not a pose. Each step
// its change over the step, turned by the object's rotation, is deltaPosition(). If a component
// of the object implements AnimatorMoveHandler, it is called and moves the object itself.
// Otherwise, with applyRootMotion the object is moved by the delta; without it the track is
// written as an ordinary local position.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;  // fraction of the state's length
};

struct AnimatorState {
    std::string name;
    std::optional<AnimationClip> clip;
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
    float length() const { return clip ? clip->duration() : 1.0f; }
};

struct AnimatorController {
    std::string name;
    std::vector<std::pair<std::string, bool>> parameters;  // bool parameters and their defaults
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;

    bool empty() const { return states.empty(); }
    const AnimatorState* findState(std::string_view n) const;
    // Empty when consistent; otherwise what is wrong.
    std::string check() const;
};

template <>
struct FieldCodec<AnimatorController> {
    static std::string typeName() { return "AnimatorController"; }
    static Json toJson(const AnimatorController& c);
    static void fromJson(AnimatorController& c, const Json& j, FieldContext& ctx);
};

class Animator;

// Implemented by a component that takes the root motion over (for example to drive a body).
class AnimatorMoveHandler {
public:
    virtual ~AnimatorMoveHandler() = default;
    virtual void onAnimatorMove(Animator& animator) = 0;
};

class Animator : public Behaviour {
public:
    ENGINE_TYPE(Animator, Behaviour, "Animator", "a small state machine of animation states driven by bool parameters")
    static void bind(TypeBuilder<Animator>& t);

    AnimatorController controller;
    bool applyRootMotion = true;
    float speed = 1;

    // Swaps the controller: parameters take its defaults, the state its default state.
    void setController(const AnimatorController& c);
    const AnimatorController& runtimeController() const { return controller; }

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    bool hasParameter(const std::string& name) const;

    // Layer 0 is the only layer.
    std::string currentStateName(int layer = 0) const;
    bool isInState(std::string_view name, int layer = 0) const;
    // Time in the current state as a fraction of its length (grows past 1).
    float normalizedTime() const;
    // The root movement of the last step, in world space.
    Vector3 deltaPosition() const { return deltaPosition_; }
    float lastStepTime() const { return lastDt_; }

    void awake() override;
    void onDestroy() override;
    void advance(float dt);

private:
    void reset();
    void enter(const AnimatorState* s);
    bool conditionsHold(const AnimatorTransition& t) const;
    void setBoolArg(const MethodArg& a);
    const AnimatorState* current_ = nullptr;
    float time_ = 0;
    bool fresh_ = false;
    std::unordered_map<std::string, bool> params_;
    Vector3 deltaPosition_;
    float lastDt_ = 0;
    bool initialised_ = false;
};

}  // namespace engine
