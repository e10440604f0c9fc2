#pragma once
// The 2D toolkit's pieces: text meshes, buttons that can be enabled and disabled, sprites with an
// id, clipped sprites used as bars, and sprite animators. They live in world space under a HUD
// camera; a button is hit-tested through a ScreenRect (or a RectTransform) on its object.
#include <string>
#include <vector>

#include "engine/ui/Binding.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

class TextMesh : public Graphic {
public:
    ENGINE_TYPE(TextMesh, Graphic, "TextMesh", "a 2D toolkit text drawn as a mesh in the world or on the UI")
    static void bind(TypeBuilder<TextMesh>& t);
    TextMesh() { raycastTarget = false; }

    std::string text;
    float scale = 1;
    TextAnchor anchor = TextAnchor::MiddleCenter;

    void setText(std::string s) { text = std::move(s); }
    void commit() {}  // changes show at once; kept for code that commits explicitly
};

// Enabled flag = the behaviour's enabled flag. A disabled button ignores clicks.
class ToolkitButton : public Behaviour, public PointerTarget {
public:
    ENGINE_TYPE(ToolkitButton, Behaviour, "ToolkitButton", "a 2D toolkit button: pressed and released messages by name")
    static void bind(TypeBuilder<ToolkitButton>& t);

    std::vector<UiBinding> onClick;
    UiEvent<> onClickListeners;

    bool click();  // nothing unless active and enabled
    void invokeOnClick();
    void onPointerClick(const PointerEvent& e) override;
};

class Sprite : public Graphic {
public:
    ENGINE_TYPE(Sprite, Graphic, "Sprite", "a 2D toolkit sprite picked from a sprite collection by id")
    static void bind(TypeBuilder<Sprite>& t);
    Sprite() { raycastTarget = false; }

    int spriteId = 0;
    std::string collection;  // sprite sheet name
    Vector2 scale{1, 1};

    void setSprite(int id) { spriteId = id; }
};

// A sprite drawn only inside `clipRect` (fractions of the sprite: x, y, width, height), so a bar
// shrinks by narrowing the rectangle.
class ClippedSprite : public Sprite {
public:
    ENGINE_TYPE(ClippedSprite, Sprite, "ClippedSprite",
                "a toolkit sprite drawn only inside a clip rectangle (bars that shrink)")
    static void bind(TypeBuilder<ClippedSprite>& t);

    Rect clipRect{0, 0, 1, 1};

    void setClipRect(const Rect& r);  // clamped into the unit square
    Vector2 clipBottomLeft() const { return {clipRect.x, clipRect.y}; }
    Vector2 clipTopRight() const { return {clipRect.xMax(), clipRect.yMax()}; }
};

struct SpriteAnimationClip {
    std::string name;
    std::vector<int> frames;  // sprite ids
    float fps = 10;
    bool loop = true;
};
template <>
struct FieldCodec<SpriteAnimationClip> {
    static std::string typeName() { return "SpriteAnimationClip"; }
    static Json toJson(const SpriteAnimationClip& c);
    static void fromJson(SpriteAnimationClip& c, const Json& j, FieldContext& ctx);
};

// Steps the Sprite on its object through a clip's frames (scaled time).
class SpriteAnimator : public Behaviour {
public:
    ENGINE_TYPE(SpriteAnimator, Behaviour, "SpriteAnimator", "plays frame clips of 2D toolkit sprites")
    static void bind(TypeBuilder<SpriteAnimator>& t);

    std::vector<SpriteAnimationClip> clips;
    std::string defaultClip;
    bool playAutomatically = false;

    void play();  // the current clip, else the default one, from its start
    void play(const std::string& clip);
    void stop();
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPlaying(const std::string& clip) const { return isPlaying() && current_ == clip; }
    const std::string& currentClip() const { return current_; }
    int currentFrame() const { return frame_; }

    void start() override;
    void update() override;

private:
    const SpriteAnimationClip* find(const std::string& name) const;
    void applyFrame();
    std::string current_;
    bool playing_ = false;
    bool paused_ = false;
    float clock_ = 0;
    int frame_ = 0;
};

}  // namespace engine
