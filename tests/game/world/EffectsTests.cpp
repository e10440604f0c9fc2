/*
 * Checks the small visual scripts: spinners, the pedal tween, scale pulse, clay image effect, name
 * sorter, texture scroll, blinking text, random materials, timed deletion and collider setup. Each
 * test builds its objects, adds the component, sets its fields before the first frame and then
 * runs frames, because start hooks and tweens begin only in a frame. Tests that need another frame
 * rate or a fresh clock make a local world current and hand control back to the fixture's world at
 * the end.
 */
#include <functional>

#include "WorldFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextMesh.h"
#include "game/level/TimeHandler.h"
#include "game/world/ChildNameSorter.h"
#include "game/world/ClayImageEffect.h"
#include "game/world/ModelColliderSetup.h"
#include "game/world/PedalSpinner.h"
#include "game/world/RandomMaterials.h"
#include "game/world/SceneUtilities.h"
#include "game/world/Spinners.h"

namespace {

using engine::TweenKind;

struct EffectsTest : WorldTest {};

// Checks the tween lengths instead of waiting for them. The first four spinners cover 1080
// degrees, three full turns, at 35 degrees a second, about 30.9 s a pass; the tilted one covers
// 15005 degrees at 20 a second, about 750 s.
TEST_F(EffectsTest, SpinnersTurnAtTheirSpeedsAndTakeTheirTimePerPass) {
    struct Case {
        const char* name;
        std::function<void(engine::GameObject*)> add;
        float pass;  // seconds, from 0 degrees
    };
    const Case cases[] = {
        {"LoopRotate", [](engine::GameObject* g) { g->addComponent<SpinnerY>(); }, 1080.0f / 35},
        {"LoopRotate1", [](engine::GameObject* g) { g->addComponent<SpinnerYReverse>(); }, 1080.0f / 35},
        {"LoopRotateJub", [](engine::GameObject* g) { g->addComponent<SpinnerX>(); }, 1080.0f / 35},
        {"LoopRotateJub1", [](engine::GameObject* g) { g->addComponent<SpinnerXReverse>(); }, 1080.0f / 35},
        {"loadingrota", [](engine::GameObject* g) { g->addComponent<LoadingWheelSpinner>(); }, 10.8f},
        {"LoopRotate_X", [](engine::GameObject* g) { g->addComponent<PedalSpinner>()->speed = 5; }, 540},
        {"Rotation", [](engine::GameObject* g) { g->addComponent<TiltedSpinnerZ>(); },
         15005.0f / 20},  // after its 5 degree tilt
    };
    for (const Case& c : cases) {
        engine::GameObject* g = at(c.name);
        c.add(g);
        // A tween has no duration until its first step, so one frame must pass before it is asked
        // for.
        w.frame(kDt);
        auto d = engine::TweenSystem::of(w).duration(*g, TweenKind::Rotate);
        ASSERT_TRUE(d) << c.name;
        EXPECT_NEAR(*d, c.pass, 0.05f) << c.name;
    }
    // request() turns a spin description into tween settings without any object or world, so
    // direction, space and loop type can be checked directly.
    EXPECT_NEAR(EndlessSpinner::request(SpinnerYReverse().spin()).y.value(), -1080, 0);
    EXPECT_EQ(EndlessSpinner::request(LoadingWheelSpinner().spin()).isLocal, false)
        << "the loading wheel turns in world space";
    EXPECT_EQ(EndlessSpinner::request(SpinnerX().spin()).loop, engine::LoopType::Loop);
}

// Below 0.3 the tween is paused, and 5 gives the slow pass of 540 s. Strictly between 10 and 20 a
// pass takes 360 s, but exactly 10 and exactly 20 give 225 s, the same as 25. A change to these
// comparisons shows up in the last two cases.
TEST_F(EffectsTest, PedalSpinnerPausesBelow03AndTurnsFasterAbove20) {
    struct Case {
        float speed;
        bool paused;
        float duration;
    };
    const Case cases[] = {
        {0.2f, true, -1}, {5, false, 540}, {15, false, 360}, {25, false, 225}, {10, false, 225}, {20, false, 225},
    };
    for (const Case& c : cases) {
        // A fresh world for each speed, so that no tween or timer carries over from the case
        // before.
        engine::World local;
        local.makeCurrent();
        engine::GameObject* g = local.createObject("Pedal");
        g->addComponent<PedalSpinner>()->speed = c.speed;
        // 40 frames are about 0.67 s.
        for (int n = 0; n < 40; ++n) local.frame(kDt);  // past the first 0.5 s check
        auto& tweens = engine::TweenSystem::of(local);
        EXPECT_EQ(tweens.isPaused(*g), c.paused) << "speed " << c.speed;
        // Paused before its first step, the tween has not begun and has no duration yet.
        EXPECT_NEAR(tweens.duration(*g, TweenKind::Rotate).value_or(-1), c.duration, 0.01f) << "speed " << c.speed;
    }
    w.makeCurrent();
    // The table can also be asked directly, here just above the lower edge of the middle band.
    EXPECT_EQ(PedalSpinner::durationAt(10.5f), 360);
}

TEST_F(EffectsTest, PedalsStopTheFrameTheBikeStops) {
    engine::GameObject* g = at("Pedal");
    auto* p = g->addComponent<PedalSpinner>();
    p->speed = 5;
    // 0.2 s ends well before the first half-second check, so the pause seen next can only come
    // from the per-frame tick.
    run(0.2f);
    p->speed = 0;
    w.frame(kDt);
    EXPECT_TRUE(engine::TweenSystem::of(w).isPaused(*g)) << "the per-frame tick pauses at once";
    p->speed = 5;
    // Long enough to include a half-second check, which can set the tween going again.
    run(0.6f);
    EXPECT_FALSE(engine::TweenSystem::of(w).isPaused(*g));
}

// The spinner turns 2 degrees per frame whatever the frame time. Half a second is 15 frames and 30
// degrees at 30 frames a second, but 30 frames and 60 degrees at 60, so the expected angle equals
// fps.
TEST_F(EffectsTest, RotateTurnsPerFrameSoTwiceAsFastAt60AsAt30) {
    for (float fps : {30.0f, 60.0f}) {
        engine::World local;
        local.makeCurrent();
        engine::GameObject* g = local.createObject("Wheel");
        g->addComponent<PerFrameSpinZ>();
        for (int n = 0; n < static_cast<int>(fps / 2); ++n) local.frame(1 / fps);  // half a second
        EXPECT_NEAR(angle(g, 2), fps, 0.01f) << fps << " frames a second";
    }
    w.makeCurrent();
}

// These rotators scale with time, unlike the one above. A quarter second gives 9 degrees at 36 a
// second and 45 degrees at 180 a second.
TEST_F(EffectsTest, PerFrameRotatorsTurnBySeconds) {
    engine::GameObject* spin = at("Spin");
    spin->addComponent<WorldYTurner>();
    engine::GameObject* stop = at("Stop");
    stop->addComponent<SteadySpinY>();
    engine::GameObject* tyre = at("Tyre");
    tyre->addComponent<TyreRotation>();
    engine::GameObject* wobble = at("Wobble");
    wobble->addComponent<Wobble>();
    run(0.25f);
    EXPECT_NEAR(spin->transform().eulerAngles().y, 9, 0.1f) << "36 degrees a second";
    EXPECT_NEAR(angle(stop, 1), 45, 0.1f);
    EXPECT_NEAR(angle(tyre, 0), 45, 0.1f);
    const float t = static_cast<float>(w.time().time);
    // The wobble is computed from the world clock each frame, not added up, so it can be compared
    // with the sine directly.
    EXPECT_NEAR(angle(wobble, 0), std::sin(4 * t), 0.01f);
}

// The first 60 frames look for the peak and the next 64 for the low point, with a few frames to
// spare. hi and lo start on the wrong side of the expected range, so that the first sample
// replaces them.
TEST_F(EffectsTest, PulsingScaleGoesTo29AndBack) {
    engine::GameObject* g = at("Pulse");
    g->addComponent<ScalePulse>();
    float hi = 0, lo = 10;
    for (int n = 0; n < 60; ++n, w.frame(kDt)) hi = std::max(hi, g->transform().localScale().x);
    for (int n = 0; n < 64; ++n, w.frame(kDt)) lo = std::min(lo, g->transform().localScale().x);
    EXPECT_GT(hi, 2.85f) << "out to 2.9 (the elastic easing overshoots)";
    EXPECT_LT(lo, 1.2f) << "and back";
    // A single tween goes back and forth; a count that grew would mean a new one was added on each
    // pass.
    EXPECT_EQ(engine::Tween::count(*g), 1) << "for ever";
}

// Background selects one of nine tiles by its offset in steps of a quarter. Numbers outside 0 to 8
// fall back to (0, 0), which is also the tile of background 5.
TEST_F(EffectsTest, ClayShaderPicksItsTileRoundsHalvesToEvenAndPassesThroughWithoutItsShader) {
    const std::pair<float, float> tiles[] = {{0.75f, 0.5f}, {0, 0.25f}, {0.25f, 0.25f}, {0.5f, 0.25f}, {0.75f, 0.25f},
                                             {0, 0},        {0.25f, 0}, {0.5f, 0},      {0.75f, 0}};
    for (int b = 0; b < 9; ++b) EXPECT_EQ(ClayImageEffect::tile(b), tiles[b]) << "background " << b;
    EXPECT_EQ(ClayImageEffect::tile(9), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(ClayImageEffect::tile(-1), std::make_pair(0.0f, 0.0f));

    auto* clay = at("Camera")->addComponent<ClayImageEffect>();
    clay->Threshold = 0.3f;
    clay->DotSize = 2;
    clay->Background = 4.5f;
    clay->Inverse = 0.5f;
    w.frame(kDt);
    EXPECT_EQ(clay->Background, 4) << "4.5 goes to the even 4";
    // 0.5 lies halfway between 0 and 1 and goes to the even 0, so half is not enough to switch the
    // inversion on.
    EXPECT_EQ(clay->Inverse, 0);
    EXPECT_EQ(clay->Texture2, "ClayShader");
    engine::ImagePass pass({64, 64, 1}, {64, 64, 2});
    clay->onRenderImage(pass);
    ASSERT_EQ(pass.steps().size(), 1u);
    ASSERT_TRUE(pass.steps()[0].throughMaterial);
    const engine::Material& m = pass.steps()[0].material;
    EXPECT_EQ(m.shader, "ClayShader/Clay");
    // Background 4, after rounding, selects the tile (0.75, 0.25), and its two parts arrive as
    // separate shader values.
    EXPECT_FLOAT_EQ(m.getFloat("_BackGroundX"), 0.75f);
    EXPECT_FLOAT_EQ(m.getFloat("_BackGroundY"), 0.25f);
    EXPECT_FLOAT_EQ(m.getFloat("_Distortion"), 0.3f);
    EXPECT_FLOAT_EQ(m.getFloat("_DotSize"), 2);

    // Other code changes the effect through the class-wide values.
    ClayImageEffect::ChangeDotSize = 5;
    // The class-wide value is copied into the component during its frame update, so the change
    // needs a frame before it shows in DotSize.
    w.frame(kDt);
    EXPECT_EQ(clay->DotSize, 5);
    clay->Background = 9;
    w.frame(kDt);
    clay->onRenderImage(pass);
    // The fallback of -1 tells a stored 0 from a value that was never set. The pass collects steps
    // from both calls, so the newest one is at the back.
    EXPECT_FLOAT_EQ(pass.steps().back().material.getFloat("_BackGroundX", -1), 0);

    clay->SCShader.clear();  // no "ClayShader/Clay": the picture goes through unchanged
    engine::ImagePass plain({64, 64, 1}, {64, 64, 2});
    clay->onRenderImage(plain);
    ASSERT_EQ(plain.steps().size(), 1u);
    EXPECT_FALSE(plain.steps()[0].throughMaterial);

    clay->setEnabled(false);
    EXPECT_FALSE(clay->SCMaterial) << "its material goes with it";
}

// The children are created out of order, and one name starts with a character beyond the sorted
// range. The target is not assigned to the component, so it depends on the object being called
// "RANDOMT".
TEST_F(EffectsTest, SorterMovesAmyThenAnnThenBobAndLeavesNamesOutsideTheRange) {
    engine::GameObject* from = at("From");
    for (const char* n : {"Bob", "Ann", "~~x", "Amy", "Ann2"}) w.createObject(n, &from->transform());
    engine::GameObject* target = at("RANDOMT");
    auto* s = from->addComponent<ChildNameSorter>();
    s->fromThis.reset(from);
    run(5.1f);
    // Counts the children there were before the move, including the one that stays behind.
    ASSERT_EQ(s->total_length, 5);
    std::vector<std::string> sorted;
    for (engine::Transform* c : target->transform().children()) sorted.push_back(c->gameObject().name());
    // "Ann" comes before "Ann2" because the shorter name ends where the other goes on.
    EXPECT_EQ(sorted, (std::vector<std::string>{"Amy", "Ann", "Ann2", "Bob"}));
    // The sorted objects are moved, not copied, so the source keeps only the name it could not
    // place.
    ASSERT_EQ(from->transform().childCount(), 1);
    EXPECT_EQ(from->transform().child(0)->gameObject().name(), "~~x") << "'~' is 126, past the range";
    EXPECT_EQ(count("5"), 1) << "logs the number of children";
}

// The component's own offset grows by scrollSpeed each second, and the texture gets it with the
// sign reversed.
TEST_F(EffectsTest, TextureScrollsOnlyOnAnEnabledRenderer) {
    engine::GameObject* water = at("Water");
    auto* r = water->addComponent<engine::MeshRenderer>();
    auto* s = water->addComponent<TextureScroller>();
    s->scrollSpeed = 0.5f;
    run(1.0f);
    EXPECT_NEAR(r->textureOffset().x, -0.5f, 0.02f);
    r->setEnabled(false);
    run(1.0f);
    // Two seconds at 0.5 make 1.0, counting the second in which the renderer was off.
    EXPECT_NEAR(s->offset, 1.0f, 0.02f) << "the offset goes on";
    EXPECT_NEAR(r->textureOffset().x, -0.5f, 0.02f) << "the material is left alone";
}

// The flag is looked at when the component starts. Clear at that moment, it leaves the text alone
// for good, even when it is set a frame later.
TEST_F(EffectsTest, BlinktextStartedWithBlinkClearNeverBlinks) {
    engine::GameObject* g = at("Blink");
    auto* text = g->addComponent<engine::TextMesh>();
    text->color = engine::Color::white();
    gm->blink = false;
    g->addComponent<LowTimeTextBlink>();
    w.frame(kDt);
    gm->blink = true;
    run(3);
    EXPECT_EQ(text->color, engine::Color::white());

    engine::GameObject* g2 = at("Blink2");
    auto* text2 = g2->addComponent<engine::TextMesh>();
    g2->addComponent<LowTimeTextBlink>();
    w.frame(kDt);
    // With the flag set, the text is red from the first frame, white after 2.1 s and red again
    // after 4.1 s, so the colour changes about every two seconds.
    EXPECT_EQ(text2->color, engine::Color::red());
    run(2.1f);
    EXPECT_EQ(text2->color, engine::Color::white());
    run(2.0f);
    EXPECT_EQ(text2->color, engine::Color::red()) << "blinks again while the flag stays set";
}

// Picks are random, so the test accepts either material from the list and checks exactly what must
// not change.
TEST_F(EffectsTest, RandomMaterialsPickFromTheirListAndFillTheirSlot) {
    engine::Material red, blue;
    red.color = engine::Color::red();
    blue.color = engine::Color::blue();
    engine::GameObject* car = at("Car");
    auto* r = car->addComponent<engine::MeshRenderer>();
    // Two slots are needed because the component writes to slot no, here 1, and slot 0 serves as
    // the control.
    r->setMaterials({engine::Material{}, engine::Material{}});
    auto* by = car->addComponent<RandomMaterialSlotEverySecond>();
    by->array = {red, blue};
    by->no = 1;
    w.frame(kDt);
    // size is taken from the length of the material list, not from the number of slots.
    EXPECT_EQ(by->size, 2);
    EXPECT_TRUE(r->materials[1] == red || r->materials[1] == blue);
    EXPECT_EQ(r->materials[0], engine::Material{}) << "only slot 1 changes";

    engine::GameObject* man = at("Man");
    auto* skin = man->addComponent<engine::SkinnedMeshRenderer>();
    auto* every = man->addComponent<RandomSkinMaterialEverySecond>();
    every->array = {red, blue};
    int changes = 0;
    engine::Color last = skin->color();
    for (int n = 0; n < 600; ++n) {  // 10 s: nine or ten new picks, about half of them a change
        w.frame(kDt);
        // With two materials a pick repeats the present one about half the time, so a single
        // change over the whole run is enough to pass.
        changes += !(skin->color() == last);
        last = skin->color();
    }
    EXPECT_GT(changes, 0);
    EXPECT_TRUE(skin->color() == engine::Color::red() || skin->color() == engine::Color::blue());

    auto* none = at("Empty")->addComponent<RandomSkinMaterial>();  // no materials: nothing to pick
    w.frame(kDt);
    EXPECT_TRUE(none->array.empty());
}

TEST_F(EffectsTest, DeleteOverTimeAfterItsSecondsOrWhenItsChildrenAreGone) {
    engine::GameObject* timed = at("Timed");
    timed->addComponent<DeleteOverTime>()->deleteAfter = 1;
    engine::GameObject* holder = at("Holder");
    engine::GameObject* child = w.createObject("Child", &holder->transform());
    holder->addComponent<DeleteOverTime>()->deleteAfterChilderen = true;
    run(0.9f);
    EXPECT_TRUE(w.find("Timed"));
    EXPECT_TRUE(w.find("Holder"));
    run(0.2f);
    EXPECT_FALSE(w.find("Timed"));
    // Removing the only child is what sets off the holder's deletion, seen within the next 0.1 s.
    w.destroy(child);
    run(0.1f);
    EXPECT_FALSE(w.find("Holder"));
}

TEST_F(EffectsTest, SmallUtilities) {
    engine::GameObject* sun = at("Sun");
    auto* light = sun->addComponent<engine::Light>();
    auto* toggle = sun->addComponent<ShadowToggle>();
    // The toggle knows two outcomes: from the light's starting state it goes to Soft, and from
    // Hard it goes to None, not back to Soft.
    toggle->Toggle();
    EXPECT_EQ(light->shadows, engine::LightShadows::Soft);
    light->shadows = engine::LightShadows::Hard;
    toggle->Toggle();
    EXPECT_EQ(light->shadows, engine::LightShadows::None);

    auto* o = at("Ok")->addComponent<ObjectSwitchOff>();
    for (int k = 0; k < 5; ++k) o->trye.emplace_back(at(("T" + std::to_string(k)).c_str()));
    o->end();
    for (auto& t : o->trye) EXPECT_FALSE(t->activeSelf());

    engine::GameObject* runner = at("Runner");
    auto* anim = runner->addComponent<engine::Animator>();
    engine::AnimatorController ctl;
    // The parameter starts as true, so the false read at the end must come from the component. The
    // assertion below confirms that starting value.
    ctl.parameters = {{"Runing", true}};
    anim->setController(ctl);
    ASSERT_TRUE(anim->getBool("Runing"));
    runner->addComponent<RunningFlagReset>();
    w.frame(kDt);
    EXPECT_FALSE(anim->getBool("Runing"));
}

// Walks the model's whole tree, not just its direct children: B sits under A and must still be
// visited. A drawn object gets a mesh collider unless it already has a collider of some kind.
TEST_F(EffectsTest, MesherGivesDrawnObjectsCollidersAndDropsTheirAnimators) {
    engine::GameObject* root = at("Model");
    root->addComponent<engine::MeshRenderer>();
    engine::GameObject* a = w.createObject("A", &root->transform());
    a->addComponent<engine::MeshRenderer>();
    a->addComponent<engine::Animator>();
    engine::GameObject* b = w.createObject("B", &a->transform());
    b->addComponent<engine::MeshRenderer>();
    b->addComponent<engine::BoxCollider>();
    w.createObject("Empty", &root->transform());
    auto* m = at("Mesher")->addComponent<ModelColliderSetup>();
    m->XXX.reset(root);
    w.frame(kDt);
    // The root, A, B and Empty make 4, so the root itself and objects without a renderer are
    // counted too.
    EXPECT_EQ(m->count_objects, 4);
    EXPECT_TRUE(root->getComponent<engine::MeshCollider>());
    EXPECT_TRUE(a->getComponent<engine::MeshCollider>());
    EXPECT_FALSE(b->getComponent<engine::MeshCollider>()) << "it has a collider already";
    EXPECT_FALSE(a->getComponent<engine::Animator>());
    // The total is also logged, once for the whole model and not once per object.
    EXPECT_EQ(count("4"), 1);
}

}  // namespace
