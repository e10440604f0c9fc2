#pragma once
// A TrueType font baked into an alpha atlas with stb_truetype, and text layout on top of it.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct GlyphQuad {
    float x0, y0, x1, y1;  // pixels, y down from the baseline origin
    float u0, v0, u1, v1;
};

class Font {
public:
    // Loads and bakes the font; false with `error` when the file cannot be used.
    bool load(const std::string& path, std::string& error);
    bool loaded() const { return loaded_; }

    int atlasWidth() const { return kAtlas; }
    int atlasHeight() const { return kAtlas; }
    const std::vector<uint8_t>& atlas() const { return atlas_; }
    // Frees the font file and the atlas' pixels once they are uploaded; metrics and glyphs stay.
    void releasePixels() { std::vector<uint8_t>().swap(ttf_); std::vector<uint8_t>().swap(atlas_); }
    float bakedSize() const { return kBake; }

    // Advance of a code point at `size` pixels; the quad of its glyph with the pen at (x, 0).
    float advance(uint32_t cp, float size) const;
    bool glyph(uint32_t cp, float size, float x, GlyphQuad& q) const;
    float ascent(float size) const { return ascent_ * size; }
    float descent(float size) const { return descent_ * size; }
    float lineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * size; }
    float measure(const std::string& utf8, float size) const;

    static std::vector<uint32_t> decodeUtf8(const std::string& s);
    // The first font found among the usual places (the `font` setting first).
    static std::string findDefault(const std::string& preferred);

private:
    static constexpr int kAtlas = 1024;
    static constexpr float kBake = 48;
    struct Range {
        uint32_t first, count;
        size_t offset;
    };
    const void* packed(uint32_t cp) const;
    std::vector<uint8_t> ttf_;
    std::vector<uint8_t> atlas_;
    std::vector<uint8_t> chars_;  // stbtt_packedchar array, kept opaque here
    std::vector<Range> ranges_;
    bool loaded_ = false;
    float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0.05f;  // per pixel of size
};

}  // namespace platform
