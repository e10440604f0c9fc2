#include "game/menus/M_Controller.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/services/Device.h"
#include "engine/services/Settings.h"
#include "engine/services/UrlOpener.h"
#include "game/SceneOps.h"
#include "game/menus/ConcentAndPolicy.h"
#include "game/services/AnalyticsVelm.h"
#include "game/services/MobAdsNetwork.h"
#include "game/services/SoundsManager.h"
#include "game/state/Prefs.h"

engine::Ref<M_Controller> M_Controller::instance;

void M_Controller::awake() {
    // Coming back from a paused level must not leave the menu frozen.
    world().setTimeScale(1);
    if (instance && instance.get() != this) {
        world().destroy(&gameObject());
        return;
    }
    instance = this;
    isInstance_ = true;
}

void M_Controller::start() {
    if (!isInstance_) return;
    if (Prefs::GetInt("Sound") == 1) engine::AudioListener::setVolume(1);
    if (SoundsManager* sm = SoundsManager::instance.get()) {
        sm->Play_Sound(SoundsLocation::MainMenu);
        sm->Pause_Sound(SoundsLocation::UnderWater);
        sm->Pause_Sound(SoundsLocation::UperWater);
    }
    OnMainMenu(true);
    OnStartPolicyPanel();
    if (engine::Device* d = engine::Device::current()) d->setSleepTimeout(engine::SleepTimeout::NeverSleep);
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) {
        if (!ads->initialized) ads->InitializeAds();
        ads->showBanner();
    }
}

namespace {
bool shown(const engine::Ref<engine::GameObject>& go) {
    engine::GameObject* g = go.get();
    return g && g->activeInHierarchy();
}
}  // namespace

void M_Controller::update() {
    engine::Input* in = engine::Input::current();
    if (!isInstance_ || !in || !in->getKeyDown("Escape")) return;
    if (SoundsManager* sm = SoundsManager::instance.get(); sm && shown(sm->Settings)) {
        settings_Ok();
        return;
    }
    if (shown(Exit_Panel)) {
        ExitNo();
        return;
    }
    // The policy and the consent question need an answer; back does not skip them.
    if (shown(Policy_Panel)) return;
    if (auto* consent = world().findObjectOfType<ConcentAndPolicy>())
        if (shown(consent->consentPanel) || shown(consent->privacyPanel)) return;
    Exit();
}

void M_Controller::OnMainMenu(bool IsActive) {
    for (auto& go : MainMenu)
        if (engine::GameObject* g = go.get()) g->setActive(IsActive);
}

void M_Controller::OnStartPolicyPanel() {
    engine::GameObject* panel = Policy_Panel.get();
    if (!panel) return;
    // Any other stored value leaves the panel as the scene placed it.
    int privacy = Prefs::GetInt("Privacy");
    if (privacy == 0)
        panel->setActive(true);
    else if (privacy == 1)
        panel->setActive(false);
}

void M_Controller::buttonClick() { PlaySoundIfAny(SoundsLocation::ButtonSound); }

void M_Controller::PlayBtn() {
    PlaySoundIfAny(SoundsLocation::PlayBtnSoun);
    // The next scene in build order, whatever it is called.
    world().loadScene(world().activeSceneIndex() + 1);
    AnalyticsVelm::EventReport(analyticsScenes::MainMenu, analyticsGameEvents::PlayButtonClicked);
}

std::string M_Controller::StorePageUrl() { return game::storePageUrl(); }

std::string M_Controller::PrivacyPageUrl() {
    std::string host = "tidewater-games.example.com";
    if (auto* s = engine::Settings::current()) host = s->get("privacy_host", host);
    return "https://" + host + "/privacy-policy.html";
}

void M_Controller::RateUSBtn() {
    buttonClick();
    engine::UrlOpener::openURL(StorePageUrl());
}

void M_Controller::MainToSettings() {
    buttonClick();
    if (SoundsManager* sm = SoundsManager::instance.get()) sm->SettingsPanel();
}

void M_Controller::settings_Ok() {
    SoundsManager* sm = SoundsManager::instance.get();
    if (!sm) return;
    buttonClick();
    sm->SettingsPanelOk();
}

void M_Controller::PolicyBtn() {
    if (engine::GameObject* p = Policy_Panel.get()) p->setActive(true);
    OnMainMenu(false);
    buttonClick();
}

void M_Controller::acceptPolicy() {
    Prefs::SetInt("Privacy", 1);
    if (engine::GameObject* p = Policy_Panel.get()) p->setActive(false);
    OnMainMenu(true);
    buttonClick();
}

void M_Controller::PolicyAcceptBtn() { acceptPolicy(); }

void M_Controller::OpenPrivacyBtn() {
    // Reading the policy counts as accepting it.
    engine::UrlOpener::openURL(PrivacyPageUrl());
    acceptPolicy();
}

void M_Controller::Exit() {
    if (engine::GameObject* p = Exit_Panel.get()) p->setActive(true);
    OnMainMenu(false);
    buttonClick();
}

void M_Controller::ExitYes() {
    buttonClick();
    AnalyticsVelm::EventReport(analyticsScenes::MainMenu, analyticsGameEvents::QuitedGame);
    if (engine::Application* app = engine::Application::current()) app->quit();
}

void M_Controller::ExitNo() {
    buttonClick();
    if (engine::GameObject* p = Exit_Panel.get()) p->setActive(false);
    OnMainMenu(true);
}

void M_Controller::bind(engine::TypeBuilder<M_Controller>& t) {
    t.field("MainMenu", &M_Controller::MainMenu)
        .field("Policy_Panel", &M_Controller::Policy_Panel)
        .field("Exit_Panel", &M_Controller::Exit_Panel);
    t.method("OnMainMenu", &M_Controller::OnMainMenu)
        .method("OnStartPolicyPanel", &M_Controller::OnStartPolicyPanel)
        .method("buttonClick", &M_Controller::buttonClick)
        .method("PlayBtn", &M_Controller::PlayBtn)
        .method("RateUSBtn", &M_Controller::RateUSBtn)
        .method("MainToSettings", &M_Controller::MainToSettings)
        .method("settings_Ok", &M_Controller::settings_Ok)
        .method("PolicyBtn", &M_Controller::PolicyBtn)
        .method("PolicyAcceptBtn", &M_Controller::PolicyAcceptBtn)
        .method("OpenPrivacyBtn", &M_Controller::OpenPrivacyBtn)
        .method("Exit", &M_Controller::Exit)
        .method("ExitYes", &M_Controller::ExitYes)
        .method("ExitNo", &M_Controller::ExitNo);
}
