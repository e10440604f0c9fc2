/*
 * Turns keyframe data into poses and method calls, and converts clips to and from JSON. A player
 * passes its growing play time to localTime, which folds it into the clip's length; sample then
 * interpolates each track at that time and writes the result to the target transform. fireEvents
 * works on the unfolded play time instead, so it can tell the passes of a loop apart. The codecs
 * enforce what sampling relies on, above all keys in time order, and the three larger readers fill
 * a local object first, so a failed read leaves the destination as it was.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

float readNumber(const Json& j, const char* what) {
    if (!j.is_number()) throw FieldError(std::string(what) + ": expected a number");
    return j.get<float>();
}

const char* propertyName(TrackProperty p) {
    switch (p) {
        case TrackProperty::Position: return "position";
        case TrackProperty::Rotation: return "rotation";
        case TrackProperty::Scale: return "scale";
    }
    return "position";
}

// Integers are tested before numbers in general, because is_number also accepts them: 1 becomes an
// int, 1.0 a float.
MethodArg readArg(const Json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_number()) return v.get<float>();
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return std::monostate{};
    throw FieldError("\"arg\": expected an int, float, bool or string");
}

Json writeArg(const MethodArg& a) {
    return std::visit(
        [](const auto& v) -> Json {
            // The empty argument has no JSON value of its own and needs a separate branch, which
            // yields null.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) return nullptr;
            else return v;
        },
        a);
}

void checkKeys(const std::vector<VectorKey>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].time < 0) throw FieldError("key " + std::to_string(i) + ": time must not be negative");
        if (i > 0 && keys[i].time < keys[i - 1].time)
            throw FieldError("key " + std::to_string(i) + ": keys must be in time order");
    }
}

std::vector<VectorKey> readKeys(const Json& j, FieldContext& c) {
    std::vector<VectorKey> keys;
    FieldCodec<std::vector<VectorKey>>::fromJson(keys, j, c);
    checkKeys(keys);
    return keys;
}

}  // namespace

// These names must stay among those the clip reader accepts, or a saved clip would not load again.
const char* wrapModeName(WrapMode w) {
    switch (w) {
        case WrapMode::Once: return "once";
        case WrapMode::Loop: return "loop";
        case WrapMode::PingPong: return "pingPong";
        case WrapMode::ClampForever: return "clampForever";
    }
    return "once";
}

// --- sampling --------------------------------------------------------------------------------

Vector3 AnimationTrack::sample(float t) const {
    if (keys.empty()) return {};
    // These two exits also guarantee that the search below finds a key with another one before it,
    // which makes it - 1 valid.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const VectorKey& k) { return v < k.time; });
    const VectorKey& b = *it;
    const VectorKey& a = *(it - 1);
    float span = b.time - a.time;
    // Keys at 0 and 0.5 sampled at 0.25 give f = 0.5, so x values 0 and 0.2 blend to 0.1. The test
    // keeps a zero span from dividing.
    float f = span > 0 ? (t - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * f;
}

// A set length wins even over later keys. Otherwise the latest key or event decides: a last key at
// 1 and an event at 1.5 give 1.5.
float AnimationClip::duration() const {
    if (length > 0) return length;
    float d = 0;
    for (auto& t : tracks)
        if (!t.keys.empty()) d = std::max(d, t.keys.back().time);
    for (auto& e : events) d = std::max(d, e.time);
    return d;
}

float AnimationClip::localTime(float t, WrapMode mode) const {
    float len = duration();
    // Also keeps a zero length out of fmod.
    if (len <= 0) return 0;
    switch (mode) {
        case WrapMode::Loop: {
            // fmod keeps the sign of t, so backwards play needs the shift: -0.25 in a clip of
            // length 1 becomes 0.75. A time of exactly one length maps to 0, the start of the next
            // pass.
            float r = std::fmod(t, len);
            return r < 0 ? r + len : r;
        }
        case WrapMode::PingPong: return Mathf::pingPong(t, len);
        case WrapMode::Once:
        case WrapMode::ClampForever: return Mathf::clamp(t, 0.0f, len);
    }
    return t;
}

// The pointer leads into tracks and holds only until that vector changes.
const AnimationTrack* AnimationClip::rootPositionTrack() const {
    for (auto& t : tracks)
        if (t.path.empty() && t.property == TrackProperty::Position && !t.keys.empty()) return &t;
    return nullptr;
}

// Tracks are written in list order, so of two tracks for the same target and property the later
// one wins. Child paths are looked up on each call, so nothing has to be updated when the
// hierarchy changes.
void AnimationClip::sample(GameObject& root, float t, bool skipRootPosition) const {
    for (auto& tr : tracks) {
        if (tr.keys.empty()) continue;
        if (skipRootPosition && tr.path.empty() && tr.property == TrackProperty::Position) continue;
        Transform* target = tr.path.empty() ? &root.transform() : root.transform().find(tr.path);
        if (!target) continue;  // a missing child leaves its track without effect
        Vector3 v = tr.sample(t);
        switch (tr.property) {
            case TrackProperty::Position: target->setLocalPosition(v); break;
            case TrackProperty::Rotation: target->setLocalEulerAngles(v); break;
            case TrackProperty::Scale: target->setLocalScale(v); break;
        }
    }
}

// Collects the events met in the step, puts them in play order, then calls them from copies. Both
// from and to are play times, not times folded into the clip.
void AnimationClip::fireEvents(GameObject& target, float from, float to, bool includeFrom, WrapMode mode) const {
    if (events.empty() || (from == to && !includeFrom)) return;
    float len = duration();
    bool forward = to >= from;
    // The start is left out and the end counted, so steps that follow each other share no event:
    // with steps 0 to 0.5 and 0.5 to 1, an event at 0.5 fires in the first only. includeFrom adds
    // the start for a clip's first step, which has no step before it.
    auto inside = [&](float at) {
        if (forward) return (at > from || (includeFrom && at == from)) && at <= to;
        return (at < from || (includeFrom && at == from)) && at >= to;
    };
    std::vector<const AnimationEvent*> due;
    // Without repeats play time equals clip time and events compare directly. A zero length also
    // comes here, because the other branch divides by it.
    if (mode == WrapMode::Once || mode == WrapMode::ClampForever || len <= 0) {
        for (auto& e : events)
            if (inside(e.time)) due.push_back(&e);
    } else {
        // Each pass of a loop or ping-pong places the events anew.
        float lo = std::min(from, to), hi = std::max(from, to);
        // Pass k covers play time from k * len to (k + 1) * len. With length 1, a step from 0.9 to
        // 1.2 touches passes 0 and 1, so an event at 0.95 fires at 0.95 and one at 0 fires at 1.0.
        long first = static_cast<long>(std::floor(lo / len));
        long last = static_cast<long>(std::floor(hi / len));
        if (last - first > 64) first = last - 64;  // a huge step: only the latest passes count
        std::vector<std::pair<float, const AnimationEvent*>> hits;
        for (long k = first; k <= last; ++k)
            for (auto& e : events) {
                // Odd ping-pong passes run backwards: with length 1, an event at 0.25 is met at
                // 0.25 and again at 1.75. Comparing with != 0 matters for negative passes, where k
                // % 2 is -1.
                bool back = mode == WrapMode::PingPong && (k % 2 != 0);
                float at = back ? (k + 1) * len - e.time : k * len + e.time;
                if (inside(at)) hits.emplace_back(at, &e);
            }
        // Hits were gathered pass by pass in list order; backwards play needs the latest time
        // first.
        std::sort(hits.begin(), hits.end(), [&](auto& a, auto& b) { return forward ? a.first < b.first : a.first > b.first; });
        // An event at a pass boundary belongs to both neighbouring passes; call it once.
        for (std::size_t i = 0; i < hits.size(); ++i)
            if (i == 0 || hits[i].first != hits[i - 1].first || hits[i].second != hits[i - 1].second)
                due.push_back(hits[i].second);
    }
    // The repeating branch has sorted its hits already. A stable sort keeps events that share a
    // time in list order.
    if (mode == WrapMode::Once || mode == WrapMode::ClampForever || len <= 0)
        std::stable_sort(due.begin(), due.end(), [&](auto* a, auto* b) { return forward ? a->time < b->time : a->time > b->time; });
    if (due.empty()) return;
    // Copies: a handler may replace the clip these events belong to.
    std::vector<AnimationEvent> calls;
    for (const AnimationEvent* e : due) calls.push_back(*e);
    std::string clipName = name;
    // A handler may destroy the target, so this is tested before each call and the remaining
    // events are dropped once it is gone.
    Ref<GameObject> alive(&target);
    for (const AnimationEvent& e : calls) {
        if (!alive) break;
        if (!target.sendMessage(e.function, e.arg))
            Log::error("Animation", "no method \"" + e.function + "\" on \"" + target.name() +
                                        "\" for an event of clip \"" + clipName + "\"");
    }
}

// --- codecs ----------------------------------------------------------------------------------

Json FieldCodec<VectorKey>::toJson(const VectorKey& k) {
    // Writes the short array form, whichever form was read.
    return Json::array({detail::writeFloat(k.time), detail::writeFloat(k.value.x), detail::writeFloat(k.value.y),
                        detail::writeFloat(k.value.z)});
}

// Accepts an array or an object: [0.5, 0, 0.2, 0] means time 0.5 and value (0, 0.2, 0).
void FieldCodec<VectorKey>::fromJson(VectorKey& k, const Json& j, FieldContext& c) {
    if (j.is_array()) {
        if (j.size() != 4) throw FieldError("a key is [time, x, y, z]");
        k.time = readNumber(j[0], "time");
        k.value = {readNumber(j[1], "x"), readNumber(j[2], "y"), readNumber(j[3], "z")};
        return;
    }
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "time" && it.key() != "value") throw FieldError("unknown key field \"" + it.key() + "\"");
        // Must come before the lookups below, since indexing a const JSON object with a missing
        // key is not allowed.
        if (!j.contains("time") || !j.contains("value")) throw FieldError("a key needs \"time\" and \"value\"");
        k.time = readNumber(j["time"], "time");
        FieldCodec<Vector3>::fromJson(k.value, j["value"], c);
        return;
    }
    detail::throwType("a key [time, x, y, z]", j);
}

Json FieldCodec<AnimationTrack>::toJson(const AnimationTrack& t) {
    Json j = Json::object();
    j["path"] = t.path;
    j["property"] = propertyName(t.property);
    j["keys"] = FieldCodec<std::vector<VectorKey>>::toJson(t.keys);
    return j;
}

void FieldCodec<AnimationTrack>::fromJson(AnimationTrack& t, const Json& j, FieldContext& c) {
    if (!j.is_object()) detail::throwType("a track object", j);
    AnimationTrack out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "path") {
            if (!it->is_string()) throw FieldError("\"path\": expected a string");
            out.path = it->get<std::string>();
        } else if (k == "property") {
            // A value that isn't a string becomes empty and ends in the same error as an unknown
            // name.
            std::string p = it->is_string() ? it->get<std::string>() : "";
            if (p == "position") out.property = TrackProperty::Position;
            else if (p == "rotation") out.property = TrackProperty::Rotation;
            else if (p == "scale") out.property = TrackProperty::Scale;
            else throw FieldError("\"property\": expected \"position\", \"rotation\" or \"scale\"");
        } else if (k == "keys") {
            try {
                out.keys = readKeys(*it, c);
            } catch (const FieldError& e) {
                // Adds the field to the message, as in: "keys": key 2: keys must be in time order.
                throw FieldError(std::string("\"keys\": ") + e.what());
            }
        } else {
            throw FieldError("unknown track field \"" + k + "\"");
        }
    }
    // Required although the struct defaults to Position, so a forgotten property is reported
    // instead of moving the object.
    if (!j.contains("property")) throw FieldError("a track needs \"property\"");
    t = std::move(out);
}

Json FieldCodec<AnimationEvent>::toJson(const AnimationEvent& e) {
    Json j = Json::object();
    j["time"] = detail::writeFloat(e.time);
    j["function"] = e.function;
    // An absent argument is left out; the reader's default is the same empty value.
    if (!std::holds_alternative<std::monostate>(e.arg)) j["arg"] = writeArg(e.arg);
    return j;
}

// Only the function is required. A missing time stays 0, which puts the event at the clip's start.
void FieldCodec<AnimationEvent>::fromJson(AnimationEvent& e, const Json& j, FieldContext&) {
    if (!j.is_object()) detail::throwType("an event object", j);
    AnimationEvent out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "time") out.time = readNumber(*it, "\"time\"");
        else if (k == "function") {
            if (!it->is_string() || it->get<std::string>().empty()) throw FieldError("\"function\": expected a method name");
            out.function = it->get<std::string>();
        } else if (k == "arg") out.arg = readArg(*it);
        else throw FieldError("unknown event field \"" + k + "\"");
    }
    if (out.function.empty()) throw FieldError("an event needs \"function\"");
    if (out.time < 0) throw FieldError("\"time\": must not be negative");
    e = std::move(out);
}

// Length is written only when set, so a computed one stays computed after loading. Tracks read
// from the short position, rotation and scale fields are written under "tracks", which loads to
// the same data.
Json FieldCodec<AnimationClip>::toJson(const AnimationClip& clip) {
    Json j = Json::object();
    j["name"] = clip.name;
    if (clip.length > 0) j["length"] = detail::writeFloat(clip.length);
    j["wrap"] = wrapModeName(clip.wrap);
    j["tracks"] = FieldCodec<std::vector<AnimationTrack>>::toJson(clip.tracks);
    if (!clip.events.empty()) j["events"] = FieldCodec<std::vector<AnimationEvent>>::toJson(clip.events);
    return j;
}

void FieldCodec<AnimationClip>::fromJson(AnimationClip& clip, const Json& j, FieldContext& c) {
    if (!j.is_object()) detail::throwType("a clip object", j);
    AnimationClip out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        try {
            if (k == "name") {
                if (!it->is_string()) throw FieldError("expected a string");
                out.name = it->get<std::string>();
            } else if (k == "length") {
                out.length = readNumber(*it, "length");
                if (out.length < 0) throw FieldError("must not be negative");
            } else if (k == "wrap") {
                std::string w = it->is_string() ? it->get<std::string>() : "";
                if (w == "once") out.wrap = WrapMode::Once;
                else if (w == "loop") out.wrap = WrapMode::Loop;
                else if (w == "pingPong" || w == "pingpong") out.wrap = WrapMode::PingPong;
                else if (w == "clampForever") out.wrap = WrapMode::ClampForever;
                else throw FieldError("expected \"once\", \"loop\", \"pingPong\" or \"clampForever\"");
            } else if (k == "position" || k == "rotation" || k == "scale") {
                // The path stays empty, so the short form animates the clip's own object.
                AnimationTrack t;
                t.property = k == "position" ? TrackProperty::Position
                             : k == "rotation" ? TrackProperty::Rotation
                                               : TrackProperty::Scale;
                t.keys = readKeys(*it, c);
                out.tracks.push_back(std::move(t));
            } else if (k == "tracks") {
                std::vector<AnimationTrack> tracks;
                FieldCodec<std::vector<AnimationTrack>>::fromJson(tracks, *it, c);
                // Appended rather than assigned, so the short fields and "tracks" can be used
                // together in either order.
                for (auto& t : tracks) out.tracks.push_back(std::move(t));
            } else if (k == "events") {
                FieldCodec<std::vector<AnimationEvent>>::fromJson(out.events, *it, c);
            } else {
                throw FieldError("unknown clip field");
            }
        } catch (const FieldError& e) {
            // Names the clip field around errors from nested readers as well.
            throw FieldError("\"" + k + "\": " + e.what());
        }
    }
    // Checked after the loop, because events may be read before the length. An event at 1.5 in a
    // clip of length 1 would not be reached by a Once state, which stops at 1. Without a set
    // length the clip extends to its last event, so nothing can lie past it.
    if (out.length > 0)
        for (std::size_t i = 0; i < out.events.size(); ++i)
            if (out.events[i].time > out.length)
                throw FieldError("\"events\": element " + std::to_string(i) + ": time is past the clip's length");
    clip = std::move(out);
}

}  // namespace engine
