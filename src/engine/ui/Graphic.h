#pragma once
// Visible UI pieces. A Graphic is drawn while its object is active and it is enabled; with
// `raycastTarget` it also catches pointers (and blocks what lies under it).
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Binding.h"

namespace engine {

class Graphic : public Behaviour {
public:
    ENGINE_TYPE(Graphic, Behaviour, "Graphic", "the base of drawn UI elements: colour and raycast target")
    static void bind(TypeBuilder<Graphic>& t);

    Color color = Color::white();
    bool raycastTarget = true;

    // Active and enabled: what a renderer draws and `expect visible` reads.
    bool visible() const { return isActiveAndEnabled(); }
};

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic {
public:
    ENGINE_TYPE(Image, Graphic, "Image", "a UI picture or plain rectangle, with fill amount and method")
    static void bind(TypeBuilder<Image>& t);

    std::string sprite;        // sprite name; empty draws a plain rectangle of `color`
    Vector2 nativeSize{0, 0};  // the sprite's own size in pixels, when known
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f);  // clamped to 0..1
    // Sizes the object's RectTransform to the sprite's native size: the catalogue's size for
    // the current sprite, else `nativeSize`.
    void setNativeSize();

    // Known sprite sizes in pixels (assets/sprites.json: { "Name": [w, h] }, or set by code).
    static void setSpriteSize(const std::string& name, Vector2 size);
    static std::optional<Vector2> spriteSize(const std::string& name);
    static bool loadSpriteSizes(const std::filesystem::path& file, std::string& error);

private:
    float fillAmount_ = 1;
};

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    ENGINE_TYPE(Text, Graphic, "Text", "a UI text: string, font size, alignment and colour")
    static void bind(TypeBuilder<Text>& t);

    int fontSize = 14;
    std::string font;  // empty: the default font
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bestFit = false;

    const std::string& text() const { return text_; }
    void setText(std::string s) { text_ = std::move(s); }

private:
    std::string text_;
};

}  // namespace engine
