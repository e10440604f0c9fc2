#pragma once
// Keeps the HUD's side items at the screen's sides whatever its shape. The HUD is laid out for
// a 16:9 screen in front of an orthographic camera, whose view narrows on a 4:3 screen and
// widens on a wider one; the children of this object that sit out towards a side (from `fromX`
// to `toX` from the middle, in this object's own units) move with that side's edge, keeping
// their distance to it.
// Only the change is applied, so tweens and scripts that move those items keep working.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class HudSideAnchor : public engine::Behaviour {
public:
    ENGINE_TYPE(HudSideAnchor, engine::Behaviour, "HudSideAnchor",
                "keeps the HUD's side items at the screen's side edges on screens narrower or wider than 16:9")

    engine::Ref<engine::GameObject> camera;  // the orthographic camera that shows the HUD
    float fromX = 1.0f;                      // this object's units either side of its middle
    float toX = 7.0f;                        // beyond: waiting outside the view, not a side item
    float referenceAspect = 16.0f / 9.0f;    // the screen shape the HUD is laid out for

    void start() override;
    void lateUpdate() override { refresh(); }
    void refresh();
    float applied() const { return applied_; }

    static void bind(engine::TypeBuilder<HudSideAnchor>& t);

private:
    struct Item {
        engine::Ref<engine::GameObject> object;
        float side;  // -1 left, +1 right
    };
    std::vector<Item> items_;
    float applied_ = 0;       // HUD units the right side's items are moved by now (the left's: minus)
    float scale_ = 0;         // the largest scale this object has shown at
    float appliedLocal_ = 0;  // the same move in this object's own units
};
