// The scenario runner's parser, its report format and its per-file rules, and input
// recordings: their text form, the recorder and the determinism of a headless replay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/HeadlessDriver.h"
#include "app/InputRecording.h"
#include "app/scenario/Runner.h"
#include "app/scenario/Script.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using namespace app;
using namespace app::scenario;

namespace {

// Feeds short scenario scripts and hand-built input recordings to the app's parsers and runners
// and compares the text and state that come back. Script tests mostly go through run(), which
// parses a string and runs it against the fixture assets; tests about whole files write scripts
// into a Scratch folder and pass the paths to runFiles. Recording tests build frames, send them
// through the text form or the recorder, or replay them twice and compare digests. Many
// expectations hold complete messages with line numbers, so a change of wording in the parser or
// runner has to be matched here. The log's print level is shared by the whole process, which is
// why run() and others save it first and put it back.
const std::string kAssets = std::string(TIDEWATER_SOURCE_DIR) + "/tests/fixtures/assets";

// Returns a new copy on each call, so a test can change one setting, as the in-process test does
// with isolate, without affecting the others.
RunnerOptions fixtureOptions() {
    RunnerOptions o;
    o.engine.assetsDir = kAssets;
    o.fixtures = true;
    return o;
}

struct Ran {
    FileResult result;
    std::string output;
};

// The name is only a label for the report, where it stands before the line number. Lines count
// from 1, so in a script that opens with "scene 0" the next command is reported as
// "t.scenario:2:". Turning the print level off silences the console only: "expect log" still finds
// the lines the game wrote.
Ran run(const std::string& text, const std::string& name = "t.scenario") {
    engine::LogLevel saved = engine::Log::printLevel();
    engine::Log::setPrintLevel(engine::LogLevel::Off);
    Script s = parseScript(text, name);
    std::ostringstream out;
    FileResult r = runScript(s, fixtureOptions(), out);
    engine::Log::setPrintLevel(saved);
    return {r, out.str()};
}

// A scratch folder for files, removed at the end of the test.
struct Scratch {
    fs::path dir;
    Scratch() {
        std::string t = (fs::temp_directory_path() / "tw-scenario-test-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer it is given, so it needs the writable string t
        // and not a literal. The pointer it returns is into t, and dir takes its own copy before t
        // goes away.
        dir = mkdtemp(t.data());
    }
    // Removes everything below the folder too, including the data and tmp folders that some tests
    // make inside it.
    ~Scratch() { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::string& text) const {
        fs::path p = dir / name;
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the caller gets the path and opens it.
        std::ofstream(p) << text;
        return p.string();
    }
};

}  // namespace

// --- words and lines -----------------------------------------------------------------------

TEST(ScenarioTokenize, SplitsQuotesAndComments) {
    // Runs of spaces separate words and quotes keep them together. Outside quotes a # ends the
    // line even in the middle of a word, so Jo#comment gives Jo; inside quotes it is plain text.
    // An empty pair of quotes gives one empty word, which is how a script can expect an empty
    // label.
    struct Case {
        std::string line;
        std::vector<std::string> words;
    } cases[] = {
        {"wait 2.5", {"wait", "2.5"}},
        {"  expect   log  \"tutorial goo here\"  ", {"expect", "log", "tutorial goo here"}},
        {"expect text TimerText \"04:30\" # the start", {"expect", "text", "TimerText", "04:30"}},
        {"# only a comment", {}},
        {"expect log \"a # inside\"", {"expect", "log", "a # inside"}},
        {"expect log \"say \\\"hi\\\"\"", {"expect", "log", "say \"hi\""}},
        {"expect text Label \"\"", {"expect", "text", "Label", ""}},
        {"pref set Name string Jo#comment", {"pref", "set", "Name", "string", "Jo"}},
    };
    for (auto& c : cases) {
        std::vector<std::string> words;
        std::string err;
        ASSERT_TRUE(tokenize(c.line, words, err)) << c.line;
        EXPECT_EQ(words, c.words) << c.line;
    }
    std::vector<std::string> words;
    std::string err;
    EXPECT_FALSE(tokenize("expect log \"open", words, err));
    EXPECT_EQ(err, "unterminated quote");
}

TEST(ScenarioParse, ReportsEachMalformedLineWithItsNumber) {
    Script s = parseScript(
        "scene 0\n"
        "\n"
        "wiat 2\n"                     // 3: a typo
        "frames -1\n"                  // 4
        "expect pos Target w 1\n"      // 5
        "expect adrequest popup npa\n" // 6
        "call Counter Increment\n"     // 7
        "expect GameManager.timer 270 0.01\n",
        "f.scenario");
    auto errors = s.errors();
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_EQ(errors[0]->line, 3);
    EXPECT_EQ(errors[0]->error, "unknown command \"wiat\"");
    EXPECT_EQ(errors[1]->line, 4);
    EXPECT_EQ(errors[1]->error, "expected a whole number of at least 0, got -1");
    EXPECT_EQ(errors[2]->error, "expected x|y|z, got \"w\"");
    EXPECT_EQ(errors[3]->error, "expected banner|interstitial|rewarded, got \"popup\"");
    EXPECT_EQ(errors[4]->error, "expected Type.Method, got \"Counter\"");
}

// The two bounds on play length agree at 60 frames a second: 16666666 s is 999999960 frames, just
// under the limit of 1000000000, and one second more would pass it.
TEST(ScenarioParse, NegativeChecksAndPlayingTakeTheirShapes) {
    struct Case {
        const char* line;
        const char* error;  // "" for a well-formed line
    } cases[] = {
        {"expect no log \"Level over\"", ""},
        {"expect no sound LevelFailed", ""},
        {"expect no analytics GamePlay", ""},
        {"expect no analytics GamePlay LevelFailed \"=1\"", ""},
        {"expect playing tag:Player", ""},
        {"expect playing Music false", ""},
        {"expect no log", "expected \"expect no log TEXT\""},
        {"expect no sound A B", "expected \"expect no sound NAME\""},
        {"expect no analytics", "expected \"expect no analytics EVENT [KEY [TEXT]]\""},
        {"expect no adrequest banner", "expected \"expect no log|sound|analytics ...\", got \"expect no adrequest\""},
        {"expect playing", "expected \"expect playing OBJECT [true|false]\""},
        {"expect playing Music loud", "expected true|false, got \"loud\""},
        // Lengths of play have the recordings' bound, so no line runs for ever.
        {"frames 1000000000", ""},
        {"frames 999999999999", "expected a whole number of at most 1000000000, got 999999999999"},
        {"wait 1e12", "expected at most 16666666 seconds, got 1e12"},
        {"hold W 1e12", "expected at most 16666666 seconds, got 1e12"},
    };
    for (const Case& c : cases) {
        Script s = parseScript(c.line);
        auto errors = s.errors();
        // An empty error text marks a line that must parse; testing its first character is enough
        // to tell.
        if (!*c.error) {
            EXPECT_TRUE(errors.empty()) << c.line << ": " << (errors.empty() ? "" : errors[0]->error);
        } else {
            ASSERT_EQ(errors.size(), 1u) << c.line;
            EXPECT_EQ(errors[0]->error, c.error) << c.line;
        }
    }
}

TEST(ScenarioRun, NegativeChecksLookOnlySinceTheLastMatch) {
    // The counter reports twice; one positive match leaves the second line for the negative.
    Ran r = run("scene 0\ncall Counter FixtureCounter.Report\ncall Counter FixtureCounter.Report\n"
                "expect log \"count is\"\nexpect no log \"count is\"\n");
    EXPECT_FALSE(r.result.passed()) << r.output;
    EXPECT_NE(r.output.find("t.scenario:5: expect no log \"count is\": expected no log line with \"count is\""),
              std::string::npos)
        << r.output;
    // With a single report the positive match uses up the only line, so the negative check passes
    // although the same text stands earlier in the log.
    Ran clean = run("scene 0\ncall Counter FixtureCounter.Report\nexpect log \"count is\"\nexpect no log \"count is\"\n");
    EXPECT_TRUE(clean.result.passed()) << clean.output;
}

TEST(ScenarioParse, ValuesMustFitWhereTheyGo) {
    // 4294967311 is 2^32 + 15, so cutting it to 32 bits would quietly store 15; it must be refused
    // instead. The lowest int, -2147483648, and -3.4e38, just inside the range of a float, are
    // accepted to pin the edges. Positions and taps have tighter bounds of their own, -1e38 and
    // -1000000000.
    Script s = parseScript("pref set A int 4294967311\npref set B float 1e39\npref set C float -3.4e38\n"
                           "pref set D int -2147483648\nexpect pos Target y -1e39\ntap -2e9 0\n");
    auto errors = s.errors();
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0]->error, "the integer 4294967311 is out of range for an int preference");
    EXPECT_EQ(errors[1]->error, "the number 1e39 is out of the range of a float");
    EXPECT_EQ(errors[2]->error, "expected a number of at least -1e+38, got -1e39");
    EXPECT_EQ(errors[3]->error, "expected a number of at least -1000000000, got -2e9");
}

TEST(ScenarioParse, HeaderLinesComeFirstAndExpectFailureNeedsALine) {
    Script ok = parseScript("assets tests/fixtures/assets\ndatadir /tmp/x\nscene 0\n");
    EXPECT_TRUE(ok.errors().empty());
    EXPECT_EQ(ok.header.assets.value_or(""), "tests/fixtures/assets");
    EXPECT_EQ(ok.header.dataDir.value_or(""), "/tmp/x");
    // The assets and datadir lines go into the header and are not steps, so only "scene 0" is left
    // to run.
    EXPECT_EQ(ok.steps.size(), 1u);

    Script late = parseScript("scene 0\ndatadir /tmp/x\n");
    ASSERT_EQ(late.errors().size(), 1u);
    EXPECT_EQ(late.errors()[0]->error, "\"datadir\" must come before the first command");

    Script stray = parseScript("scene 0\nexpect failure \"x\"\n");
    ASSERT_EQ(stray.errors().size(), 1u);
    EXPECT_EQ(stray.errors()[0]->line, 2);
    // Two in a row: the first has no command of its own.
    Script twice = parseScript("expect failure \"a\"\nexpect failure \"b\"\nfly away\n");
    ASSERT_EQ(twice.errors().size(), 1u);
    EXPECT_EQ(twice.errors()[0]->line, 1);

    // A malformed line under an expect failure is not an error of the file.
    Script covered = parseScript("expect failure \"unknown command\"\nfly away\n");
    EXPECT_TRUE(covered.errors().empty());
    // The expect failure line is folded into the step it covers, so two lines of text make one
    // step.
    ASSERT_EQ(covered.steps.size(), 1u);
    EXPECT_EQ(covered.steps[0].expectFailure.value_or(""), "unknown command");
}

// --- running files -------------------------------------------------------------------------

TEST(ScenarioRun, AFailedExpectationSaysWhereWhatAndFound) {
    // A failed expectation is counted and the file goes on, so both wrong lines are reported and
    // stopped stays false. The echoed command leaves out the trailing comment.
    Ran r = run("scene 0\nexpect field Counter:FixtureCounter.count 5   # wrong\nexpect active Parent\n");
    EXPECT_EQ(r.result.failures, 2);
    EXPECT_FALSE(r.result.stopped);
    EXPECT_EQ(r.output,
              "t.scenario:2: expect field Counter:FixtureCounter.count 5: expected 5, found 0\n"
              "t.scenario:3: expect active Parent: expected active, found inactive\n");
}

TEST(ScenarioRun, UnknownCommandsAndObjectsAreErrorsNeverPasses) {
    // "click Nobody" would fail too if it ran, so a count of one shows that parse errors are
    // reported before any command is carried out.
    Ran bad = run("scene 0\nclick Nobody\nteleport Counter\n");
    // The malformed line is reported and the file does not run at all.
    EXPECT_EQ(bad.result.failures, 1);
    EXPECT_EQ(bad.output, "t.scenario:3: teleport Counter: unknown command \"teleport\"\n");

    // Object and component names are looked up only when a line runs. These lines therefore parse,
    // and each fails on its own without stopping the next.
    Ran obj = run("scene 0\nclick Nobody\nexpect visible :FixtureNothing\n");
    EXPECT_EQ(obj.result.failures, 2);
    EXPECT_EQ(obj.output,
              "t.scenario:2: click Nobody: no object named \"Nobody\"\n"
              "t.scenario:3: expect visible :FixtureNothing: no component type \"FixtureNothing\"\n");
}

TEST(ScenarioRun, AClickOnAnInactiveButtonFailsSayingSo) {
    // The last line passes only while the counter is still 0, so the single failure also shows
    // that the refused click changed nothing.
    Ran r = run("scene 0\nclick HiddenBtn\nexpect field Counter:FixtureCounter.count 0\n");
    EXPECT_EQ(r.result.failures, 1);
    EXPECT_EQ(r.output, "t.scenario:2: click HiddenBtn: HiddenBtn is inactive\n");
}

TEST(ScenarioRun, AnUnknownSceneStopsTheFile) {
    // Unlike a failed expectation, a failed scene change ends the file, because the lines after it
    // would be judged against the wrong scene. Both following lines would fail as well, so a count
    // of one proves they were skipped.
    Ran r = run("scene 0\nscene 9\nexpect scene 9\nexpect active Nobody\n");
    EXPECT_TRUE(r.result.stopped);
    EXPECT_EQ(r.result.failures, 1);
    EXPECT_EQ(r.output, "t.scenario:2: scene 9: no scene with build number 9 (the build list has 2)\n");
}

TEST(ScenarioRun, AnExpectedFailureThatPassesIsAFailure) {
    // The expectation works both ways: a command that passes when it should fail is itself a
    // failure. It is reported at the command's line, 3, not at the expect failure line above it.
    Ran passed = run("scene 0\nexpect failure \"inactive\"\nexpect active Target\n");
    EXPECT_EQ(passed.result.failures, 1);
    EXPECT_EQ(passed.output,
              "t.scenario:3: expect active Target: expected this line to fail with \"inactive\", but it passed\n");

    // Failing for another reason is not enough; the report quotes the reason found next to the one
    // wanted.
    Ran other = run("scene 0\nexpect failure \"not interactable\"\nclick HiddenBtn\n");
    EXPECT_EQ(other.result.failures, 1);
    EXPECT_EQ(other.output,
              "t.scenario:3: click HiddenBtn: expected a failure with \"not interactable\", found \"HiddenBtn is "
              "inactive\"\n");
}

TEST(ScenarioRun, LogLinesAreConsumedInOrder) {
    // One line written, two expected: the second must fail.
    Ran r = run("scene 0\ncall Counter:FixtureLogger.Say\nexpect log hello\nexpect log hello\n");
    EXPECT_EQ(r.result.failures, 1);
    // rfind with position 0 can match only at the very start, so this asks whether the output
    // begins with the text.
    EXPECT_EQ(r.output.rfind("t.scenario:4: expect log hello: expected a log line with \"hello\", found no new log "
                             "lines\n",
                             0),
              0u)
        << r.output;
    // A match further on skips what lies between, and nothing before it can match again.
    Ran order = run(
        "scene 0\ncall Counter:FixtureLogger.SayNumbered\ncall Counter:FixtureLogger.SayNumbered\n"
        "expect log \"hello 2\"\nexpect log \"hello 1\"\n");
    EXPECT_EQ(order.result.failures, 1);
    EXPECT_NE(order.output.find("t.scenario:5:"), std::string::npos);
}

TEST(ScenarioRun, SoundsAreFoundPastWhatTheBoundedHistoryDropped) {
    // More sounds than the audio system keeps: the cursor is a sequence number, so the search
    // goes on from the oldest kept sound and each sound still matches once.
    std::string text = "scene 0\ncall Services FixtureServices.PlaySound\nexpect sound Beep\n";
    for (std::size_t i = 0; i < engine::History<engine::PlayedSound>::kDefaultCapacity + 10; ++i)
        text += "call Services FixtureServices.PlaySound\n";
    // Two Beeps still match, and the Boop that was not played gives the one expected failure.
    text += "expect sound Beep\nexpect sound Beep\nexpect sound Boop\n";
    Ran r = run(text);
    EXPECT_EQ(r.result.failures, 1) << r.output;
    // Many Beeps are still unmatched at this point, so the report shortens the list to its last
    // four behind leading dots.
    EXPECT_NE(r.output.find("expected the sound Boop, found ..., Beep, Beep, Beep, Beep"), std::string::npos)
        << r.output;
}

TEST(ScenarioRun, EveryFileStartsFromAFreshGame) {
    Scratch tmp;
    // Leaves three kinds of state behind: a stored preference, a score kept outside the scene and
    // a frozen clock. The second file expects the starting value of each.
    std::string a = tmp.write("a.scenario",
                              "assets " + kAssets +
                                  "\npref set Coins int 3\nset FixtureState.score 9\nscene 0\n"
                                  "call Counter FixtureCounter.Freeze\nexpect timescale 0\n");
    std::string b = tmp.write("b.scenario", "assets " + kAssets +
                                                "\nexpect nopref Coins\nexpect FixtureState.score 0\nscene 0\n"
                                                "expect timescale 1\n");
    // Fails on purpose, finding the score back at 0, so that the summary has both passes and a
    // failure to count.
    std::string c = tmp.write("c.scenario", "assets " + kAssets + "\nexpect FixtureState.score 1\n");
    std::ostringstream out;
    engine::LogLevel saved = engine::Log::printLevel();
    engine::Log::setPrintLevel(engine::LogLevel::Off);
    // The result is the number of files that failed, not of lines: one of these three.
    int failed = runFiles({a, b, c}, fixtureOptions(), out);
    engine::Log::setPrintLevel(saved);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(out.str(), c + ":2: expect FixtureState.score 1: expected 1, found 0\n2 passed, 1 failed\n");
}

TEST(ScenarioRun, EachFileGetsAFreshGameInThisProcessToo) {
    Scratch tmp;
    std::string a = tmp.write("a.scenario", "assets " + kAssets + "\npref set Coins int 3\nset FixtureState.score 9\n");
    std::string b = tmp.write("b.scenario", "assets " + kAssets + "\nexpect nopref Coins\nexpect FixtureState.score 0\n");
    RunnerOptions o = fixtureOptions();
    // Both files now run inside the test's own process, so the fresh start has to come from
    // resetting the game and cannot come from a new process.
    o.isolate = false;
    std::ostringstream out;
    EXPECT_EQ(runFiles({a, b}, o, out), 0) << out.str();
}

TEST(ScenarioRun, ACrashFailsThatFileAndTheRunGoesOn) {
    Scratch tmp;
    // The crash aborts its process. The options leave isolate at its default here, which is what
    // lets this test outlive the crash and go on to the second file.
    std::string a = tmp.write("a.scenario", "assets " + kAssets + "\nscene 0\ncall Counter FixtureCounter.Crash\n");
    std::string b = tmp.write("b.scenario", "assets " + kAssets + "\nscene 0\nexpect active Target\n");
    // The temporary folders go in the fixture's own, to see what the crash leaves behind.
    fs::path temp = tmp.dir / "tmp";
    fs::create_directories(temp);
    const char* oldTmp = std::getenv("TMPDIR");
    // Copied into a string because setenv may invalidate the pointer that getenv returned. After
    // the change oldTmp serves only to tell whether the variable was set at all, so that an unset
    // one is unset again and not left empty.
    std::string savedTmp = oldTmp ? oldTmp : "";
    ::setenv("TMPDIR", temp.c_str(), 1);
    std::ostringstream out;
    engine::LogLevel saved = engine::Log::printLevel();
    engine::Log::setPrintLevel(engine::LogLevel::Off);
    EXPECT_EQ(runFiles({a, b}, fixtureOptions(), out), 1);
    engine::Log::setPrintLevel(saved);
    if (oldTmp) ::setenv("TMPDIR", savedTmp.c_str(), 1);
    else ::unsetenv("TMPDIR");
    // A crash belongs to the file as a whole, so its report has no line number. The one pass is
    // the second file, which still ran.
    EXPECT_EQ(out.str(), a + ": the game crashed (Aborted)\n1 passed, 1 failed\n");
    EXPECT_TRUE(fs::is_empty(temp)) << "the crashed file's player data was left in " << temp;
}

TEST(ScenarioRun, ADataFolderKeepsPlayerDataBetweenFiles) {
    Scratch tmp;
    fs::path data = tmp.dir / "data";
    // Naming the same datadir in both files opts out of the fresh player data that files get
    // otherwise, so the coins saved by the first are there for the second.
    std::string header = "assets " + kAssets + "\ndatadir " + data.string() + "\n";
    std::string a = tmp.write("a.scenario", header + "pref set Coins int 3\nframes 1\n");
    std::string b = tmp.write("b.scenario", header + "expect pref Coins 3\n");
    std::ostringstream out;
    EXPECT_EQ(runFiles({a, b}, fixtureOptions(), out), 0) << out.str();
    EXPECT_TRUE(fs::exists(data / "prefs.json"));
}

TEST(ScenarioRun, AMissingFileFails) {
    std::ostringstream out;
    // A path that cannot be read counts as a failed file and still gets its summary line; the
    // runner does not throw.
    EXPECT_EQ(runFiles({"/nonexistent/x.scenario"}, fixtureOptions(), out), 1);
    EXPECT_EQ(out.str(), "/nonexistent/x.scenario: cannot read the file\n0 passed, 1 failed\n");
}

// --- input recordings ----------------------------------------------------------------------

namespace {
// Fields other than kind, name and down keep their defaults, so the result can be compared with ==
// against an event read back from a recording.
InputEvent keyEvent(const std::string& k, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.name = k;
    e.down = down;
    return e;
}
}  // namespace

TEST(InputRecordingText, RoundTripsEveryKindOfInput) {
    InputRecording rec;
    rec.header.startScene = 2;
    rec.header.level = 4;
    rec.header.seed = 99;
    // The space in the key and the quotes in the value check that the text form escapes both.
    rec.header.prefs["Player Name"] = {"string", "Jo \"J\" Doe"};
    rec.header.prefs["Sound"] = {"int", "1"};
    InputFrame f1;
    f1.dt = 1.0f / 60.0f;
    f1.events.push_back(keyEvent("W", true));
    InputEvent t;
    t.kind = InputEvent::Kind::TouchBegin;
    t.id = 3;
    // 0.1 has no exact binary form, so this position comes back equal only if enough digits are
    // written.
    t.pos = {640.25f, 0.1f};
    f1.events.push_back(t);
    // The same event is reused, so the touch ends with the id and position it began with.
    t.kind = InputEvent::Kind::TouchEnd;
    f1.events.push_back(t);
    InputEvent p;
    p.kind = InputEvent::Kind::Pointer;
    p.pos = {1, 2};
    p.buttons = 5;
    f1.events.push_back(p);
    InputEvent press;
    press.kind = InputEvent::Kind::Press;
    press.name = "HUD/Controls/Gas Pedal";
    f1.events.push_back(press);
    press.kind = InputEvent::Kind::Release;
    f1.events.push_back(press);
    rec.frames.push_back(f1);
    // Five quiet frames of equal length fold into a single "x5" line. The last frame is quiet too
    // but lasts 0.02 s, so it needs a line of its own.
    for (int i = 0; i < 5; ++i) rec.frames.push_back(InputFrame{1.0f / 60.0f, {}});
    rec.frames.push_back(InputFrame{0.02f, {}});

    std::string text = rec.toText();
    // Nine significant digits are enough to bring any float back to the same bits, which a replay
    // needs to step the game by exactly the recorded times.
    EXPECT_NE(text.find("frame 0.0166666675 x5\n"), std::string::npos) << text;
    InputRecording back;
    std::string err;
    ASSERT_TRUE(InputRecording::parse(text, back, err)) << err;
    EXPECT_EQ(back.header.startScene, 2);
    EXPECT_EQ(back.header.level, 4);
    EXPECT_EQ(back.header.seed, 99u);
    EXPECT_EQ(back.header.prefs, rec.header.prefs);
    // Quiet frames come back as one entry per line, not one each.
    InputRecording folded = rec.folded();
    // frameCount adds up the repeats, 1 + 5 + 1 = 7, while the list itself holds three entries.
    EXPECT_EQ(back.frameCount(), 7);
    ASSERT_EQ(back.frames.size(), folded.frames.size());
    for (std::size_t i = 0; i < folded.frames.size(); ++i) {
        EXPECT_EQ(back.frames[i].dt, folded.frames[i].dt) << i;
        EXPECT_EQ(back.frames[i].events, folded.frames[i].events) << i;
        EXPECT_EQ(back.frames[i].repeat, folded.frames[i].repeat) << i;
    }
    // Writing the parsed recording again must give the same text, so loading and saving a file
    // does not change it.
    EXPECT_EQ(back.toText(), text);
}

TEST(InputRecordingText, RejectsWhatItCannotReplay) {
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "line 1: the file ends before the first line (\"tidewater-input 1\"): not an input recording"},
        {"tidewater-input 2\n---\n", "line 1: version 2 is not supported (this build reads version 1)"},
        {"tidewater-input 1\nscene 0\n", "line 2: the file ends inside the header (no \"---\" line)"},
        {"tidewater-input 1\ncolour blue\n---\n", "line 2: unknown header line \"colour blue\""},
        {"tidewater-input 1\n---\nkey W sideways\nframe 0.01\n", "line 3: unknown line \"key W sideways\""},
        {"tidewater-input 1\n---\nframe 5000\n", "line 3: frame time \"5000\" is not in 0..3600 s"},
        {"tidewater-input 1\n---\nframe 0.01 120\n",
         "line 3: expected a repeat count from x1 to x1000000000, got \"120\""},
        {"tidewater-input 1\npref Coins int many\n---\n", "line 2: pref Coins: not an integer: \"many\""},
    };
    // Each input has one fault, and the message must name the line where it shows. For a header
    // that is not closed, that is the last line read.
    for (auto& c : cases) {
        InputRecording r;
        std::string err;
        EXPECT_FALSE(InputRecording::parse(c.text, r, err)) << c.text;
        EXPECT_EQ(err, c.error) << c.text;
    }
}

TEST(InputRecorder, WritesFramesAsTheyRunAndFoldsQuietOnes) {
    Scratch tmp;
    fs::path file = tmp.dir / "rec.txt";
    {
        InputRecorder rec;
        RecordingHeader h;
        h.level = 2;
        std::string err;
        ASSERT_TRUE(rec.open(file, h, err)) << err;
        for (int i = 0; i < 3; ++i) rec.endFrame(0.5f);
        // Events are held until endFrame, which writes them together with that frame's length. The
        // key and the pointer therefore share the first 0.25 s frame.
        rec.key("Space", true);
        rec.pointer({10, 10}, 1);
        rec.endFrame(0.25f);
        rec.pointer({10, 10}, 1);  // unchanged: not written again
        rec.endFrame(0.25f);
        rec.key("Space", false);  // never reached a frame: dropped
        ASSERT_TRUE(rec.close(err)) << err;
    }
    InputRecording back;
    std::string err;
    ASSERT_TRUE(InputRecording::load(file, back, err)) << err;
    EXPECT_EQ(back.header.level, 2);
    // Three quiet frames, the one with input and the one after it. The dropped key release adds no
    // frame.
    EXPECT_EQ(back.frameCount(), 5);
    ASSERT_EQ(back.frames.size(), 3u);  // the quiet ones as one line
    EXPECT_TRUE(back.frames[0].events.empty());
    EXPECT_EQ(back.frames[0].repeat, 3);
    EXPECT_EQ(back.frames[0].dt, 0.5f);
    ASSERT_EQ(back.frames[1].events.size(), 2u);
    EXPECT_EQ(back.frames[1].events[0], keyEvent("Space", true));
    EXPECT_TRUE(back.frames[2].events.empty());
}

TEST(Replay, TheSameRecordingGivesTheSameFinalState) {
    // replayRecording gets an engine configuration and not the runner's options with their
    // fixtures switch, so the fixture types are registered by hand before the first replay.
    app::scenario::registerFixtureTypes();
    InputRecording rec;
    rec.header.seed = 5;
    rec.header.prefs["Coins"] = {"int", "7"};
    // V goes down in one frame and up in the next, which gives the downs=1 ups=1 checked below.
    // The press on UI/Gas has no release, so the button is still held when the replay ends.
    for (int i = 0; i < 20; ++i) {
        InputFrame f;
        if (i == 3) f.events.push_back(keyEvent("V", true));
        if (i == 4) f.events.push_back(keyEvent("V", false));
        if (i == 6) {
            InputEvent p;
            p.kind = InputEvent::Kind::Press;
            p.name = "UI/Gas";
            f.events.push_back(p);
        }
        rec.frames.push_back(f);
    }
    engine::EngineConfig cfg;
    cfg.assetsDir = kAssets;
    engine::LogLevel saved = engine::Log::printLevel();
    engine::Log::setPrintLevel(engine::LogLevel::Off);
    ReplayResult a, b;
    std::string err;
    ASSERT_TRUE(replayRecording(rec, cfg, a, err)) << err;
    ASSERT_TRUE(replayRecording(rec, cfg, b, err)) << err;
    EXPECT_EQ(a.frames, 20);
    EXPECT_EQ(a.scene, 0);
    // The digest alone would catch a difference; comparing the state text as well shows what
    // differs.
    EXPECT_EQ(a.state, b.state);
    EXPECT_EQ(a.digest, b.digest);
    // The recorded input and preferences reached the game.
    EXPECT_NE(a.state.find("FixtureInput enabled=true key=\"V\" downs=1 ups=1"), std::string::npos) << a.state;
    EXPECT_NE(a.state.find("HoldButton enabled=true held=true"), std::string::npos) << a.state;
    EXPECT_NE(a.state.find("pref Coins int 7"), std::string::npos);

    // Different input, different state.
    rec.frames[3].events.clear();
    ReplayResult c;
    ASSERT_TRUE(replayRecording(rec, cfg, c, err)) << err;
    EXPECT_NE(c.digest, a.digest);

    // A recording that presses an object this game does not have no longer matches it.
    rec.frames[6].events[0].name = "UI/Brake";
    EXPECT_FALSE(replayRecording(rec, cfg, c, err));
    EXPECT_EQ(err, "frame 7: no object at \"UI/Brake\" to press");
    // Read from a file, the error names its line too.
    InputRecording read;
    ASSERT_TRUE(InputRecording::parse(rec.toText(), read, err)) << err;
    EXPECT_FALSE(replayRecording(read, cfg, c, err));
    // The line number depends on the edits above: with its key event cleared, the fourth frame is
    // quiet and folds with the first three into one line. Changing the header or the frames moves
    // it.
    EXPECT_EQ(err, "line 13, frame 7: no object at \"UI/Brake\" to press");
    engine::Log::setPrintLevel(saved);
}

namespace {
// The tidewater program built next to this test, if any.
fs::path program() {
    // With an error code the call does not throw where /proc is missing. It then gives an empty
    // path, which the caller takes as a reason to skip.
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    fs::path p = self.parent_path() / "tidewater";
    return !ec && fs::exists(p) ? p : fs::path();
}

// Returns what the command printed, or an empty string if it could not be started. The exit status
// is not passed on, so callers have to judge by the text.
std::string runProgram(const std::string& cmd) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
    return out;
}
}  // namespace

TEST(Replay, AGameRecordingReplaysToTheSameStateTwice) {
    fs::path exe = program();
    if (exe.empty()) GTEST_SKIP() << "the tidewater program is not built";
    std::string rec = std::string(TIDEWATER_SOURCE_DIR) + "/tests/fixtures/recordings/level1_drive.rec";
    // The single quotes keep paths with spaces whole. Error output is joined in so that a failed
    // start shows in the test's message, and logging is off so that only the result is compared.
    std::string cmd = "'" + exe.string() + "' run --headless --replay '" + rec + "' --log-level off 2>&1";
    std::string first = runProgram(cmd), second = runProgram(cmd);
    // Needed beside the comparison below, since two runs that both printed nothing, or the same
    // error, would be equal as well.
    EXPECT_NE(first.find("replayed 350 frames, ending in scene 2 \"Gameplay\"\ndigest "), std::string::npos) << first;
    EXPECT_EQ(first, second);
}
