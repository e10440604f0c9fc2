/*
 * Turns stored progress into a playable menu and carries the player's choice to the loading
 * screen. start() sizes both lists from the children of their containers, fills and locks the
 * buttons, and only then unlocks those the progress allows, so these steps must keep their order.
 * levelSetting() records the choice in GameManager, moves the highlight and enables Next;
 * NextSceneBtn() later reads that choice back for its report. Buttons and story cards share one
 * numbering: index i belongs to level i + 1.
 */
#include "game/menus/SelectionController.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/services/Device.h"
#include "engine/ui/Button.h"
#include "game/level/Loading.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsReporter.h"
#include "game/services/SoundManager.h"
#include "game/state/GameManager.h"
#include "game/state/Prefs.h"

namespace {
// A container that is not set counts as having no children, so the list sized from it is empty and
// the loops over it do nothing.
int childCount(const engine::Ref<engine::GameObject>& go) {
    engine::GameObject* g = go.get();
    return g ? g->transform().childCount() : 0;
}

// Null goes in and null comes out, here and in objectOf(), so calls such as
// setActive(childOf(objectOf(b), 0), false) can be chained without a check at each step.
engine::GameObject* childOf(engine::GameObject* go, int i) {
    if (!go) return nullptr;
    engine::Transform* t = go->transform().child(i);
    return t ? &t->gameObject() : nullptr;
}

engine::GameObject* objectOf(engine::Component* c) { return c ? c->gameObjectPtr() : nullptr; }

void setActive(engine::GameObject* go, bool on) {
    if (go) go->setActive(on);
}

// The button's animation runs only while the button can be used.
void setAnimationEnabled(engine::GameObject* go, bool on) {
    if (!go) return;
    if (auto* a = go->getComponent<engine::Animation>()) a->setEnabled(on);
}
}  // namespace

void SelectionController::start() {
    // Only a stored value of 1 touches the volume; with any other value the listener keeps the
    // volume it already had.
    if (Prefs::GetInt("Sound") == 1) engine::AudioListener::setVolume(1);
    if (engine::Device* d = engine::Device::current()) d->setSleepTimeout(engine::SleepTimeout::NeverSleep);
    // The lists get their length here because LevelBtnArray() and StoryArray() loop over the list
    // size and never add entries. Whatever the lists held before is replaced by null references.
    LevelStory.assign(static_cast<std::size_t>(childCount(LevelStoryContainer)), nullptr);
    LevelButtons.assign(static_cast<std::size_t>(childCount(LevelContainer)), nullptr);
    LevelBtnArray();
    if (haveStoryInSelection) StoryArray();
    LevelsUnlocking();
    // Must be cleared before NextBtnIntractable(), which copies this flag to the Next button:
    // nothing is chosen yet, so Next starts disabled.
    LevelBtnClicked = false;
    NextBtnIntractable();
    if (SoundManager* sm = SoundManager::instance.get()) {
        sm->Pause_Sound(SoundsLocation::UnderWater);
        sm->Pause_Sound(SoundsLocation::UperWater);
    }
    if (AdManager* ads = AdManager::instance.get()) ads->showBanner();
}

// The key is ignored only while the loading panel is really visible; with no Loading instance or
// no panel object it still goes back.
void SelectionController::update() {
    engine::Input* in = engine::Input::current();
    if (!in || !in->getKeyDown("Escape")) return;
    if (Loading* l = Loading::instance.get())
        if (engine::GameObject* panel = l->LoadingObj.get(); panel && panel->activeInHierarchy()) return;
    BackSceneBtn();
}

// Locks every button as the starting state that LevelsUnlocking() builds on. A child without a
// Button leaves a null entry rather than being dropped, so later buttons keep the index of their
// level.
void SelectionController::LevelBtnArray() {
    for (std::size_t i = 0; i < LevelButtons.size(); ++i) {
        engine::GameObject* child = childOf(LevelContainer.get(), static_cast<int>(i));
        engine::Button* b = child ? child->getComponent<engine::Button>() : nullptr;
        LevelButtons[i] = b;
        if (b) b->interactable = false;
    }
    setActive(LevelContainer.get(), true);
}

void SelectionController::StoryArray() {
    for (std::size_t i = 0; i < LevelStory.size(); ++i) {
        engine::GameObject* card = childOf(LevelStoryContainer.get(), static_cast<int>(i));
        LevelStory[i] = card;
        setActive(card, false);
    }
}

// Only opens buttons and never locks one, so it relies on LevelBtnArray() having locked them all
// first. With a stored value of 2 and ten buttons, indexes 0, 1 and 2 open, which are levels 1 to
// 3; a stored value past the end is cut off by the list size.
void SelectionController::LevelsUnlocking() {
    // Button i stands for level i + 1; "LevelsUnlocked" is the highest playable index.
    for (std::size_t i = 0; static_cast<int>(i) <= Prefs::GetInt("LevelsUnlocked") && i < LevelButtons.size(); ++i) {
        engine::Button* b = LevelButtons[i].get();
        if (!b) continue;
        b->interactable = true;
        setAnimationEnabled(objectOf(b), true);
        setActive(childOf(objectOf(b), 0), false);
    }
    MarkCompleted();
}

void SelectionController::MarkCompleted() {
    // A level below the highest unlocked one has been completed (completing it opened the next),
    // so its button carries the tick of its "Done" child and new levels stand out.
    const int unlocked = Prefs::GetInt("LevelsUnlocked");
    // With a stored value of 2, indexes 0 and 1 get the tick, while index 2 is open but unticked.
    // The mark is also switched off where it does not apply, so a repeated call corrects earlier
    // marks. Children are read from the container, so this does not depend on LevelButtons being
    // filled.
    for (std::size_t i = 0; i < LevelButtons.size(); ++i) {
        engine::GameObject* button = childOf(LevelContainer.get(), static_cast<int>(i));
        engine::Transform* done = button ? button->transform().find("Done") : nullptr;
        if (done) done->gameObject().setActive(static_cast<int>(i) < unlocked);
    }
}

void SelectionController::NextBtnIntractable() {
    engine::Button* next = Next.get();
    if (!next) return;
    next->interactable = LevelBtnClicked;
    setAnimationEnabled(objectOf(next), LevelBtnClicked);
}

// levelNum counts from 1 while the lists count from 0: level 3 shows story card 2 and the
// highlight of button 2.
void SelectionController::levelSetting(int levelNum) {
    GameManager::Instance().i_CurrentLevel = levelNum;
    if (haveStoryInSelection) showStory(levelNum - 1);
    LevelBtnClicked = true;
    NextBtnIntractable();
    // All highlights go off before one goes on, so an earlier choice does not stay lit beside the
    // new one.
    for (auto& b : LevelButtons) setActive(childOf(objectOf(b.get()), 1), false);
    int i = levelNum - 1;
    if (i >= 0 && i < static_cast<int>(LevelButtons.size()))
        setActive(childOf(objectOf(LevelButtons[i].get()), 1), true);
    PlaySoundIfAny(SoundsLocation::LevelTap);
}

// Takes an index from 0, not a level number. An index outside the list leaves the container shown
// with all its listed cards hidden.
void SelectionController::showStory(int i) {
    setActive(LevelStoryContainer.get(), true);
    for (auto& card : LevelStory) setActive(card.get(), false);
    if (i >= 0 && i < static_cast<int>(LevelStory.size())) setActive(LevelStory[i].get(), true);
}

void SelectionController::NextSceneBtn() {
    PlaySoundIfAny(SoundsLocation::NextBtn);
    Loading::Open(2, 4);
    AnalyticsReporter::EventReport(analyticsScenes::LevelsSelection, analyticsGameEvents::LevelsSelected,
                                   "Selected Level = " + std::to_string(GameManager::Instance().i_CurrentLevel));
}

// Goes to the scene just before this one in the build order, so moving scenes in that order
// changes where back leads.
void SelectionController::BackSceneBtn() {
    OnBtnClick();
    world().loadScene(world().activeSceneIndex() - 1);
}

void SelectionController::OnBtnClick() { PlaySoundIfAny(SoundsLocation::ButtonSound); }

void SelectionController::bind(engine::TypeBuilder<SelectionController>& t) {
    t.field("haveStoryInSelection", &SelectionController::haveStoryInSelection)
        .field("LevelStoryContainer", &SelectionController::LevelStoryContainer)
        .field("LevelStory", &SelectionController::LevelStory)
        .field("LevelContainer", &SelectionController::LevelContainer)
        .field("LevelButtons", &SelectionController::LevelButtons)
        .field("Next", &SelectionController::Next)
        .field("LevelBtnClicked", &SelectionController::LevelBtnClicked);
    t.method("levelSetting", &SelectionController::levelSetting)
        .method("NextSceneBtn", &SelectionController::NextSceneBtn)
        .method("BackSceneBtn", &SelectionController::BackSceneBtn)
        .method("OnBtnClick", &SelectionController::OnBtnClick)
        .method("showStory", &SelectionController::showStory)
        .method("LevelBtnArray", &SelectionController::LevelBtnArray)
        .method("StoryArray", &SelectionController::StoryArray)
        .method("LevelsUnlocking", &SelectionController::LevelsUnlocking)
        .method("MarkCompleted", &SelectionController::MarkCompleted)
        .method("NextBtnIntractable", &SelectionController::NextBtnIntractable);
}
