// The first-time pilot decides from screen reports alone: these build small reports by hand and
// check what its hands do, and when.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/novice/NovicePilot.h"

namespace {

using screen::Item;
using screen::ItemKind;
using screen::ScreenReport;

// The order of the items matters: the objective is items[0] and the speed readout items[1], which
// the zero-speed test overwrites by index.
ScreenReport screenWith(const std::string& objective) {
    ScreenReport r;
    r.width = 1280;
    r.height = 720;
    Item line;
    line.kind = ItemKind::Text;
    line.path = "HUD/Objective";
    line.text = objective;
    line.rect = {500, 600, 280, 30};
    r.items.push_back(line);
    Item speed;
    speed.kind = ItemKind::Text;
    speed.path = "HUD/Speed";
    speed.text = "30 km/h";
    speed.rect = {20, 20, 100, 30};
    r.items.push_back(speed);
    return r;
}

// Takes the marker's centre and builds a 20 by 20 box around it, so 900, 360 gives the rect {890,
// 350, 20, 20}. Markers added to one report share a path and differ by kind, place and distance.
void addMarker(ScreenReport& r, const char* kind, float cx, float cy, const char* distance) {
    Item m;
    m.kind = ItemKind::Marker;
    m.path = "Markers/Marker1";
    m.markerKind = kind;
    m.distance = distance;
    m.rect = {cx - 10, cy - 10, 20, 20};
    r.items.push_back(m);
}

// Positive dx points right and positive dy up the screen: (0.02, 1) is straight ahead, (-0.1, -1)
// behind and slightly left.
void addPointer(ScreenReport& r, const char* kind, float dx, float dy) {
    screen::Pointer p;
    p.kind = kind;
    p.dx = dx;
    p.dy = dy;
    r.pointers.push_back(p);
}

bool holds(const novice::Answer& a, const std::string& key) { return a.held.count(key) > 0; }

}  // namespace

// A negative result means that no number could be read, which keeps it apart from a true reading
// of 0. Distances come back in metres, so "1.2 km" gives 1200. An empty key name means the prompt
// names no key.
TEST(NoviceReading, NumbersOnTheScreen) {
    EXPECT_FLOAT_EQ(novice::readSpeed("42 km/h"), 42);
    EXPECT_FLOAT_EQ(novice::readSpeed("0 km/h"), 0);
    EXPECT_FLOAT_EQ(novice::readSpeed("12.5KN"), 12.5f);
    EXPECT_LT(novice::readSpeed("km/h"), 0);
    EXPECT_LT(novice::readSpeed("Ram the rogue rider"), 0);
    EXPECT_FLOAT_EQ(novice::readDistance("120 m"), 120);
    EXPECT_FLOAT_EQ(novice::readDistance("1.2 km"), 1200);
    EXPECT_LT(novice::readDistance(""), 0);
    EXPECT_LT(novice::readDistance("far"), 0);
    EXPECT_EQ(novice::promptKey("PRESS SPACE TO DIVE IN"), "Space");
    EXPECT_EQ(novice::promptKey("Press Enter to dive"), "Return");
    EXPECT_EQ(novice::promptKey("Tap to dive in"), "");
    EXPECT_EQ(novice::promptKey("AEROSPACE DIVE"), "");  // a word, not a part of one
}

// What it follows, in order: the route's chevrons, the nearest marker, an edge pointer, the arrow.
TEST(NovicePilot, SteersWhatItSeesStraightUpTheScreen) {
    // The screen is 1280 wide, so its centre is at x = 640: a marker at 300 asks for left, one at
    // 1000 for right. The lambdas capture nothing, which lets them convert to the plain function
    // pointer in build.
    struct Case {
        const char* name;
        void (*build)(ScreenReport&);
        const char* want;  // "left", "right", "straight"
    } cases[] = {
        {"route to the right", [](ScreenReport& r) { addPointer(r, "route", 0.7f, 0.7f); }, "right"},
        {"route ahead", [](ScreenReport& r) { addPointer(r, "route", 0.02f, 1); }, "straight"},
        {"route wins over the arrow",
         [](ScreenReport& r) {
             // The arrow goes in first, so a pilot that simply took the first pointer would turn
             // right and miss the case.
             addPointer(r, "arrow", 1, 0);
             addPointer(r, "route", -1, 0.2f);
         },
         "left"},
        {"route behind, to the left", [](ScreenReport& r) { addPointer(r, "route", -0.1f, -1); }, "left"},
        {"marker left of centre", [](ScreenReport& r) { addMarker(r, "target", 300, 500, "80 m"); }, "left"},
        {"nearest marker counts",
         [](ScreenReport& r) {
             // The far marker is first in the list and on the other side, so only comparing 200 m
             // with 40 m leads to "right".
             addMarker(r, "target", 300, 500, "200 m");
             addMarker(r, "target", 1000, 500, "40 m");
         },
         "right"},
        {"edge pointer on the right", [](ScreenReport& r) { addMarker(r, "edge", 1270, 360, "300 m"); }, "right"},
        {"the arrow alone", [](ScreenReport& r) { addPointer(r, "arrow", -0.8f, 0.6f); }, "left"},
        {"a pointer facing the viewer is no direction", [](ScreenReport& r) { addPointer(r, "route", 0, 0); },
         "straight"},
    };
    // Each case gets a new pilot because decide remembers earlier calls, and one case could
    // otherwise change the next. Gas is expected in all of them, even with the route behind.
    for (const Case& c : cases) {
        novice::NovicePilot pilot;
        ScreenReport r = screenWith("Through the yellow ring");
        c.build(r);
        novice::Answer a = pilot.decide(r, 5);
        const auto& p = pilot.params();
        EXPECT_TRUE(holds(a, p.gas)) << c.name;
        EXPECT_EQ(holds(a, p.left), std::string(c.want) == "left") << c.name;
        EXPECT_EQ(holds(a, p.right), std::string(c.want) == "right") << c.name;
    }
}

// Goes through look and due, where the other steering tests call decide directly: look stores an
// answer, and due releases it once the reaction time has passed.
TEST(NovicePilot, AnswersOnlyAReactionTimeAfterEachLook) {
    novice::NovicePilot pilot;
    const auto& p = pilot.params();
    ScreenReport r = screenWith("Through the yellow ring");
    addPointer(r, "route", 1, 0);
    ASSERT_TRUE(pilot.wantsLook(0));
    pilot.look(r, 0);
    // Holds only while looksPerSecond stays below 10, since the next look is due after 1 /
    // looksPerSecond seconds.
    EXPECT_FALSE(pilot.wantsLook(0.1));
    EXPECT_TRUE(pilot.wantsLook(1.0 / p.looksPerSecond));
    EXPECT_TRUE(pilot.due(p.reaction - 0.01).empty());
    // The bound is inclusive: an answer to the look at 0 is ready at exactly p.reaction.
    auto answers = pilot.due(p.reaction);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(holds(answers[0], p.right));
    EXPECT_TRUE(pilot.due(10).empty());  // handed out once
}

TEST(NovicePilot, DivesWithThePromptsKeyAndClicksOk) {
    novice::NovicePilot pilot;
    ScreenReport r = screenWith("");
    Item prompt;
    prompt.kind = ItemKind::Text;
    prompt.path = "HUD/DivePrompt";
    prompt.text = "PRESS ENTER TO DIVE IN";
    r.items.push_back(prompt);
    // The prompt's key is tapped, not held, and the gas is let go meanwhile. The same report 0.2
    // seconds later must bring no second tap.
    novice::Answer a = pilot.decide(r, 1);
    ASSERT_EQ(a.taps.size(), 1u);
    EXPECT_EQ(a.taps[0], "Return");
    EXPECT_TRUE(a.held.empty());
    EXPECT_TRUE(pilot.decide(r, 1.2).taps.empty()) << "one press, then a moment to see it work";

    ScreenReport tutorial = screenWith("");
    Item ok;
    ok.kind = ItemKind::Button;
    ok.interactive = true;
    ok.text = "GOT IT";
    ok.rect = {600, 200, 80, 40};
    tutorial.items.push_back(ok);
    novice::NovicePilot reader;
    novice::Answer b = reader.decide(tutorial, 3);
    ASSERT_EQ(b.clicks.size(), 1u);
    // The click lands in the middle of the button: 600 + 80 / 2 = 640 and 200 + 40 / 2 = 220.
    EXPECT_FLOAT_EQ(b.clicks[0].first, 640);
    EXPECT_FLOAT_EQ(b.clicks[0].second, 220);
}

// The marker is centred and 8 m away in both rounds, so the objective's wording alone decides
// between brake and gas.
TEST(NovicePilot, BrakesAtAParkingMarkerOnlyWhenTheLineSaysPark) {
    for (bool park : {true, false}) {
        novice::NovicePilot pilot;
        const auto& p = pilot.params();
        ScreenReport r = screenWith(park ? "Park in the berth, facing in" : "Through the yellow ring");
        addMarker(r, "target", 640, 400, "8 m");
        novice::Answer a = pilot.decide(r, 5);
        EXPECT_EQ(holds(a, p.brake), park);
        EXPECT_EQ(holds(a, p.gas), !park);
    }
}

TEST(NovicePilot, BacksOffWhenTheSpeedReadoutStaysAtZero) {
    novice::NovicePilot pilot;
    const auto& p = pilot.params();
    ScreenReport r = screenWith("Through the yellow ring");
    r.items[1].text = "0 km/h";
    addPointer(r, "route", 0.5f, 0.5f);
    bool backed = false;
    // Being stuck shows only over time, so one pilot gets the same report every 0.2 seconds for up
    // to 5 seconds. Asking due for t + 1 collects answers whose reaction time has not yet run out
    // at t. Brake without gas counts as backing off, and the first such answer ends the loop.
    for (double t = 0; t < 5 && !backed; t += 0.2) {
        pilot.look(r, t);
        for (const auto& a : pilot.due(t + 1)) backed = backed || (holds(a, p.brake) && !holds(a, p.gas));
    }
    EXPECT_TRUE(backed);
}

// One pilot must serve all three steps, as it remembers whether it has switched to the turret.
// That is why the second answer taps fire alone and the last taps the turret key again.
TEST(NovicePilot, TurretStagesSwitchAimAndFire) {
    novice::NovicePilot pilot;
    const auto& p = pilot.params();
    ScreenReport r = screenWith("Sink both hijacked ferries: T, then SPACE");
    addMarker(r, "target", 900, 360, "300 m");
    novice::Answer first = pilot.decide(r, 5);
    ASSERT_EQ(first.taps.size(), 1u);
    EXPECT_EQ(first.taps[0], p.turret);
    EXPECT_TRUE(holds(first, p.right));

    ScreenReport aimed = screenWith("Sink both hijacked ferries: T, then SPACE");
    // 645 is 5 pixels off the centre at 640, near enough to count as aimed: it fires and holds
    // neither left nor right.
    addMarker(aimed, "target", 645, 300, "300 m");
    novice::Answer shot = pilot.decide(aimed, 6);
    EXPECT_EQ(shot.taps, std::vector<std::string>{p.fire});
    EXPECT_FALSE(holds(shot, p.left) || holds(shot, p.right));

    // The stage over, it leaves the turret again.
    novice::Answer after = pilot.decide(screenWith("Take the rescue boat to the skipper"), 10);
    EXPECT_EQ(after.taps, std::vector<std::string>{p.turret});
}

// The pilot must not see the world: its sources include the screen report and the standard
// library only.
TEST(NovicePilot, SourcesIncludeOnlyTheScreenReport) {
    const std::regex include(R"(#\s*include\s*[<"]([^>"]+)[>"])");
    // The last alternative admits names of lowercase letters and underscores, such as vector or
    // cmath. A slash, dot or capital makes a header fail unless it is one of the three spelled
    // out, so a new project header must be added here on purpose.
    const std::regex allowed(R"(^(NovicePilot\.h|NoviceParams\.h|app/screen/ScreenReport\.h|[a-z_]+)$)");
    for (const char* file : {"NovicePilot.h", "NovicePilot.cpp", "NoviceParams.h"}) {
        // The sources are read when the test runs, so the source tree has to be present at that
        // path then.
        std::ifstream in(std::string(TIDEWATER_SOURCE_DIR) + "/src/app/novice/" + file);
        ASSERT_TRUE(in) << file;
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        int seen = 0;
        for (std::sregex_iterator it(s.begin(), s.end(), include), end; it != end; ++it, ++seen)
            EXPECT_TRUE(std::regex_match((*it)[1].str(), allowed)) << file << " includes " << (*it)[1];
        // Without this, a file in which the pattern finds no include would pass with nothing
        // checked.
        EXPECT_GT(seen, 0) << file;
    }
}
