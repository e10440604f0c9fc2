#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Matrix4.h"

namespace engine {

struct Ray;  // engine/kits/Shooting.h
class World;

enum class CameraClear {
    Skybox,      // sky gradient (and the sea, when the scene has Water)
    SolidColor,  // backgroundColor
    Depth,       // keep what earlier cameras drew, clear depth only: overlays, HUD cameras
    Nothing,
};

// A view into the world. Every enabled camera on an active object draws, in order of depth
// (lowest first) into its viewport `rect` (0..1 of the screen, origin bottom left). The main
// view is the enabled camera with the highest depth that clears the whole screen (see active()).
//
// Screen points are in pixels with the origin at the bottom left of the screen, y up.
class Camera : public Behaviour {
public:
    ENGINE_TYPE(Camera, Behaviour, "Camera", "a view into the world: projection, depth, viewport and clear colour")
    static void bind(TypeBuilder<Camera>& t);

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in world units
    Rect rect{0, 0, 1, 1};       // viewport, normalised
    bool hdr = false;            // accepted for scene data; no effect
    // Which object layers (0..31, a bit each) this camera draws; all by default. A view can leave
    // out what sits in its way, such as the parts of the craft it rides on.
    int cullingMask = -1;

    bool drawsLayer(int layer) const {
        if (layer < 0 || layer > 31) return true;
        return (static_cast<unsigned>(cullingMask) >> layer) & 1u;
    }

    // --- screen size (the window's drawable size; 1280x720 until a driver sets it) ---
    static void setScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();

    // Pixel rect of the viewport on the screen.
    Rect pixelRect() const;
    float aspect() const;

    // --- matrices ---
    Matrix4 worldToCameraMatrix() const;  // inverse of the object's transform, scale ignored
    Matrix4 projectionMatrix() const;

    // --- conversions ---
    // A ray from the camera through a screen point (pixels, bottom-left origin).
    Ray screenPointToRay(const Vector2& screenPoint) const;
    // x, y in screen pixels; z the distance in front of the camera along its forward axis
    // (negative behind it).
    Vector3 worldToScreenPoint(const Vector3& world) const;
    // Screen x, y (pixels) and z (distance in front of the camera) to a world point.
    Vector3 screenToWorldPoint(const Vector3& screen) const;
    // 0..1 viewport coordinates.
    Vector3 worldToViewportPoint(const Vector3& world) const;

    // --- look-ups ---
    // Enabled cameras on active objects, by depth (lowest first; ties in hierarchy order).
    static std::vector<Camera*> allCameras(World& w);
    // The main view: the highest-depth enabled camera that clears the screen (Skybox or
    // SolidColor) over the whole screen; else the highest-depth enabled camera at all.
    static Camera* active(World& w);
    // Tagged "MainCamera" (enabled and active), else active().
    static Camera* main(World& w);
};

}  // namespace engine
