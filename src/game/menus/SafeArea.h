#pragma once
// Keeping panels clear of notches and cut-outs: SafeAreaDetection watches the screen's safe
// area and announces changes; SafeAreaPanel fits its rectangle to the safe area.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/Binding.h"

namespace engine {
class RectTransform;
}

class SafeAreaDetection : public engine::Behaviour {
public:
    ENGINE_TYPE(SafeAreaDetection, engine::Behaviour, "SafeAreaDetection",
                "watches the screen's safe area each frame and announces when it changes")

    // Raised with the new safe area (screen pixels) whenever it changes.
    static engine::UiEvent<const engine::Rect&> OnSafeAreaChanged;

    engine::Rect safeArea;  // the last known safe area

    void awake() override;
    void update() override;

    static void bind(engine::TypeBuilder<SafeAreaDetection>& t);
};

class SafeAreaPanel : public engine::Behaviour {
public:
    ENGINE_TYPE(SafeAreaPanel, engine::Behaviour, "SafeAreaPanel",
                "fits and scales its panel's rectangle to the screen's safe area, following every change")

    engine::Ref<engine::RectTransform> panel;  // this object's own rectangle

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    // A world torn down as a whole sends no disable: the static event must still let go.
    ~SafeAreaPanel() override;

    // Anchors the panel to the safe area's fraction of the screen.
    void RefreshPanel(const engine::Rect& safeArea);

    static void bind(engine::TypeBuilder<SafeAreaPanel>& t);

private:
    void unsubscribe();
    int subscription_ = 0;
};
