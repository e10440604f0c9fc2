// The HUD readout's text: speed in km/h, distance in metres, kilometres from 1000 m on.
#include <gtest/gtest.h>

#include "game/level/HudReadout.h"

TEST(HudReadout, FormatsSpeedAndDistance) {
    struct Case {
        float speed, distance;
        const char* text;
    } cases[] = {
        {0, 652.4f, "0 km/h   652 m"},
        {10, 99.5f, "36 km/h   100 m"},
        {-5, 12, "18 km/h   12 m"},   // reversing shows the speed, not a sign
        {20, 1250, "72 km/h   1.2 km"},
        {3, -1, "11 km/h"},           // no target
    };
    for (const Case& c : cases) EXPECT_EQ(HudReadout::format(c.speed, c.distance), c.text) << c.speed << " " << c.distance;
}
