#pragma once
// The animated title menu: the title, play and rate buttons fly in, a quit panel slides down on
// back, a carousel of four vehicles moves with the arrows, and each vehicle button starts the
// game with that vehicle. Play and the vehicle buttons load build number 1.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class TitleMenu : public engine::Behaviour {
public:
    ENGINE_TYPE(TitleMenu, engine::Behaviour, "MainMenu",
                "animated title menu: buttons fly in, quit panel, vehicle carousel; a vehicle starts play")

    int truck_num = 1;       // the vehicle in the carousel, 1 to 4
    int current_Screen = 1;  // menu depth
    bool check = false;      // play may load the next scene
    // Panels the scene editor keeps with the menu; the menu's operations do not use them.
    std::vector<engine::Ref<engine::GameObject>> levelpanel, menuPanel, busOrder, bgs, quit_Panel;

    void start() override;
    void update() override;

    void PlayBtnUp();
    void RateBtnUp() {}
    void FunBtnUp();
    void backBUtton();
    void car1() { car(1); }
    void car2() { car(2); }
    void car3() { car(3); }
    void car4() { car(4); }
    void rightArrow();
    void leftArrow();
    void Exit();
    void quit_Yes();
    void quit_No();
    void ok();
    void ok1();
    void notok();
    void notok1();
    void wait() { check = true; }

    // The store's developer page of the publisher (host and publisher id are build settings).
    static std::string DeveloperPageUrl();

    static void bind(engine::TypeBuilder<TitleMenu>& t);

private:
    void flyIn(float titleTime);
    void car(int n);
    void moveCarousel();
    float carouselHome_ = 0;  // the strip's world x with vehicle 1 in view
    bool carouselKnown_ = false;
};
