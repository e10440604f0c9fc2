#pragma once
// Target markers: a small chevron with the distance over every target of the current stage, as
// the player's view shows it, and a pointer at the edge of the view for a target that is off
// screen or behind the camera. They live on the HUD (drawn by the HUD's orthographic camera) and
// are a fixed pool of objects from the scene, so nothing is created while playing.
//
// The markers keep to an ellipse inside the view: below the HUD's top strip, clear of the map
// and readouts at the sides and the buttons below. A target outside it gets a pointer on its rim.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class TextMesh;
}  // namespace engine

// One marker of the pool. Its fields say what it shows now, for the layout check and for
// readers that see only the screen: `kind` "marker" (over the target) or "edge" (a pointer at
// the rim of the view, `angle` its direction), "" while unused (the object is then inactive).
class TargetMarkerItem : public engine::Behaviour {
public:
    ENGINE_TYPE(TargetMarkerItem, engine::Behaviour, "TargetMarkerItem",
                "one HUD marker of a target: a chevron over it, or a pointer at the view's edge, with the distance")

    engine::Ref<engine::GameObject> chevron;  // turned to `angle`; its tip at its origin, pointing +x
    engine::Ref<engine::TextMesh> label;      // "120 m"

    std::string kind;  // "marker", "edge" or "" (unused)
    engine::Ref<engine::GameObject> target;
    float distance = -1;     // metres from the craft (or the view) to the target
    engine::Vector2 screen;  // where it points: screen pixels, origin bottom left
    float angle = 0;         // degrees on screen, counter-clockwise from the right
    engine::Rect rect;       // what it covers on the screen, pixels (the chevron, and the label when shown)

    static void bind(engine::TypeBuilder<TargetMarkerItem>& t);

private:
    friend class TargetMarkers;
    int shownMetres_ = -2;  // the label's number, so the text is only rebuilt when it changes
    float top_ = 0;         // the target's drawn top above its origin, measured when it is taken on
    engine::Rect chevronRect_, labelRect_;
};

class TargetMarkers : public engine::Behaviour {
public:
    ENGINE_TYPE(
        TargetMarkers, engine::Behaviour, "TargetMarkers",
        "puts a HUD marker with the distance on each target of the current stage, or a pointer at the view's edge")

    engine::Ref<engine::GameObject> camera;  // the HUD's orthographic camera
    engine::Ref<engine::TextMesh> timer;     // the countdown: markers hide whenever the game hides it
    bool show = true;                        // off: no markers at all
    int hiddenLevel = 0;                     // a level whose markers are never shown (0: none)
    // The area markers keep to, as fractions of the screen (origin bottom left): an ellipse
    // inside these edges, clear of the map and readouts on the left, the countdown on the right
    // and the driving buttons below. The top edge is lowered by the banner's strip when one shows.
    float left = 0.18f, right = 0.82f, bottom = 0.30f, top = 0.84f;
    // Half the size of the box around the craft that markers keep out of (fractions of the screen).
    engine::Vector2 craftBox{0.07f, 0.09f};

    // Where a marker goes. `area` is the ellipse's bounding box; `keepOut` a box the marker
    // keeps out of (empty: none). `p` is the target through the view: x, y in pixels and z its
    // depth in front of the camera (not above 0: behind it).
    struct Placement {
        bool edge = false;      // a pointer at the rim (off screen, outside the area, or behind)
        engine::Vector2 point;  // pixels
        float angle = -90;      // degrees; a marker over its target points down
    };
    static Placement place(const engine::Vector3& p, const engine::Vector2& screen, const engine::Rect& area,
                           const engine::Rect& keepOut);
    // "120 m", "1.2 km".
    static std::string distanceText(int metres);

    int shown() const { return shown_; }  // markers in use this frame

    void start() override;
    void lateUpdate() override;
    static void bind(engine::TypeBuilder<TargetMarkers>& t);

private:
    bool wanted() const;
    void hideFrom(std::size_t first);
    void showItem(TargetMarkerItem& item, engine::GameObject& target, engine::Camera& view, engine::Camera& hud,
                  const engine::Rect& area, const engine::Rect& keepOut, engine::GameObject* craft);

    std::vector<engine::Ref<TargetMarkerItem>> items_;
    int shown_ = 0;
};
