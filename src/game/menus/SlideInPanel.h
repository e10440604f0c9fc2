#pragma once
// Slides a panel in from one screen edge each time it is activated, easing into its resting
// place over a few frames.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class RectTransform;
}

enum class SlideType { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };

class SlideInPanel : public engine::Behaviour {
public:
    ENGINE_TYPE(SlideInPanel, engine::Behaviour, "UI_SlideIn",
                "slides its panel in from a chosen screen edge each time it is activated, easing into place")

    SlideType slideType = SlideType::FromBottom;
    engine::Ref<engine::RectTransform> rectObject;  // the panel; this object's own when not set
    engine::Vector2 anchoredPosition;               // where the panel rests
    engine::Vector2 startingPosition;               // where it is shown now
    float smooth = 0.3f;                            // per-frame smoothing factor, 0..1

    void awake() override;
    void onEnable() override;
    void update() override;

    void OpenWindow();
    // A vertically sliding panel eases out above the top edge.
    void CloseWindow();

    static void bind(engine::TypeBuilder<SlideInPanel>& t);

private:
    // The screen in the panel's layout units (canvas units; pixels outside a canvas).
    engine::Vector2 screenSize() const;
    void place();
};
