/*
 * Keeps one state per entry of the clip list and steps those that are playing. Lookups refresh the
 * states first, because each state points into the clip vector, which other code may replace.
 * After awake hands the component to the AnimationSystem, each advance moves play time, writes the
 * pose, fires events and, when a Once state ends, starts the queued clip. Handlers may change
 * clips or states in the middle of a step, so the state is looked up again after the events.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Animation::bind(TypeBuilder<Animation>& t) {
    t.field("clips", &Animation::clips);
    t.field("clip", &Animation::clip);
    t.field("playAutomatically", &Animation::playAutomatically);
    // A string argument names the clip; any other argument selects the default clip.
    t.method("play", std::function<void(Animation&, const MethodArg&)>([](Animation& a, const MethodArg& arg) {
                 if (auto* s = std::get_if<std::string>(&arg)) a.play(*s);
                 else a.play();
             }),
             "string");
    t.method("stop", std::function<void(Animation&, const MethodArg&)>([](Animation& a, const MethodArg& arg) {
                 if (auto* s = std::get_if<std::string>(&arg)) a.stop(*s);
                 else a.stop();
             }),
             "string");
    t.method("playQueued", &Animation::playQueuedByName);
}

const std::string& Animation::defaultClipName() const {
    // Static, because the returned reference must outlive the call.
    static const std::string none;
    if (!clip.empty()) return clip;
    return clips.empty() ? none : clips.front().name;
}

// Matches old states to clips by name, so speed, wrap, time and playing survive a change of the
// list. A clip without an old state starts from the defaults with its own wrap, and states of
// removed clips are dropped.
void Animation::rebuildStates() {
    std::vector<AnimationState> next;
    next.reserve(clips.size());
    for (const AnimationClip& c : clips) {
        AnimationState s;
        bool kept = false;
        for (auto& old : states_)
            if (old.name == c.name) {
                s = old;
                kept = true;
                break;
            }
        if (!kept) {
            s.name = c.name;
            s.wrap = c.wrap;
        }
        // Set for kept states too, since the clip vector may have moved its elements.
        s.clip = &c;
        next.push_back(std::move(s));
    }
    states_ = std::move(next);
    clipsSeen_ = clips.data();
    clipCount_ = clips.size();
}

// The clip list is a plain field that scenes and code may replace; states follow it.
void Animation::refresh() {
    // Compares only address and count, so an element replaced in place goes unseen here; addClip
    // therefore rebuilds by itself.
    if (clipsSeen_ != clips.data() || clipCount_ != clips.size()) rebuildStates();
}

void Animation::addClip(const AnimationClip& c) {
    for (auto& existing : clips)
        if (existing.name == c.name) {
            existing = c;
            rebuildStates();
            return;
        }
    clips.push_back(c);
    rebuildStates();
}

AnimationState* Animation::state(const std::string& name) {
    refresh();
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationState* Animation::state(const std::string& name) const {
    return const_cast<Animation*>(this)->state(name);
}

void Animation::startState(AnimationState& s) {
    s.playing = true;
    s.time = 0;  // a backwards state moves to its end on its first step
    // Makes the next advance include events exactly at the starting time, and shows it when a
    // handler has restarted the clip.
    s.fresh = true;
}

bool Animation::play() {
    const std::string& name = defaultClipName();
    if (name.empty()) {
        Log::error("Animation", "no default clip on \"" + gameObject().name() + "\"");
        return false;
    }
    return play(name);
}

bool Animation::play(const std::string& name) {
    AnimationState* s = state(name);
    if (!s) {
        Log::error("Animation", "no clip \"" + name + "\" on \"" + gameObject().name() + "\"");
        return false;
    }
    for (auto& other : states_)
        if (&other != s && other.playing) {
            other.playing = false;
            other.time = 0;
        }
    if (!s->playing) startState(*s);
    // Cancels the queue even when the clip was already running.
    queued_.clear();
    return true;
}

// Holds a single name, so a later call replaces an earlier one. Only a Once state ends by itself;
// behind a looping or clamped one the name keeps waiting.
bool Animation::playQueued(const std::string& name) {
    if (!state(name)) {
        Log::error("Animation", "no clip \"" + name + "\" on \"" + gameObject().name() + "\"");
        return false;
    }
    if (!isPlaying()) return play(name);
    queued_ = name;
    return true;
}

void Animation::stop() {
    refresh();
    for (auto& s : states_) {
        s.playing = false;
        s.time = 0;
    }
    queued_.clear();
}

void Animation::stop(const std::string& name) {
    if (AnimationState* s = state(name)) {
        s->playing = false;
        s->time = 0;
    }
}

bool Animation::isPlaying() const {
    const_cast<Animation*>(this)->refresh();
    for (auto& s : states_)
        if (s.playing) return true;
    return false;
}

bool Animation::isPlaying(const std::string& name) const {
    const AnimationState* s = state(name);
    return s && s->playing;
}

void Animation::rewind(const std::string& name) {
    if (AnimationState* s = state(name)) s->time = s->speed < 0 ? s->length() : 0;
}

void Animation::sample() {
    refresh();
    for (auto& s : states_)
        if (s.playing && s.clip) s.clip->sample(gameObject(), s.clip->localTime(s.time));
}

void Animation::awake() {
    refresh();
    AnimationSystem::of(world()).add(*this);
}

void Animation::start() {
    // The name check keeps an object without clips from logging an error.
    if (playAutomatically && !defaultClipName().empty()) play();
}

void Animation::onDestroy() { stop(); }

void Animation::advance(float dt) {
    refresh();
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (!states_[i].playing || !states_[i].clip) continue;
        AnimationState& s = states_[i];
        const AnimationClip& c = *s.clip;
        float len = c.duration();
        // With length 2, speed -1 and dt 0.5, the first step runs from 2 to 1.5.
        if (s.fresh && s.speed < 0 && s.time == 0) s.time = len;
        bool first = s.fresh;
        s.fresh = false;
        float from = s.time;
        float to = from + dt * s.speed;
        bool ended = false;
        if (s.wrap == WrapMode::Once) {
            if (s.speed >= 0 && to >= len) {
                to = len;
                ended = true;
            } else if (s.speed < 0 && to <= 0) {
                to = 0;
                ended = true;
            }
        } else if (s.wrap == WrapMode::ClampForever) {
            to = Mathf::clamp(to, 0.0f, len);
        }
        s.time = to;
        // Copied because a handler may rebuild states_, which leaves s and c dangling.
        std::string name = s.name;
        c.sample(gameObject(), c.localTime(to, s.wrap));
        c.fireEvents(gameObject(), from, to, first, s.wrap);
        // Events may have changed what plays; look the state up again.
        AnimationState* again = state(name);
        // A handler that restarted the clip has set fresh, and one that moved its time breaks the
        // equality; in both cases the clip goes on.
        if (ended && again && again->playing && again->time == to && !again->fresh) {
            again->playing = false;
            again->time = 0;
            if (!queued_.empty()) {
                std::string next = queued_;
                queued_.clear();
                play(next);
            }
        }
    }
}

}  // namespace engine
