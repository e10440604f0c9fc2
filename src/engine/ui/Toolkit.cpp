/*
 * Runs the 2D toolkit's widgets: button clicks, clip rectangles, and sprite animations with their
 * JSON form. An animator's play picks a clip and resets the clock, update turns elapsed time into
 * a frame number, and applyFrame hands that frame's sprite id to the Sprite on the same object.
 * Clips are looked up by name each time, so the list can change while one plays.
 */
#include "engine/ui/Toolkit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

void TextMesh::bind(TypeBuilder<TextMesh>& t) {
    t.field("text", &TextMesh::text).field("scale", &TextMesh::scale).field("anchor", &TextMesh::anchor);
}

void ToolkitButton::bind(TypeBuilder<ToolkitButton>& t) { t.field("onClick", &ToolkitButton::onClick); }

bool ToolkitButton::click() {
    // Only click checks this; calling invokeOnClick directly fires even on a disabled button.
    if (!isActiveAndEnabled()) return false;
    invokeOnClick();
    return true;
}

void ToolkitButton::invokeOnClick() {
    // Bindings set in data run before listeners added by code.
    invokeBindings(onClick);
    onClickListeners.invoke();
}

void ToolkitButton::onPointerClick(const PointerEvent&) { click(); }

void Sprite::bind(TypeBuilder<Sprite>& t) {
    t.field("spriteId", &Sprite::spriteId).field("collection", &Sprite::collection).field("scale", &Sprite::scale);
}

void ClippedSprite::bind(TypeBuilder<ClippedSprite>& t) {
    t.property<Rect>(
        "clipRect", [](const ClippedSprite& s) { return s.clipRect; },
        [](ClippedSprite& s, const Rect& r) { s.setClipRect(r); });
}

void ClippedSprite::setClipRect(const Rect& r) {
    auto c01 = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); };
    float x = c01(r.x), y = c01(r.y);
    // The width is cut to what is left of the unit square: x 0.75 with width 0.5 gives 0.25. As x
    // is already within 0 to 1, the upper bound is never negative.
    float w = std::clamp(std::isnan(r.width) ? 0.0f : r.width, 0.0f, 1.0f - x);
    float h = std::clamp(std::isnan(r.height) ? 0.0f : r.height, 0.0f, 1.0f - y);
    clipRect = Rect(x, y, w, h);
}

Json FieldCodec<SpriteAnimationClip>::toJson(const SpriteAnimationClip& c) {
    return Json{{"name", c.name}, {"frames", c.frames}, {"fps", c.fps}, {"loop", c.loop}};
}

void FieldCodec<SpriteAnimationClip>::fromJson(SpriteAnimationClip& c, const Json& j, FieldContext& ctx) {
    if (!j.is_object()) detail::throwType("{ \"name\", \"frames\", \"fps\", \"loop\" }", j);
    // Filled apart from the target, so an error leaves the old clip whole. Keys left out get the
    // clip's defaults, not its earlier values.
    SpriteAnimationClip out;
    for (auto& [k, v] : j.items()) {
        if (k == "name")
            FieldCodec<std::string>::fromJson(out.name, v, ctx);
        else if (k == "frames")
            FieldCodec<std::vector<int>>::fromJson(out.frames, v, ctx);
        else if (k == "fps")
            FieldCodec<float>::fromJson(out.fps, v, ctx);
        else if (k == "loop")
            FieldCodec<bool>::fromJson(out.loop, v, ctx);
        else
            throw FieldError("unknown key \"" + k + "\" in a sprite animation clip");
    }
    // The frame number in update is time multiplied by fps, so it needs a positive rate.
    if (out.fps <= 0) throw FieldError("fps must be above 0");
    c = std::move(out);
}

void SpriteAnimator::bind(TypeBuilder<SpriteAnimator>& t) {
    t.field("clips", &SpriteAnimator::clips)
        .field("defaultClip", &SpriteAnimator::defaultClip)
        .field("playAutomatically", &SpriteAnimator::playAutomatically);
    t.method("Play", static_cast<void (SpriteAnimator::*)(const std::string&)>(&SpriteAnimator::play));
    t.method("Stop", &SpriteAnimator::stop);
}

const SpriteAnimationClip* SpriteAnimator::find(const std::string& name) const {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

void SpriteAnimator::play() {
    // Resumes the choice of the last clip played, else the default clip, else the first in the
    // list. A default that names no clip plays nothing.
    play(current_.empty() ? (defaultClip.empty() && !clips.empty() ? clips.front().name : defaultClip) : current_);
}

void SpriteAnimator::play(const std::string& clip) {
    // An unknown name is ignored, and whatever is playing goes on.
    if (!find(clip)) return;
    current_ = clip;
    playing_ = true;
    paused_ = false;
    // Playing the current clip again restarts it from its first frame.
    clock_ = 0;
    frame_ = 0;
    applyFrame();
}

void SpriteAnimator::stop() {
    // The clip's name and the sprite shown stay, so a later play() starts the same clip over.
    playing_ = false;
    paused_ = false;
}

void SpriteAnimator::start() {
    if (playAutomatically) play();
}

void SpriteAnimator::update() {
    if (!playing_ || paused_) return;
    const SpriteAnimationClip* c = find(current_);
    // The clip may have been removed or emptied since it started; playback then ends.
    if (!c || c->frames.empty()) {
        playing_ = false;
        return;
    }
    clock_ += world().time().deltaTime;
    int n = static_cast<int>(c->frames.size());
    // At 10 fps, 0.35 seconds give frame 3. In a clip of 3 frames that wraps to 0 when looping,
    // else it holds at 2 and playback ends.
    int f = static_cast<int>(std::floor(clock_ * c->fps));
    if (f >= n) {
        if (c->loop)
            f %= n;
        else {
            f = n - 1;
            playing_ = false;
        }
    }
    // The sprite is touched only when the frame changes. A finished clip still gets its last frame
    // here.
    if (f != frame_) {
        frame_ = f;
        applyFrame();
    }
}

void SpriteAnimator::applyFrame() {
    const SpriteAnimationClip* c = find(current_);
    if (!c || c->frames.empty()) return;
    // An object without a Sprite keeps time but shows nothing. The clamp keeps the index inside a
    // clip whose frame list has become shorter.
    if (auto* s = getComponent<Sprite>())
        s->setSprite(
            c->frames[static_cast<std::size_t>(std::clamp(frame_, 0, static_cast<int>(c->frames.size()) - 1))]);
}

}  // namespace engine
