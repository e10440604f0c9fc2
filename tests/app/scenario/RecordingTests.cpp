// Input recordings at their limits: everything the writer can produce reads back the same,
// the reader's memory does not follow the numbers in a file, and every error names its line.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <random>

#include "app/HeadlessDriver.h"
#include "app/InputRecording.h"
#include "engine/core/Log.h"

using namespace app;

namespace {

// Builds random recordings from fixed seeds, writes each one as text, parses it and compares the
// outcome with the folded original; then feeds the parser lines whose numbers do not fit and
// checks the exact message. Comparison goes through sameRecording, which leans on sameFloat
// because == alone would reject a NaN that came back intact. In RandomRecordings one generator
// feeds the helpers, so a seed fixes the whole recording as long as the draws keep their order.
// The last test bypasses the text form and hands a bad preference straight to the replay.
bool sameFloat(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// Equal, with NaN equal to NaN (a recorded coordinate may be one).
::testing::AssertionResult sameRecording(const InputRecording& a, const InputRecording& b) {
    // Preference values are text even when their type is float, so the header needs no special
    // case for NaN.
    if (a.header.startScene != b.header.startScene || a.header.level != b.header.level ||
        a.header.seed != b.header.seed || a.header.screenWidth != b.header.screenWidth ||
        a.header.screenHeight != b.header.screenHeight || a.header.prefs != b.header.prefs)
        return ::testing::AssertionFailure() << "the headers differ";
    // Both lists are indexed with the same i below, so their lengths must agree first.
    if (a.frames.size() != b.frames.size())
        return ::testing::AssertionFailure() << a.frames.size() << " frame entries against " << b.frames.size();
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
        const InputFrame &f = a.frames[i], &g = b.frames[i];
        // The event counts belong in this check because the inner loop reads g.events up to the
        // length of f.events.
        if (!sameFloat(f.dt, g.dt) || f.repeat != g.repeat || f.events.size() != g.events.size())
            return ::testing::AssertionFailure() << "frame entry " << i << " differs";
        for (std::size_t j = 0; j < f.events.size(); ++j) {
            const InputEvent &e = f.events[j], &d = g.events[j];
            if (e.kind != d.kind || e.name != d.name || e.down != d.down || e.id != d.id || e.buttons != d.buttons ||
                !sameFloat(e.pos.x, d.pos.x) || !sameFloat(e.pos.y, d.pos.y))
                return ::testing::AssertionFailure() << "event " << j << " of frame entry " << i << " differs";
        }
    }
    return ::testing::AssertionSuccess();
}

struct RandomRecordings {
    // The engine's sequence is fixed by the standard but the distributions are not, so a seed may
    // give other data with another standard library.
    std::mt19937 rng;
    explicit RandomRecordings(unsigned seed) : rng(seed) {}

    // Gives 0 to n - 1; n must be at least 1, or the distribution's bounds would be reversed.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    std::string text() {
        // Mostly plain names, sometimes anything: blanks, quotes, line breaks, NUL, bytes
        // that are not UTF-8, a lone `#` or backslash.
        static const std::string odd[] = {
            "",   " ",    "\"",   "\\",  "#",     "\r",  "\n",  "\r\n", std::string(1, '\0'),
            "\t", "\x7f", "\xff", "---", "frame", "x12", "\\n", "\\\"", "é"};
        std::string s;
        int parts = pick(4);
        // Zero to three parts are joined, so the name may be empty; a part is the plain name two
        // times in three.
        for (int i = 0; i < parts; ++i) s += pick(3) ? std::string("HUD/Gas") : odd[pick(std::size(odd))];
        return s;
    }

    float number() {
        static const float special[] = {0.0f,
                                        -0.0f,
                                        1.0f / 60,
                                        FLT_MAX,
                                        -FLT_MAX,
                                        FLT_MIN,
                                        1e-45f,
                                        std::numeric_limits<float>::infinity(),
                                        -std::numeric_limits<float>::infinity(),
                                        std::numeric_limits<float>::quiet_NaN()};
        // One draw in four takes an edge value; the uniform range would practically never hit
        // infinity, NaN or a subnormal such as 1e-45f.
        if (pick(4) == 0) return special[pick(std::size(special))];
        return std::uniform_real_distribution<float>(-5000.0f, 5000.0f)(rng);
    }

    int integer() {
        static const int special[] = {0, -1, INT_MAX, INT_MIN};
        return pick(3) ? pick(10) : special[pick(4)];
    }

    InputEvent event() {
        InputEvent e;
        // The cast relies on the seven kinds being numbered from 0 without gaps. Fields that a
        // kind does not use stay at their defaults, because sameRecording compares them too.
        e.kind = static_cast<InputEvent::Kind>(pick(7));
        using K = InputEvent::Kind;
        if (e.kind == K::Key || e.kind == K::Press || e.kind == K::Release) e.name = text();
        if (e.kind == K::Key) e.down = pick(2);
        if (e.kind == K::TouchBegin || e.kind == K::TouchMove || e.kind == K::TouchEnd) e.id = integer();
        // Braces evaluate left to right, so x is drawn before y whatever the compiler.
        if (e.kind != K::Key && e.kind != K::Press && e.kind != K::Release) e.pos = {number(), number()};
        if (e.kind == K::Pointer) e.buttons = pick(4) ? static_cast<unsigned>(pick(8)) : UINT_MAX;
        return e;
    }

    InputRecording recording() {
        InputRecording r;
        r.header.startScene = integer();
        r.header.level = integer();
        r.header.seed = pick(2) ? static_cast<unsigned>(pick(100000)) : UINT_MAX;
        r.header.screenWidth = integer();
        r.header.screenHeight = integer();
        // Counting down draws the number of preferences once. Two equal names overwrite each
        // other, so the map may end up smaller.
        for (int i = pick(4); i > 0; --i) {
            char buf[32];
            // Nine significant digits are enough to bring a float back exactly.
            std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(pick(2) ? FLT_MAX : number()));
            RecordedPref prefs[] = {{"int", std::to_string(integer())}, {"string", text()}, {"float", buf}};
            RecordedPref p = prefs[pick(3)];
            // The reader refuses a float preference that is not finite, so infinity and NaN give
            // way to a plain value.
            if (p.type == "float" && !std::isfinite(std::strtof(buf, nullptr))) p = {"float", "0.5"};
            r.header.prefs[text()] = p;
        }
        const float dts[] = {1.0f / 60, 0.02f, 0.0f, 5000.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()};
        for (int i = pick(30); i > 0; --i) {
            InputFrame f;
            // Mostly the same frame time, so that quiet neighbours can fold. The rare ones include
            // 5000, -1 and NaN, which lie outside the reader's 0..3600 s.
            f.dt = pick(4) ? dts[0] : dts[pick(std::size(dts))];
            for (int j = pick(3) ? 0 : pick(4); j > 0; --j) f.events.push_back(event());
            // Four in five are single frames; the rest repeat 1 to 200 times or sit within 2 of
            // kMaxRepeat, where adding a neighbour's count can pass the limit.
            f.repeat = pick(5) ? 1 : (pick(2) ? 1 + pick(200) : InputRecording::kMaxRepeat - pick(3));
            r.frames.push_back(std::move(f));
        }
        return r;
    }
};

}  // namespace

TEST(InputRecordingText, EveryRecordingTheWriterMakesReadsBackTheSame) {
    for (unsigned seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        InputRecording rec = RandomRecordings(seed).recording();
        std::string text = rec.toText();
        InputRecording back;
        std::string err;
        ASSERT_TRUE(InputRecording::parse(text, back, err)) << err << "\n" << text;
        // Frame times beyond what the reader takes are clamped on writing, quiet frames folded.
        EXPECT_TRUE(sameRecording(back, rec.folded())) << text;
        EXPECT_EQ(back.frameCount(), rec.folded().frameCount());
        // Writing again must give the same bytes. This also covers what == lets through, such as 0
        // against -0.
        EXPECT_EQ(back.toText(), text);
    }
}

TEST(InputRecordingText, ARepeatCountCostsOneEntryNotOneFrameEach) {
    // 48 bytes that used to ask for a billion frames up front.
    std::string text = "tidewater-input 1\n---\nframe 0.01 x1000000000\n";
    InputRecording rec;
    std::string err;
    ASSERT_TRUE(InputRecording::parse(text, rec, err)) << err;
    EXPECT_EQ(rec.frames.size(), 1u);
    // frameCount() adds up the repeats, while frames.size() counts entries.
    EXPECT_EQ(rec.frameCount(), 1000000000L);
    EXPECT_FALSE(InputRecording::parse("tidewater-input 1\n---\nframe 0.01 x1000000001\n", rec, err));
    EXPECT_EQ(err, "line 3: expected a repeat count from x1 to x1000000000, got \"x1000000001\"");
}

TEST(InputRecordingText, NumbersBeyondTheirTypeAreErrorsWithTheLine) {
    // Several values would turn into plausible ones if cut to 32 bits: 4294967311 is 2^32 + 15 and
    // would become 15, 4294967297 would become finger 1, and 4294967296 would become 0. 1e39 is
    // above the largest float, about 3.4e38.
    struct Case {
        std::string line;
        std::string error;
    } header[] =
        {
            {"pref Coins int 4294967311", "pref Coins: the integer 4294967311 is out of range for an int preference"},
            {"pref Music float 1e39", "pref Music: the number 1e39 is out of the range of a float"},
            {"pref Music float nan", "pref Music: not a finite number: \"nan\""},
            {"pref Music bool 1", "pref Music: unknown type \"bool\" (int, float or string)"},
            {"scene 4294967296", "scene: expected a whole number from -2147483648 to 2147483647, got \"4294967296\""},
            {"seed -1", "seed: expected a whole number from 0 to 4294967295, got \"-1\""},
            {"screen 1280 x", "screen: expected a whole number from -2147483648 to 2147483647, got \"x\""},
            {"pref \"A\\qB\" int 1", "unknown escape \"\\q\" in quotes (\\\" \\\\ \\n \\r \\t \\xHH)"},
        },
      body[] = {
          {"touch begin 4294967297 1 2", "touch: the finger id \"4294967297\" is not a 32-bit integer"},
          {"touch move 1 1e39 2", "touch: expected X Y as floats, got \"1e39\" \"2\""},
          {"pointer 1 2 4294967296", "pointer: the buttons \"4294967296\" are not a 32-bit mask"},
          {"frame nan", "frame time \"nan\" is not in 0..3600 s"},
          {"press \"HUD", "unterminated quote"},
      };
    for (auto& c : header) {
        InputRecording r;
        std::string err;
        EXPECT_FALSE(InputRecording::parse("tidewater-input 1\n" + c.line + "\n---\n", r, err)) << c.line;
        EXPECT_EQ(err, "line 2: " + c.error);
    }
    for (auto& c : body) {
        InputRecording r;
        std::string err;
        EXPECT_FALSE(InputRecording::parse("tidewater-input 1\n---\nframe 0.01\n" + c.line + "\nframe 0.01\n", r, err))
            << c.line;
        EXPECT_EQ(err, "line 4: " + c.error);
    }
}

TEST(Replay, AHeaderPreferenceThatCannotBeStoredIsAnErrorNotACrash) {
    InputRecording rec;
    rec.header.prefs["Coins"] = {"int", "99999999999"};  // built in code, past the reader's checks
    rec.frames.push_back(InputFrame{});
    engine::EngineConfig cfg;
    cfg.assetsDir = std::string(TIDEWATER_SOURCE_DIR) + "/tests/fixtures/assets";
    engine::LogLevel saved = engine::Log::printLevel();
    engine::Log::setPrintLevel(engine::LogLevel::Off);
    ReplayResult r;
    std::string err;
    EXPECT_FALSE(replayRecording(rec, cfg, r, err));
    // No "line N:" in front, because this recording was not read from text.
    EXPECT_EQ(err, "pref Coins: the integer 99999999999 is out of range for an int preference");
    engine::Log::setPrintLevel(saved);
}
