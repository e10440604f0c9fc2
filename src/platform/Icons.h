#pragma once
// The built-in icon sheet, drawn in code: white shapes on transparent cells that widgets tint.
// Sprites name an icon ("lock", "star", "pause"...) or give its id (its index in the sheet).
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class IconSheet {
public:
    static constexpr int kCell = 96;
    static constexpr int kColumns = 8;
    static constexpr int kSize = kCell * kColumns;

    void build();
    const std::vector<uint8_t>& rgba() const { return pixels_; }
    // Frees the pixels once they are uploaded (the UVs need none).
    void releasePixels() { std::vector<uint8_t>().swap(pixels_); }
    int count() const { return static_cast<int>(names().size()); }

    // UV rect of icon `id` (u0, v0, u1, v1); ids wrap around the sheet.
    void uv(int id, float out[4]) const;
    // The icon a sprite name asks for, or -1 (then the widget draws a plain panel).
    static int find(const std::string& spriteName);
    static const std::vector<std::string>& names();

private:
    std::vector<uint8_t> pixels_;
};

// The game's own icon (for the window, the desktop file and the packages): RGBA, size x size,
// top row first.
std::vector<uint8_t> appIcon(int size);

}  // namespace platform
