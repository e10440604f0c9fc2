/*
 * Judges a finished screen report and returns its faults as readable lines, keeping no state
 * between calls. checkLayout() first tests the items one by one against their panel, the screen
 * and the banner, then compares interactive items in pairs, and only in play tests the band that
 * centreBand() works out. An item's panel is an index into the same list, so the list must arrive
 * in the order it was built.
 */
#include "app/screen/LayoutCheck.h"

#include <cmath>
#include <cstdio>

namespace screen {

namespace {

// Rounding and anti-aliasing leave a pixel either way.
constexpr float kSlack = 1.5f;
// Shared areas up to this size pass, so neighbours whose rounded edges meet in a 2 by 2 pixel
// corner are not reported.
constexpr float kMinOverlap = 4;      // square pixels
// On a 1920 by 1080 screen this is about 4147 square pixels.
constexpr float kSmallMark = 0.002f;  // of the screen's area

// A label of more than 40 bytes is cut to 37 plus three dots, which makes 40 again.
std::string name(const Item& it) {
    std::string s = kindName(it.kind);
    if (!it.text.empty() && (it.kind == ItemKind::Text || it.kind == ItemKind::Button))
        s += " \"" + (it.text.size() > 40 ? it.text.substr(0, 37) + "..." : it.text) + "\"";
    return s + " " + it.path + " " + describe(it.rect);
}

// The slash test keeps "HUD/Menu2" from passing as a child of "HUD/Menu".
bool related(const Item& a, const Item& b) {
    auto within = [](const std::string& child, const std::string& parent) {
        return child.size() > parent.size() && child.compare(0, parent.size(), parent) == 0 &&
               child[parent.size()] == '/';
    };
    return a.path == b.path || within(a.path, b.path) || within(b.path, a.path);
}

}  // namespace

std::string describe(const PixelRect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[x %.0f y %.0f w %.0f h %.0f]", r.x, r.y, r.w, r.h);
    return buf;
}

// Only a banner touching the top edge lowers the band. With 1920 by 1080 and a banner from y 980
// up, the band is x 480, y 432, w 960, h 548.
PixelRect centreBand(const ScreenReport& report) {
    float w = static_cast<float>(report.width), h = static_cast<float>(report.height);
    float top = h;
    if (report.banner && report.bannerRect.top() >= h - 1) top = report.bannerRect.y;
    float bottom = h * 0.4f;
    return {w * 0.25f, bottom, w * 0.5f, std::max(0.0f, top - bottom)};
}

std::vector<std::string> checkLayout(const ScreenReport& report, const LayoutRules& rules) {
    std::vector<std::string> out;
    const PixelRect screenRect{0, 0, static_cast<float>(report.width), static_cast<float>(report.height)};
    const auto& items = report.items;
    for (const Item& it : items) {
        if (it.kind == ItemKind::Text && !it.inWorld) {
            if (it.panel >= 0 && !it.rect.inside(items[it.panel].rect, kSlack))
                out.push_back(name(it) + " leaves its panel " + items[it.panel].path + " " +
                              describe(items[it.panel].rect));
            if (!it.rect.inside(screenRect, kSlack))
                out.push_back(name(it) + " leaves the screen " + describe(screenRect));
        }
        // A backdrop over the whole screen (a dialog's shade) lies under the banner by design.
        const bool backdrop =
            it.kind == ItemKind::Panel && it.rect.w >= screenRect.w - 1 && it.rect.h >= screenRect.h - 1;
        if (report.banner && !backdrop && it.rect.intersect(report.bannerRect).area() > kMinOverlap)
            out.push_back(name(it) + " is under the ad banner " + describe(report.bannerRect));
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].interactive) continue;
        // Starting after i tests each pair once.
        for (size_t j = i + 1; j < items.size(); ++j) {
            if (!items[j].interactive || related(items[i], items[j])) continue;
            if (items[i].rect.intersect(items[j].rect).area() > kMinOverlap)
                out.push_back(name(items[i]) + " overlaps " + name(items[j]));
        }
    }
    if (rules.inPlay) {
        const PixelRect band = centreBand(report);
        for (const Item& it : items) {
            if (!it.opaque || it.kind == ItemKind::Text || it.kind == ItemKind::Marker) continue;
            // A thin mark (a crosshair's tick, a dot) hides nothing of the way ahead.
            if (it.rect.area() < kSmallMark * report.width * report.height) continue;
            if (it.rect.intersect(band).area() > kMinOverlap) {
                char alpha[32];
                std::snprintf(alpha, sizeof alpha, " (alpha %.2f)", it.alpha);
                out.push_back(name(it) + alpha + " is over the view's centre band " + describe(band));
            }
        }
    }
    return out;
}

}  // namespace screen
