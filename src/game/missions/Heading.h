#pragma once
// Heading arithmetic of the parking goal. Both yaws are in [0, 360); the difference is left
// unwrapped on purpose, so -280 (the same direction as 80) is not inside [80, 185].
namespace game {

inline float headingDifference(float craftYaw, float zoneYaw) { return craftYaw - zoneYaw; }

// The accepted heading window of a level's berth, bounds inclusive: [0, 95] in level 3,
// [80, 185] everywhere else.
inline bool inHeadingWindow(int level, float difference) {
    if (level == 3) return difference >= 0.0f && difference <= 95.0f;
    return difference >= 80.0f && difference <= 185.0f;
}

}  // namespace game
