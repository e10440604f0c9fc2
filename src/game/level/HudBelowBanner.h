#pragma once
// Keeps the top of the in-level HUD clear of a banner ad: the children of its object in the
// upper band of the view (at or above `fromY`, below the view's top edge) move down by the strip the banner covers, whatever
// the screen's size, and back up when the banner goes. Only the change is applied, so tweens
// and scripts that move those items keep working.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class HudBelowBanner : public engine::Behaviour {
public:
    ENGINE_TYPE(HudBelowBanner, engine::Behaviour, "HudBelowBanner",
                "moves the HUD's top-band items down by the strip a banner ad covers, and back when it goes")

    engine::Ref<engine::GameObject> camera;  // the orthographic camera that shows the HUD
    float fromY = 0.5f;                      // HUD units above the camera's centre

    void start() override;
    void lateUpdate() override { refresh(); }
    void refresh();
    float applied() const { return applied_; }

    static void bind(engine::TypeBuilder<HudBelowBanner>& t);

private:
    std::vector<engine::Ref<engine::GameObject>> items_;
    float applied_ = 0;  // HUD units the items are moved down by now
};
