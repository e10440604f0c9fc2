#pragma once
// Where text goes on the screen: line breaking, best fit and anchoring. The renderer draws
// with it and the screen report measures with it, so both agree on every text's rectangle.
// Header only and free of GL: `Metrics` is anything with measure(text, size) and
// lineHeight(size) (the baked Font, or an estimate where no font is loaded).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace platform {

// Rich-text tags (<b>, <color=...>, <size=...>) are not drawn.
inline std::string stripTags(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            size_t e = s.find('>', i);
            std::string tag = e == std::string::npos ? "" : s.substr(i + 1, e - i - 1);
            if (!tag.empty() && tag[0] == '/') tag = tag.substr(1);
            if (tag == "b" || tag == "i" || tag.rfind("color", 0) == 0 || tag.rfind("size", 0) == 0) {
                i = e;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

struct TextBlock {
    std::vector<std::string> lines;
    std::vector<float> lineX;  // left edge of each line, pixels
    float size = 0;            // the size the lines are drawn at (smaller after a best fit)
    float lineHeight = 0;
    float top = 0;     // pixels, y up: the first line's top
    engine::Rect ink;  // the block's rectangle: widest line by all lines
};

// Lines of `raw` in the box (x, yTop, w, h) at `size`: paragraphs at '\n', words wrapped to the
// box's width when `wrap`; `bestFit` shrinks the size until the lines fit the box. `anchor` is
// row * 3 + column (upper left 0 .. lower right 8).
template <class Metrics>
TextBlock layoutText(const Metrics& m, const std::string& raw, float x, float yTop, float w, float h, float size,
                     int anchor, bool wrap, bool bestFit) {
    TextBlock b;
    const std::string s = stripTags(raw);
    auto layout = [&](float sz) {
        std::vector<std::string> lines;
        size_t start = 0;
        while (start <= s.size()) {
            size_t nl = s.find('\n', start);
            std::string para = s.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!wrap || w <= 0 || m.measure(para, sz) <= w) {
                lines.push_back(para);
            } else {
                std::string line;
                size_t i = 0;
                while (i <= para.size()) {
                    size_t sp = para.find(' ', i);
                    std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                    std::string trial = line.empty() ? word : line + " " + word;
                    if (!line.empty() && m.measure(trial, sz) > w) {
                        lines.push_back(line);
                        line = word;
                    } else {
                        line = trial;
                    }
                    if (sp == std::string::npos) break;
                    i = sp + 1;
                }
                lines.push_back(line);
            }
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
        return lines;
    };
    b.lines = layout(size);
    if (bestFit) {
        for (int i = 0; i < 12; ++i) {
            float widest = 0;
            for (auto& l : b.lines) widest = std::max(widest, m.measure(l, size));
            if (b.lines.size() * m.lineHeight(size) <= h * 1.05f && (wrap || widest <= w * 1.02f)) break;
            size *= 0.9f;
            b.lines = layout(size);
        }
    }
    b.size = size;
    b.lineHeight = m.lineHeight(size);
    const float total = b.lineHeight * static_cast<float>(b.lines.size());
    const int row = anchor / 3, col = anchor % 3;
    b.top = row == 0 ? yTop : row == 1 ? yTop - (h - total) * 0.5f : yTop - (h - total);
    float x0 = 1e30f, x1 = -1e30f;
    for (auto& l : b.lines) {
        float lw = m.measure(l, size);
        float lx = col == 0 ? x : col == 1 ? x + (w - lw) * 0.5f : x + w - lw;
        b.lineX.push_back(lx);
        if (lw > 0) x0 = std::min(x0, lx), x1 = std::max(x1, lx + lw);
    }
    if (x1 < x0) x0 = x1 = x;
    b.ink = {x0, b.top - total, x1 - x0, total};
    return b;
}

// A 2D toolkit text standing in the world (a HUD text under the HUD camera): its size in
// pixels from the camera's pixels per world unit, the object's scale and the text's own scale.
inline float toolkitTextSize(float pixelsPerUnit, float scaleY, float textScale, float viewHeight) {
    return std::clamp(pixelsPerUnit * std::fabs(scaleY) * textScale, 6.0f, viewHeight / 4);
}

// A toolkit text given a screen rectangle (on a canvas, or with a ScreenRect): sized by the
// rectangle's height, then best-fitted into it.
inline float boxedToolkitTextSize(float boxHeight, float textScale) {
    return std::max(10.0f, boxHeight * 0.8f * std::min(textScale, 2.0f));
}

// Its box: the widest line by all lines, placed on the anchor point (px, py) by the anchor
// (row * 3 + column). Returns (x, bottom, width, height), pixels, y up.
template <class Metrics>
engine::Rect toolkitTextBox(const Metrics& m, const std::string& text, float size, float px, float py, int anchor) {
    std::string s = stripTags(text);
    float widest = 0;
    int lines = 0;
    for (size_t start = 0;; ++lines) {
        size_t nl = s.find('\n', start);
        widest = std::max(widest,
                          m.measure(s.substr(start, nl == std::string::npos ? std::string::npos : nl - start), size));
        if (nl == std::string::npos) {
            ++lines;
            break;
        }
        start = nl + 1;
    }
    const float lh = m.lineHeight(size), h = lh * static_cast<float>(lines);
    const int col = anchor % 3, row = anchor / 3;
    const float x = col == 0 ? px : col == 1 ? px - widest / 2 : px - widest;
    const float top = row == 0 ? py : row == 1 ? py + h / 2 : py + h;
    return {x, top - h, widest, h};
}

}  // namespace platform
