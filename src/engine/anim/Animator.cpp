/*
 * Reads and writes animator controllers as JSON, checks their state graph, and runs that graph
 * frame by frame. Parsing fills a fresh controller and replaces the target only once check() has
 * passed, so a failed load keeps the old value. At run time advance() works in a fixed order: move
 * the time, write the clip, hand over root motion, fire events, then take at most one transition.
 * The current state is a pointer into controller.states, so replacing that vector calls for a
 * reset() before the pointer is followed again.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// --- controller data -------------------------------------------------------------------------

const AnimatorState* AnimatorController::findState(std::string_view n) const {
    // The result points into states, so it is valid only until that vector changes. Null means no
    // match.
    for (auto& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

// Returns the first problem found. Names are checked before anything that refers to them, because
// the later lookups by name need each name to be unique. A controller with no states and no
// references passes.
std::string AnimatorController::check() const {
    std::set<std::string> names;
    for (auto& s : states) {
        if (s.name.empty()) return "a state has no name";
        if (!names.insert(s.name).second) return "two states are named \"" + s.name + "\"";
    }
    // An empty defaultState is allowed, since reset() then falls back to the first state.
    if (!defaultState.empty() && !findState(defaultState)) return "no state \"" + defaultState + "\" for defaultState";
    auto known = [&](const std::string& p) {
        return std::any_of(parameters.begin(), parameters.end(), [&](auto& kv) { return kv.first == p; });
    };
    auto checkTransition = [&](const AnimatorTransition& t, const std::string& where) -> std::string {
        if (!findState(t.to)) return where + ": no state \"" + t.to + "\"";
        // conditionsHold() is true for an empty list, so a transition with neither conditions nor
        // exitTime would fire on the first step in its state.
        if (t.conditions.empty() && !t.exitTime) return where + ": a transition needs conditions or an exitTime";
        if (t.exitTime && *t.exitTime < 0) return where + ": exitTime must not be negative";
        for (auto& c : t.conditions)
            if (!known(c.parameter)) return where + ": no parameter \"" + c.parameter + "\"";
        return {};
    };
    // The where text leads the message, as in: state "OnBoat": no parameter "Dive".
    for (auto& s : states)
        for (auto& t : s.transitions)
            if (auto e = checkTransition(t, "state \"" + s.name + "\""); !e.empty()) return e;
    for (auto& t : anyState)
        if (auto e = checkTransition(t, "anyState"); !e.empty()) return e;
    return {};
}

namespace {

Json transitionToJson(const AnimatorTransition& t) {
    Json j = Json::object();
    j["to"] = t.to;
    if (!t.conditions.empty()) {
        Json c = Json::object();
        for (auto& cond : t.conditions) c[cond.parameter] = cond.value;
        j["conditions"] = c;
    }
    if (t.exitTime) j["exitTime"] = detail::writeFloat(*t.exitTime);
    return j;
}

// Unknown keys are errors, so a misspelt field is reported and not silently ignored. A missing
// "to" can only be detected after the loop, as keys may come in any order.
AnimatorTransition transitionFromJson(const Json& j) {
    if (!j.is_object()) detail::throwType("a transition object", j);
    AnimatorTransition t;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "to") {
            if (!it->is_string()) throw FieldError("\"to\": expected a state name");
            t.to = it->get<std::string>();
        } else if (k == "exitTime") {
            if (!it->is_number()) throw FieldError("\"exitTime\": expected a number");
            t.exitTime = it->get<float>();
        } else if (k == "conditions") {
            // Two spellings give the same condition: {"ShouldDive?": true} and [{"parameter":
            // "ShouldDive?"}]. In the list form a missing "value" means true.
            if (it->is_object()) {
                for (auto c = it->begin(); c != it->end(); ++c) {
                    if (!c->is_boolean()) throw FieldError("\"conditions\": \"" + c.key() + "\": expected true or false");
                    t.conditions.push_back({c.key(), c->get<bool>()});
                }
            } else if (it->is_array()) {
                for (auto& c : *it) {
                    // The order of these tests matters: c is const, and operator[] on a const
                    // object must not be given a key that is absent.
                    if (!c.is_object() || !c.contains("parameter") || !c["parameter"].is_string())
                        throw FieldError("\"conditions\": expected {\"parameter\": name, \"value\": bool}");
                    bool v = true;
                    if (c.contains("value")) {
                        if (!c["value"].is_boolean()) throw FieldError("\"conditions\": \"value\": expected true or false");
                        v = c["value"].get<bool>();
                    }
                    t.conditions.push_back({c["parameter"].get<std::string>(), v});
                }
            } else {
                throw FieldError("\"conditions\": expected an object of parameter values");
            }
        } else {
            throw FieldError("unknown transition field \"" + k + "\"");
        }
    }
    if (t.to.empty()) throw FieldError("a transition needs \"to\"");
    return t;
}

std::vector<AnimatorTransition> transitionsFromJson(const Json& j) {
    if (!j.is_array()) detail::throwType("a list of transitions", j);
    std::vector<AnimatorTransition> out;
    for (std::size_t i = 0; i < j.size(); ++i) {
        try {
            out.push_back(transitionFromJson(j[i]));
        } catch (const FieldError& e) {
            // Each level puts its own position in front while the error travels outwards, giving
            // for example: "states": element 1: "transitions": element 0: a transition needs "to".
            throw FieldError("element " + std::to_string(i) + ": " + e.what());
        }
    }
    return out;
}

}  // namespace

// Fields that hold their default are left out, while "parameters" and "states" are written even
// when empty. Whatever is omitted here must read back as the same default in fromJson().
Json FieldCodec<AnimatorController>::toJson(const AnimatorController& c) {
    Json j = Json::object();
    if (!c.name.empty()) j["name"] = c.name;
    Json params = Json::object();
    for (auto& [n, v] : c.parameters) params[n] = v;
    j["parameters"] = params;
    if (!c.defaultState.empty()) j["defaultState"] = c.defaultState;
    Json states = Json::array();
    for (auto& s : c.states) {
        Json sj = Json::object();
        sj["name"] = s.name;
        if (s.clip) sj["clip"] = FieldCodec<AnimationClip>::toJson(*s.clip);
        if (s.speed != 1) sj["speed"] = detail::writeFloat(s.speed);
        Json ts = Json::array();
        for (auto& t : s.transitions) ts.push_back(transitionToJson(t));
        if (!ts.empty()) sj["transitions"] = ts;
        states.push_back(sj);
    }
    j["states"] = states;
    if (!c.anyState.empty()) {
        Json ts = Json::array();
        for (auto& t : c.anyState) ts.push_back(transitionToJson(t));
        j["anyState"] = ts;
    }
    return j;
}

// A null value resets the target to an empty controller. Anything else is built up in out, and c
// is not touched until the last line.
void FieldCodec<AnimatorController>::fromJson(AnimatorController& c, const Json& j, FieldContext& ctx) {
    if (j.is_null()) {
        c = AnimatorController{};
        return;
    }
    if (!j.is_object()) detail::throwType("a controller object", j);
    AnimatorController out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        try {
            if (k == "name") {
                if (!it->is_string()) throw FieldError("expected a string");
                out.name = it->get<std::string>();
            } else if (k == "parameters") {
                if (!it->is_object()) throw FieldError("expected an object of bool parameters and their defaults");
                for (auto p = it->begin(); p != it->end(); ++p) {
                    if (!p->is_boolean()) throw FieldError("\"" + p.key() + "\": expected true or false");
                    out.parameters.emplace_back(p.key(), p->get<bool>());
                }
            } else if (k == "defaultState") {
                if (!it->is_string()) throw FieldError("expected a state name");
                out.defaultState = it->get<std::string>();
            } else if (k == "anyState") {
                out.anyState = transitionsFromJson(*it);
            } else if (k == "states") {
                if (!it->is_array()) throw FieldError("expected a list of states");
                for (std::size_t i = 0; i < it->size(); ++i) {
                    const Json& sj = (*it)[i];
                    try {
                        if (!sj.is_object()) detail::throwType("a state object", sj);
                        AnimatorState s;
                        for (auto f = sj.begin(); f != sj.end(); ++f) {
                            const std::string& fk = f.key();
                            if (fk == "name") {
                                if (!f->is_string()) throw FieldError("\"name\": expected a string");
                                s.name = f->get<std::string>();
                            } else if (fk == "clip") {
                                // A null clip means the same as no "clip" key: the state stays
                                // without one.
                                if (!f->is_null()) {
                                    AnimationClip clip;
                                    try {
                                        FieldCodec<AnimationClip>::fromJson(clip, *f, ctx);
                                    } catch (const FieldError& e) {
                                        throw FieldError(std::string("\"clip\": ") + e.what());
                                    }
                                    s.clip = std::move(clip);
                                }
                            } else if (fk == "speed") {
                                if (!f->is_number()) throw FieldError("\"speed\": expected a number");
                                s.speed = f->get<float>();
                            } else if (fk == "transitions") {
                                try {
                                    s.transitions = transitionsFromJson(*f);
                                } catch (const FieldError& e) {
                                    throw FieldError(std::string("\"transitions\": ") + e.what());
                                }
                            } else {
                                throw FieldError("unknown state field \"" + fk + "\"");
                            }
                        }
                        out.states.push_back(std::move(s));
                    } catch (const FieldError& e) {
                        throw FieldError("element " + std::to_string(i) + ": " + e.what());
                    }
                }
            } else {
                throw FieldError("unknown controller field");
            }
        } catch (const FieldError& e) {
            throw FieldError("\"" + k + "\": " + e.what());
        }
    }
    // The graph can be checked only when all keys are in, since "defaultState" or "anyState" may
    // name states that are read after them.
    if (std::string problem = out.check(); !problem.empty()) throw FieldError(problem);
    c = std::move(out);
}

// --- the animator ----------------------------------------------------------------------------

void Animator::bind(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller);
    t.field("applyRootMotion", &Animator::applyRootMotion);
    t.field("speed", &Animator::speed);
}

void Animator::awake() {
    AnimationSystem::of(world()).add(*this);
    // A setBool() call before awake() has already run reset(). Running it again here would throw
    // that value away and restore the defaults.
    if (!initialised_) reset();
}

void Animator::onDestroy() {}

// Rebuilds the run-time state from the controller: parameters from their defaults, then the
// starting state. The flag is what stops awake(), setBool() and advance() from doing this a second
// time.
void Animator::reset() {
    initialised_ = true;
    params_.clear();
    for (auto& [n, v] : controller.parameters) params_[n] = v;
    const AnimatorState* s = nullptr;
    if (!controller.defaultState.empty()) s = controller.findState(controller.defaultState);
    // Used when defaultState is empty or names no state. With no states at all, s stays null and
    // advance() has nothing to play.
    if (!s && !controller.states.empty()) s = &controller.states.front();
    enter(s);
    deltaPosition_ = {};
}

// Time restarts at 0, so any overshoot is dropped: leaving a 1 s state at 1.03 s does not start
// the next one at 0.03. fresh_ stays set until the next advance(), which passes it to
// fireEvents(). A null state is accepted.
void Animator::enter(const AnimatorState* s) {
    current_ = s;
    time_ = 0;
    fresh_ = true;
}

void Animator::setController(const AnimatorController& c) {
    controller = c;
    // Needed straight after the copy, because current_ still refers to the previous set of states.
    reset();
}

void Animator::setBool(const std::string& name, bool value) {
    // Defaults must be loaded first: the lookup below would otherwise find nothing, and a later
    // reset() would overwrite the value.
    if (!initialised_) reset();
    auto it = params_.find(name);
    // An unknown name is not added, so params_ holds just the names the controller declares.
    if (it == params_.end()) {
        Log::warning("Animator", "no parameter \"" + name + "\" on \"" + gameObject().name() + "\"");
        return;
    }
    it->second = value;
}

// An unknown name reads as false without a warning, and so does any name until reset() has filled
// params_.
bool Animator::getBool(const std::string& name) const {
    auto it = params_.find(name);
    return it != params_.end() && it->second;
}

bool Animator::hasParameter(const std::string& name) const { return params_.count(name) != 0; }

std::string Animator::currentStateName(int layer) const {
    if (layer != 0 || !current_) return {};
    return current_->name;
}

bool Animator::isInState(std::string_view name, int layer) const {
    return layer == 0 && current_ && current_->name == name;
}

// time_ is not wrapped for looping clips, so 3 s into a 2 s clip gives 1.5. A length of 0 counts
// as finished and gives 1, which avoids the division and lets an exitTime of up to 1 pass.
float Animator::normalizedTime() const {
    if (!current_) return 0;
    float len = current_->length();
    return len > 0 ? time_ / len : 1.0f;
}

// An empty list holds, which is what lets a transition depend on exitTime alone.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (auto& c : t.conditions)
        if (getBool(c.parameter) != c.value) return false;
    return true;
}

namespace {

// Change of the root position track while play time runs from a to b (a <= b), pass by pass.
Vector3 rootDelta(const AnimationClip& clip, const AnimationTrack& root, float a, float b) {
    // Subtracting two wrapped samples would count the jump back at a loop's end as movement, so
    // the range is cut into passes. With a looping 2 s clip, a = 1.5 and b = 2.5 give 1.5 to 2 in
    // pass 0 plus 0 to 0.5 in pass 1.
    float len = clip.duration();
    // Time that stands still or runs backwards, as with a negative speed, yields no root movement.
    if (b <= a) return {};
    // These clips do not repeat, so both ends are held at len and the change is zero once the end
    // has passed. A clip of no length also goes this way, which keeps it out of the divisions
    // below.
    if (clip.wrap == WrapMode::Once || clip.wrap == WrapMode::ClampForever || len <= 0)
        return root.sample(std::min(b, len)) - root.sample(std::min(a, len));
    Vector3 sum;
    long first = static_cast<long>(std::floor(a / len));
    long last = static_cast<long>(std::floor(b / len));
    // Bounds the work for a huge step or a tiny clip: at most the last 65 passes are summed and
    // movement from earlier ones is dropped.
    if (last - first > 64) first = last - 64;
    for (long k = first; k <= last; ++k) {
        float base = static_cast<float>(k) * len;
        float ls = std::max(a, base) - base, le = std::min(b, base + len) - base;
        // Skips an empty pass, which occurs when b lies exactly on a boundary: b = 2 with len 2
        // makes last 1, but nothing of pass 1 has been played.
        if (le <= ls) continue;
        // Odd ping-pong passes run backwards, so pass time x lies at len - x in the clip. With len
        // 2, the first 0.5 s of pass 1 moves from sample(2) to sample(1.5).
        if (clip.wrap == WrapMode::PingPong && (k % 2 != 0)) sum += root.sample(len - le) - root.sample(len - ls);
        else sum += root.sample(le) - root.sample(ls);
    }
    return sum;
}

}  // namespace

void Animator::advance(float dt) {
    if (!initialised_) reset();
    // The controller is a plain field: a new value sends the animator back to its default state.
    if (current_ && (controller.states.empty() || current_ < controller.states.data() ||
                     current_ >= controller.states.data() + controller.states.size()))
        reset();
    // Cleared before the early return, so an animator without a state reports no movement and not
    // that of an earlier step.
    deltaPosition_ = {};
    lastDt_ = dt;
    if (!current_) return;
    // Kept locally because the move handler and the event handlers below can change current_
    // through this animator.
    const AnimatorState* state = current_;
    float from = time_;
    // A negative speed can play backwards, but time stops at the start of the state.
    float to = std::max(0.0f, from + dt * speed * state->speed);
    bool first = fresh_;
    fresh_ = false;
    time_ = to;

    GameObject& go = gameObject();
    AnimatorMoveHandler* handler = nullptr;
    // The first active handler in component order gets the motion; later ones are not called.
    for (auto& c : go.components())
        if (auto* h = dynamic_cast<AnimatorMoveHandler*>(c.get()); h && c->isActiveAndEnabled() && !c->isPendingDestroy()) {
            handler = h;
            break;
        }

    if (state->clip) {
        const AnimationClip& clip = *state->clip;
        const AnimationTrack* root = clip.rootPositionTrack();
        bool motion = root && (handler || applyRootMotion);
        clip.sample(go, clip.localTime(to), motion);
        // The rotation is read after the clip has been written, so a rotation set by this sample
        // already turns the delta.
        if (motion) deltaPosition_ = go.transform().rotation() * rootDelta(clip, *root, from, to);
        // With a handler present the object is not moved here even if applyRootMotion is on;
        // otherwise the same delta could be applied twice.
        if (root && !handler && applyRootMotion) go.transform().setPosition(go.transform().position() + deltaPosition_);
    }
    // The handler runs on each step that has a current state. If that state has no clip or no root
    // track, deltaPosition() is zero.
    if (handler) {
        // AnimatorMoveHandler is not derived from Component, so this is a cast across to the
        // component that implements both.
        Component* hc = dynamic_cast<Component*>(handler);
        world().safeCall(hc, "OnAnimatorMove", [&] { handler->onAnimatorMove(*this); });
    }
    // Events last: a handler may swap the controller, and the state must still be valid here.
    if (current_ == state && state->clip) state->clip->fireEvents(go, from, to, first);
    if (current_ != state || !current_) return;  // an event changed the controller

    auto take = [&](const AnimatorTransition& t, bool fromAny) {
        // Without this, an anyState condition that stays true would enter the same state again on
        // each frame and hold its time at 0. A state's own transition may still name itself, which
        // restarts it.
        if (fromAny && t.to == current_->name) return false;
        if (!conditionsHold(t)) return false;
        // Reaching the exact fraction is enough: exitTime 0.5 on a 2 s clip passes once time_ is
        // 1.
        if (t.exitTime && normalizedTime() < *t.exitTime) return false;
        enter(controller.findState(t.to));
        return true;
    };
    // anyState goes first and so beats the state's own transitions; within a list, the earlier
    // entry wins. Returning after a switch means a chain from A through B to C takes at least two
    // frames.
    for (auto& t : controller.anyState)
        if (take(t, true)) return;
    for (auto& t : current_->transitions)
        if (take(t, false)) return;
}

}  // namespace engine
