/*
 * Drives the UI widgets, pointer events and keyboard focus of the engine through a small world and
 * checks what they report. The fixture adds Device, Input and EventSystem to a fresh World for
 * each test, and scenes come either from JSON written to a scratch folder or from objects built in
 * code. Input is set first and takes effect when world.frame runs, while EventSystem and
 * FocusNavigator can also be called directly. Recorder sits at the far end of bindings and pointer
 * events and logs what arrives, so many tests compare one string that fixes the values, their
 * order and their number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/Device.h"
#include "engine/ui/Ui.h"
#include "support/Probe.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// Receives the values widgets pass to their bindings, and pointer events.
struct Recorder : Behaviour, PointerTarget {
    ENGINE_TYPE(Recorder, Behaviour, "Recorder")
    std::vector<std::string> got;
    // The logged text tells the callbacks apart. Floats go through std::to_string and so carry six
    // decimals, which is why expected strings read 4.000000.
    void onBool(bool b) { got.push_back(b ? "true" : "false"); }
    void onFloat(float f) { got.push_back(std::to_string(f)); }
    void onInt(int i) { got.push_back("int" + std::to_string(i)); }
    void plain() { got.push_back("plain"); }
    void onPointerDown(const PointerEvent&) override { got.push_back("down"); }
    void onPointerUp(const PointerEvent&) override { got.push_back("up"); }
    void onPointerClick(const PointerEvent&) override { got.push_back("click"); }
    // Only the x part of the delta is kept, cut to an integer: a move from 150 to 170 logs drag20,
    // and vertical movement leaves no trace in the log.
    void onDrag(const PointerEvent& e) override { got.push_back("drag" + std::to_string(static_cast<int>(e.delta.x))); }
    // Bindings find their method by these names, so a callback that is not listed here cannot be
    // the target of a UiBinding.
    static void bind(TypeBuilder<Recorder>& t) {
        t.method("onBool", &Recorder::onBool).method("onFloat", &Recorder::onFloat);
        t.method("onInt", &Recorder::onInt).method("plain", &Recorder::plain);
    }
    // Entries are separated by one space with none in front, so an empty log gives an empty string
    // and an unexpected extra call changes the result.
    std::string joined() const {
        std::string s;
        for (auto& g : got) s += (s.empty() ? "" : " ") + g;
        return s;
    }
};

// GoogleTest builds a new fixture for each test, so no object or focus carries over. The members
// are public because focusMenu, a free function, calls widget on it.
struct UiFixture : ::testing::Test {
    World world;
    Device* device = nullptr;
    Input* input = nullptr;
    EventSystem* events = nullptr;
    fs::path dir;

    void SetUp() override {
        // The type registry is reached through a single instance and this runs before each test,
        // so registering the same types again in one process has to be harmless. Types must be
        // known before a scene names them.
        registerEngineTypes();
        registerProbe();
        TypeRegistry::instance().add<Recorder>();
        device = &world.add<Device>();
        input = &world.add<Input>();
        events = &world.add<EventSystem>();
        // The test's name is part of the folder, so different tests run side by side do not
        // overwrite each other's scene files.
        dir = fs::temp_directory_path() /
              ("tw-ui-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir / "scenes");
    }
    void TearDown() override { fs::remove_all(dir); }

    void loadScene(const std::string& json) {
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file before the loader opens it.
        std::ofstream(dir / "scenes/s.json") << json;
        SceneLoader loader(dir);
        std::vector<SceneError> errors;
        bool ok = loader.load(world, dir / "scenes/s.json", errors);
        std::string all;
        for (auto& e : errors) all += e.text() + "\n";
        // A fatal assertion in a helper returns from the helper only. The calling test goes on,
        // and the collected error texts are then the place to look for the first cause.
        ASSERT_TRUE(ok) << all;
    }
    // Checks the file without a world, so a test can look at the errors of a broken scene with no
    // objects created.
    std::vector<SceneError> validate(const std::string& json) {
        std::ofstream(dir / "scenes/v.json") << json;
        return SceneLoader(dir).validate(dir / "scenes/v.json");
    }
    // A canvas at the reference resolution with one full-screen child per call.
    GameObject* canvas(int sortingOrder = 0) {
        GameObject* c = world.createObject("Canvas");
        // A canvas with a higher order is hit before one with a lower order; the dialog tests use
        // 5 over 0.
        c->addComponent<Canvas>()->sortingOrder = sortingOrder;
        c->addComponent<RectTransform>();
        return c;
    }
    // Anchors and pivot all sit at the parent's lower left corner, so r reads directly as a
    // rectangle in the parent's units with y upwards. Rect(100, 100, 200, 200) spans 100 to 300 on
    // both axes.
    GameObject* widget(GameObject* parent, const std::string& name, Rect r) {
        GameObject* go = world.createObject(name, &parent->transform());
        auto* rt = go->addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->sizeDelta = {r.width, r.height};
        rt->setAnchoredPosition({r.x, r.y});
        return go;
    }
};

void expectRect(const std::optional<Rect>& r, Rect want) {
    // Leaves the function before the empty optional is dereferenced below.
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->x, want.x, 1e-3);
    EXPECT_NEAR(r->y, want.y, 1e-3);
    EXPECT_NEAR(r->width, want.width, 1e-3);
    EXPECT_NEAR(r->height, want.height, 1e-3);
}

// One object for each outcome of a click. A target such as @Target:Probe names a component on an
// object, while @HUD/Panel names the object itself, so SetActive is called on it.
const char* kButtons = R"({ "objects": [
  { "name": "Target", "components": [ { "type": "Probe", "id": "t" } ] },
  { "name": "HUD", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ], "children": [
    { "name": "Plain", "components": [ { "type": "RectTransform" }, { "type": "Image" },
        { "type": "Button", "onClick": [ { "target": "@Target:Probe", "method": "ping" } ] } ] },
    { "name": "WithArg", "components": [ { "type": "RectTransform" }, { "type": "Image" },
        { "type": "Button", "onClick": [ { "target": "@Target:Probe", "method": "pingWith", "arg": 3 },
                                         { "target": "@Target:Probe", "method": "ping" } ] } ] },
    { "name": "Locked", "components": [ { "type": "RectTransform" }, { "type": "Image" },
        { "type": "Button", "interactable": false,
          "onClick": [ { "target": "@Target:Probe", "method": "ping" } ] } ] },
    { "name": "Hidden", "active": false, "components": [ { "type": "RectTransform" },
        { "type": "Button", "onClick": [ { "target": "@Target:Probe", "method": "ping" } ] } ] },
    { "name": "Closer", "components": [ { "type": "RectTransform" },
        { "type": "Button", "onClick": [ { "target": "@HUD/Panel", "method": "SetActive", "arg": false } ] } ] },
    { "name": "Panel", "components": [ { "type": "RectTransform" } ] },
    { "name": "Label", "components": [ { "type": "RectTransform" }, { "type": "Text", "text": "hi" } ] }
  ] } ] })";
}  // namespace

TEST_F(UiFixture, ButtonBindingsCallByNameWithAndWithoutAnArgument) {
    loadScene(kButtons);
    Probe* p = world.find("Target")->getComponent<Probe>();
    EXPECT_EQ(events->click(*world.find("Plain")), ClickResult::Clicked);
    EXPECT_EQ(p->calls, 1);
    EXPECT_EQ(events->click(*world.find("WithArg")), ClickResult::Clicked);
    // One click runs both bindings of WithArg in turn: pingWith stores the 3, and calls goes from
    // 1 to 2, so just one of the two methods adds to that count.
    EXPECT_EQ(p->arg, 3);
    EXPECT_EQ(p->calls, 2);
    // A binding on an object switches it.
    EXPECT_EQ(events->click(*world.find("Closer")), ClickResult::Clicked);
    // find skips inactive objects, so null means that Panel was switched off, not destroyed. Paths
    // do reach inactive objects, as HUD/Hidden shows in the next test.
    EXPECT_EQ(world.find("Panel"), nullptr);
}

TEST_F(UiFixture, ClicksOnLockedHiddenOrPlainObjectsDoNothing) {
    loadScene(kButtons);
    Probe* p = world.find("Target")->getComponent<Probe>();
    struct Case {
        const char* path;
        ClickResult want;
    } cases[] = {{"HUD/Locked", ClickResult::NotInteractable},
                 {"HUD/Hidden", ClickResult::Inactive},
                 {"HUD/Label", ClickResult::NotClickable}};
    for (auto& c : cases) {
        GameObject* go = world.findByPath(c.path);
        ASSERT_NE(go, nullptr) << c.path;
        // clickable must give the answer that click gives for the same object, and neither may run
        // a binding here: the count below is still 0 after both have been asked about each case.
        EXPECT_EQ(events->clickable(*go), c.want) << c.path;
        EXPECT_EQ(events->click(*go), c.want) << c.path;
    }
    EXPECT_EQ(p->calls, 0);
    // Calling the button's own click respects the flags as well.
    Button* locked = world.findByPath("HUD/Locked")->getComponent<Button>();
    EXPECT_FALSE(locked->click());
    locked->setEnabled(true);
    locked->interactable = true;
    EXPECT_TRUE(locked->click());
    world.findByPath("HUD/Plain")->getComponent<Button>()->setEnabled(false);
    EXPECT_EQ(events->click(*world.findByPath("HUD/Plain")), ClickResult::NotInteractable);
    // The single call comes from the locked button once it was made interactable; the click on the
    // disabled Plain adds nothing.
    EXPECT_EQ(p->calls, 1);
}

TEST_F(UiFixture, BindingsToMissingMethodsOrKeysFailValidation) {
    // Three separate mistakes in one scene: a method the type lacks, the key args in place of arg,
    // and a target that does not exist. Validation has to go on after the first error for all
    // three to show up.
    auto errs = validate(R"({ "objects": [
      { "name": "T", "components": [ { "type": "Probe" } ] },
      { "name": "B1", "components": [ { "type": "Button", "onClick": [ { "target": "@T:Probe", "method": "pong" } ] } ] },
      { "name": "B2", "components": [ { "type": "Button", "onClick": [
          { "target": "@T:Probe", "method": "ping", "args": 1 } ] } ] },
      { "name": "B3", "components": [ { "type": "Button", "onClick": [
          { "target": "@Nowhere:Probe", "method": "ping" } ] } ] } ] })");
    std::string all;
    for (auto& e : errs) all += e.text() + "\n";
    // Looks just for the offending name in each message, so the wording of the errors can change
    // without breaking the test.
    EXPECT_NE(all.find("pong"), std::string::npos) << all;
    EXPECT_NE(all.find("args"), std::string::npos) << all;
    EXPECT_NE(all.find("Nowhere"), std::string::npos) << all;
}

TEST_F(UiFixture, ToggleAndSliderPassTheirValueOnRealChangesOnly) {
    GameObject* r = world.createObject("R");
    auto* rec = r->addComponent<Recorder>();
    GameObject* go = world.createObject("W");
    auto* toggle = go->addComponent<Toggle>();
    auto* slider = go->addComponent<Slider>();
    // The binding brings no argument of its own, so the method receives the widget's new value.
    toggle->onValueChanged.push_back(UiBinding{Ref<Object>(rec), "onBool", {}, ""});
    slider->onValueChanged.push_back(UiBinding{Ref<Object>(rec), "onFloat", {}, ""});
    // The limits are set while the bindings are already attached, yet the expected log starts with
    // the toggle, so this setup must not report a change.
    slider->setMinValue(0);
    slider->setMaxValue(10);
    bool listened = false;
    // Stores the inverse, so the flag becomes true only when the listener is told false. This
    // shows that listeners in code are called alongside the named bindings.
    toggle->onValueChangedListeners.addListener([&](bool v) { listened = !v; });

    EXPECT_TRUE(toggle->isOn());
    toggle->setIsOn(true);                                // no change: no call
    EXPECT_EQ(events->click(*go), ClickResult::Clicked);  // flips to off
    // Turns the toggle on silently, so the next line is a real change and logs the second false.
    toggle->setIsOnWithoutNotify(true);
    toggle->setIsOn(false);
    EXPECT_TRUE(listened);
    slider->setValue(4);
    slider->setValue(4);
    slider->setValue(25);  // clamped to 10
    slider->setWholeNumbers(true);
    slider->setValue(2.6f);
    EXPECT_FLOAT_EQ(slider->value(), 3);
    slider->setMaxValue(2);  // re-clamps and reports
    // Traced: the click and setIsOn(false) give two false entries; 4 is logged once although it is
    // set twice; 25 becomes 10; 2.6 rounds to 3; the new maximum pulls 3 down to 2. Switching to
    // whole numbers at 10 changes nothing and logs nothing.
    EXPECT_EQ(rec->joined(), "false false 4.000000 10.000000 3.000000 2.000000");
}

TEST_F(UiFixture, SliderFieldsLoadInAnyOrder) {
    // The value stands before the limits that bound it. Since 0.25 lies between -80 and 0.5, it
    // must come out as written whichever field is applied first.
    loadScene(R"({ "objects": [ { "name": "S", "components": [
        { "type": "Slider", "value": 0.25, "maxValue": 0.5, "minValue": -80 } ] } ] })");
    EXPECT_FLOAT_EQ(world.find("S")->getComponent<Slider>()->value(), 0.25f);
}

TEST_F(UiFixture, ImageFillIsClampedToTheUnitRange) {
    auto* img = world.createObject("I")->addComponent<Image>();
    // NaN compares false with both bounds, so a plain clamp would let it through; here it has to
    // become 0.
    struct Case {
        float in, want;
    } cases[] = {{-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {1.7f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (auto& c : cases) {
        img->setFillAmount(c.in);
        EXPECT_FLOAT_EQ(img->fillAmount(), c.want) << c.in;
    }
    // The same limit must hold when the field is filled from a file: 3 is loaded as 1.
    loadScene(R"({ "objects": [ { "name": "J", "components": [ { "type": "Image", "fillAmount": 3 } ] } ] })");
    EXPECT_FLOAT_EQ(world.find("J")->getComponent<Image>()->fillAmount(), 1);
}

TEST_F(UiFixture, RectTransformsFollowAnchorsPivotScaleAndTheCanvasScale) {
    device->setScreenSize(1920, 1080);  // 1.5 x the reference 1280 x 720
    GameObject* c = canvas();
    GameObject* corner = world.createObject("Corner", &c->transform());
    auto* rt = corner->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {1, 1};  // top right
    rt->pivot = {1, 1};
    rt->sizeDelta = {100, 50};
    rt->setAnchoredPosition({-10, -20});
    // The pivot lands at (1270, 700) in canvas units, 10 and 20 in from the top right corner. With
    // a size of 100 x 50 the lower left is (1170, 650), and times 1.5 this gives (1755, 975) and
    // 150 x 75.
    expectRect(rt->screenRect(), Rect((1280 - 110) * 1.5f, (720 - 70) * 1.5f, 150, 75));

    // Stretched: the anchors span the parent, a negative size delta leaves a margin.
    GameObject* bar = world.createObject("Bar", &c->transform());
    auto* st = bar->addComponent<RectTransform>();
    st->anchorMin = {0, 0};
    st->anchorMax = {1, 0};
    st->pivot = {0.5f, 0};
    // The size is the anchor span plus the delta: 1280 - 40 = 1240. With the pivot in the middle,
    // 20 units stay free on each side, or 30 pixels at a scale of 1.5.
    st->sizeDelta = {-40, 30};
    EXPECT_NEAR(st->size().x, 1240, 1e-3);
    expectRect(st->screenRect(), Rect(30, 0, 1860, 45));

    // A child inside the corner, scaled around its own centre.
    GameObject* dot = world.createObject("Dot", &corner->transform());
    auto* dt = dot->addComponent<RectTransform>();
    // Anchors, pivot and position keep their defaults, which put the dot at its parent's centre.
    // The local scale turns 20 units into 40, and the canvas scale makes that 60 pixels.
    dt->sizeDelta = {20, 20};
    dot->transform().setLocalScale({2, 2, 1});
    // Corner spans x 1170..1270, y 650..700 in canvas units; its centre is (1220, 675).
    expectRect(dt->screenRect(), Rect((1220 - 20) * 1.5f, (675 - 20) * 1.5f, 60, 60));

    // The canvas fills the safe area.
    device->setSafeArea(Rect(60, 0, 1800, 1080));
    // The safe area is narrower than the screen, and 1800 / 1280 would be about 1.41, but the
    // scale stays at 1.5: the canvas edges move and the widgets keep their size.
    float s = c->getComponent<Canvas>()->scaleFactor();
    EXPECT_NEAR(s, 1.5f, 1e-4);
    // The right edge of the safe area is at 1860. The inset of 10 units takes 15 pixels and the
    // width 150, so the left side is at 1860 - 165 = 1695.
    expectRect(rt->screenRect(), Rect(60 + 1800 - 165, 1080 - 105, 150, 75));

    // Turned about its vertical axis a widget narrows around its pivot; a half turn shows it whole.
    corner->transform().setLocalEulerAngles({0, 60, 0});
    // The cosine of 60 degrees halves the width from 150 to 75. The pivot is the right edge, so
    // that stays at 1845 and the left side moves in to 1770.
    expectRect(rt->screenRect(), Rect(60 + 1800 - 15 - 75, 1080 - 105, 75, 75));
    corner->transform().setLocalEulerAngles({0, 180, 0});
    // A cosine of -1 taken literally would mirror the widget to the other side of its pivot. The
    // rectangle expected is the same as before the turn.
    expectRect(rt->screenRect(), Rect(60 + 1800 - 165, 1080 - 105, 150, 75));
    corner->transform().setLocalEulerAngles({0, 0, 0});

    // Outside a canvas there is no screen rectangle.
    auto* loose = world.createObject("Loose")->addComponent<RectTransform>();
    EXPECT_FALSE(loose->screenRect().has_value());
}

TEST_F(UiFixture, TouchesReachThePointerTargetUnderThem) {
    GameObject* c = canvas();
    GameObject* pad = widget(c, "Pad", Rect(100, 100, 200, 200));
    auto* rec = pad->addComponent<Recorder>();
    input->beginTouch(1, {150, 150});
    world.frame(kDt);
    input->moveTouch(1, {170, 150});
    world.frame(kDt);
    input->endTouch(1);
    world.frame(kDt);
    // Each phase had its own frame: begin gives down, the move of 20 gives the drag, and the end
    // gives up and then click, because the touch was released over the widget where it started.
    EXPECT_EQ(rec->joined(), "down drag20 up click");

    // Released somewhere else: up but no click. A touch elsewhere reaches nothing.
    rec->got.clear();
    input->beginTouch(2, {150, 150});
    world.frame(kDt);
    // Move and end fall into the same frame, and the drag must still be reported before the up.
    // The pad keeps receiving the touch that began on it even at (600, 600), outside its area.
    input->moveTouch(2, {600, 600});
    input->endTouch(2);
    world.frame(kDt);
    // The extra frame means that an event delivered one frame late would still appear in the log.
    world.frame(kDt);
    input->beginTouch(3, {700, 700});
    input->endTouch(3);
    world.frame(kDt);
    world.frame(kDt);
    EXPECT_EQ(rec->joined(), "down drag450 up");
}

TEST_F(UiFixture, DriverPressAndReleaseTakeTheTouchPath) {
    GameObject* c = canvas();
    GameObject* pad = widget(c, "Pad", Rect(0, 0, 50, 50));
    auto* rec = pad->addComponent<Recorder>();
    GameObject* label = world.createObject("Label", &pad->transform());
    label->addComponent<RectTransform>();
    EXPECT_EQ(events->press(*label), ClickResult::Clicked);  // reaches the parent's target
    // The release repeats the search from the label, which has no target itself, up to the pad. It
    // therefore counts as released over the same target and produces the click.
    EXPECT_EQ(events->release(*label), ClickResult::Clicked);
    EXPECT_EQ(rec->joined(), "down up click");
    rec->setEnabled(false);
    // A disabled Recorder is no longer counted as a target at all, unlike a disabled Button, which
    // still answers NotInteractable.
    EXPECT_EQ(events->press(*pad), ClickResult::NotClickable);
}

TEST_F(UiFixture, TheTopmostWidgetIsHitAndBlocksWhatLiesBelow) {
    GameObject* low = canvas(0);
    GameObject* a = widget(low, "A", Rect(0, 0, 400, 400));
    auto* ra = a->addComponent<Recorder>();
    GameObject* b = widget(low, "B", Rect(100, 100, 100, 100));  // later sibling: on top
    auto* rb = b->addComponent<Recorder>();
    EXPECT_EQ(events->hitTest({150, 150}), b);
    EXPECT_EQ(events->hitTest({50, 50}), a);

    // A dialog canvas above, with a plain image covering the middle: blocks, reaches nothing.
    GameObject* high = canvas(5);
    GameObject* cover = widget(high, "Cover", Rect(0, 0, 300, 300));
    cover->addComponent<Image>();
    // Cover has an Image but no pointer target. The hit test returns it all the same, and that is
    // what keeps the press below from reaching A and B.
    EXPECT_EQ(events->hitTest({150, 150}), cover);
    // The press and the release need a frame each to be seen as two separate events.
    input->setPointer({150, 150}, 1);
    world.frame(kDt);
    input->setPointer({150, 150}, 0);
    world.frame(kDt);
    EXPECT_TRUE(ra->got.empty());
    EXPECT_TRUE(rb->got.empty());

    // Images that are not raycast targets, and disabled canvases, let pointers through.
    cover->getComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(events->hitTest({150, 150}), b);
    // Made solid again, so that the next hit on B can only be due to the disabled canvas.
    cover->getComponent<Image>()->raycastTarget = true;
    high->getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(events->hitTest({150, 150}), b);
}

TEST_F(UiFixture, ToolkitButtonsHitThroughAScreenRectAndObeyEnabled) {
    GameObject* go = world.createObject("Fire");
    // No canvas or RectTransform is involved: the ScreenRect alone gives the hit area, from 10 to
    // 74 on both axes, and the touch at (20, 20) falls inside it.
    auto* sr = go->addComponent<ScreenRect>();
    sr->rect = Rect(10, 10, 64, 64);
    auto* b = go->addComponent<ToolkitButton>();
    int clicks = 0;
    b->onClickListeners.addListener([&] { ++clicks; });
    input->beginTouch(1, {20, 20});
    world.frame(kDt);
    input->endTouch(1);
    world.frame(kDt);
    EXPECT_EQ(clicks, 1);
    b->setEnabled(false);
    EXPECT_EQ(events->click(*go), ClickResult::NotInteractable);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, ClippedSpriteAndAnimator) {
    GameObject* go = world.createObject("Bar");
    auto* clip = go->addComponent<ClippedSprite>();
    // The rectangle is cut to the unit square: from x = 0.2 only 0.8 of the width is left, and a
    // negative height becomes 0.
    clip->setClipRect(Rect(0.2f, 0, 1.5f, -1));
    EXPECT_FLOAT_EQ(clip->clipRect.width, 0.8f);
    EXPECT_FLOAT_EQ(clip->clipRect.height, 0);

    auto* anim = go->addComponent<SpriteAnimator>();
    // At ten pictures a second each sprite shows for 0.1 s. Seven frames of 1/60 s make 0.117 s,
    // which is the second sprite, and 37 frames make about 0.62 s, past the clip's end at 0.3 s.
    anim->clips.push_back({"blink", {7, 8, 9}, 10, false});
    anim->play("blink");
    // play shows the first sprite at once, before a frame has run, on the ClippedSprite of the
    // same object.
    EXPECT_EQ(clip->spriteId, 7);
    for (int i = 0; i < 7; ++i) world.frame(kDt);  // 0.117 s: second frame
    EXPECT_EQ(clip->spriteId, 8);
    for (int i = 0; i < 30; ++i) world.frame(kDt);
    EXPECT_EQ(clip->spriteId, 9);  // a clip that does not loop holds its last frame
    EXPECT_FALSE(anim->isPlaying());
    anim->play("missing");
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(UiFixture, InputFieldEditsWhileFocusedWithinItsLimit) {
    GameObject* go = world.createObject("Name");
    auto* field = go->addComponent<InputField>();
    auto* shown = world.createObject("Shown")->addComponent<Text>();
    field->textComponent = shown;
    field->characterLimit = 5;
    std::vector<std::string> ends;
    field->onEndEditListeners.addListener([&](const std::string& s) { ends.push_back(s); });
    input->typeText("ignored");  // not focused yet
    world.frame(kDt);
    // Text typed without focus is dropped, not queued: it does not turn up after the click below
    // gives the field the focus.
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(events->click(*go), ClickResult::Clicked);
    EXPECT_TRUE(field->isFocused());
    input->typeText("Zo\xc3\xab!xyz");  // "Zoë!xyz": cut at five bytes without splitting ë
    world.frame(kDt);
    // The limit counts bytes: Z and o take one each, ë takes two and the exclamation mark one,
    // which makes five, so xyz is refused.
    EXPECT_EQ(field->text(), "Zo\xc3\xab!");
    input->typeText("\b\b");
    world.frame(kDt);
    // The two backspaces remove the exclamation mark and then both bytes of ë together. Removing
    // single bytes would leave a broken character behind.
    EXPECT_EQ(field->text(), "Zo");
    EXPECT_EQ(shown->text(), "Zo");
    input->setKey("Return", true);
    world.frame(kDt);
    EXPECT_FALSE(field->isFocused());
    // Return ends the edit and reports the final text exactly once, not each change on the way.
    EXPECT_EQ(ends, std::vector<std::string>{"Zo"});
}

TEST_F(UiFixture, NativeSizeComesFromTheSpriteCatalogue) {
    GameObject* c = canvas();
    GameObject* go = widget(c, "Title", Rect(0, 0, 10, 10));
    auto* img = go->addComponent<Image>();
    // The size is recorded by a static call under the sprite's name, not on this image, so the
    // name should stay different from those used elsewhere.
    Image::setSpriteSize("LoadingAdTest", {512, 128});
    img->sprite = "LoadingAdTest";
    img->setNativeSize();
    EXPECT_EQ(go->getComponent<RectTransform>()->size(), Vector2(512, 128));
    img->sprite = "Unknown";
    // Clears the size held by the image itself, so neither it nor the catalogue can supply one.
    // The 512 x 128 from before must then survive.
    img->nativeSize = {0, 0};
    img->setNativeSize();  // nothing known: unchanged
    EXPECT_EQ(go->getComponent<RectTransform>()->size(), Vector2(512, 128));
}

// --- keyboard and controller focus ---------------------------------------------------------

namespace {
// A menu like the game's: a big Play in the middle, a row of three small buttons below, a
// disabled one among them, and a slider on the right.
struct FocusMenu {
    GameObject *play, *left, *middle, *right, *locked, *slider;
};
// The positions and sizes are part of the tests: Play has by far the largest area, the row at y =
// 100 lies below it, and Locked stands exactly above Exit. Moving a widget can change which
// neighbour an arrow key finds.
FocusMenu focusMenu(UiFixture& f, GameObject* c) {
    auto button = [&](const char* name, Rect r) {
        GameObject* go = f.widget(c, name, r);
        go->addComponent<Image>();
        go->addComponent<Button>();
        return go;
    };
    FocusMenu m;
    m.play = button("Play", Rect(440, 300, 400, 150));
    m.left = button("Settings", Rect(300, 100, 120, 120));
    m.middle = button("Rate", Rect(580, 100, 120, 120));
    m.right = button("Exit", Rect(860, 100, 120, 120));
    m.locked = button("Locked", Rect(860, 300, 120, 120));
    m.locked->getComponent<Button>()->interactable = false;
    m.slider = f.widget(c, "Volume", Rect(1100, 300, 150, 40));
    m.slider->addComponent<Image>();
    auto* s = m.slider->addComponent<Slider>();
    // The limits come before the value because a slider clamps its value to them. -40 is the
    // middle, with room to step either way.
    s->setMinValue(-80);
    s->setMaxValue(0);
    s->setValueWithoutNotify(-40);
    return m;
}
}  // namespace

TEST_F(UiFixture, FocusStartsOnTheDefaultMovesByLayoutAndPresses) {
    auto& focus = world.add<FocusNavigator>();
    GameObject* c = canvas();
    FocusMenu m = focusMenu(*this, c);
    // Sits next to the Button, so the pointer events that a key press causes can be seen.
    auto* clicks = m.middle->addComponent<Recorder>();
    world.frame(kDt);

    // Not shown until a key; the first arrow only shows it, on the largest widget.
    EXPECT_FALSE(focus.shown());
    ASSERT_TRUE(focus.key("Down", true));
    EXPECT_TRUE(focus.shown());
    EXPECT_EQ(focus.focused(), m.play);
    // A named default wins over size.
    focus.preferred = {"Nothing", "Rate"};
    EXPECT_EQ(focus.defaultFocus(focus.candidates()), m.middle);

    // In the last step Locked would be the natural neighbour above Exit. Without it the slider
    // wins over Play, being nearer both sideways and upwards.
    struct Step {
        const char* key;
        GameObject* then;
    } steps[] = {
        {"Down", m.middle},  // straight below Play
        {"Left", m.left},
        {"Left", m.left},    // nothing further left: stays
        {"Right", m.middle},
        {"Right", m.right},
        {"Up", m.slider},    // the locked button right above cannot take the focus
    };
    focus.focus(m.play);
    // Ends the press of Down that showed the focus, so the first step is a new press. Inside the
    // loop no releases are sent, and the two presses of Right still move twice.
    focus.key("Down", false);
    for (auto& s : steps) {
        focus.key(s.key, true);
        EXPECT_EQ(focus.focused(), s.then) << s.key;
    }
    // On a slider, left and right change its value by a tenth of its range; up and down move.
    focus.key("Left", true);
    // The range is 80, so one step is 8: -40 becomes -48. The key is used up by the slider, and
    // the focus stays where it is.
    EXPECT_FLOAT_EQ(m.slider->getComponent<Slider>()->value(), -48);
    EXPECT_EQ(focus.focused(), m.slider);
    focus.key("Down", true);
    EXPECT_EQ(focus.focused(), m.right);
    // Return presses the focused button, as a tap would.
    focus.focus(m.middle);
    focus.key("Return", true);
    // The click is looked for only after a frame, which gives the press started by the key time to
    // be released.
    world.frame(kDt);
    EXPECT_NE(clicks->joined().find("click"), std::string::npos) << clicks->joined();
    // Other keys are not the focus's.
    EXPECT_FALSE(focus.key("Escape", true));
    // Suspended (the player drives): keys pass through and nothing is drawn.
    focus.setSuspended(true);
    EXPECT_FALSE(focus.key("Left", true));
    EXPECT_FALSE(focus.shown());
    focus.setSuspended(false);
    // A pointer hides it.
    focus.pointerUsed();
    EXPECT_FALSE(focus.shown());
}

TEST_F(UiFixture, FocusStaysInsideADialogAndFollowsItWhenItCloses) {
    auto& focus = world.add<FocusNavigator>();
    GameObject* menu = canvas(0);
    FocusMenu m = focusMenu(*this, menu);
    // A dialog above with a shade over the whole screen and two buttons.
    GameObject* top = canvas(5);
    GameObject* shade = widget(top, "Shade", Rect(0, 0, 1280, 720));
    shade->addComponent<Image>();
    GameObject* yes = widget(top, "Yes", Rect(400, 300, 200, 80));
    yes->addComponent<Image>();
    yes->addComponent<Button>();
    GameObject* no = widget(top, "No", Rect(700, 300, 200, 80));
    no->addComponent<Image>();
    no->addComponent<Button>();
    // Play comes first in the list but lies under the shade, so it is no candidate while the
    // dialog is open and No is chosen.
    focus.preferred = {"Play", "No"};
    world.frame(kDt);

    auto list = focus.candidates();
    EXPECT_EQ(list.size(), 2u) << "the shade hides the menu's buttons";
    focus.key("Up", true);
    // The first key only shows the focus, so Up lands on the default instead of moving from it.
    EXPECT_EQ(focus.focused(), no);
    focus.key("Left", true);
    EXPECT_EQ(focus.focused(), yes);
    // The dialog closes: the focus moves to the menu's default by itself.
    top->setActive(false);
    // The navigator notices during a frame, without a key, that its widget is gone. Play can be
    // reached again by then and is first in the preferred list.
    world.frame(kDt);
    EXPECT_EQ(focus.focused(), m.play);
}

namespace {

TEST_F(UiFixture, SliderKeysStepThroughItsStopsAndMoveItsHandle) {
    GameObject* r = world.createObject("R");
    auto* rec = r->addComponent<Recorder>();
    GameObject* c = canvas();
    GameObject* go = widget(c, "Lever", Rect(100, 100, 40, 200));
    GameObject* knob = world.createObject("Knob", &go->transform());
    auto* lever = go->addComponent<Slider>();
    lever->direction = SliderDirection::BottomToTop;
    lever->onValueChanged.push_back(UiBinding{Ref<Object>(rec), "onFloat", {}, ""});
    lever->increaseKeys = {"Up"};
    lever->decreaseKeys = {"Down"};
    lever->keyStops = {0.75f, 0.1f, 0.35f, 0.62f};  // any order
    lever->handle.reset(&knob->transform());
    lever->handleMin = {0, -1, 0};
    lever->handleMax = {0, 1, 0};
    // Set silently, so that the log holds nothing but the steps made by keys.
    lever->setValueWithoutNotify(0.35f);
    // Each call is a full press and release with a frame for both, so every call counts as a new
    // key press. The keys go through Input and no FocusNavigator is present.
    auto key = [&](const char* k) {
        input->setKey(k, true);
        world.frame(kDt);
        input->setKey(k, false);
        world.frame(kDt);
    };
    key("Up");
    EXPECT_FLOAT_EQ(lever->value(), 0.62f);
    key("Up");
    key("Up");  // past the top stop: stays
    EXPECT_FLOAT_EQ(lever->value(), 0.75f);
    // The handle moves between handleMin and handleMax in proportion to the value: 0.75 gives -1 +
    // 2 * 0.75 = 0.5, and 0.1 further down gives -0.8.
    EXPECT_NEAR(knob->transform().localPosition().y, 0.5f, 1e-5);
    key("Down");
    key("Down");
    key("Down");
    EXPECT_FLOAT_EQ(lever->value(), 0.1f);
    EXPECT_NEAR(knob->transform().localPosition().y, -0.8f, 1e-5);
    // Each step ran the bindings once, as a drag does; the stop that was already reached did not.
    EXPECT_EQ(rec->joined(), "0.620000 0.750000 0.620000 0.350000 0.100000");

    // Without stops a key moves by the step; a slider shrunk to nothing on the screen takes none.
    lever->keyStops.clear();
    lever->keyStep = 0.25f;
    key("Up");
    // The step starts from the value the stops left behind: 0.1 + 0.25 = 0.35. The same figure
    // after the next press shows that the key was ignored at zero scale.
    EXPECT_FLOAT_EQ(lever->value(), 0.35f);
    go->transform().setLocalScale({0, 0, 0});
    key("Up");
    EXPECT_FLOAT_EQ(lever->value(), 0.35f);
}

}  // namespace
