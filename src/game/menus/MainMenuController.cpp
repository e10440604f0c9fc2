/*
 * Runs the main menu and the panels around it. awake settles which controller is the live one,
 * start sets up sound, panels and ads, and from then on button handlers and the back key drive the
 * screen. The menu objects are switched as a group through OnMainMenu, which the policy and exit
 * panels use to hide the menu while they are open and bring it back on closing. The accepted
 * policy is remembered in Prefs under "Privacy", and the settings panel belongs to SoundManager.
 */
#include "game/menus/MainMenuController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/services/Device.h"
#include "engine/services/Settings.h"
#include "engine/services/UrlOpener.h"
#include "game/SceneOps.h"
#include "game/menus/AdConsentDialog.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsReporter.h"
#include "game/services/SoundManager.h"
#include "game/state/Prefs.h"

engine::Ref<MainMenuController> MainMenuController::instance;

void MainMenuController::awake() {
    // Coming back from a paused level must not leave the menu frozen.
    world().setTimeScale(1);
    // The first controller keeps the static reference. A later one destroys its own object and
    // leaves isInstance_ false, so its start and update do nothing should they still run.
    if (instance && instance.get() != this) {
        world().destroy(&gameObject());
        return;
    }
    instance = this;
    isInstance_ = true;
}

void MainMenuController::start() {
    if (!isInstance_) return;
    // Any stored value other than 1 leaves the listener's volume as it was.
    if (Prefs::GetInt("Sound") == 1) engine::AudioListener::setVolume(1);
    // The menu track replaces the two water sounds, which may still be playing after a level.
    if (SoundManager* sm = SoundManager::instance.get()) {
        sm->Play_Sound(SoundsLocation::MainMenu);
        sm->Pause_Sound(SoundsLocation::UnderWater);
        sm->Pause_Sound(SoundsLocation::UperWater);
    }
    OnMainMenu(true);
    OnStartPolicyPanel();
    if (engine::Device* d = engine::Device::current()) d->setSleepTimeout(engine::SleepTimeout::NeverSleep);
    if (AdManager* ads = AdManager::instance.get()) {
        // The ad manager can already be initialized when the menu is entered again, so that step
        // is skipped then, while the banner is requested on each start.
        if (!ads->initialized) ads->InitializeAds();
        ads->showBanner();
    }
}

namespace {
// Tests the whole parent chain: a panel that is active under an inactive parent does not count as
// shown.
bool shown(const engine::Ref<engine::GameObject>& go) {
    engine::GameObject* g = go.get();
    return g && g->activeInHierarchy();
}
}  // namespace

// One press handles one panel, tested in a fixed order: settings, exit question, then policy and
// consent. With none of them open, back asks whether to quit. Without the early returns, the press
// that closes the settings would also open the exit question.
void MainMenuController::update() {
    engine::Input* in = engine::Input::current();
    if (!isInstance_ || !in || !in->getKeyDown("Escape")) return;
    if (SoundManager* sm = SoundManager::instance.get(); sm && shown(sm->Settings)) {
        settings_Ok();
        return;
    }
    if (shown(Exit_Panel)) {
        ExitNo();
        return;
    }
    // The policy and the consent question need an answer; back does not skip them.
    if (shown(Policy_Panel)) return;
    if (auto* consent = world().findObjectOfType<AdConsentDialog>())
        if (shown(consent->consentPanel) || shown(consent->privacyPanel)) return;
    Exit();
}

void MainMenuController::OnMainMenu(bool IsActive) {
    for (auto& go : MainMenu)
        if (engine::GameObject* g = go.get()) g->setActive(IsActive);
}

void MainMenuController::OnStartPolicyPanel() {
    engine::GameObject* panel = Policy_Panel.get();
    if (!panel) return;
    // Any other stored value leaves the panel as the scene placed it.
    int privacy = Prefs::GetInt("Privacy");
    // 0 means not yet accepted; acceptPolicy writes the 1 that keeps the panel hidden on later
    // starts.
    if (privacy == 0)
        panel->setActive(true);
    else if (privacy == 1)
        panel->setActive(false);
}

void MainMenuController::buttonClick() { PlaySoundIfAny(SoundsLocation::ButtonSound); }

void MainMenuController::PlayBtn() {
    PlaySoundIfAny(SoundsLocation::PlayBtnSoun);
    // The next scene in build order, whatever it is called.
    world().loadScene(world().activeSceneIndex() + 1);
    AnalyticsReporter::EventReport(analyticsScenes::MainMenu, analyticsGameEvents::PlayButtonClicked);
}

std::string MainMenuController::StorePageUrl() { return game::storePageUrl(); }

std::string MainMenuController::PrivacyPageUrl() {
    std::string host = "tidewater-games.example.com";
    // The setting replaces the built-in host. It must be a bare host name, because the scheme and
    // the page path are added around it.
    if (auto* s = engine::Settings::current()) host = s->get("privacy_host", host);
    return "https://" + host + "/privacy-policy.html";
}

void MainMenuController::RateUSBtn() {
    buttonClick();
    engine::UrlOpener::openURL(StorePageUrl());
}

void MainMenuController::MainToSettings() {
    buttonClick();
    if (SoundManager* sm = SoundManager::instance.get()) sm->SettingsPanel();
}

void MainMenuController::settings_Ok() {
    SoundManager* sm = SoundManager::instance.get();
    // Without a sound manager there is no settings panel to close, so not even the click is
    // played.
    if (!sm) return;
    buttonClick();
    sm->SettingsPanelOk();
}

// Opens the policy again on request, even after it was accepted. acceptPolicy reverses both steps
// by hiding the panel and showing the menu.
void MainMenuController::PolicyBtn() {
    if (engine::GameObject* p = Policy_Panel.get()) p->setActive(true);
    OnMainMenu(false);
    buttonClick();
}

// Shared end of both policy buttons, so that accepting and reading leave the same stored value and
// the same screen.
void MainMenuController::acceptPolicy() {
    Prefs::SetInt("Privacy", 1);
    if (engine::GameObject* p = Policy_Panel.get()) p->setActive(false);
    OnMainMenu(true);
    buttonClick();
}

void MainMenuController::PolicyAcceptBtn() { acceptPolicy(); }

void MainMenuController::OpenPrivacyBtn() {
    // Reading the policy counts as accepting it.
    engine::UrlOpener::openURL(PrivacyPageUrl());
    acceptPolicy();
}

// Reached from the exit button and from the back key; ExitNo is its exact counterpart.
void MainMenuController::Exit() {
    if (engine::GameObject* p = Exit_Panel.get()) p->setActive(true);
    OnMainMenu(false);
    buttonClick();
}

void MainMenuController::ExitYes() {
    buttonClick();
    // Reported before quit, since nothing after that call can be relied on to run.
    AnalyticsReporter::EventReport(analyticsScenes::MainMenu, analyticsGameEvents::QuitedGame);
    if (engine::Application* app = engine::Application::current()) app->quit();
}

void MainMenuController::ExitNo() {
    buttonClick();
    if (engine::GameObject* p = Exit_Panel.get()) p->setActive(false);
    OnMainMenu(true);
}

void MainMenuController::bind(engine::TypeBuilder<MainMenuController>& t) {
    t.field("MainMenu", &MainMenuController::MainMenu)
        .field("Policy_Panel", &MainMenuController::Policy_Panel)
        .field("Exit_Panel", &MainMenuController::Exit_Panel);
    t.method("OnMainMenu", &MainMenuController::OnMainMenu)
        .method("OnStartPolicyPanel", &MainMenuController::OnStartPolicyPanel)
        .method("buttonClick", &MainMenuController::buttonClick)
        .method("PlayBtn", &MainMenuController::PlayBtn)
        .method("RateUSBtn", &MainMenuController::RateUSBtn)
        .method("MainToSettings", &MainMenuController::MainToSettings)
        .method("settings_Ok", &MainMenuController::settings_Ok)
        .method("PolicyBtn", &MainMenuController::PolicyBtn)
        .method("PolicyAcceptBtn", &MainMenuController::PolicyAcceptBtn)
        .method("OpenPrivacyBtn", &MainMenuController::OpenPrivacyBtn)
        .method("Exit", &MainMenuController::Exit)
        .method("ExitYes", &MainMenuController::ExitYes)
        .method("ExitNo", &MainMenuController::ExitNo);
}
