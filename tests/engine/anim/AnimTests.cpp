/*
 * Runs the clip player and the animator in a small world with a fixed frame time and compares the
 * object's transform with values worked out from the keyframes. Clips and controllers are written
 * as JSON and read through the field codecs, so the tests cover the data format along with
 * playback. The fixture supplies one object and a run helper that steps whole frames; Listener
 * records event calls and Mover sums root motion. The data tests need no frames: they feed in
 * broken JSON and look for the reason in the error. The last test takes both component types
 * through the scene loader.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/Engine.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A power of two is exact in a float, so 16 frames add up to exactly 0.25 s and the expected
// positions carry no drift from the clock.
constexpr float kDt = 1.0f / 64.0f;

// Receives animation events.
struct Listener : Behaviour {
    ENGINE_TYPE(Listener, Behaviour, "Listener")
    std::vector<std::string> heard;
    void a() { heard.push_back("a"); }
    void b() { heard.push_back("b"); }
    void c() { heard.push_back("c"); }
    void num(int v) { heard.push_back("n" + std::to_string(v)); }
    // Clip events carry a method's name as text; these bindings are what lets that text reach the
    // functions above.
    static void bind(TypeBuilder<Listener>& t) {
        t.method("a", &Listener::a);
        t.method("b", &Listener::b);
        t.method("c", &Listener::c);
        t.method("num", &Listener::num);
    }
};

// Takes the root motion over, as a body driver would.
struct Mover : Behaviour, AnimatorMoveHandler {
    ENGINE_TYPE(Mover, Behaviour, "Mover")
    Vector3 total;
    int calls = 0;
    // Each call hands over one frame's movement, so the sum over a run should equal the
    // displacement of the whole clip.
    void onAnimatorMove(Animator& a) override {
        total += a.deltaPosition();
        ++calls;
    }
};

// Malformed data leaves here as a FieldError thrown by the codec, which the rejection tests catch.
AnimationClip clipFrom(const char* json) {
    AnimationClip c;
    FieldContext ctx;
    FieldCodec<AnimationClip>::fromJson(c, Json::parse(json), ctx);
    return c;
}

AnimatorController controllerFrom(const char* json) {
    AnimatorController c;
    FieldContext ctx;
    FieldCodec<AnimatorController>::fromJson(c, Json::parse(json), ctx);
    return c;
}

struct AnimFixture : ::testing::Test {
    World world;
    GameObject* go = nullptr;
    void SetUp() override {
        TypeRegistry::instance().add<Listener>();
        TypeRegistry::instance().add<Mover>();
        registerAnimTypes(TypeRegistry::instance());
        go = world.createObject("Boat");
    }
    // Rounds to the nearest whole frame: 0.55 s is 35.2 frames and runs 35, 1.1 s is 70.4 and runs
    // 70.
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) world.frame(kDt);
    }
    float y() const { return go->transform().localPosition().y; }
    // Adds a new Animation on each call, so a test calling it twice has two players on the same
    // object. Automatic play is off unless asked for, which leaves the start to the test.
    Animation* player(const char* clipJson, const char* defaultClip = "", bool autoPlay = false) {
        auto* a = go->addComponent<Animation>();
        a->playAutomatically = autoPlay;
        a->clip = defaultClip;
        a->addClip(clipFrom(clipJson));
        return a;
    }
};

// Height equals clip time here, from 0 to 1 over one second, so y() reads directly as the playback
// position.
const char* kRise = R"({"name": "Boatani", "wrap": "once", "position": [[0, 0, 0, 0], [1, 0, 1, 0]]})";

// --- the clip player ----------------------------------------------------------------------------

TEST_F(AnimFixture, PlaysKeyframesAndStopsAtTheEndOfAOnceClip) {
    auto* a = player(kRise);
    EXPECT_TRUE(a->play("Boatani"));
    run(0.25f);
    EXPECT_NEAR(y(), 0.25f, 1e-4f);
    EXPECT_TRUE(a->isPlaying("Boatani"));
    // 64 more frames carry the clip past its end: the height stays at the last key and the clip no
    // longer counts as playing.
    run(1);
    EXPECT_FLOAT_EQ(y(), 1);
    EXPECT_FALSE(a->isPlaying("Boatani"));
    EXPECT_FALSE(a->play("Nope"));
    a->stop();
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(AnimFixture, PlayingAPlayingClipDoesNotRewindIt) {
    auto* a = player(kRise);
    // Calls play before each of 32 frames. If that rewound the clip, the height would stay near
    // one frame's worth instead of reaching 32/64 = 0.5.
    for (int i = 0; i < 32; ++i) {
        a->play("Boatani");
        world.frame(kDt);
    }
    EXPECT_NEAR(y(), 0.5f, 1e-4f);
}

TEST_F(AnimFixture, NegativeSpeedPlaysBackwardsFromTheEnd) {
    // Either order: speed set before play, or play and then speed (as a throttle rule does).
    for (bool speedFirst : {true, false}) {
        SCOPED_TRACE(speedFirst ? "speed first" : "play first");
        go->transform().setLocalPosition({});
        // The second pass reuses the player from the first, which is why the position is reset
        // above and the speed is put back to 1 at the end of the loop.
        auto* a = go->getComponent<Animation>() ? go->getComponent<Animation>() : player(kRise);
        a->stop();
        if (speedFirst) a->state("Boatani")->speed = -1;
        a->play("Boatani");
        // The clip was started forwards at time 0, but no frame has run yet, so it must still
        // begin from its end: 0.25 s back from 1 gives 0.75.
        if (!speedFirst) a->state("Boatani")->speed = -1;
        run(0.25f);
        EXPECT_NEAR(y(), 0.75f, 1e-4f);
        run(1);
        EXPECT_FLOAT_EQ(y(), 0);
        EXPECT_FALSE(a->isPlaying("Boatani"));
        a->state("Boatani")->speed = 1;
    }
    // A looping clip played backwards wraps from its start to its end.
    auto* loop = player(R"({"name": "Spin", "wrap": "loop", "position": [[0, 0, 0, 0], [1, 0, 1, 0]]})");
    loop->state("Spin")->speed = -2;
    loop->play("Spin");
    // At speed -2 a quarter second takes half a second off the clip, from 1 to 0.5. The next half
    // second takes off a full length, so it wraps round to 0.5 again.
    run(0.25f);
    EXPECT_NEAR(y(), 0.5f, 1e-4f);
    run(0.5f);
    EXPECT_NEAR(y(), 0.5f, 1e-4f);  // 1.5 s of clip time back from the end
}

TEST_F(AnimFixture, DefaultClipPlaysAutomaticallyAndOthersStopOnPlay) {
    auto* a = go->addComponent<Animation>();
    a->clips = {clipFrom(kRise), clipFrom(R"({"name": "Left", "rotation": [[0, 0, 0, 0], [1, 0, 0, 30]]})")};
    a->clip = "Boatani";
    // No play call has been made: the component starts its default clip by itself on the first
    // frame.
    world.frame(kDt);  // start
    EXPECT_TRUE(a->isPlaying("Boatani"));
    a->play("Left");
    EXPECT_FALSE(a->isPlaying("Boatani"));
    EXPECT_TRUE(a->isPlaying("Left"));
    // Queued, the clip waits for "Left" to finish. That takes 64 frames and 70 are run, so
    // "Boatani" has begun but is far from its own end.
    a->playQueued("Boatani");
    run(1.1f);
    EXPECT_FALSE(a->isPlaying("Left"));
    EXPECT_TRUE(a->isPlaying("Boatani"));  // the queued clip followed
}

TEST_F(AnimFixture, EventsCallMethodsByNameOncePerCrossing) {
    auto* l = go->addComponent<Listener>();
    // With no tracks to measure, the length is given outright. Events sit on both ends as well as
    // the middle, since time 0 and the final time are the easiest to lose or to fire twice.
    auto* a = player(R"({"name": "Jump", "length": 1, "events": [
        {"time": 0, "function": "a"}, {"time": 0.5, "function": "b"}, {"time": 1, "function": "num", "arg": 3}]})");
    a->play("Jump");
    run(1.5f);
    EXPECT_EQ(l->heard, (std::vector<std::string>{"a", "b", "n3"}));
    // Backwards: the same events in reverse order.
    l->heard.clear();
    a->state("Jump")->speed = -1;
    // The clip has finished, so playing at negative speed begins at the end and meets the event at
    // time 1 first.
    a->play("Jump");
    run(1.5f);
    EXPECT_EQ(l->heard, (std::vector<std::string>{"n3", "b", "a"}));
    // A loop meets its events on every pass.
    l->heard.clear();
    auto* loop = player(R"({"name": "Paddle", "wrap": "loop", "length": 1, "events": [{"time": 0.5, "function": "c"}]})");
    loop->play("Paddle");
    // The event falls at 0.5, 1.5 and 2.5 s of play; the next, at 3.5, is not reached.
    run(3.25f);
    EXPECT_EQ(l->heard, (std::vector<std::string>{"c", "c", "c"}));
    // An event naming a method nobody has is a logged error.
    auto* bad = player(R"({"name": "Bad", "events": [{"time": 0, "function": "nobodyHasThis"}]})");
    bad->play("Bad");
    world.frame(kDt);
    bool found = false;
    // Looks through the last 20 entries, so the error need not be the newest one.
    for (auto& e : Log::tail(20)) found |= e.message.find("no method \"nobodyHasThis\"") != std::string::npos;
    EXPECT_TRUE(found);
}

TEST_F(AnimFixture, ChildTracksAndPingPong) {
    GameObject* rider = world.createObject("Rider", &go->transform());
    // Scale x is 1 + 2t. At 1.5 s the clip is on its way back at t = 0.5, giving 2; at 2.5 s it is
    // at 0.5 once more. The track for the absent "Missing" child must not keep the "Rider" track
    // from playing.
    auto* a = player(R"({"name": "Lean", "wrap": "pingPong", "tracks": [
        {"path": "Rider", "property": "scale", "keys": [[0, 1, 1, 1], [1, 3, 1, 1]]},
        {"path": "Missing", "property": "position", "keys": [[0, 0, 0, 0], [1, 1, 1, 1]]}]})");
    a->play("Lean");
    run(1.5f);
    EXPECT_NEAR(rider->transform().localScale().x, 2, 1e-3f);
    run(1);
    EXPECT_NEAR(rider->transform().localScale().x, 2, 1e-3f);  // on its way up again
}

TEST(AnimationClipData, BadClipsAreRejectedWithTheReason) {
    struct Bad {
        const char* json;
        const char* words;
    } cases[] = {
        {R"({"name": "A", "position": [[1, 0, 0, 0], [0, 0, 0, 0]]})", "keys must be in time order"},
        {R"({"name": "A", "position": [[0, 0, 0]]})", "a key is [time, x, y, z]"},
        {R"({"name": "A", "wrap": "sometimes"})", "\"wrap\""},
        {R"({"name": "A", "colour": 1})", "unknown clip field"},
        {R"({"name": "A", "length": 1, "events": [{"time": 2, "function": "a"}]})", "past the clip's length"},
        {R"({"name": "A", "events": [{"time": 0}]})", "needs \"function\""},
        {R"({"name": "A", "tracks": [{"property": "colour", "keys": []}]})", "\"property\""},
    };
    // Each entry breaks one rule, and the message must contain the given words. Getting past
    // clipFrom without a FieldError counts as a failure.
    for (auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            clipFrom(c.json);
            ADD_FAILURE() << "accepted";
        } catch (const FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
        }
    }
    // No length is given, so the duration comes from the last key, 2 s. Sampling at 0.5 is a
    // quarter of the way to y = 4, hence 1.
    AnimationClip ok = clipFrom(R"({"name": "Ok", "wrap": "loop", "position": [[0, 0, 0, 0], [2, 0, 4, 0]],
        "events": [{"time": 1, "function": "a", "arg": "x"}]})");
    EXPECT_FLOAT_EQ(ok.duration(), 2);
    EXPECT_FLOAT_EQ(ok.tracks[0].sample(0.5f).y, 1);
    AnimationClip back;
    FieldContext ctx;
    // Writes the clip out and reads it back. Comparing the two JSON forms covers the fields
    // written, including the event's text argument.
    FieldCodec<AnimationClip>::fromJson(back, FieldCodec<AnimationClip>::toJson(ok), ctx);
    EXPECT_EQ(FieldCodec<AnimationClip>::toJson(back), FieldCodec<AnimationClip>::toJson(ok));
}

// --- the animator -------------------------------------------------------------------------------

const char* kDive = R"({
  "parameters": {"ShouldDive?": false},
  "defaultState": "OnBoat",
  "states": [
    {"name": "OnBoat", "transitions": [{"to": "Diving", "conditions": {"ShouldDive?": true}}]},
    {"name": "Diving", "clip": {"name": "Dive", "position": [[0, 0, 0, 0], [1, 0, -1, 2]]},
     "transitions": [{"to": "FinishedDiving", "exitTime": 1}]},
    {"name": "FinishedDiving"}]})";

TEST_F(AnimFixture, TransitionsOnParametersAndOnExitTime) {
    auto* an = go->addComponent<Animator>();
    an->setController(controllerFrom(kDive));
    run(1);
    EXPECT_TRUE(an->isInState("OnBoat"));  // no exit time: waits for its condition
    an->setBool("ShouldDive?", true);
    EXPECT_TRUE(an->getBool("ShouldDive?"));
    // Setting the parameter does not switch the state by itself in this test's order of steps; a
    // frame is run before the new state is checked.
    world.frame(kDt);
    EXPECT_EQ(an->currentStateName(), "Diving");
    run(0.5f);
    EXPECT_TRUE(an->isInState("Diving"));
    // 32 + 35 = 67 frames since the dive began, just past the 64 that its one-second clip lasts,
    // so the exit time has been met.
    run(0.55f);
    EXPECT_TRUE(an->isInState("FinishedDiving"));
    // Unknown parameters are reported and change nothing.
    an->setBool("Nope", true);
    // Reads false although true was set, so the failed set did not create the parameter.
    EXPECT_FALSE(an->getBool("Nope"));
}

TEST_F(AnimFixture, RootMotionMovesTheObjectAlongItsFacing) {
    go->transform().setEulerAngles({0, 90, 0});  // facing +x: the clip's +z becomes +x
    auto* an = go->addComponent<Animator>();
    an->setController(controllerFrom(kDive));
    an->setBool("ShouldDive?", true);
    // Two seconds cover the one-second dive and the clipless state after it, which must add no
    // movement. The clip's (0, -1, 2) turned by 90 degrees about y gives (2, -1, 0).
    run(2);
    Vector3 p = go->transform().position();
    EXPECT_NEAR(p.x, 2, 1e-3f);
    EXPECT_NEAR(p.y, -1, 1e-3f);
    EXPECT_NEAR(p.z, 0, 1e-3f);
}

TEST_F(AnimFixture, WithoutRootMotionTheTrackIsAPoseAndAHandlerGetsTheDelta) {
    auto* an = go->addComponent<Animator>();
    an->applyRootMotion = false;
    an->setController(controllerFrom(kDive));
    // An offset that the track must overwrite: x ends at the clip's 0, not at 10, which tells a
    // pose apart from added movement.
    go->transform().setLocalPosition({10, 0, 0});
    an->setBool("ShouldDive?", true);
    run(2);
    EXPECT_NEAR(go->transform().localPosition().x, 0, 1e-3f);  // written as a local position
    EXPECT_NEAR(go->transform().localPosition().z, 2, 1e-3f);

    GameObject* diver = world.createObject("Diver");
    diver->transform().setLocalPosition({5, 5, 5});
    auto* m = diver->addComponent<Mover>();
    auto* dan = diver->addComponent<Animator>();
    // Root motion is off here too, yet the handler on the same object still receives the deltas.
    dan->applyRootMotion = false;
    dan->setController(controllerFrom(kDive));
    dan->setBool("ShouldDive?", true);
    run(2);
    EXPECT_NEAR(m->total.y, -1, 1e-3f);
    EXPECT_NEAR(m->total.z, 2, 1e-3f);
    // The one-second dive spans about 64 frames, so more than 60 calls shows the movement arriving
    // frame by frame and not in one lump.
    EXPECT_GT(m->calls, 60);
    Vector3 p = diver->transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, 5);  // the handler moves it, not the animator
    EXPECT_FLOAT_EQ(p.z, 5);
}

TEST_F(AnimFixture, SwappingTheControllerStartsItsDefaultState) {
    auto* an = go->addComponent<Animator>();
    an->setController(controllerFrom(kDive));
    an->setBool("ShouldDive?", true);
    world.frame(kDt);
    ASSERT_TRUE(an->isInState("Diving"));
    // This controller names no default state, so the first one listed is used. The checks below
    // run without a frame in between: the swap takes effect inside setController, and the old
    // parameters go with the old controller.
    an->setController(controllerFrom(R"({"parameters": {"Runing": true}, "states": [{"name": "Idle"}, {"name": "Swim"}]})"));
    EXPECT_TRUE(an->isInState("Idle"));
    EXPECT_FALSE(an->hasParameter("ShouldDive?"));
    EXPECT_TRUE(an->getBool("Runing"));
}

TEST(AnimatorControllerData, InconsistentControllersAreRejected) {
    struct Bad {
        const char* json;
        const char* words;
    } cases[] = {
        {R"({"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]})", "no state \"B\""},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A", "conditions": {"Go": true}}]}]})", "no parameter \"Go\""},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})", "needs conditions or an exitTime"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "two states are named \"A\""},
        {R"({"defaultState": "Z", "states": [{"name": "A"}]})", "no state \"Z\""},
        {R"({"parameters": {"Go": 1}, "states": []})", "expected true or false"},
        {R"({"states": [{"name": "A", "clip": {"name": "c", "wrap": 3}}]})", "\"clip\""},
    };
    // Beyond the shape of the JSON, these cases cover links between parts: a transition's target
    // and parameter must exist, state names must be unique, and a transition needs something to
    // trigger it.
    for (auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            controllerFrom(c.json);
            ADD_FAILURE() << "accepted";
        } catch (const FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
        }
    }
}

TEST(AnimSceneData, ClipsAndControllersLoadFromSceneFilesAndBadOnesAreReported) {
    // There is no fixture here to register the animation types, and the loader needs them to
    // recognise the component names in the files.
    registerAnimTypes(TypeRegistry::instance());
    fs::path dir = fs::temp_directory_path() / ("tw-anim-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes/ok.json") << R"({ "objects": [
      { "name": "Boat", "components": [
          { "type": "Animation", "clip": "Boatani", "clips": [)" << kRise << R"(] },
          { "type": "Animator", "applyRootMotion": false, "controller": )" << kDive << R"( } ] } ] })";
    // Both components are broken, each in its own way, to see that the first error does not hide
    // the second.
    std::ofstream(dir / "scenes/bad.json") << R"({ "objects": [
      { "name": "Boat", "components": [
          { "type": "Animation", "clips": [ {"name": "A", "position": [[1, 0, 0, 0], [0, 0, 0, 0]]} ] },
          { "type": "Animator", "controller": {"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]} } ] } ] })";
    World w;
    SceneLoader loader(dir);
    std::vector<SceneError> errors;
    ASSERT_TRUE(loader.load(w, dir / "scenes/ok.json", errors)) << (errors.empty() ? "" : errors[0].text());
    // One frame lets the components start, so the default clip is playing by the time it is
    // checked.
    w.frame(kDt);
    GameObject* boat = w.find("Boat");
    ASSERT_NE(boat, nullptr);
    EXPECT_TRUE(boat->getComponent<Animation>()->isPlaying("Boatani"));
    EXPECT_TRUE(boat->getComponent<Animator>()->isInState("OnBoat"));
    // Validation returns its errors as a list; they are joined so that each check can search the
    // whole text, both for the place in the file and for the reason.
    auto bad = loader.validate(dir / "scenes/bad.json");
    std::string all;
    for (auto& e : bad) all += e.text() + "\n";
    EXPECT_NE(all.find("/objects/0/components/0/clips"), std::string::npos) << all;
    EXPECT_NE(all.find("keys must be in time order"), std::string::npos) << all;
    EXPECT_NE(all.find("/objects/0/components/1/controller"), std::string::npos) << all;
    EXPECT_NE(all.find("no state \"B\""), std::string::npos) << all;
    fs::remove_all(dir);
}

}  // namespace
