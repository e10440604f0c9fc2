/*
 * Drives the menu screens as a player would and checks the panels, stored preferences and service
 * records they leave behind. The MenuWorld fixture supplies a world with its services and helpers
 * for building canvases and panels; the later fixtures add the title menu, the consent dialog or
 * the level selection on top. Tests wire a controller's fields right after adding it and then run
 * a frame, since its start reads those fields. Controllers and the safe-area event are reached
 * through statics that outlive a world, so they are cleared after a test, and loops that build
 * several scenes destroy the old one first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/services/AdsSdk.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/services/Device.h"
#include "engine/services/Settings.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Game.h"
#include "game/menus/AdConsentDialog.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/SafeArea.h"
#include "game/menus/SelectionController.h"
#include "game/menus/SlideInPanel.h"
#include "game/services/AdManager.h"
#include "game/state/GameManager.h"
#include "game/state/Prefs.h"
#include "support/GameWorld.h"

namespace {

// Length of one frame at 60 per second, so a loop of 60 frames stands for one second.
constexpr float kDt = 1.0f / 60;

// A world with the engine's services and the game's types, as a scene gets them.
struct MenuWorld : ::testing::Test {
    engine::World world;

    void SetUp() override {
        setUpGameWorld(world);
    }
    // Runs while the fixture's world still exists. It also drops listeners that tests add
    // themselves, such as a lambda holding a reference to a local counter, which must not be
    // called once that test has returned.
    void TearDown() override {
        MainMenuController::instance.reset();
        AdManager::instance.reset();
        SafeAreaDetection::OnSafeAreaChanged.removeAllListeners();
    }

    engine::Device& device() { return *world.get<engine::Device>(); }

    // The canvas ignores the safe area itself, so the panels are laid out against the full screen
    // and any inset seen in a test comes from the safe-area components.
    engine::GameObject* canvas() {
        engine::GameObject* c = world.createObject("Canvas");
        c->addComponent<engine::Canvas>()->useSafeArea = false;
        return c;
    }
    // Pass active as false when a component added later must be configured before it is first
    // enabled.
    engine::GameObject* panel(const char* name, engine::GameObject* parent, bool active = true) {
        engine::GameObject* p = world.createObject(name, &parent->transform());
        auto* rt = p->addComponent<engine::RectTransform>();
        rt->sizeDelta = {400, 300};
        p->setActive(active);
        return p;
    }
    // Counts events that match in name and carry the key with exactly this text. An event without
    // the key is skipped before its value is read.
    int analytics(const std::string& name, const std::string& key, const std::string& text) {
        int n = 0;
        for (auto& e : world.get<engine::Analytics>()->events()) {
            auto it = e.params.find(key);
            n += e.name == name && it != e.params.end() && it->second == text ? 1 : 0;
        }
        return n;
    }
};

// --- sliding panels ------------------------------------------------------------------------

using SlideIn = MenuWorld;

// The start lies a full 1280x720 screen from the resting place, along one axis only. From the
// bottom, (30, -40) becomes (30, -760); from the left it becomes (-1250, -40).
TEST_F(SlideIn, StartsOneScreenAwayAlongItsEdgeAndEasesIntoPlace) {
    struct Case {
        SlideType type;
        engine::Vector2 start;
    };
    // Neither coordinate is zero, so a slide that started from the origin instead of the panel's
    // own place would be caught.
    const engine::Vector2 rest{30, -40};
    const std::vector<Case> cases = {
        {SlideType::FromBottom, {30, -40 - 720}},
        {SlideType::FromTop, {30, -40 + 720}},
        {SlideType::FromLeft, {30 - 1280, -40}},
        {SlideType::FromRight, {30 + 1280, -40}},
    };
    engine::GameObject* c = canvas();
    for (const Case& k : cases) {
        // Created hidden, so the position, edge and smoothing are all set before the slide begins.
        engine::GameObject* p = panel("Panel", c, false);
        auto* rt = p->getComponent<engine::RectTransform>();
        rt->setAnchoredPosition(rest);
        auto* slide = p->addComponent<SlideInPanel>();
        slide->slideType = k.type;
        slide->smooth = 0.3f;
        p->setActive(true);  // showing the panel is what starts the slide
        EXPECT_NEAR(rt->anchoredPosition().x, k.start.x, 0.01f) << static_cast<int>(k.type);
        EXPECT_NEAR(rt->anchoredPosition().y, k.start.y, 0.01f) << static_cast<int>(k.type);

        // One frame must already bring the panel closer, and after one more second it must be
        // within half a unit of its place.
        float before = (rt->anchoredPosition() - rest).magnitude();
        world.frame(kDt);
        float after = (rt->anchoredPosition() - rest).magnitude();
        EXPECT_LT(after, before);
        for (int i = 0; i < 60; ++i) world.frame(kDt);
        EXPECT_NEAR(rt->anchoredPosition().x, rest.x, 0.5f);
        EXPECT_NEAR(rt->anchoredPosition().y, rest.y, 0.5f);
        world.destroy(p);
        world.frame(kDt);
    }
}

// The panel rests at 0. After 1.5 seconds it is hidden and shown with no frame between, and it
// must stand at 720 again, so the offset is taken from the resting place and does not add up.
TEST_F(SlideIn, ShownAgainItSlidesInAgain) {
    engine::GameObject* p = panel("Panel", canvas());
    p->setActive(false);
    auto* slide = p->addComponent<SlideInPanel>();
    slide->slideType = SlideType::FromTop;
    p->setActive(true);
    for (int i = 0; i < 90; ++i) world.frame(kDt);
    p->setActive(false);
    p->setActive(true);
    EXPECT_NEAR(p->getComponent<engine::RectTransform>()->anchoredPosition().y, 720, 0.01f);
}

// The offset is measured in canvas units, not pixels: 2560 pixels at scale 2 are 1280 units.
TEST_F(SlideIn, OffsetIsAScreenInCanvasUnitsOnABiggerScreen) {
    device().setScreenSize(2560, 1440);  // canvas scale 2: the screen is still 1280x720 units
    engine::GameObject* p = panel("Panel", canvas(), false);
    p->addComponent<SlideInPanel>()->slideType = SlideType::FromRight;
    p->setActive(true);
    EXPECT_NEAR(p->getComponent<engine::RectTransform>()->anchoredPosition().x, 1280, 0.01f);
}

TEST_F(SlideIn, ClosingSendsVerticalPanelsAboveTheTopAndLeavesSidewaysOnesAlone) {
    engine::GameObject* c = canvas();
    engine::GameObject* up = panel("Up", c, false);
    up->addComponent<SlideInPanel>()->slideType = SlideType::FromBottom;
    engine::GameObject* side = panel("Side", c, false);
    side->addComponent<SlideInPanel>()->slideType = SlideType::FromLeft;
    up->setActive(true);
    side->setActive(true);
    // Both panels get 1.5 seconds to arrive, so the later positions are the result of closing
    // alone.
    for (int i = 0; i < 90; ++i) world.frame(kDt);
    up->getComponent<SlideInPanel>()->CloseWindow();
    side->getComponent<SlideInPanel>()->CloseWindow();
    for (int i = 0; i < 120; ++i) world.frame(kDt);
    // A panel that came from the bottom still leaves upwards, to 1.25 screen heights, 900 units.
    // The sideways one stays at its resting x of 0.
    EXPECT_NEAR(up->getComponent<engine::RectTransform>()->anchoredPosition().y, 720 * 1.25f, 1.0f);
    EXPECT_NEAR(side->getComponent<engine::RectTransform>()->anchoredPosition().x, 0, 0.5f);
}

// --- safe area -----------------------------------------------------------------------------

using SafeArea = MenuWorld;

// The detector on the canvas announces a changed area during a frame, and listening panels turn it
// into anchors as fractions of the screen. With 64 units cut off on each side of 1280, the anchors
// are 64 / 1280 = 0.05 and (64 + 1152) / 1280 = 0.95.
TEST_F(SafeArea, PanelsFollowTheSafeAreaWhileShownAndCatchUpWhenShownAgain) {
    engine::GameObject* c = canvas();
    c->addComponent<SafeAreaDetection>();
    engine::GameObject* shown = panel("Shown", c);
    shown->addComponent<SafeAreaPanel>();
    engine::GameObject* hidden = panel("Hidden", c);
    hidden->addComponent<SafeAreaPanel>();
    world.frame(kDt);
    auto* a = shown->getComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(a->anchorMin.x, 0);
    EXPECT_FLOAT_EQ(a->anchorMax.y, 1);

    hidden->setActive(false);
    int raised = 0;
    // A listener of the test's own counts the announcements, separately from what the panels do
    // with them.
    SafeAreaDetection::OnSafeAreaChanged.addListener([&](const engine::Rect&) { ++raised; });
    device().setSafeArea(engine::Rect(64, 0, 1152, 720));  // a notch on each side
    world.frame(kDt);
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(a->anchorMin.x, 0.05f);
    EXPECT_FLOAT_EQ(a->anchorMax.x, 0.95f);
    EXPECT_FLOAT_EQ(a->anchorMin.y, 0);
    EXPECT_FLOAT_EQ(a->anchorMax.y, 1);
    auto* b = hidden->getComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(b->anchorMin.x, 0);  // not listening while hidden
    // Showing the panel is enough to catch up: the anchors are right at once, without a frame or a
    // new announcement.
    hidden->setActive(true);
    EXPECT_FLOAT_EQ(b->anchorMin.x, 0.05f);

    world.frame(kDt);
    EXPECT_EQ(raised, 1);  // no change, no announcement
}

// A listener has to go away with its panel, or the static event would call into an object that no
// longer exists.
TEST_F(SafeArea, ADestroyedPanelNoLongerListens) {
    engine::GameObject* c = canvas();
    c->addComponent<SafeAreaDetection>();
    engine::GameObject* p = panel("Panel", c);
    p->addComponent<SafeAreaPanel>();
    world.frame(kDt);
    EXPECT_EQ(SafeAreaDetection::OnSafeAreaChanged.listenerCount(), 1u);
    world.destroy(p);
    world.frame(kDt);
    EXPECT_EQ(SafeAreaDetection::OnSafeAreaChanged.listenerCount(), 0u);
    // A real change of area makes the detector announce once more, now with nobody listening.
    device().setSafeArea(engine::Rect(0, 40, 1280, 680));
    world.frame(kDt);  // must not reach the destroyed panel
}

TEST_F(SafeArea, AWorldTornDownWithItsPanelsLeavesNoListener) {
    // A new game in the same process (scenarios, the soak) ends the old world as a whole: its
    // shown panels get no disable, and a listener left on the static event would hold each
    // panel's memory for ever.
    for (int round = 0; round < 3; ++round) {
        auto other = std::make_unique<engine::World>();
        setUpGameWorld(*other);
        // Built by hand because canvas() and panel() create their objects in the fixture's own
        // world.
        engine::GameObject* c = other->createObject("Canvas");
        c->addComponent<engine::Canvas>()->useSafeArea = false;
        engine::GameObject* p = other->createObject("Panel", &c->transform());
        p->addComponent<engine::RectTransform>();
        p->addComponent<SafeAreaPanel>();
        other->frame(kDt);
        // A count of one in later rounds too shows that nothing was carried over from the worlds
        // before.
        EXPECT_EQ(SafeAreaDetection::OnSafeAreaChanged.listenerCount(), 1u);
        other.reset();
        EXPECT_EQ(SafeAreaDetection::OnSafeAreaChanged.listenerCount(), 0u);
    }
    // The last world set up in the loop has been destroyed, so the fixture's own world takes over
    // as the current one again.
    world.makeCurrent();
}

// --- main menu -----------------------------------------------------------------------------

struct TitleMenu : MenuWorld {
    MainMenuController* menu = nullptr;
    engine::GameObject *play = nullptr, *title = nullptr, *policy = nullptr, *exitPanel = nullptr;

    // Adding the controller already runs its wake-up, before the fields below are set; what
    // depends on them happens in the caller's next frame. Both side panels start hidden, while the
    // play button and title together form the menu.
    MainMenuController* build(const char* name = "MainMenuController") {
        engine::GameObject* c = canvas();
        play = panel("PlayBtn", c);
        title = panel("GameTitle", c);
        policy = panel("Policy_Panel", c, false);
        exitPanel = panel("Exit_Panel", c, false);
        auto* m = world.createObject(name)->addComponent<MainMenuController>();
        m->MainMenu = {play, title};
        m->Policy_Panel = policy;
        m->Exit_Panel = exitPanel;
        return m;
    }
};

// An absent value or 0 shows the panel, and 1 hides it even if the scene placed it visible. Any
// other value, here 2, leaves it as placed, which is why 2 is tried both ways.
TEST_F(TitleMenu, PolicyPanelShowsUntilAcceptedAndOtherValuesLeaveIt) {
    struct Case {
        const char* stored;  // nullptr: absent
        bool placedActive;
        bool shown;
    };
    const std::vector<Case> cases = {
        {nullptr, false, true}, {"0", false, true}, {"1", true, false}, {"2", true, true}, {"2", false, false},
    };
    for (const Case& k : cases) {
        Prefs::DeleteKey("Privacy");
        if (k.stored) Prefs::SetInt("Privacy", std::stoi(k.stored));
        MainMenuController* m = build();
        policy->setActive(k.placedActive);
        world.frame(kDt);
        EXPECT_EQ(policy->activeSelf(), k.shown) << (k.stored ? k.stored : "absent") << " " << k.placedActive;
        EXPECT_TRUE(play->activeSelf());  // the menu stays behind the panel
        // The old scene is removed and a frame run to finish the removal, because a controller
        // that is still alive would make the next one give way.
        for (auto* r : world.roots()) world.destroy(r);
        world.frame(kDt);
        (void)m;
    }
}

// The later controller goes together with its whole object, and the shared instance keeps pointing
// to the first.
TEST_F(TitleMenu, ASecondControllerGivesWayToTheFirst) {
    MainMenuController* first = build();
    world.frame(kDt);
    auto* second = world.createObject("Second")->addComponent<MainMenuController>();
    world.frame(kDt);
    EXPECT_EQ(MainMenuController::instance.get(), first);
    EXPECT_EQ(world.find("Second"), nullptr);
    (void)second;
}

TEST_F(TitleMenu, WakingUpRestoresTimeAndKeepsTheScreenOn) {
    // Stands for a menu reached while time was stopped. The scale is back at 1 as soon as the
    // controller is added, while the screen setting is checked after the first frame.
    world.setTimeScale(0);
    build();
    EXPECT_FLOAT_EQ(world.timeScale(), 1);
    world.frame(kDt);
    EXPECT_EQ(device().sleepTimeout(), engine::SleepTimeout::NeverSleep);
}

// Accepting and opening the policy text have the same effect on the menu and on the stored value;
// reading it also opens the page.
TEST_F(TitleMenu, AcceptingOrReadingThePolicyStoresItAndBringsTheMenuBack) {
    for (bool read : {false, true}) {
        // Without this the second round would find the 1 stored by the first and prove nothing.
        Prefs::DeleteKey("Privacy");
        MainMenuController* m = build();
        world.frame(kDt);
        m->PolicyBtn();
        EXPECT_TRUE(policy->activeSelf());
        EXPECT_FALSE(play->activeSelf());
        if (read)
            m->OpenPrivacyBtn();
        else
            m->PolicyAcceptBtn();
        EXPECT_EQ(Prefs::GetInt("Privacy"), 1);
        EXPECT_FALSE(policy->activeSelf());
        EXPECT_TRUE(play->activeSelf());
        EXPECT_TRUE(title->activeSelf());
        for (auto* r : world.roots()) world.destroy(r);
        world.frame(kDt);
    }
    const auto& opened = world.get<engine::UrlOpener>()->opened();
    // Both rounds share one record of opened pages, so a size of one means that accepting opened
    // none.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].url, "https://tidewater-games.example.com/privacy-policy.html");
}

// The settings supply just the host names and the application supplies its identifier; the
// controller adds the paths. Both addresses must follow the changed values.
TEST_F(TitleMenu, AddressesComeFromTheBuildSettings) {
    auto* s = world.get<engine::Settings>();
    s->set("privacy_host", "privacy.example.org");
    s->set("store_host", "store.example.org");
    world.get<engine::Application>()->setIdentifier("com.example.sea");
    MainMenuController* m = build();
    world.frame(kDt);
    m->RateUSBtn();
    m->OpenPrivacyBtn();
    const auto& opened = world.get<engine::UrlOpener>()->opened();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].url, "https://store.example.org/store/apps/details?id=com.example.sea");
    EXPECT_EQ(opened[1].url, "https://privacy.example.org/privacy-policy.html");
}

TEST_F(TitleMenu, ExitNoRestoresTheMenuAndExitYesReportsAndQuits) {
    MainMenuController* m = build();
    world.frame(kDt);
    m->Exit();
    EXPECT_TRUE(exitPanel->activeSelf());
    EXPECT_FALSE(play->activeSelf());
    EXPECT_FALSE(title->activeSelf());
    m->ExitNo();
    EXPECT_FALSE(exitPanel->activeSelf());
    EXPECT_TRUE(play->activeSelf());
    EXPECT_TRUE(title->activeSelf());
    // Leaving the exit panel with No must not have asked the application to quit.
    EXPECT_FALSE(world.get<engine::Application>()->quitRequested());
    m->Exit();
    m->ExitYes();
    EXPECT_TRUE(world.get<engine::Application>()->quitRequested());
    // Exit was pressed twice and answered once with No, so a count of one shows that the report
    // belongs to the Yes button.
    EXPECT_EQ(analytics("MainMenu", "QuitedGame", "None"), 1);
}

TEST_F(TitleMenu, WithoutManagersTheButtonsStillWork) {
    MainMenuController* m = build();
    world.frame(kDt);  // no sound manager, no ad manager: nothing to call, nothing breaks
    m->MainToSettings();
    m->settings_Ok();
    m->buttonClick();
    m->Exit();
    m->ExitNo();
    EXPECT_TRUE(play->activeSelf());
}

// --- consent dialog ------------------------------------------------------------------------

struct Consent : MenuWorld {
    AdConsentDialog* dialog = nullptr;
    engine::GameObject *question = nullptr, *privacy = nullptr;
    // The ad manager is created before the dialog, so its shared instance exists by the time the
    // dialog starts. Both panels begin hidden, and the dialog decides in the following frames
    // whether to ask.
    void build() {
        world.createObject("AdManager")->addComponent<AdManager>();
        engine::GameObject* c = canvas();
        question = panel("consentPanel", c, false);
        privacy = panel("privacyPanel", c, false);
        dialog = c->addComponent<AdConsentDialog>();
        dialog->consentPanel = question;
        dialog->privacyPanel = privacy;
    }
    // Half a second of frames, enough for the dialog to decide and for ad initialisation to send
    // its requests.
    void settle() {
        for (int i = 0; i < 30; ++i) world.frame(kDt);
    }
    // Returns the live history, which keeps growing and covers all rounds of a test.
    const engine::History<engine::AdRequestRecord>& requests() { return world.get<engine::AdsSdk>()->requests(); }
};

// With no stored answer the question appears, and until it is answered the manager stays
// uninitialised and sends no request.
TEST_F(Consent, NeverAskedItAsksAndLeavesTheAdsAlone) {
    build();
    settle();
    EXPECT_TRUE(question->activeSelf());
    EXPECT_FALSE(AdManager::instance->initialized);
    EXPECT_TRUE(requests().empty());
}

// What counts is that an answer exists, not which one: a stored 0, meaning declined, skips the
// question just as 1 does.
TEST_F(Consent, AStoredAnswerOfEitherKindSkipsTheQuestion) {
    for (int stored : {0, 1}) {
        Prefs::SetInt("ConsentSet", stored);
        build();
        // Made visible first, so the check proves that the dialog hides it and not merely that it
        // was never shown.
        question->setActive(true);
        settle();
        EXPECT_FALSE(question->activeSelf()) << stored;
        EXPECT_TRUE(AdManager::instance->initialized) << stored;
        for (auto* r : world.roots()) world.destroy(r);
        world.frame(kDt);
        // Cleared so that the manager built in the next round becomes the shared instance.
        AdManager::instance.reset();
    }
}

// Accepting stores 1 and leaves requests personalised; declining stores 0 and marks them as
// non-personalised.
TEST_F(Consent, TheAnswerDecidesThePersonalisationOfLaterRequests) {
    struct Case {
        bool accept;
        int stored;
        bool npa;
    };
    for (const Case& k : {Case{true, 1, false}, Case{false, 0, true}}) {
        Prefs::DeleteKey("ConsentSet");
        build();
        world.frame(kDt);
        if (k.accept)
            dialog->Accept();
        else
            dialog->Decline();
        // The default of -1 tells a missing answer apart from a stored 0.
        EXPECT_EQ(Prefs::GetInt("ConsentSet", -1), k.stored);
        EXPECT_FALSE(question->activeSelf());
        // Earlier rounds have left requests in the same history, so the loop below looks only at
        // those added from here on.
        std::size_t before = requests().size();
        settle();
        // Without new requests the loop below would pass without checking anything.
        ASSERT_GT(requests().size(), before);  // answering initialises the ads
        for (std::size_t i = before; i < requests().size(); ++i)
            EXPECT_EQ(requests()[i].nonPersonalized(), k.npa) << k.accept;
        for (auto* r : world.roots()) world.destroy(r);
        world.frame(kDt);
        AdManager::instance.reset();
    }
}

// The privacy text opens over the question, which stays visible because reading does not answer
// it.
TEST_F(Consent, ThePrivacyTextOpensAndCloses) {
    build();
    world.frame(kDt);
    dialog->ShowPrivacy();
    EXPECT_TRUE(privacy->activeSelf());
    EXPECT_TRUE(question->activeSelf());
    dialog->PrivacyOkay();
    EXPECT_FALSE(privacy->activeSelf());
}

// --- level selection -----------------------------------------------------------------------

struct Selection : MenuWorld {
    SelectionController* sel = nullptr;
    engine::GameObject *levels = nullptr, *stories = nullptr;
    std::vector<engine::GameObject*> buttons, cards;
    engine::Button* next = nullptr;

    // Buttons and cards are appended, so a test that builds more than once must clear the vectors
    // first. The closing frame runs the controller's start, which reads the fields set just above
    // it.
    void build(int count, bool withStories = true) {
        engine::GameObject* c = canvas();
        levels = panel("LevelContainer", c, false);
        stories = panel("LevelStoryContainer", c, false);
        for (int i = 0; i < count; ++i) {
            engine::GameObject* b = panel(("LevelBtn" + std::to_string(i + 1)).c_str(), levels);
            b->addComponent<engine::Button>();
            // Switched off at first, so an enabled animation later shows that the controller
            // opened this level.
            b->addComponent<engine::Animation>()->setEnabled(false);
            // The order of these two children matters: playable() reads the lock as child 0 and
            // highlighted() reads the highlight as child 1.
            panel("Lock", b);
            panel("Highlight", b, false);
            buttons.push_back(b);
            cards.push_back(panel(("Story" + std::to_string(i + 1)).c_str(), stories));
        }
        engine::GameObject* n = panel("Next", c);
        next = n->addComponent<engine::Button>();
        n->addComponent<engine::Animation>();
        sel = world.createObject("SelectionController")->addComponent<SelectionController>();
        sel->haveStoryInSelection = withStories;
        sel->LevelContainer = levels;
        sel->LevelStoryContainer = stories;
        sel->Next = next;
        world.frame(kDt);
    }
    // Three signs must agree: the button reacts, the lock is hidden and the animation runs. A
    // level unlocked only in part therefore counts as not playable.
    bool playable(int level) const {
        engine::GameObject* b = buttons[level - 1];
        return b->getComponent<engine::Button>()->interactable && !b->transform().child(0)->gameObject().activeSelf() &&
               b->getComponent<engine::Animation>()->enabled();
    }
    bool highlighted(int level) const { return buttons[level - 1]->transform().child(1)->gameObject().activeSelf(); }
};

// The stored number counts levels beyond the first, so stored + 1 are playable, limited to the
// buttons there are. 3 opens four levels, 40 opens all fifteen, and an absent value opens one.
TEST_F(Selection, StoredProgressDecidesThePlayableLevels) {
    struct Case {
        int stored;  // -100: absent
        int playableCount;
    };
    for (const Case& k : {Case{-100, 1}, Case{0, 1}, Case{3, 4}, Case{14, 15}, Case{40, 15}}) {
        Prefs::DeleteKey("LevelsUnlocked");
        if (k.stored != -100) Prefs::SetInt("LevelsUnlocked", k.stored);
        // The pointers from the round before refer to destroyed objects and would still stand at
        // the front of the vectors.
        buttons.clear();
        cards.clear();
        build(15);
        EXPECT_TRUE(levels->activeSelf());
        for (int level = 1; level <= 15; ++level)
            EXPECT_EQ(playable(level), level <= k.playableCount) << "stored " << k.stored << ", level " << level;
        // Nothing has been chosen yet, so Next stays locked and no story card is shown.
        EXPECT_FALSE(next->interactable);
        for (auto* c : cards) EXPECT_FALSE(c->activeSelf());
        for (auto* r : world.roots()) world.destroy(r);
        world.frame(kDt);
    }
}

// Level 2 is chosen first so that the second choice has something to undo. Afterwards level 5
// alone may carry the highlight and show its card, which is why the loop visits all fifteen.
TEST_F(Selection, ChoosingMovesTheOneHighlightAndTheOneStoryCard) {
    Prefs::SetInt("LevelsUnlocked", 4);
    build(15);
    sel->levelSetting(2);
    sel->levelSetting(5);
    EXPECT_EQ(GameManager::Instance().i_CurrentLevel, 5);
    for (int level = 1; level <= 15; ++level) {
        EXPECT_EQ(highlighted(level), level == 5) << level;
        EXPECT_EQ(cards[level - 1]->activeSelf(), level == 5) << level;
    }
    EXPECT_TRUE(stories->activeSelf());
    EXPECT_TRUE(next->interactable);
    EXPECT_TRUE(next->getComponent<engine::Animation>()->enabled());
    EXPECT_TRUE(sel->LevelBtnClicked);
}

TEST_F(Selection, WithoutStoriesChoosingTouchesNoStoryObject) {
    build(3, false);
    // Switched on by hand, so a controller that hid the cards would be noticed. Their container
    // was created hidden and has to stay so.
    for (auto* c : cards) c->setActive(true);
    sel->levelSetting(1);
    EXPECT_FALSE(stories->activeSelf());
    for (auto* c : cards) EXPECT_TRUE(c->activeSelf());
    EXPECT_TRUE(highlighted(1));
}

// A two-digit level is used on purpose: a report shortened to its first or last digit would not
// match the expected text.
TEST_F(Selection, NextReportsTheChosenLevelWithAllItsDigits) {
    Prefs::SetInt("LevelsUnlocked", 14);
    build(15);
    sel->levelSetting(12);
    sel->NextSceneBtn();
    EXPECT_EQ(analytics("LevelsSelection", "LevelsSelected", "Selected Level = 12"), 1);
}

TEST_F(Selection, ButtonsWithoutTheirChildrenDoNotStopTheRest) {
    // A scene whose buttons lack lock and highlight children still unlocks and chooses.
    engine::GameObject* c = canvas();
    levels = panel("LevelContainer", c);
    // These buttons have no children at all, so there is no lock to hide and no highlight to show.
    for (int i = 0; i < 3; ++i) panel("Bare", levels)->addComponent<engine::Button>();
    panel("NotAButton", levels);
    sel = world.createObject("SelectionController")->addComponent<SelectionController>();
    sel->LevelContainer = levels;
    Prefs::SetInt("LevelsUnlocked", 9);
    world.frame(kDt);
    // The child that is not a button still takes a place in the list, as an empty entry. That
    // keeps the index equal to the level number minus one. The size is asserted because the next
    // lines index into the list.
    ASSERT_EQ(sel->LevelButtons.size(), 4u);
    EXPECT_TRUE(sel->LevelButtons[2]->interactable);
    EXPECT_FALSE(sel->LevelButtons[3]);
    sel->levelSetting(3);
    sel->levelSetting(40);  // past the last button: nothing to highlight
    // The chosen level is stored as given, even though no button matches it.
    EXPECT_EQ(GameManager::Instance().i_CurrentLevel, 40);
}

}  // namespace
