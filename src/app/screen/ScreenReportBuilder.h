#pragma once
// Builds the screen report of the world's current frame: walks what the renderer draws (the
// HUD cameras' quads and texts, the toolkit's screen pieces, the canvases, the ad banner)
// and lays each text out with the renderer's own text layout.
#include <string>

#include "app/screen/ScreenReport.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace screen {

// Text widths and line heights: the game's font when this build has the platform library,
// else an estimate from the size alone.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float measure(const std::string& utf8, float size) const;
    virtual float lineHeight(float size) const;
    virtual bool fromFont() const { return false; }
};
const TextMetrics& defaultMetrics();

// The report at the screen size set now (engine::Canvas::screenSize()).
ScreenReport buildScreenReport(engine::World& world, const TextMetrics& metrics = defaultMetrics());

// The screen rectangle of an object's world bounds (its renderers and those of its children)
// as `camera` shows it; empty when none of it is in front of the camera.
PixelRect projectedBounds(engine::World& world, const engine::GameObject& object);
// The current goal on the screen: the bounds of the current stage's live targets together, as
// the main view frames them; empty when there is no stage or none of them is in view.
PixelRect goalRect(engine::World& world);

// The share of `goal` lying under opaque items of the report (0..1).
float coveredShare(const ScreenReport& report, const PixelRect& goal);

}  // namespace screen
