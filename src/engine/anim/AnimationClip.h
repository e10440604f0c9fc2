#pragma once
// Keyframed clips as scene data. A clip animates the local position, rotation (Euler degrees)
// and scale of its object or of a child named by path, and calls methods by name at set times.
//
//   { "name": "Boatani", "wrap": "loop", "length": 1.0,
//     "position": [[0, 0, 0, 0], [0.5, 0, 0.2, 0], [1, 0, 0, 0]],     // [time, x, y, z]
//     "rotation": [[0, 0, 0, 0], [1, 0, 360, 0]],
//     "tracks":   [ { "path": "Rider", "property": "rotation", "keys": [[0, 0, 0, 0], [1, 10, 0, 0]] } ],
//     "events":   [ { "time": 0.5, "function": "splash", "arg": 1 } ] }
//
// Keys are linear between their times and hold their end values outside them. "length" may be
// left out: the clip then lasts until its last key or event. Wrap: "once" (stops at the end),
// "loop", "pingPong", "clampForever" (holds the end and keeps playing).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

class GameObject;

enum class WrapMode { Once, Loop, PingPong, ClampForever };
enum class TrackProperty { Position, Rotation, Scale };

struct VectorKey {
    float time = 0;
    Vector3 value;
};

struct AnimationTrack {
    std::string path;  // "" for the clip's own object, else a child path "a/b"
    TrackProperty property = TrackProperty::Position;
    std::vector<VectorKey> keys;
    Vector3 sample(float t) const;
};

struct AnimationEvent {
    float time = 0;
    std::string function;
    MethodArg arg;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // 0: up to the last key or event
    WrapMode wrap = WrapMode::Once;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    float duration() const;
    // The time within the clip for a play time that may run past either end.
    float localTime(float playTime) const { return localTime(playTime, wrap); }
    float localTime(float playTime, WrapMode mode) const;
    // Writes every track at clip time t. With skipRootPosition the object's own position track
    // is left out (root motion uses it).
    void sample(GameObject& root, float t, bool skipRootPosition = false) const;
    // The object's own position track, if the clip has one.
    const AnimationTrack* rootPositionTrack() const;
    // Calls the events met while play time runs from `from` to `to` (either way). With
    // includeFrom an event exactly at `from` counts too (the first step after a start).
    void fireEvents(GameObject& target, float from, float to, bool includeFrom) const {
        fireEvents(target, from, to, includeFrom, wrap);
    }
    void fireEvents(GameObject& target, float from, float to, bool includeFrom, WrapMode mode) const;
};

const char* wrapModeName(WrapMode w);

template <>
struct FieldCodec<VectorKey> {
    static std::string typeName() { return "Keyframe"; }
    static Json toJson(const VectorKey& k);
    static void fromJson(VectorKey& k, const Json& j, FieldContext& c);
};
template <>
struct FieldCodec<AnimationTrack> {
    static std::string typeName() { return "AnimationTrack"; }
    static Json toJson(const AnimationTrack& t);
    static void fromJson(AnimationTrack& t, const Json& j, FieldContext& c);
};
template <>
struct FieldCodec<AnimationEvent> {
    static std::string typeName() { return "AnimationEvent"; }
    static Json toJson(const AnimationEvent& e);
    static void fromJson(AnimationEvent& e, const Json& j, FieldContext& c);
};
template <>
struct FieldCodec<AnimationClip> {
    static std::string typeName() { return "AnimationClip"; }
    static Json toJson(const AnimationClip& clip);
    static void fromJson(AnimationClip& clip, const Json& j, FieldContext& c);
};

}  // namespace engine
