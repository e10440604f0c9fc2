// The layout rules on hand-made screen reports: each rule catches its fault, names the objects
// and leaves the legitimate cases alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screen/LayoutCheck.h"
#include "app/screen/ScreenReportBuilder.h"

using screen::Item;
using screen::ItemKind;
using screen::PixelRect;
using screen::ScreenReport;

namespace {

// Builds screen reports by hand and checks what the layout rules say about them, with no game
// running and nothing drawn. item() makes one drawn thing and screenOf() puts a list of them on a
// 1280 by 720 screen with a banner along the top. Rectangles are x, y, width and height with y
// growing upwards, so small y values lie at the bottom. Most rules are tested from a table in
// which each screen must give either no line at all or exactly one with a given text. The
// remaining tests cover the centre band, signs in the world and the share of a goal that is
// hidden.
Item item(ItemKind kind, const std::string& path, PixelRect r, float alpha = 1, bool interactive = false) {
    Item it;
    it.kind = kind;
    it.path = path;
    it.rect = r;
    it.alpha = alpha;
    // From an alpha of 0.5 an item hides what is behind it, so a strip at 0.45 is see-through and
    // a panel at 0.85 is not. Text is not counted as opaque at any alpha.
    it.opaque = alpha >= 0.5f && kind != ItemKind::Text;
    it.interactive = interactive;
    if (kind == ItemKind::Text) it.text = path;
    return it;
}

ScreenReport screenOf(std::vector<Item> items, bool banner = true) {
    ScreenReport r;
    r.width = 1280;
    r.height = 720;
    r.banner = banner;
    // Covers y 658 to 720, the top strip. It is filled in even when banner is false, so the flag
    // alone decides whether the rules take it into account.
    r.bannerRect = {0, 658, 1280, 62};
    r.items = std::move(items);
    return r;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += l + "\n";
    return s;
}

}  // namespace

TEST(LayoutCheck, CentreBandRunsFromTheBannerDownToSixtyPercent) {
    PixelRect band = screen::centreBand(screenOf({}));
    // The band is the middle half of the width, x 320 to 960. Its lower edge, 288, is 40% of 720
    // measured up from the bottom.
    EXPECT_FLOAT_EQ(band.x, 320);
    EXPECT_FLOAT_EQ(band.w, 640);
    EXPECT_FLOAT_EQ(band.y, 288);      // 60% down from the top
    EXPECT_FLOAT_EQ(band.top(), 658);  // the banner's lower edge
    // Without a banner the band reaches the top of the screen, although the banner's rectangle is
    // still set.
    EXPECT_FLOAT_EQ(screen::centreBand(screenOf({}, false)).top(), 720);
}

// Each case: the items of one screen, whether a level is being played, and the fault expected
// (a part of its line), or "" for a clean screen.
struct RuleCase {
    const char* name;
    std::vector<Item> items;
    bool inPlay;
    const char* fault;
};

TEST(LayoutCheck, EachRuleCatchesItsFaultAndNothingElse) {
    auto panelWithText = [](PixelRect text) {
        Item panel = item(ItemKind::Panel, "HUD/Tutorial", {400, 300, 300, 100});
        Item t = item(ItemKind::Text, "HUD/Tutorial/Line1", text);
        // The index of the owning panel in the screen's list, so the panel has to stay first in
        // the vector returned below.
        t.panel = 0;
        return std::vector<Item>{panel, t};
    };
    // Several cases sit close to an edge. Buttons that share the edge x 100 do not overlap. The
    // text at y 655 is 60 high and reaches 715, past the banner's lower edge at 658. The countdown
    // spans y 522 to 597, inside the band of 288 to 658, and counts only while a level is played.
    // The gas pedal ends at 280, just below the band. The wide text runs from 380 to 740 and
    // sticks out on both sides of a panel from 400 to 700.
    const std::vector<RuleCase> cases = {
        {"text inside its panel", panelWithText({410, 320, 200, 30}), false, ""},
        {"text wider than its panel", panelWithText({380, 320, 360, 30}), false, "leaves its panel HUD/Tutorial"},
        {"text off the screen's bottom",
         {item(ItemKind::Text, "SwimHud/Label", {600, -10, 60, 20})},
         false,
         "leaves the screen"},
        {"a pixel of rounding is no fault", {item(ItemKind::Text, "HUD/Corner", {-1, 0, 100, 20})}, false, ""},
        {"buttons apart",
         {item(ItemKind::Button, "A", {0, 0, 100, 100}, 1, true),
          item(ItemKind::Button, "B", {100, 0, 100, 100}, 1, true)},
         false,
         ""},
        {"buttons overlapping",
         {item(ItemKind::Button, "Controls/Right", {0, 0, 100, 100}, 1, true),
          item(ItemKind::Button, "Lift/Up", {60, 60, 100, 100}, 1, true)},
         false,
         "button Controls/Right [x 0 y 0 w 100 h 100] overlaps button Lift/Up [x 60 y 60 w 100 h 100]"},
        {"a button and its own child",
         {item(ItemKind::Button, "Pause", {0, 0, 100, 100}, 1, true),
          item(ItemKind::Button, "Pause/Icon", {10, 10, 50, 50}, 1, true)},
         false,
         ""},
        {"an overlap with a button that takes no touch",
         {item(ItemKind::Button, "A", {0, 0, 100, 100}, 1, true),
          item(ItemKind::Button, "B", {50, 50, 100, 100}, 1, false)},
         false,
         ""},
        {"a text under the banner",
         {item(ItemKind::Text, "Level3/Arch/Text", {420, 655, 400, 60})},
         false,
         "is under the ad banner"},
        {"a dialog's shade over the whole screen",
         {item(ItemKind::Panel, "Shade", {0, 0, 1280, 720}, 0.6f)},
         false,
         ""},
        {"the countdown over the middle",
         {item(ItemKind::Panel, "HUD/TimerBg", {520, 522, 240, 75}, 0.85f)},
         true,
         "HUD/TimerBg [x 520 y 522 w 240 h 75] (alpha 0.85) is over the view's centre band"},
        {"the same panel when no level is played",
         {item(ItemKind::Panel, "Dialog/Back", {520, 522, 240, 75}, 0.85f)},
         false,
         ""},
        {"a see-through strip over the middle",
         {item(ItemKind::Panel, "HUD/Strip", {320, 600, 640, 40}, 0.45f)},
         true,
         ""},
        {"a short text over the middle", {item(ItemKind::Text, "HUD/Objective", {500, 480, 280, 30})}, true, ""},
        {"a crosshair's tick", {item(ItemKind::Panel, "Aim/TickN", {638, 380, 4, 20})}, true, ""},
        {"a target marker", {item(ItemKind::Marker, "Markers/Marker1", {600, 400, 90, 90})}, true, ""},
        {"an inset view over the middle",
         {item(ItemKind::View, "Level1/MarkerCamera", {896, 302, 358, 216})},
         true,
         "view Level1/MarkerCamera"},
        {"an opaque panel below the band", {item(ItemKind::Panel, "HUD/Controls/Gas", {600, 20, 100, 260})}, true, ""},
    };
    for (const RuleCase& c : cases) {
        auto lines = screen::checkLayout(screenOf(c.items), {c.inPlay});
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(lines.empty()) << c.name << ":\n" << joined(lines);
        } else {
            // Exactly one line, because a second would mean that another rule had fired on the
            // same screen.
            ASSERT_EQ(lines.size(), 1u) << c.name << ":\n" << joined(lines);
            EXPECT_NE(lines[0].find(c.fault), std::string::npos) << c.name << ": " << lines[0];
        }
    }
}

TEST(LayoutCheck, AWorldSignIsCheckedOnlyForTheBanner) {
    Item sign = item(ItemKind::Text, "Level14/Signpost/Text", {1200, 300, 200, 40});  // half off the screen
    // The sign reaches x 1400 on a screen 1280 wide, which is a fault for an ordinary text but not
    // for one that stands in the level and moves out of view with the camera.
    sign.inWorld = true;
    EXPECT_TRUE(screen::checkLayout(screenOf({sign}), {true}).empty());
    // Now at y 680 to 720, wholly within the banner's strip, the one place where a sign is still
    // reported.
    sign.rect = {400, 680, 300, 40};
    EXPECT_EQ(screen::checkLayout(screenOf({sign}), {true}).size(), 1u);
}

TEST(CoveredShare, CountsTheUnionOfOpaqueItemsOverTheGoal) {
    PixelRect goal{100, 100, 100, 100};
    // The goal spans x 100 to 200. Left covers it up to 150, and Glass covers the rest but at
    // alpha 0.3 is not opaque, so half counts as hidden.
    ScreenReport r = screenOf(
        {item(ItemKind::Panel, "Left", {0, 0, 150, 300}), item(ItemKind::Panel, "Glass", {150, 0, 100, 300}, 0.3f)});
    EXPECT_NEAR(screen::coveredShare(r, goal), 0.5f, 0.04f);  // the see-through half hides nothing
    // Overlaps Left between 140 and 150. Adding the two shares would give 0.5 + 0.6 = 1.1, while
    // their union is exactly the whole goal.
    r.items.push_back(item(ItemKind::Panel, "Right", {140, 0, 200, 300}));
    EXPECT_NEAR(screen::coveredShare(r, goal), 1.0f, 1e-6f);  // two overlapping items count once
    // A goal without area gives 0, not a division by zero.
    EXPECT_EQ(screen::coveredShare(r, PixelRect{}), 0.0f);
    // Texts hide nothing, whatever their size.
    EXPECT_NEAR(screen::coveredShare(screenOf({item(ItemKind::Text, "Words", {0, 0, 1280, 720})}), goal), 0.0f, 1e-6f);
}
