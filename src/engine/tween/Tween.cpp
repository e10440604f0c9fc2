/*
 * Runs timed changes of an object's position, rotation, scale and colour, and converts tween
 * settings to and from JSON. start() only stores a request; once its delay has run out, tick() has
 * begin() read the start values and work out the length, and apply() then writes the eased value.
 * tweens_ owns the tweens and byObject_ indexes them per object, so removal must reach both: a
 * tween is first marked dead, and compact() drops it later. Completion calls are queued during the
 * pass and sent after it, because the methods called may start or stop tweens.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/ColorFade.h"

namespace engine {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

float number(const Json& j) { return detail::readFloat(j); }

// Brings an angle into the half turn either side of zero, so 290 becomes -70 while 180 stays 180.
float wrap180(float deg) {
    float r = Mathf::repeatAngle(deg);
    return r > 180.0f ? r - 360.0f : r;
}

float lerpU(float a, float b, float t) { return a + (b - a) * t; }

// The common curves inline (the same arithmetic as evaluateEase), the rest out of line.
inline float easeAt(Ease e, float t) {
    switch (e) {
        case Ease::Linear: return t;
        // Both halves share one parabola, mirrored around the middle: t = 0.25 gives u = 0.5 and
        // 0.125, t = 0.75 gives the same u and 1 - 0.125 = 0.875.
        case Ease::EaseInOutQuad: {
            float u = t < 0.5f ? 2 * t : -2 * t + 2;
            float p = u * u / 2;
            return t < 0.5f ? p : 1 - p;
        }
        default: return evaluateEase(e, t);
    }
}

}  // namespace

// Case is ignored. An unknown name yields nullopt and leaves it to the caller to report it.
std::optional<LoopType> parseLoopType(std::string_view name) {
    std::string n = lower(name);
    if (n == "none") return LoopType::None;
    if (n == "loop") return LoopType::Loop;
    if (n == "pingpong" || n == "ping-pong") return LoopType::PingPong;
    return std::nullopt;
}

// The names parse back through parseLoopType(), which lowers "pingPong" before comparing.
const char* loopTypeName(LoopType l) {
    switch (l) {
        case LoopType::None: return "none";
        case LoopType::Loop: return "loop";
        case LoopType::PingPong: return "pingPong";
    }
    return "none";
}

const char* tweenKindName(TweenKind k) {
    switch (k) {
        case TweenKind::Move: return "move";
        case TweenKind::Rotate: return "rotate";
        case TweenKind::Scale: return "scale";
        case TweenKind::Color: return "color";
    }
    return "move";
}

// --- TweenArgs -------------------------------------------------------------------------------

TweenArgs& TweenArgs::setEase(std::string_view name) {
    // An unknown name is logged and the previous easing stays, whereas the "easetype" key in set()
    // throws.
    if (auto e = parseEase(name)) ease = *e;
    else Log::error("Tween", "unknown easing \"" + std::string(name) + "\"");
    return *this;
}

// Sets one value from a key compared without regard to case. A wrong type, range or name throws
// FieldError, and the checks come before the assignment, so a refused time, speed or delay leaves
// the old one in place. ctx may be null; a blank context then stands in for the codecs.
TweenArgs& TweenArgs::set(std::string_view keyText, const Json& v, FieldContext* ctx) {
    std::string key = lower(keyText);
    auto vec = [&](const Json& j) {
        Vector3 p;
        FieldContext none;
        FieldCodec<Vector3>::fromJson(p, j, ctx ? *ctx : none);
        setPosition(p);
    };
    // Position, rotation, scale and amount all end in the same x, y and z, because the arguments
    // don't know their tween's kind; start() gets that separately. Keys are applied as they come,
    // so a later "x" replaces the one a "position" set before it.
    if (key == "x") x = number(v);
    else if (key == "y") y = number(v);
    else if (key == "z") z = number(v);
    else if (key == "position" || key == "rotation" || key == "scale" || key == "amount") vec(v);
    else if (key == "color") {
        Color c;
        FieldContext none;
        FieldCodec<Color>::fromJson(c, v, ctx ? *ctx : none);
        setColor(c);
    } else if (key == "r") r = number(v);
    else if (key == "g") g = number(v);
    else if (key == "b") b = number(v);
    else if (key == "a" || key == "alpha") a = number(v);
    else if (key == "time") {
        float t = number(v);
        if (t < 0) throw FieldError("time must not be negative");
        time = t;
    } else if (key == "speed") {
        float s = number(v);
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // speeds.
        if (!(s > 0)) throw FieldError("speed must be above 0");
        speed = s;
    } else if (key == "delay") {
        float d = number(v);
        if (d < 0) throw FieldError("delay must not be negative");
        delay = d;
    } else if (key == "easetype") {
        if (!v.is_string()) detail::throwType("an easing name", v);
        auto e = parseEase(v.get<std::string>());
        if (!e) throw FieldError("unknown easing \"" + v.get<std::string>() + "\"");
        ease = *e;
    } else if (key == "looptype") {
        if (!v.is_string()) detail::throwType("\"none\", \"loop\" or \"pingPong\"", v);
        auto l = parseLoopType(v.get<std::string>());
        if (!l) throw FieldError("unknown loop type \"" + v.get<std::string>() + "\"");
        loop = *l;
    } else if (key == "islocal" || key == "ignoretimescale") {
        bool on = false;
        FieldContext none;
        FieldCodec<bool>::fromJson(on, v, ctx ? *ctx : none);
        (key == "islocal" ? isLocal : ignoreTimeScale) = on;
    } else if (key == "oncomplete") {
        if (!v.is_string()) detail::throwType("a method name", v);
        onComplete = v.get<std::string>();
    } else if (key == "oncompletetarget") {
        if (v.is_null()) {
            onCompleteTarget.reset();
        } else {
            if (!v.is_string()) detail::throwType("an object reference", v);
            std::string text = v.get<std::string>();
            GameObject* go = nullptr;
            // An "@" reference goes through the context's resolver when there is one, and a
            // component found that way stands for the object it sits on. Otherwise the current
            // world is searched, by path for "@" texts and by name, inactive objects included, for
            // the rest.
            if (ctx && ctx->resolver && !text.empty() && text[0] == '@') {
                Object* o = resolveReference(v, typeid(GameObject), *ctx);
                go = dynamic_cast<GameObject*>(o);
                if (!go) {
                    if (auto* c = dynamic_cast<Component*>(o)) go = c->gameObjectPtr();
                }
            } else if (World* w = World::currentPtr()) {
                if (!text.empty() && text[0] == '@') {
                    std::string path = text.substr(1);
                    // Only the object's path is needed here, so a component suffix is cut off:
                    // "@UI/Panel:Image" looks up "UI/Panel".
                    if (auto colon = path.find(':'); colon != std::string::npos) path.resize(colon);
                    go = w->findByPath(path);
                } else {
                    go = w->findIncludingInactive(text);
                }
            }
            if (!go) throw FieldError("no object \"" + text + "\" for oncompletetarget");
            onCompleteTarget.reset(go);
        }
    } else if (key == "oncompleteparams") {
        // The integer test has to precede the general number test, which also accepts integers: 3
        // is kept as an int and 3.5 as a float.
        if (v.is_boolean()) onCompleteParams = v.get<bool>();
        else if (v.is_number_integer()) onCompleteParams = v.get<int>();
        else if (v.is_number()) onCompleteParams = v.get<float>();
        else if (v.is_string()) onCompleteParams = v.get<std::string>();
        else if (v.is_null()) onCompleteParams = std::monostate{};
        else detail::throwType("an int, float, bool or string", v);
    } else {
        throw FieldError("unknown tween key \"" + std::string(keyText) + "\"");
    }
    return *this;
}

// Builds the arguments key by key and lets the first bad one abort the whole conversion, so no
// partly filled result is returned.
TweenArgs TweenArgs::fromJson(const Json& j, FieldContext* ctx) {
    if (!j.is_object()) detail::throwType("an object of tween keys", j);
    TweenArgs out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        try {
            out.set(it.key(), it.value(), ctx);
        } catch (const FieldError& e) {
            // The unknown-key message already names its key; other errors get it as a prefix, as
            // in "time": time must not be negative. The test relies on the wording thrown at the
            // end of set(), so the two must change together.
            if (std::string_view(e.what()).starts_with("unknown tween key")) throw;
            throw FieldError("\"" + it.key() + "\": " + e.what());
        }
    }
    return out;
}

// No context is passed, so an "@" completion target is looked up in the current world, and a bad
// key or value throws just as in set().
TweenArgs TweenArgs::of(std::initializer_list<std::pair<const char*, Json>> keys) {
    TweenArgs out;
    for (auto& [k, v] : keys) out.set(k, v);
    return out;
}

// Optional values and those still at their default are left out, except easing, loop type and
// isLocal, which are written each time. Colours come out as separate r, g, b and a keys, which
// set() reads back.
Json TweenArgs::toJson() const {
    Json j = Json::object();
    auto put = [&](const char* k, const std::optional<float>& v) {
        if (v) j[k] = detail::writeFloat(*v);
    };
    put("x", x);
    put("y", y);
    put("z", z);
    put("r", r);
    put("g", g);
    put("b", b);
    put("a", a);
    put("time", time);
    put("speed", speed);
    if (delay != 0) j["delay"] = detail::writeFloat(delay);
    j["easetype"] = easeName(ease);
    j["looptype"] = loopTypeName(loop);
    j["islocal"] = isLocal;
    if (ignoreTimeScale) j["ignoretimescale"] = true;
    if (!onComplete.empty()) j["oncomplete"] = onComplete;
    if (onCompleteTarget) j["oncompletetarget"] = referenceToJson(onCompleteTarget.get());
    if (!std::holds_alternative<std::monostate>(onCompleteParams)) {
        std::visit(
            [&](const auto& p) {
                // std::visit compiles this body for each alternative, so the empty one must be
                // excluded at compile time even though the check above already rules it out at run
                // time.
                if constexpr (!std::is_same_v<std::decay_t<decltype(p)>, std::monostate>) j["oncompleteparams"] = p;
            },
            onCompleteParams);
    }
    return j;
}

// start() uses this to spot a repeated request, so a new argument must be added here too, or two
// tweens differing only in it would count as identical. Floats are compared exactly, and
// completion targets by the object they currently point to.
bool TweenArgs::operator==(const TweenArgs& o) const {
    return x == o.x && y == o.y && z == o.z && r == o.r && g == o.g && b == o.b && a == o.a && time == o.time &&
           speed == o.speed && delay == o.delay && ease == o.ease && loop == o.loop && isLocal == o.isLocal &&
           ignoreTimeScale == o.ignoreTimeScale && onComplete == o.onComplete &&
           onCompleteTarget.get() == o.onCompleteTarget.get() && onCompleteParams == o.onCompleteParams;
}

// --- TweenSystem -----------------------------------------------------------------------------

// What every tick reads comes first, in one cache line (copies of the arguments it needs, the
// transform); the request as given, colours and names follow.
struct TweenSystem::Running {
    // These raw pointers may be followed only while dead is false. After the object's destruction
    // obj serves merely as a lookup key.
    GameObject* obj = nullptr;
    Transform* tr = nullptr;
    float elapsed = 0;
    float duration = 0;
    float delayLeft = 0;
    Vector3 from, to;
    Ease ease = Ease::Linear;
    LoopType loop = LoopType::None;
    TweenKind kind = TweenKind::Move;
    // Which axes the request named. Moves and scales leave the others alone, so something else can
    // drive them meanwhile.
    bool hasX = false, hasY = false, hasZ = false;
    bool isLocal = false;
    bool ignoreTimeScale = false;
    // Set by begin(). Until then from, to and duration hold no meaningful values, and the tween
    // neither replaces others nor is replaced.
    bool started = false;
    bool paused = false;
    bool dead = false;
    bool reverse = false;  // ping-pong: on the way back

    TweenId id = 0;
    TweenArgs args;
    // Used as the default completion target, since it can be checked after the object has gone
    // while obj can't.
    Ref<GameObject> ref;
    // A length set while the tween still waits out its delay; begin() prefers it over speed and
    // time.
    std::optional<float> durationOverride;
    Color fromC, toC;
    ColorAccess color;
    Vector3 lastEuler;  // rotations: the angles last written
};

// Adds the system to the world on first use.
TweenSystem& TweenSystem::of(World& w) {
    if (auto* s = w.get<TweenSystem>()) return *s;
    return w.add<TweenSystem>();
}

// Queues a tween and returns its id, or 0 when the object is about to be destroyed. A live tween
// of the same kind with equal arguments, even one waiting or paused, makes this return the
// existing id, so repeating a call each frame doesn't restart it. No start values are read here;
// begin() takes them after the delay.
TweenId TweenSystem::start(TweenKind kind, GameObject& go, const TweenArgs& args) {
    if (go.isPendingDestroy()) return 0;
    auto it = byObject_.find(&go);
    if (it != byObject_.end())
        for (Running* t : it->second)
            if (!t->dead && t->kind == kind && t->args == args) return t->id;  // identical: ignored
    // Only a warning: the tween still runs its time and makes its completion call, so it can act
    // as a timer.
    if (kind == TweenKind::Color ? !(args.r || args.g || args.b || args.a) : !args.hasAxes())
        Log::warning("Tween", std::string(tweenKindName(kind)) + " tween on \"" + go.name() + "\" names no target");
    auto t = std::make_unique<Running>();
    t->id = nextId_++;
    t->kind = kind;
    t->args = args;
    t->ease = args.ease;
    t->loop = args.loop;
    t->hasX = args.x.has_value();
    t->hasY = args.y.has_value();
    t->hasZ = args.z.has_value();
    t->isLocal = args.isLocal;
    t->ignoreTimeScale = args.ignoreTimeScale;
    t->obj = &go;
    t->tr = &go.transform();
    t->ref.reset(&go);
    t->delayLeft = std::max(0.0f, args.delay);
    byObject_[&go].push_back(t.get());
    TweenId id = t->id;
    tweens_.push_back(std::move(t));
    return id;
}

// Finds the Euler angles a rotation starts from, as the target is given in angles and interpolated
// per axis.
Vector3 TweenSystem::startEuler(const Running& t) const {
    const Transform& tr = t.obj->transform();
    Quaternion q = t.args.isLocal ? tr.localRotation() : tr.rotation();
    // Local and world angles are remembered separately, since the same object has different values
    // in each space.
    auto& memo = t.args.isLocal ? rotLocal_ : rotWorld_;
    // Angles read back from a rotation lose turns and signs (-70 reads as 290); when the object
    // still stands where a rotation tween left it, continue from the angles that tween wrote.
    if (auto it = memo.find(t.obj); it != memo.end() && std::fabs(Quaternion::dot(it->second.written, q)) > 0.99999f)
        return it->second.euler;
    // With no usable memory, the angles are taken in the half turn around zero, so going from a
    // read-back 350 to 10 starts at -10 and turns 20 degrees rather than 340.
    Vector3 e = q.eulerAngles();
    return {wrap180(e.x), wrap180(e.y), wrap180(e.z)};
}

// Turns a waiting tween into a running one. Started tweens of the same kind are retired first,
// which for rotations also stores the angles startEuler() is about to read. Tweens still in their
// delay are spared, so several of one kind can be queued with growing delays. False means there
// was no colour to tween.
bool TweenSystem::begin(Running& t) {
    // A different tween of the same kind gives way to this one.
    for (Running* o : byObject_[t.obj])
        if (o != &t && !o->dead && o->started && o->kind == t.kind) retire(*o);

    Transform& tr = t.obj->transform();
    const TweenArgs& a = t.args;
    float distance = 0;
    switch (t.kind) {
        case TweenKind::Move:
        case TweenKind::Rotate:
        case TweenKind::Scale: {
            if (t.kind == TweenKind::Move) t.from = a.isLocal ? tr.localPosition() : tr.position();
            else if (t.kind == TweenKind::Rotate) t.from = startEuler(t);
            else t.from = tr.localScale();
            // Axes not named keep their start value as target, so they add nothing to the distance
            // that a speed is divided into.
            t.to = {a.x.value_or(t.from.x), a.y.value_or(t.from.y), a.z.value_or(t.from.z)};
            t.lastEuler = t.from;
            distance = Vector3::distance(t.from, t.to);
            break;
        }
        case TweenKind::Color: {
            if (!t.color.bind(*t.obj)) {
                Log::error("Tween", "no colour to tween on \"" + t.obj->name() + "\"");
                return false;
            }
            // The start colour is read now rather than in start(), so a change made during the
            // delay is picked up. Channels not named keep it as their target.
            t.fromC = t.color.get();
            t.toC = {a.r.value_or(t.fromC.r), a.g.value_or(t.fromC.g), a.b.value_or(t.fromC.b),
                     a.a.value_or(t.fromC.a)};
            float dr = t.toC.r - t.fromC.r, dg = t.toC.g - t.fromC.g, db = t.toC.b - t.fromC.b,
                  da = t.toC.a - t.fromC.a;
            distance = std::sqrt(dr * dr + dg * dg + db * db + da * da);
            break;
        }
    }
    // An override wins over speed, speed over time, and with none of them the tween lasts one
    // second. A move by (3, 4, 0) has distance 5, so speed 2 gives 2.5 seconds. For rotations the
    // distance is in degrees, for colours across the four channels.
    if (t.durationOverride) t.duration = *t.durationOverride;
    else if (a.speed) {
        if (*a.speed > 0) t.duration = distance / *a.speed;
        else {
            Log::error("Tween", "speed must be above 0 (tween on \"" + t.obj->name() + "\")");
            t.duration = 0;
        }
    } else if (a.time) t.duration = std::max(0.0f, *a.time);
    else t.duration = 1.0f;
    t.started = true;
    return true;
}

// Marks a tween dead without removing it, so it can be called while tweens_ or an object's list is
// being walked. compact() must follow before the entry disappears.
void TweenSystem::retire(Running& t) {
    if (t.dead) return;
    t.dead = true;
    dirty_ = true;
    // Stores the written angles with the rotation they produced, so that startEuler() can tell
    // whether the object was turned since. A tween that hasn't started wrote none.
    if (t.started && t.kind == TweenKind::Rotate) {
        Transform& tr = t.obj->transform();
        auto& memo = t.args.isLocal ? rotLocal_ : rotWorld_;
        memo[t.obj] = {t.lastEuler, t.args.isLocal ? tr.localRotation() : tr.rotation()};
    }
}

// Writes the value at eased fraction e, where 0 is the start and 1 the target; overshooting curves
// pass values outside that range.
void TweenSystem::apply(Running& t, float e) {
    Transform& tr = *t.tr;
    switch (t.kind) {
        case TweenKind::Move: {
            // The current position is read again each tick and only the named axes are replaced. A
            // tween of x alone thus keeps a y that a script changes meanwhile.
            Vector3 p = t.isLocal ? tr.localPosition() : tr.position();
            if (t.hasX) p.x = lerpU(t.from.x, t.to.x, e);
            if (t.hasY) p.y = lerpU(t.from.y, t.to.y, e);
            if (t.hasZ) p.z = lerpU(t.from.z, t.to.z, e);
            if (t.isLocal) tr.setLocalPosition(p);
            else tr.setPosition(p);
            break;
        }
        case TweenKind::Rotate: {
            // Unlike moves, this writes all three angles, so axes that weren't named are held at
            // their start value.
            Vector3 ang{lerpU(t.from.x, t.to.x, e), lerpU(t.from.y, t.to.y, e), lerpU(t.from.z, t.to.z, e)};
            t.lastEuler = ang;
            if (t.isLocal) tr.setLocalEulerAngles(ang);
            else tr.setEulerAngles(ang);
            break;
        }
        case TweenKind::Scale: {
            Vector3 s = tr.localScale();
            if (t.hasX) s.x = lerpU(t.from.x, t.to.x, e);
            if (t.hasY) s.y = lerpU(t.from.y, t.to.y, e);
            if (t.hasZ) s.z = lerpU(t.from.z, t.to.z, e);
            tr.setLocalScale(s);
            break;
        }
        case TweenKind::Color: {
            // Clamped because overshooting easings would push channels outside 0 to 1: from 0 to 1
            // at e = 1.1 would give 1.1.
            Color c{Mathf::clamp01(lerpU(t.fromC.r, t.toC.r, e)), Mathf::clamp01(lerpU(t.fromC.g, t.toC.g, e)),
                    Mathf::clamp01(lerpU(t.fromC.b, t.toC.b, e)), Mathf::clamp01(lerpU(t.fromC.a, t.toC.a, e))};
            if (t.color.valid()) t.color.set(c);
            break;
        }
    }
}

// Queues the completion call, if the tween has one. Names and parameters are copied, because the
// tween may be freed by compact() before the call is sent.
void TweenSystem::finishPass(Running& t, std::vector<PendingCall>& calls) {
    if (t.args.onComplete.empty()) return;
    PendingCall c;
    // wasSet() separates a target that was given but has since gone, which is reported, from none
    // given at all, which means the tween's own object.
    if (t.args.onCompleteTarget.wasSet()) {
        c.target = t.args.onCompleteTarget;
        if (!c.target) {
            Log::warning("Tween", "completion target of a tween on \"" + t.obj->name() + "\" is gone; \"" +
                                      t.args.onComplete + "\" not called");
            return;
        }
    } else {
        c.target = t.ref;
    }
    c.method = t.args.onComplete;
    c.params = t.args.onCompleteParams;
    c.from = t.obj->name();
    calls.push_back(std::move(c));
}

// Advances the tweens by one frame, then drops dead ones, sends the completion calls and finally
// steps the fades. sdt is the scaled and udt the unscaled frame time.
void TweenSystem::tick(World& w, float sdt, float udt) {
    std::vector<PendingCall> calls;
    // Tweens begun by completion methods wait for the next frame.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Tweens and transforms are scattered over the heap: fetch ahead while this one runs.
        if (i + 8 < n) __builtin_prefetch(tweens_[i + 8].get());
        if (i + 4 < n && !tweens_[i + 4]->dead) __builtin_prefetch(tweens_[i + 4]->tr);
        Running& t = *tweens_[i];
        // No reference check per tick: destroying an object marks its tweens dead first.
        if (t.dead) continue;
        // The transform's active flag is its object's: no visit to the object itself.
        if (t.paused || !t.tr->isActiveAndEnabled()) continue;
        float dt = t.ignoreTimeScale ? udt : sdt;
        if (!t.started) {
            t.delayLeft -= dt;
            // Time left over from the delay counts towards the tween: with 0.05 s of delay and
            // frames of 0.03 s, the second frame ends 0.01 s past it and the tween starts with
            // that much elapsed. Without a delay the first frame counts in full.
            if (t.delayLeft > 0) continue;
            float over = -t.delayLeft;
            if (!begin(t)) {
                t.dead = true;
                dirty_ = true;
                continue;
            }
            t.elapsed = over;
        } else {
            t.elapsed += dt;
        }
        const Ease ease = t.ease;
        if (t.loop == LoopType::None) {
            // Uses fraction 1 rather than the elapsed ratio, so the tween lands on its end however
            // long the frame was. This also covers a duration of 0, which the division below
            // couldn't take.
            if (t.elapsed >= t.duration) {
                apply(t, easeAt(ease, 1.0f));
                retire(t);
                finishPass(t, calls);
            } else {
                apply(t, easeAt(ease, t.elapsed / t.duration));
            }
            continue;
        }
        // Keeps the divisions below from dividing by zero. No completion call is made for such a
        // tween, and it stays until stopped, replaced or its object is destroyed.
        if (t.duration <= 0) {
            // A looping tween with no length just holds its end.
            apply(t, easeAt(ease, 1.0f));
            continue;
        }
        if (t.elapsed >= t.duration) {
            // A long frame can span several passes: 2.5 s elapsed at a duration of 1 s is 2 passes
            // with 0.5 s left. The completion call is still queued once for the frame.
            float passes = std::floor(t.elapsed / t.duration);
            t.elapsed -= passes * t.duration;
            // Guards against rounding in the subtraction leaving a slightly negative time.
            if (t.elapsed < 0) t.elapsed = 0;
            // Only an odd number of passes changes direction; after two, a ping-pong tween is
            // heading the same way again.
            if (t.loop == LoopType::PingPong && std::fmod(passes, 2.0f) == 1.0f) t.reverse = !t.reverse;
            finishPass(t, calls);
        }
        // The way back feeds the mirrored progress into the same curve, so the motion is retraced:
        // a quarter into the return is the position at 0.75 of the outward way.
        float u = t.elapsed / t.duration;
        apply(t, easeAt(ease, t.reverse ? 1.0f - u : u));
    }
    // Done before the calls are sent, so completion methods see finished tweens already gone.
    // References to them are invalid from here on.
    if (dirty_) compact();

    for (auto& c : calls) {
        // Looked up again for each call, since an earlier completion method may have destroyed
        // this target.
        GameObject* g = c.target.get();
        if (!g) continue;
        if (!g->sendMessage(c.method, c.params))
            Log::error("Tween", "no method \"" + c.method + "\" on \"" + g->name() + "\" (completion of a tween on \"" +
                                    c.from + "\")");
    }

    if (!fades_.empty()) {
        // Stepping works on a copy because a fade's completion action may add another, which would
        // invalidate the iteration. That new fade waits for the next tick, while one added by a
        // completion method above is already in this copy.
        auto fades = fades_;
        for (auto& f : fades) f->step(sdt, udt);
        std::erase_if(fades_, [](const std::shared_ptr<ColorFade>& f) { return f->isDone(); });
    }
    (void)w;
}

// Unlinks dead tweens from byObject_ before freeing them, as its lists hold plain pointers into
// tweens_. Must not run while either is being walked.
void TweenSystem::compact() {
    dirty_ = false;
    for (auto& t : tweens_) {
        if (!t->dead) continue;
        auto it = byObject_.find(t->obj);
        // Tweens of a destroyed object arrive here with their list already erased.
        if (it == byObject_.end()) continue;
        std::erase(it->second, t.get());
        if (it->second.empty()) byObject_.erase(it);
    }
    std::erase_if(tweens_, [](const std::unique_ptr<Running>& t) { return t->dead; });
}

void TweenSystem::afterUpdate(World& w) { tick(w, w.time().deltaTime, w.time().unscaledDeltaTime); }

void TweenSystem::objectDestroyed(World&, GameObject& go) {
    // Only marked here: a scene unload destroys objects by the thousand; the next tick compacts.
    if (auto it = byObject_.find(&go); it != byObject_.end()) {
        // Set directly instead of through retire(), which would read the transform and store
        // angles for an object that is going away.
        for (Running* t : it->second) t->dead = true;
        dirty_ = true;
        byObject_.erase(it);
    }
    // The maps are keyed by address, so a later object at the same address would otherwise inherit
    // these angles.
    rotLocal_.erase(&go);
    rotWorld_.erase(&go);
    for (auto& f : fades_)
        if (f->target() == &go) f->kill();
}

// Freezes delay and elapsed time of the tweens the object has now; those started later run
// normally. Fades are not affected.
void TweenSystem::pause(const GameObject& go) {
    if (auto it = byObject_.find(&go); it != byObject_.end())
        for (Running* t : it->second) t->paused = true;
}

void TweenSystem::resume(const GameObject& go) {
    if (auto it = byObject_.find(&go); it != byObject_.end())
        for (Running* t : it->second) t->paused = false;
}

// Makes the next rotation tween read its start from the object itself instead of continuing from
// remembered angles.
void TweenSystem::forgetAngles(const GameObject& go) {
    rotLocal_.erase(&go);
    rotWorld_.erase(&go);
}

// Leaves values where they are and makes no completion call. Compaction waits until the loop is
// over, because it edits the very list being walked.
void TweenSystem::stop(const GameObject& go) {
    if (auto it = byObject_.find(&go); it != byObject_.end())
        for (Running* t : it->second) retire(*t);
    if (dirty_) compact();
}

void TweenSystem::stop(const GameObject& go, TweenKind kind) {
    if (auto it = byObject_.find(&go); it != byObject_.end())
        for (Running* t : it->second)
            if (t->kind == kind) retire(*t);
    if (dirty_) compact();
}

// Searches the whole list, so lookups by id cost more as tweens grow in number. Dead tweens count
// as not found.
TweenSystem::Running* TweenSystem::find(TweenId id) const {
    for (auto& t : tweens_)
        if (t->id == id && !t->dead) return t.get();
    return nullptr;
}

bool TweenSystem::stop(TweenId id) {
    Running* t = find(id);
    if (!t) return false;
    retire(*t);
    compact();
    return true;
}

// Changes a tween's length while keeping its progress: 1 s into 4 s becomes 0.5 s into 2 s, still
// a quarter, so the value doesn't jump. Negative lengths become 0.
static void changeDuration(float seconds, float& duration, float& elapsed, bool started,
                           std::optional<float>& override) {
    seconds = std::max(0.0f, seconds);
    if (!started) {
        // The length is only worked out in begin(), so the wish is kept until then.
        override = seconds;
        return;
    }
    // A length of 0 counts as finished, which also avoids dividing by zero.
    float fraction = duration > 0 ? elapsed / duration : 1.0f;
    duration = seconds;
    elapsed = fraction * seconds;
}

// Applies to the object's live tweens of whatever kind, waiting ones included.
void TweenSystem::setDuration(const GameObject& go, float seconds) {
    if (auto it = byObject_.find(&go); it != byObject_.end())
        for (Running* t : it->second)
            if (!t->dead) changeDuration(seconds, t->duration, t->elapsed, t->started, t->durationOverride);
}

bool TweenSystem::setDuration(TweenId id, float seconds) {
    Running* t = find(id);
    if (!t) return false;
    changeDuration(seconds, t->duration, t->elapsed, t->started, t->durationOverride);
    return true;
}

// Dead tweens can stay listed until compact() runs, so they are filtered out rather than taking
// the list's size.
int TweenSystem::count(const GameObject& go) const {
    auto it = byObject_.find(&go);
    if (it == byObject_.end()) return 0;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(), [](Running* t) { return !t->dead; }));
}

int TweenSystem::count(const GameObject& go, TweenKind kind) const {
    auto it = byObject_.find(&go);
    if (it == byObject_.end()) return 0;
    return static_cast<int>(
        std::count_if(it->second.begin(), it->second.end(), [&](Running* t) { return !t->dead && t->kind == kind; }));
}

bool TweenSystem::isRunning(TweenId id) const { return find(id) != nullptr; }

// True as soon as one live tween is paused, even if others started since are running.
bool TweenSystem::isPaused(const GameObject& go) const {
    auto it = byObject_.find(&go);
    if (it == byObject_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [](Running* t) { return !t->dead && t->paused; });
}

// Tweens still in their delay are skipped, because their length isn't known before begin();
// nullopt therefore doesn't mean that none exists.
std::optional<float> TweenSystem::duration(const GameObject& go, TweenKind kind) const {
    auto it = byObject_.find(&go);
    if (it == byObject_.end()) return std::nullopt;
    for (Running* t : it->second)
        if (!t->dead && t->kind == kind && t->started) return t->duration;
    return std::nullopt;
}

// Counts live tweens only; colour fades are kept in a separate list and not included.
std::size_t TweenSystem::size() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const std::unique_ptr<Running>& t) { return !t->dead; }));
}

// Shares ownership, so a fade keeps running after its creator lets go of the pointer, until tick()
// finds it done.
void TweenSystem::addFade(std::shared_ptr<ColorFade> fade) { fades_.push_back(std::move(fade)); }

}  // namespace engine
