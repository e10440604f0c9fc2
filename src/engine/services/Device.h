#pragma once
// The device: vibration (recorded; the window turns it into a rumble or a camera shake), the
// screen's size, orientation and safe area, and the sleep timeout.
#include <functional>
#include <vector>

#include "engine/core/History.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

class Device : public Subsystem {
public:
    Device() = default;

    static Device* current();
    // Vibrates the running world's device, if there is one.
    static void handheldVibrate();

    void vibrate();
    // Frame numbers of the newest vibrations (a bounded history); the count is of every one.
    const History<long>& vibrations() const { return vibrations_; }
    int vibrationCount() const { return static_cast<int>(vibrations_.size()); }
    // The platform's reaction (rumble or shake); called at each vibrate().
    void setVibrationHandler(std::function<void()> h) { handler_ = std::move(h); }

    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    Vector2 screenSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Resizing resets the safe area to the whole screen.
    void setScreenSize(int w, int h);
    Rect safeArea() const { return safe_; }
    void setSafeArea(const Rect& r) { safe_ = r; }
    float dpi() const { return dpi_; }
    void setDpi(float d) { dpi_ = d; }

    ScreenOrientation orientation() const { return orientation_; }
    void setOrientation(ScreenOrientation o) { orientation_ = o; }
    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int t) { sleepTimeout_ = t; }

private:
    History<long> vibrations_{256};
    std::function<void()> handler_;
    int width_ = 1280, height_ = 720;
    Rect safe_{0, 0, 1280, 720};
    float dpi_ = 160;
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
    int sleepTimeout_ = SleepTimeout::SystemSetting;
};

}  // namespace engine
