#pragma once
// Keeps the touch rectangle of a HUD button where the HUD camera shows it. The HUD and its
// dialogs are world-space objects in front of an orthographic camera, and dialogs slide in and
// out; the rectangle follows the object, so a panel waiting outside the view takes no touches
// and a control scaled to zero cannot be pressed.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class HudButtonRect : public engine::Behaviour {
public:
    ENGINE_TYPE(HudButtonRect, engine::Behaviour, "HudButtonRect",
                "keeps a HUD button's touch rectangle on screen where the HUD camera shows the object")

    engine::Ref<engine::GameObject> origin;  // the HUD camera: its position is the screen centre
    engine::Vector2 size{1, 1};              // in HUD units, before the object's scale
    float pixelsPerUnit = 100;               // on the 1280x720 reference screen

    void start() override { refresh(); }
    void lateUpdate() override { refresh(); }
    void refresh();

    static void bind(engine::TypeBuilder<HudButtonRect>& t);
};
