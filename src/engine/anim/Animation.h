#pragma once
// The legacy clip player: named clips, one playing at a time (plus a queue), per-clip state
// speed and wrap. A negative speed plays a clip backwards from its end.
//
// play(name) on a clip that is already playing leaves it running (it does not rewind), so a
// component may ask for the same clip on every step. Clips advance on scaled time after the
// tweens, while the component is enabled and its object active.
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

class AnimationState {
public:
    std::string name;
    float speed = 1;
    float time = 0;  // play time; runs past the length for loops
    WrapMode wrap = WrapMode::Once;
    float length() const { return clip ? clip->duration() : 0; }
    float normalizedTime() const { return length() > 0 ? time / length() : 0; }
    bool playing = false;

private:
    friend class Animation;
    const AnimationClip* clip = nullptr;  // refreshed from the clip list before each use
    bool fresh = false;                   // started and not stepped yet
};

class Animation : public Behaviour {
public:
    ENGINE_TYPE(Animation, Behaviour, "Animation", "the legacy clip player: play, stop, clip speed and default clip")
    static void bind(TypeBuilder<Animation>& t);

    std::vector<AnimationClip> clips;
    std::string clip;  // the default clip
    bool playAutomatically = true;

    // Plays the default clip / the named one; false (and a logged error) when there is none.
    bool play();
    bool play(const std::string& name);
    // Plays `name` once the clip playing now has finished (at once when nothing plays).
    bool playQueued(const std::string& name);
    // Switches at once; there is no blending.
    bool crossFade(const std::string& name) { return play(name); }
    void stop();
    void stop(const std::string& name);
    bool isPlaying() const;
    bool isPlaying(const std::string& name) const;
    // Rewinds a clip to its start (or end, when it plays backwards).
    void rewind(const std::string& name);
    AnimationState* state(const std::string& name);
    const AnimationState* state(const std::string& name) const;
    // Writes the current pose of every playing clip.
    void sample();
    // Replaces or adds a clip at run time.
    void addClip(const AnimationClip& c);

    void awake() override;
    void start() override;
    void onDestroy() override;
    // One step of `dt` seconds (the animation system calls it every frame).
    void advance(float dt);

private:
    void rebuildStates();
    void refresh();
    const std::string& defaultClipName() const;
    void playByName(const std::string& name) { play(name); }
    void playQueuedByName(const std::string& name) { playQueued(name); }
    void startState(AnimationState& s);
    std::vector<AnimationState> states_;
    std::string queued_;
    const void* clipsSeen_ = nullptr;
    std::size_t clipCount_ = 0;
};

}  // namespace engine
