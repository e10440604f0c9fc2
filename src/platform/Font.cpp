/*
 * Reads a TrueType file, packs the glyphs of a fixed set of code points into one square alpha
 * image and answers layout questions from the packed table. load() has to succeed before the other
 * methods have real glyphs to work with. advance() and glyph() then look a glyph up through
 * packed() and scale its baked measures from kBake to the wanted size; measure() decodes UTF-8 and
 * sums the advances, without kerning.
 */
#include "platform/Font.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

namespace platform {

bool Font::load(const std::string& path, std::string& error) {
    loaded_ = false;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open font " + path;
        return false;
    }
    ttf_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (ttf_.empty() || !stbtt_InitFont(&info, ttf_.data(), stbtt_GetFontOffsetForIndex(ttf_.data(), 0))) {
        error = "not a TrueType font: " + path;
        ttf_.clear();
        return false;
    }
    int asc, desc, gap;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    // At a height of one pixel the metrics become plain factors, with ascent_ minus descent_ equal
    // to 1, so the accessors only multiply by the size.
    float s = stbtt_ScaleForPixelHeight(&info, 1.0f);
    ascent_ = asc * s;
    descent_ = desc * s;
    lineGap_ = gap * s;

    // ASCII, Latin-1 and a few symbols the game's texts may carry.
    const uint32_t spans[][2] = {{32, 95}, {160, 96}, {0x2013, 2}, {0x2018, 4}, {0x2022, 1}, {0x2026, 1}, {0x20AC, 1}};
    size_t total = 0;
    for (auto& sp : spans) {
        // The offset counts the glyphs of earlier spans: Latin-1 starts at 95, the span after it
        // at 95 + 96 = 191.
        ranges_.push_back({sp[0], sp[1], total});
        total += sp[1];
    }
    chars_.assign(total * sizeof(stbtt_packedchar), 0);
    atlas_.assign(static_cast<size_t>(kAtlas) * kAtlas, 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, atlas_.data(), kAtlas, kAtlas, 0, 2, nullptr)) {
        error = "cannot bake font";
        atlas_.clear();
        return false;
    }
    // Glyphs are stored at twice the density each way for smoother subpixel placement; the packed
    // offsets and advances stay in kBake pixels.
    stbtt_PackSetOversampling(&pc, 2, 2);
    auto* pcs = reinterpret_cast<stbtt_packedchar*>(chars_.data());
    for (auto& r : ranges_)
        stbtt_PackFontRange(&pc, ttf_.data(), 0, kBake, static_cast<int>(r.first), static_cast<int>(r.count),
                            pcs + r.offset);
    stbtt_PackEnd(&pc);
    loaded_ = true;
    return true;
}

const void* Font::packed(uint32_t cp) const {
    auto* pcs = reinterpret_cast<const stbtt_packedchar*>(chars_.data());
    // For 0xE9 (233) the Latin-1 span gives entry 95 + (233 - 160) = 168.
    for (auto& r : ranges_)
        if (cp >= r.first && cp < r.first + r.count) return pcs + r.offset + (cp - r.first);
    return nullptr;
}

float Font::advance(uint32_t cp, float size) const {
    auto* p = static_cast<const stbtt_packedchar*>(packed(cp));
    if (!p) p = static_cast<const stbtt_packedchar*>(packed('?'));
    return p ? p->xadvance * size / kBake : size * 0.5f;
}

bool Font::glyph(uint32_t cp, float size, float x, GlyphQuad& q) const {
    auto* p = static_cast<const stbtt_packedchar*>(packed(cp));
    if (!p) p = static_cast<const stbtt_packedchar*>(packed('?'));
    // A space has no ink: q stays untouched and the pen moves by advance() alone.
    if (!p || cp == ' ') return false;
    float k = size / kBake;
    q.x0 = x + p->xoff * k;
    q.y0 = p->yoff * k;
    q.x1 = x + p->xoff2 * k;
    q.y1 = p->yoff2 * k;
    q.u0 = p->x0 / static_cast<float>(kAtlas);
    q.v0 = p->y0 / static_cast<float>(kAtlas);
    q.u1 = p->x1 / static_cast<float>(kAtlas);
    q.v1 = p->y1 / static_cast<float>(kAtlas);
    return true;
}

float Font::measure(const std::string& s, float size) const {
    float w = 0;
    for (uint32_t cp : decodeUtf8(s)) w += advance(cp, size);
    return w;
}

std::vector<uint32_t> Font::decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        int n;
        // The lead byte's high bits give the sequence length; a byte that cannot lead becomes '?'
        // and is skipped alone.
        if (c < 0x80) cp = c, n = 1;
        else if ((c >> 5) == 6) cp = c & 0x1F, n = 2;
        else if ((c >> 4) == 14) cp = c & 0x0F, n = 3;
        else if ((c >> 3) == 30) cp = c & 0x07, n = 4;
        else {
            out.push_back('?');
            ++i;
            continue;
        }
        if (i + n > s.size()) break;
        // Each further byte adds six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

std::string Font::findDefault(const std::string& preferred) {
    namespace fs = std::filesystem;
    // With an error_code, exists() returns false on a failure instead of throwing.
    std::error_code ec;
    if (!preferred.empty() && fs::exists(preferred, ec)) return preferred;
    for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
                          "/usr/share/fonts/dejavu/DejaVuSans.ttf"})
        if (fs::exists(p, ec)) return p;
    return {};
}

}  // namespace platform
