// Checks the pictures tests/platform/screenshots.sh takes of the running game. Without
// TIDEWATER_SHOTS (the folder with the pictures) these tests are skipped: run the script.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    const unsigned char* at(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
};

bool load(const std::string& name, Picture& p) {
    const char* dir = std::getenv("TIDEWATER_SHOTS");
    if (!dir) return false;
    int n = 0;
    unsigned char* data = stbi_load((std::string(dir) + "/" + name).c_str(), &p.w, &p.h, &n, 4);
    if (!data) return false;
    p.px.assign(data, data + static_cast<size_t>(p.w) * p.h * 4);
    stbi_image_free(data);
    return true;
}

// Region statistics, in image coordinates (y down), as fractions of the picture.
struct Stats {
    double meanLum = 0, sdLum = 0;
    double blueish = 0;  // share of pixels where blue leads red clearly
    double white = 0;    // share of near-white pixels (text)
};
Stats stats(const Picture& p, double x0, double y0, double x1, double y1) {
    Stats s;
    int ax = static_cast<int>(x0 * p.w), ay = static_cast<int>(y0 * p.h);
    int bx = static_cast<int>(x1 * p.w), by = static_cast<int>(y1 * p.h);
    double sum = 0, sum2 = 0;
    long n = 0, blue = 0, white = 0;
    for (int y = ay; y < by; ++y)
        for (int x = ax; x < bx; ++x) {
            const unsigned char* c = p.at(x, y);
            double l = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
            sum += l;
            sum2 += l * l;
            ++n;
            if (c[2] > c[0] + 25 && c[2] > 60) ++blue;
            if (c[0] > 215 && c[1] > 215 && c[2] > 215) ++white;
        }
    s.meanLum = sum / n;
    s.sdLum = std::sqrt(std::max(0.0, sum2 / n - s.meanLum * s.meanLum));
    s.blueish = static_cast<double>(blue) / n;
    s.white = static_cast<double>(white) / n;
    return s;
}

// Share of the region's pixels that satisfy `pred` (r, g, b).
template <class Pred>
double share(const Picture& p, double x0, double y0, double x1, double y1, Pred pred) {
    int ax = static_cast<int>(x0 * p.w), ay = static_cast<int>(y0 * p.h);
    int bx = static_cast<int>(x1 * p.w), by = static_cast<int>(y1 * p.h);
    long n = 0, hit = 0;
    for (int y = ay; y < by; ++y)
        for (int x = ax; x < bx; ++x, ++n) {
            const unsigned char* c = p.at(x, y);
            if (pred(c[0], c[1], c[2])) ++hit;
        }
    return n ? static_cast<double>(hit) / n : 0;
}

bool isRed(int r, int g, int b) { return r > 170 && g < 90 && b < 90; }
bool isOrange(int r, int g, int b) { return r > 200 && g > 110 && g < 190 && b < 80; }
bool isDark(int r, int g, int b) { return r + g + b < 200; }
bool notSea(int r, int g, int b) { return !(b > r + 25 && b > 60); }

// What both ship levels show once the dive has handed over to the ship: the sea, the ship in
// the middle of the view, its lever with the orange knob on the right and the steering and
// mode buttons.
void expectShipView(const Picture& p) {
    EXPECT_GT(stats(p, 0, 0, 1, 1).sdLum, 20) << "the picture is nearly uniform";
    EXPECT_GT(stats(p, 0, 0.55, 1, 1).blueish, 0.4) << "no sea in the lower half";
    EXPECT_GT(share(p, 0.46, 0.48, 0.54, 0.72, notSea), 0.25) << "no ship in the middle";
    EXPECT_GT(share(p, 0.88, 0.5, 0.98, 0.98, isOrange), 0.003) << "no lever knob";
    EXPECT_GT(stats(p, 0.86, 0.33, 1, 0.43).white, 0.001) << "no TURRET button";
    EXPECT_GT(stats(p, 0, 0.75, 0.25, 1).white, 0.0003) << "no steering labels";
}

#define LOAD_OR_SKIP(name, pic)                                                      \
    Picture pic;                                                                     \
    if (!std::getenv("TIDEWATER_SHOTS")) GTEST_SKIP() << "run tests/platform/screenshots.sh"; \
    ASSERT_TRUE(load(name, pic)) << name << " is missing or not a PNG";

TEST(Screenshots, MainMenuShowsTheSceneAndItsTexts) {
    LOAD_OR_SKIP("menu.png", p);
    EXPECT_EQ(p.w, 1280);
    EXPECT_EQ(p.h, 720);
    Stats all = stats(p, 0, 0, 1, 1);
    EXPECT_GT(all.sdLum, 20) << "the picture is nearly uniform";
    // Texts are white: the upper third (title) carries a good share of them.
    EXPECT_GT(stats(p, 0.2, 0.05, 0.8, 0.4).white, 0.01);
}

TEST(Screenshots, LevelSelectionShowsAGridOfButtons) {
    LOAD_OR_SKIP("levels.png", p);
    Stats all = stats(p, 0, 0, 1, 1);
    EXPECT_GT(all.sdLum, 15);
    // The grid's middle differs from the plain margin beside it.
    Stats grid = stats(p, 0.15, 0.25, 0.85, 0.9);
    EXPECT_GT(grid.sdLum, 15);
    EXPECT_GT(stats(p, 0.1, 0.0, 0.9, 0.2).white, 0.005) << "no title text";
}

TEST(Screenshots, LevelOneShowsTheSeaAndTheHud) {
    LOAD_OR_SKIP("level1.png", p);
    EXPECT_GT(stats(p, 0, 0, 1, 1).sdLum, 20);
    // The sea fills the lower half.
    EXPECT_GT(stats(p, 0, 0.55, 1, 1).blueish, 0.5) << "no sea in the lower half";
    // The timer in the top right corner, under the pause and reward buttons, clear of the view's
    // middle: its box differs from the sky beside it and holds light text.
    Stats timer = stats(p, 0.82, 0.2, 1, 0.34);
    Stats sky = stats(p, 0.25, 0.2, 0.35, 0.28);
    EXPECT_GT(std::fabs(timer.meanLum - sky.meanLum) + timer.sdLum, 25);
    EXPECT_GT(timer.white, 0.005) << "no timer text";
    // The driving buttons' labels in the bottom corners.
    EXPECT_GT(stats(p, 0.75, 0.75, 1, 1).white, 0.002) << "no GAS / BRAKE labels";
    EXPECT_GT(stats(p, 0, 0.75, 0.25, 1).white, 0.0003) << "no steering labels";
}

// The banner ad's strip at the top: 50 of 576 points of the screen's height (the ad layer's
// size), in fractions of the picture.
double bannerBottom() { return 50.0 / 576.0; }

// Near-black HUD boxes and the green reward button, the HUD's top items.
struct HudInk {
    double dark = 0, green = 0;
};
HudInk hudInk(const Picture& p, double x0, double y0, double x1, double y1) {
    int ax = static_cast<int>(x0 * p.w), ay = static_cast<int>(y0 * p.h);
    int bx = static_cast<int>(x1 * p.w), by = static_cast<int>(y1 * p.h);
    long n = 0, dark = 0, green = 0;
    for (int y = ay; y < by; ++y)
        for (int x = ax; x < bx; ++x) {
            const unsigned char* c = p.at(x, y);
            ++n;
            if (c[0] < 60 && c[1] < 60 && c[2] < 90) ++dark;
            if (c[1] > c[0] + 50 && c[1] > c[2] + 30) ++green;
        }
    return {n ? double(dark) / n : 0, n ? double(green) / n : 0};
}

TEST(Screenshots, TheHudKeepsClearOfTheBannerAtEverySize) {
    if (!std::getenv("TIDEWATER_SHOTS")) GTEST_SKIP() << "run tests/platform/screenshots.sh";
    for (const char* size : {"1280x720", "1920x1080"}) {
        SCOPED_TRACE(size);
        Picture p;
        ASSERT_TRUE(load(std::string("level1-") + size + ".png", p));
        double b = bannerBottom();
        // The banner is there: a light strip across the top.
        EXPECT_GT(stats(p, 0.1, 0.01, 0.4, b - 0.01).meanLum, 200) << "no banner";
        // Right under the banner's edge no HUD item is cut off: only sky.
        HudInk edge = hudInk(p, 0, b + 0.002, 1, b + 0.008);
        EXPECT_LT(edge.dark + edge.green, 0.01) << "a HUD item runs under the banner";
        // The reward and pause buttons sit just below it, top right: see-through boxes with
        // their white labels.
        EXPECT_GT(stats(p, 0.82, b + 0.02, 0.92, b + 0.1).white, 0.02) << "no +60s button below the banner";
        EXPECT_GT(stats(p, 0.94, b + 0.02, 0.99, b + 0.1).white, 0.02) << "no pause button below the banner";
    }
}

TEST(Screenshots, MenusKeepClearOfTheBannerAtEverySize) {
    if (!std::getenv("TIDEWATER_SHOTS")) GTEST_SKIP() << "run tests/platform/screenshots.sh";
    for (const char* size : {"1280x720", "1920x1080"}) {
        for (const char* screen : {"menu-", "levels-"}) {
            SCOPED_TRACE(std::string(screen) + size);
            Picture p;
            ASSERT_TRUE(load(screen + std::string(size) + ".png", p));
            double b = bannerBottom();
            // Under the banner's edge: no text cut by it (white) ...
            EXPECT_LT(stats(p, 0, b + 0.002, 1, b + 0.01).white, 0.002) << "text runs under the banner";
            // ... and the title (white text) below it.
            EXPECT_GT(stats(p, 0.1, b, 0.9, b + 0.25).white, 0.01) << "no title below the banner";
            // The bottom row of buttons stays on the screen.
            EXPECT_GT(stats(p, 0, 0.8, 1, 1).sdLum, 10) << "nothing at the bottom";
        }
    }
}

TEST(Screenshots, LevelTwoShowsTheShipAndThePirateVessel) {
    LOAD_OR_SKIP("level2.png", p);
    expectShipView(p);
    // The pirate vessel out on the water ahead, just below the horizon.
    EXPECT_GT(share(p, 0.43, 0.29, 0.52, 0.325, notSea), 0.1) << "no pirate vessel ahead";
}

TEST(Screenshots, LevelSevenShowsTheShipTheFerriesAndTheirBars) {
    LOAD_OR_SKIP("level7.png", p);
    expectShipView(p);
    // The ferries' red health bars over the strait, and the objective line (its white words)
    // in the top strip under the ad banner, clear of the far markers' labels, with no dark
    // banner behind it.
    EXPECT_GT(share(p, 0.25, 0.2, 0.75, 0.3, isRed), 0.002) << "no bars over the ferries";
    EXPECT_GT(stats(p, 0.3, 0.12, 0.7, 0.165).white, 0.02) << "no objective line";
    EXPECT_LT(share(p, 0.37, 0.11, 0.63, 0.17, isDark), 0.2) << "a dark banner behind the objective line";
}

// Health bars over vessels: horizontal runs of at least 20 pixels of the bars' red in the band
// (fractions of the picture) where the vessels float; runs that start within 60 pixels of each
// other belong to one bar. Returns the number of bars.
int healthBars(const Picture& p, double y0, double y1) {
    std::vector<int> starts;
    for (int y = static_cast<int>(y0 * p.h); y < static_cast<int>(y1 * p.h); ++y) {
        int run = 0;
        for (int x = 0; x <= p.w; ++x) {
            const unsigned char* c = x < p.w ? p.at(x, y) : nullptr;
            // Red well above green and blue: a far bar is lightened by the haze.
            if (c && c[0] > 170 && c[0] > c[1] + 100 && c[0] > c[2] + 100) {
                ++run;
                continue;
            }
            if (run >= 20) {
                const int start = x - run;
                bool known = false;
                for (int s : starts) known = known || std::abs(s - start) < 60;
                if (!known) starts.push_back(start);
            }
            run = 0;
        }
    }
    return static_cast<int>(starts.size());
}

// A ramming level from the opening: the sea, the jet ski beside the boat, the enemy vessels
// out on the water with their health bars over them, and the HUD.
void checkRammingLevel(const Picture& p, int bars) {
    EXPECT_GT(stats(p, 0, 0, 1, 1).sdLum, 20);
    EXPECT_GT(stats(p, 0, 0.55, 1, 1).blueish, 0.4) << "no sea in the lower half";
    // The jet ski's red hull below the boat, in the middle of the picture.
    const Picture& q = p;
    long red = 0;
    for (int y = static_cast<int>(0.52 * q.h); y < static_cast<int>(0.68 * q.h); ++y)
        for (int x = static_cast<int>(0.38 * q.w); x < static_cast<int>(0.56 * q.w); ++x) {
            const unsigned char* c = q.at(x, y);
            if (c[0] > 150 && c[1] < 80 && c[2] < 80) ++red;
        }
    EXPECT_GT(red, 500) << "no jet ski";
    EXPECT_GE(healthBars(p, 0.22, 0.40), bars) << "too few vessels with their health bars in sight";
    // The driving controls come with the dive's end, after this picture (level 1's is later).
}

TEST(Screenshots, LevelFourShowsTheJetSkiAndThePatrolBoatsWithTheirBars) {
    LOAD_OR_SKIP("level4.png", p);
    checkRammingLevel(p, 2);
}

TEST(Screenshots, LevelTwelveShowsTheJetSkiAndThePiratesWithTheirBars) {
    LOAD_OR_SKIP("level12.png", p);
    checkRammingLevel(p, 3);
}

TEST(Screenshots, LevelEightShowsTheJetSkiAndThePirateBoatsWithTheirBars) {
    LOAD_OR_SKIP("level8.png", p);
    checkRammingLevel(p, 1);
}

// The older menus: each a full picture (not blank) with light title text at the top and its
// buttons where a player looks for them. Regions are fractions of the picture (y down).
struct MenuShot {
    const char* file;
    double titleX0, titleX1;               // the title's band in the top fifth
    double bx0, by0, bx1, by1;             // a region holding a main button or card
};

TEST(Screenshots, OlderMenusShowTitlesAndButtons) {
    if (!std::getenv("TIDEWATER_SHOTS")) GTEST_SKIP() << "run tests/platform/screenshots.sh";
    const MenuShot shots[] = {
        {"TitleMenu.png", 0.3, 0.7, 0.38, 0.33, 0.62, 0.47},      // play
        {"LevelBoard.png", 0.35, 0.65, 0.33, 0.25, 0.67, 0.7},    // the level picture
        {"LevelCarousel.png", 0.3, 0.7, 0.31, 0.3, 0.69, 0.82},   // the centre card
        {"LevelMap.png", 0.3, 0.7, 0.05, 0.15, 0.95, 0.9},        // the map's nodes
        {"ItemSelection.png", 0.3, 0.7, 0.34, 0.3, 0.66, 0.7},  // the picture in view
        {"RankingBoard.png", 0.35, 0.65, 0.55, 0.2, 0.95, 0.85},  // the name entry
    };
    for (const MenuShot& m : shots) {
        SCOPED_TRACE(m.file);
        Picture p;
        ASSERT_TRUE(load(m.file, p)) << m.file << " is missing or not a PNG";
        EXPECT_EQ(p.w, 1280);
        EXPECT_GT(stats(p, 0, 0, 1, 1).sdLum, 20) << "the picture is nearly uniform";
        EXPECT_GT(stats(p, m.titleX0, 0.0, m.titleX1, 0.2).white, 0.01) << "no title text";
        Stats b = stats(p, m.bx0, m.by0, m.bx1, m.by1);
        EXPECT_GT(b.sdLum, 15) << "nothing drawn where the buttons belong";
        // A menu button (the menu corner or the title menu's quit) sits top left.
        EXPECT_GT(stats(p, 0.01, 0.02, 0.2, 0.16).sdLum, 20) << "no corner button";
    }
}

// Share of pixels in a region within `tol` of a colour on every channel.
double share(const Picture& p, double x0, double y0, double x1, double y1, int r, int g, int b, int tol = 28) {
    int ax = static_cast<int>(x0 * p.w), ay = static_cast<int>(y0 * p.h);
    int bx = static_cast<int>(x1 * p.w), by = static_cast<int>(y1 * p.h);
    long n = 0, hit = 0;
    for (int y = ay; y < by; ++y)
        for (int x = ax; x < bx; ++x, ++n) {
            const unsigned char* c = p.at(x, y);
            if (std::abs(c[0] - r) <= tol && std::abs(c[1] - g) <= tol && std::abs(c[2] - b) <= tol) ++hit;
        }
    return n ? static_cast<double>(hit) / n : 0;
}

// The minimap sits on the HUD's left edge, below the horizon's height and above the steering
// buttons: its water, some ground, and the craft's mark.
void expectMinimap(const Picture& p) {
    const double x1 = 0.15, y0 = 0.36, y1 = 0.62;
    EXPECT_GT(share(p, 0, y0, x1, y1, 23, 84, 133, 18), 0.08) << "no map water";
    EXPECT_GT(share(p, 0, y0, x1, y1, 255, 217, 51, 40), 0.0003) << "no craft mark on the map";
}

TEST(Screenshots, LevelTenShowsTheShipTheLaunchesAndTheHarbourGate) {
    LOAD_OR_SKIP("level10.png", p);
    expectShipView(p);
    // The pirate launches with their red bars in the harbour, the first gate in its mouth ahead.
    EXPECT_GE(healthBars(p, 0.26, 0.40), 2) << "too few launches with their bars in sight";
    EXPECT_GT(share(p, 0.47, 0.27, 0.51, 0.32, 255, 210, 31, 60), 0.03) << "no gate in the harbour mouth";
}

TEST(Screenshots, LevelTenShowsTheShipStoppingAtALifeRaft) {
    LOAD_OR_SKIP("level10_raft.png", p);
    expectShipView(p);
    // The parking bar filling under the timer, the yellow lane on the water, the raft to starboard.
    EXPECT_GT(share(p, 0.38, 0.31, 0.62, 0.35, 255, 199, 41, 50), 0.2) << "no parking bar fill";
    EXPECT_GT(share(p, 0.3, 0.55, 0.7, 1.0, [](int r, int g, int b) { return r > 200 && g > 200 && b < 80; }), 0.01)
        << "no lane on the water";
    EXPECT_GT(share(p, 0.58, 0.52, 0.68, 0.62, isOrange), 0.03) << "no life raft";
}

TEST(Screenshots, LevelThreeShowsTheBerthTheCraftTheBarAndTheMap) {
    LOAD_OR_SKIP("level3.png", p);
    EXPECT_GT(stats(p, 0, 0, 1, 1).sdLum, 20);
    // The jet ski's red hull and the berth's yellow spot in the middle of the view.
    EXPECT_GT(share(p, 0.3, 0.3, 0.7, 0.7, 214, 58, 47, 45), 0.002) << "no jet ski";
    EXPECT_GT(share(p, 0.4, 0.42, 0.6, 0.52, 255, 210, 31, 45), 0.01) << "no berth marking";
    // The parking bar under the timer, partly filled.
    EXPECT_GT(share(p, 0.3, 0.2, 0.7, 0.45, 255, 199, 41, 45), 0.01) << "no parking bar fill";
    expectMinimap(p);
    // Ground on the map: the marina's stone and wood around the craft.
    EXPECT_GT(stats(p, 0.0, 0.05, 0.17, 0.32).sdLum, 12) << "the map is a plain square";
}

TEST(Screenshots, LevelNineShowsTheSwimmersMarkerAndTheMapWithIcons) {
    LOAD_OR_SKIP("level9.png", p);
    EXPECT_GT(stats(p, 0, 0, 1, 1).sdLum, 20);
    EXPECT_GT(share(p, 0.3, 0.25, 0.7, 0.5, 255, 138, 31, 60), 0.01) << "no marker ring";
    EXPECT_GT(share(p, 0.3, 0.4, 0.7, 0.75, 214, 58, 47, 45), 0.001) << "no jet ski";
    expectMinimap(p);
    // The swimmer's green mark and a shark's red one.
    EXPECT_GT(share(p, 0, 0, 0.3, 0.5, 77, 255, 115, 50), 0.0002) << "no swimmer on the map";
    EXPECT_GT(share(p, 0, 0, 0.3, 0.5, 255, 64, 51, 50), 0.0002) << "no shark on the map";
}

// Level 6 after the dive: the ship at the quay and the harbour mouth ahead with the gate's ring.
TEST(Screenshots, LevelSixShowsTheShipAndTheGateAtTheHarbourMouth) {
    LOAD_OR_SKIP("level6.png", p);
    expectShipView(p);
    EXPECT_GT(share(p, 0.44, 0.26, 0.52, 0.3, 255, 210, 31, 60), 0.03) << "no gate ring ahead";
    expectMinimap(p);
}

// Level 6 at the depot: the ship alongside the pier on the painted berth, the bar filling.
TEST(Screenshots, LevelSixShowsTheShipOnTheDepotBerthWithTheBar) {
    LOAD_OR_SKIP("level6_berth.png", p);
    EXPECT_GT(stats(p, 0, 0, 1, 1).sdLum, 20);
    EXPECT_GT(share(p, 0.46, 0.48, 0.54, 0.72, notSea), 0.25) << "no ship in the middle";
    EXPECT_GT(share(p, 0.6, 0.5, 0.9, 0.9, 138, 106, 72, 40), 0.15) << "no pier beside the ship";
    EXPECT_GT(share(p, 0.38, 0.72, 0.62, 0.76, 255, 210, 31, 60), 0.02) << "no berth line";
    EXPECT_GT(share(p, 0.36, 0.31, 0.64, 0.36, 255, 199, 41, 45), 0.1) << "no parking bar fill";
    expectMinimap(p);
}

// Level 6 towing: the barge on its line behind the ship, the label in place of the gun's button.
TEST(Screenshots, LevelSixShowsTheBargeInTowBehindTheShip) {
    LOAD_OR_SKIP("level6_tow.png", p);
    EXPECT_GT(stats(p, 0, 0, 1, 1).sdLum, 20);
    EXPECT_GT(share(p, 0.46, 0.48, 0.54, 0.68, notSea), 0.25) << "no ship in the middle";
    EXPECT_GT(share(p, 0.15, 0.78, 0.5, 1, 224, 176, 48, 50), 0.2) << "no barge behind the ship";
    EXPECT_GT(share(p, 0.7, 0.35, 0.86, 0.4, 255, 217, 77, 70), 0.01) << "no towing label";
    EXPECT_LT(stats(p, 0.86, 0.33, 1, 0.43).white, 0.001) << "the TURRET button is still there";
    expectMinimap(p);
}

TEST(Screenshots, LevelElevenShowsTheRingsAheadAndTheJetSki) {
    LOAD_OR_SKIP("level11.png", p);
    EXPECT_GT(stats(p, 0, 0, 1, 1).sdLum, 20);
    EXPECT_GT(stats(p, 0, 0.55, 1, 1).blueish, 0.4) << "no sea in the lower half";
    // The yellow rings of the slalom stand up the bay, above the jet ski.
    EXPECT_GT(share(p, 0.2, 0.15, 0.8, 0.55, 255, 210, 31, 60), 0.03) << "no rings ahead";
    EXPECT_GT(share(p, 0.4, 0.55, 0.6, 0.8, 214, 58, 47, 45), 0.005) << "no jet ski";
    expectMinimap(p);
}

TEST(Screenshots, LevelFourteenStartsOnThePierWithTheBikeAndTheBayOnTheMap) {
    LOAD_OR_SKIP("level14.png", p);
    EXPECT_GT(stats(p, 0, 0, 1, 1).sdLum, 20);
    // The pier's boards under the bike, and the rider's blue jacket on it in the middle.
    EXPECT_GT(share(p, 0.3, 0.75, 0.7, 0.95, 196, 157, 110, 30), 0.3) << "no pier";
    EXPECT_GT(share(p, 0.46, 0.55, 0.54, 0.65, 41, 95, 167, 30), 0.02) << "no rider on the bike";
    expectMinimap(p);
    // The bay far to the east: its flag held at the map's right edge.
    EXPECT_GT(share(p, 0.07, 0.38, 0.13, 0.6, 255, 217, 26, 30), 0.002) << "no bay on the map";
}

TEST(Screenshots, LevelFourteenAtTheFinishLineShowsTheBayMarkerAhead) {
    LOAD_OR_SKIP("level14_finish.png", p);
    EXPECT_GT(stats(p, 0, 0, 1, 1).sdLum, 20);
    EXPECT_GT(share(p, 0.46, 0.55, 0.54, 0.65, 11, 30, 63, 25), 0.02) << "no rider on the bike";
    // The chequered line across the road just ahead: white and black squares.
    EXPECT_GT(share(p, 0.1, 0.54, 0.56, 0.6, 255, 255, 255, 20), 0.05) << "no finish line";
    EXPECT_GT(share(p, 0.1, 0.54, 0.56, 0.6, 23, 23, 24, 20), 0.03) << "no finish line";
    // The bay beyond it: the glowing green cone over its yellow spot.
    EXPECT_GT(share(p, 0.45, 0.33, 0.56, 0.42, 102, 255, 209, 50), 0.002) << "no marker over the bay";
    EXPECT_GT(share(p, 0.45, 0.42, 0.56, 0.47, 254, 251, 79, 40), 0.002) << "no bay";
    expectMinimap(p);
}

TEST(Screenshots, LevelElevenShowsTheStuntRampTheTilesAndTheDome) {
    LOAD_OR_SKIP("level11_dome.png", p);
    EXPECT_GT(stats(p, 0, 0, 1, 1).sdLum, 20);
    EXPECT_GT(share(p, 0.42, 0.5, 0.9, 0.85, isOrange), 0.08) << "no ramp";
    auto dome = [](int r, int g, int b) { return r > 150 && g < 110 && b < 90; };
    EXPECT_GT(share(p, 0.24, 0.45, 0.44, 0.6, dome), 0.2) << "no dome past the ramp";
    auto tileBlue = [](int r, int g, int b) { return b > 140 && b > r + 60 && g > 70 && g < 140; };
    EXPECT_GT(share(p, 0.35, 0.36, 0.44, 0.5, tileBlue), 0.1) << "no tiles past the lip";
    EXPECT_GT(share(p, 0.72, 0.66, 0.86, 0.78, 214, 58, 47, 50), 0.05) << "no jet ski on the ramp";
}

// Level 15 in first person: the gun in the lower right, the bullet icons along the bottom, the
// bottles of the gallery across the middle (the near shelf with its red kick board) and the
// count of bottles hit on the right.
bool isBrass(int r, int g, int b) { return r > 170 && g > 120 && g < 200 && b < 100; }
bool isStock(int r, int g, int b) { return r > 90 && r < 190 && g > 45 && g < 120 && b < 70 && r > g + 25; }
bool isBottleGlass(int r, int g, int b) {
    const bool green = g > r + 25 && g > b + 10 && g > 60 && r < 90;
    const bool brown = r > g + 15 && g > b + 10 && r < 140 && r > 40;
    return green || brown;
}
void expectGalleryView(const Picture& p, const char* count) {
    EXPECT_GT(stats(p, 0, 0, 1, 1).sdLum, 20) << "the picture is nearly uniform";
    EXPECT_GT(stats(p, 0, 0.6, 1, 0.9).blueish, 0.15) << "no sea before the pontoon";
    EXPECT_GT(share(p, 0.62, 0.7, 0.76, 0.9, isStock), 0.05) << "no gun in the lower right";
    EXPECT_GT(share(p, 0.32, 0.91, 0.68, 0.98, isBrass), 0.03) << "no bullet icons";
    EXPECT_GT(share(p, 0.1, 0.42, 0.8, 0.62, isRed), 0.01) << "no shelf's kick board";
    EXPECT_GT(share(p, 0.1, 0.4, 0.8, 0.62, isBottleGlass), 0.004) << "no bottles";
    EXPECT_GT(stats(p, 0.86, 0.25, 1, 0.32).white, 0.01) << "no bottle count (" << count << ")";
}

TEST(Screenshots, LevelFifteenShowsTheGunTheBulletsAndTheBottles) {
    LOAD_OR_SKIP("level15.png", p);
    expectGalleryView(p, "00/10");
    expectMinimap(p);
}

TEST(Screenshots, LevelFifteenAfterTwoHitsWithTheKeysShowsFewerBullets) {
    LOAD_OR_SKIP("level15_mid.png", p);
    expectGalleryView(p, "02/10");
    // Two shots spent: the two right-hand icons of fifteen are gone.
    EXPECT_LT(share(p, 0.63, 0.91, 0.68, 0.98, isBrass), 0.01) << "the spent rounds still shown";
    EXPECT_GT(share(p, 0.32, 0.91, 0.36, 0.98, isBrass), 0.03) << "no rounds left";
}

// The swimming stick in the bottom-left corner: its dark pad and orange knob.
void expectSwimmingStick(const Picture& p) {
    EXPECT_GT(share(p, 0.05, 0.68, 0.2, 0.93, 20, 36, 61, 20), 0.2) << "no stick pad";
    EXPECT_GT(share(p, 0.1, 0.76, 0.15, 0.85, isOrange), 0.3) << "no stick knob";
}

TEST(Screenshots, LevelThirteenStartsWithTheDiverInTheWaterTheStickAndTheMap) {
    LOAD_OR_SKIP("level13.png", p);
    EXPECT_GT(stats(p, 0, 0, 1, 1).sdLum, 20);
    EXPECT_GT(share(p, 0.42, 0.35, 0.58, 0.62, isOrange), 0.01) << "no diver (orange vest) in the middle";
    // The boat the diver jumped off, beside it: its deck and the cabin's blue roof.
    EXPECT_GT(share(p, 0.12, 0.35, 0.35, 0.6, 233, 177, 110, 30), 0.2) << "no boat deck";
    EXPECT_GT(share(p, 0.22, 0.24, 0.34, 0.29, 40, 100, 181, 30), 0.2) << "no cabin roof";
    expectSwimmingStick(p);
    expectMinimap(p);
    // The burning patches on the map, up the basin ahead of the diver.
    EXPECT_GT(share(p, 0, 0.36, 0.15, 0.62, 255, 115, 26, 40), 0.005) << "no fires on the map";
}

TEST(Screenshots, LevelThirteenShowsTheDiveStationAheadOfTheDiver) {
    LOAD_OR_SKIP("level13_station.png", p);
    EXPECT_GT(stats(p, 0, 0, 1, 1).sdLum, 20);
    EXPECT_GT(share(p, 0.42, 0.45, 0.58, 0.62, isOrange), 0.01) << "no diver (orange vest) in the middle";
    // The station's white floats and its yellow spot ring ahead, above the diver.
    auto white = [](int r, int g, int b) { return r > 200 && g > 200 && b > 190; };
    EXPECT_GT(share(p, 0.33, 0.22, 0.65, 0.37, white), 0.05) << "no station floats";
    EXPECT_GT(share(p, 0.44, 0.25, 0.54, 0.31, 255, 210, 31, 60), 0.05) << "no spot ring";
    expectSwimmingStick(p);
    expectMinimap(p);
}

TEST(Screenshots, LevelOneDressingShowsTheCraneHookAndABarrel) {
    LOAD_OR_SKIP("level1_dressing.png", p);
    // The hook's dark green load under the crane's jib, on the left against the sky.
    auto load = [](int r, int g, int b) { return g >= r + 20 && g > b && r < 40 && g < 70; };
    EXPECT_GT(share(p, 0.14, 0.12, 0.28, 0.5, load), 0.01) << "no load on the crane hook";
    // A red barrel afloat off the quay.
    auto barrel = [](int r, int g, int b) { return r > 110 && g < 70 && b < 50; };
    EXPECT_GT(share(p, 0.26, 0.6, 0.36, 0.76, barrel), 0.01) << "no barrel";
}

}  // namespace

TEST(Screenshots, LevelEightShowsTheFirstBerthTheTruckTheBarAndTheMap) {
    LOAD_OR_SKIP("level8_berth.png", p);
    EXPECT_GT(stats(p, 0, 0, 1, 1).sdLum, 20);
    EXPECT_GT(share(p, 0.4, 0.35, 0.6, 0.55, 214, 58, 47, 45), 0.002) << "no jet ski";
    EXPECT_GT(share(p, 0.4, 0.38, 0.6, 0.5, 255, 210, 31, 45), 0.005) << "no berth marking";
    // The parking bar's label above its bar, and the cargo truck's blue cab on the quay.
    EXPECT_GT(stats(p, 0.38, 0.26, 0.62, 0.31).white, 0.005) << "no parking bar";
    EXPECT_GT(share(p, 0.25, 0.22, 0.45, 0.36, 47, 111, 179, 40), 0.005) << "no truck";
    expectMinimap(p);
}

TEST(Screenshots, LevelFiveShowsTheJetSkiAndTheSmugglersWithTheirBars) {
    LOAD_OR_SKIP("level5.png", p);
    checkRammingLevel(p, 2);
}

TEST(Screenshots, LevelFiveShowsTheJetSkiAndTheCargoSlipsRingAhead) {
    LOAD_OR_SKIP("level5_slip.png", p);
    EXPECT_GT(stats(p, 0, 0, 1, 1).sdLum, 20);
    EXPECT_GT(stats(p, 0, 0.55, 1, 1).blueish, 0.4) << "no sea in the lower half";
    EXPECT_GT(share(p, 0.45, 0.58, 0.56, 0.7, 214, 58, 47, 45), 0.005) << "no jet ski";
    // The slip's yellow ring at the quay, and the gantry's legs over the shaft to its right.
    EXPECT_GT(share(p, 0.46, 0.35, 0.54, 0.48, 255, 210, 31, 60), 0.05) << "no ring at the slip";
    EXPECT_GT(share(p, 0.58, 0.33, 0.68, 0.45, 224, 165, 38, 45), 0.002) << "no gantry";
    expectMinimap(p);
}

TEST(Screenshots, LevelFiveLiftStageShowsTheShaftAndTheLiftPanel) {
    LOAD_OR_SKIP("level5_lift.png", p);
    EXPECT_GT(stats(p, 0, 0, 1, 1).sdLum, 20);
    // The panel's UP and DOWN buttons low on the left, under the minimap, their labels in white.
    // (Their orange is drawn a little see-through over the panel's dark back.)
    auto liftOrange = [](int r, int g, int b) { return r > 150 && g > 70 && g < 140 && b < 60; };
    EXPECT_GT(share(p, 0.05, 0.62, 0.18, 0.97, liftOrange), 0.3) << "no lift buttons";
    EXPECT_GT(stats(p, 0.05, 0.62, 0.18, 0.97).white, 0.003) << "no button labels";
    // The gantry over the shaft in the middle of the view, the slip's water below it.
    EXPECT_GT(share(p, 0.38, 0.1, 0.62, 0.4, 224, 165, 38, 45), 0.01) << "no gantry";
    EXPECT_GT(stats(p, 0.3, 0.6, 0.55, 0.95).blueish, 0.5) << "no water in the slip";
}

// A jet ski level after the dive or out on its way: the sea, the jet ski's red hull in the middle
// of the view and the minimap.
void expectJetSkiView(const Picture& p) {
    EXPECT_GT(stats(p, 0, 0, 1, 1).sdLum, 20) << "the picture is nearly uniform";
    EXPECT_GT(stats(p, 0, 0.55, 1, 1).blueish, 0.35) << "no sea in the lower half";
    EXPECT_GT(share(p, 0.45, 0.5, 0.55, 0.68, isRed), 0.15) << "no jet ski in the middle";
    expectMinimap(p);
}

TEST(Screenshots, JetSkiLevelsShowTheirStartBesideTheBoat) {
    for (const char* name : {"level3_start.png", "level9_start.png", "level11_start.png"}) {
        SCOPED_TRACE(name);
        LOAD_OR_SKIP(name, p);
        expectJetSkiView(p);
        EXPECT_GT(share(p, 0.12, 0.45, 0.42, 0.62, 233, 177, 110, 30), 0.1) << "no boat deck beside the jet ski";
    }
}

TEST(Screenshots, JetSkiLevelsShowTheRingAheadOutAtSea) {
    for (const char* name : {"level1_ring.png", "level4_sea.png", "level12_mouth.png"}) {
        SCOPED_TRACE(name);
        LOAD_OR_SKIP(name, p);
        expectJetSkiView(p);
        EXPECT_GT(share(p, 0.4, 0.1, 0.6, 0.36, 255, 210, 31, 60), 0.02) << "no yellow ring ahead";
    }
}

TEST(Screenshots, TurretAimedToStarboardShowsTheSplashAndNoCrew) {
    LOAD_OR_SKIP("level2_turret_starboard.png", p);
    EXPECT_GT(stats(p, 0, 0.42, 0.35, 0.62).blueish, 0.4) << "no sea past the gun";
    // The gunner's orange vest stood right of the gun, filling that side of the view.
    EXPECT_LT(share(p, 0.68, 0.5, 0.86, 0.85, 240, 122, 26, 40), 0.01) << "the gunner is in the gun's view";
    // The splash's white column where the shell fell, under the crosshair.
    EXPECT_GT(stats(p, 0.47, 0.36, 0.53, 0.46).white, 0.15) << "no splash";
    expectMinimap(p);
}

TEST(Screenshots, ShipLevelsShowTheTurretsViewOverTheGun) {
    for (const char* name : {"level2_turret.png", "level7_turret.png"}) {
        SCOPED_TRACE(name);
        LOAD_OR_SKIP(name, p);
        EXPECT_GT(stats(p, 0, 0, 1, 1).sdLum, 20) << "the picture is nearly uniform";
        // The sea beyond the gun, the FIRE button, the SHIP button's label and the crosshair.
        EXPECT_GT(stats(p, 0, 0.42, 0.35, 0.62).blueish, 0.4) << "no sea past the gun";
        EXPECT_GT(share(p, 0.84, 0.74, 0.93, 0.9, 178, 36, 32, 40), 0.5) << "no FIRE button";
        EXPECT_GT(stats(p, 0.88, 0.35, 0.98, 0.4).white, 0.004) << "no SHIP button";
        EXPECT_GT(share(p, 0.48, 0.44, 0.52, 0.5, 255, 220, 80, 70), 0.02) << "no crosshair";
        expectMinimap(p);
    }
}

