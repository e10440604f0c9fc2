#pragma once
// The layout rules a screen must keep, checked on a screen report: texts inside their panels
// and on the screen, touch targets apart, nothing under the ad banner and, while a level is
// played, nothing opaque over the middle of the view where the chase camera shows the way.
#include <string>
#include <vector>

#include "app/screen/ScreenReport.h"

namespace screen {

struct LayoutRules {
    bool inPlay = false;  // a level being played: the view's centre band must stay clear
};

// The centre band: 25% to 75% of the width, from the banner's lower edge (the screen's top
// without one) down to 60% of the height.
PixelRect centreBand(const ScreenReport& report);

// One line per fault, each naming the objects and their rectangles; empty when none.
std::vector<std::string> checkLayout(const ScreenReport& report, const LayoutRules& rules);

// "[x 12 y 600 w 220 h 40]" (pixels from the bottom left).
std::string describe(const PixelRect& r);

}  // namespace screen
