#pragma once
// The main menu: the menu buttons, the one-time privacy-policy panel, the settings panel of the
// sound manager, the store page, the exit confirmation and the way into the level selection.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class MainMenuController : public engine::Behaviour {
public:
    ENGINE_TYPE(MainMenuController, engine::Behaviour, "M_Controller",
                "runs the main menu: play, rate, settings, one-time privacy panel, store and exit confirm")

    static engine::Ref<MainMenuController> instance;

    std::vector<engine::Ref<engine::GameObject>> MainMenu;  // title and buttons, shown together
    engine::Ref<engine::GameObject> Policy_Panel;
    engine::Ref<engine::GameObject> Exit_Panel;

    void awake() override;
    void start() override;
    // The back key (Escape, the phone's back button) works like the panels' own buttons.
    void update() override;

    void OnMainMenu(bool IsActive);
    // Shows the policy panel while "Privacy" is 0, hides it once it is 1.
    void OnStartPolicyPanel();
    void buttonClick();

    void PlayBtn();
    void RateUSBtn();
    void MainToSettings();
    void settings_Ok();
    void PolicyBtn();
    void PolicyAcceptBtn();
    void OpenPrivacyBtn();
    void Exit();
    void ExitYes();
    void ExitNo();

    // The addresses the menu opens; hosts and the application id come from the build settings.
    static std::string StorePageUrl();
    static std::string PrivacyPageUrl();

    static void bind(engine::TypeBuilder<MainMenuController>& t);

private:
    void acceptPolicy();
    bool isInstance_ = false;  // false on a second controller that is about to go
};
