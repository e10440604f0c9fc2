/*
 * Makes the UI usable in two steps: one function registers the enums and component types with the
 * type registry, the other gives a world its event and focus subsystems and loads the sprite
 * sizes.
 */
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Ui.h"

namespace engine {

void registerUiTypes(TypeRegistry& r) {
    r.addEnum<CanvasRenderMode>({"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"});
    // The names follow the order of the enumerators' values, so a value added in the middle of an
    // enum belongs at the same place here.
    r.addEnum<ImageType>({"Simple", "Sliced", "Tiled", "Filled"});
    r.addEnum<FillMethod>({"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
    r.addEnum<TextAnchor>({"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                           "LowerLeft", "LowerCenter", "LowerRight"});
    r.addEnum<SliderDirection>({"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});
    r.add<RectTransform>();
    r.add<Canvas>();
    r.add<ScreenRect>();
    r.add<Graphic>();
    r.add<Image>();
    r.add<Text>();
    r.add<Selectable>();
    r.add<Button>();
    r.add<Toggle>();
    r.add<Slider>();
    r.add<InputField>();
    r.add<TextMesh>();
    r.add<ToolkitButton>();
    r.add<Sprite>();
    r.add<ClippedSprite>();
    r.add<SpriteAnimator>();
    r.add<VersionText>();
    r.add<InputHint>();
}

void installUi(World& w, const EngineConfig& c) {
    w.add<EventSystem>();
    w.add<FocusNavigator>();
    std::error_code ec;
    auto sprites = c.assetsDir / "sprites.json";
    // The file is optional: a missing one is passed over silently, and a bad one is logged while
    // the set-up goes on.
    if (!c.assetsDir.empty() && std::filesystem::exists(sprites, ec)) {
        std::string error;
        if (!Image::loadSpriteSizes(sprites, error)) Log::error("UI", error);
    }
}

}  // namespace engine
