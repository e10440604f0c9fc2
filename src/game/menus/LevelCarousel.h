#pragma once
// The card carousel: level cards in three slots (left, centre, right) paged with next and back,
// lock overlays from the stored locks; tapping an unlocked card loads the gameplay scene with
// that level in the background.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

class LevelCarousel : public engine::Behaviour {
public:
    ENGINE_TYPE(LevelCarousel, engine::Behaviour, "levelselection1",
                "slides level cards through three slots with next and back; an unlocked card starts it")

    std::vector<engine::Ref<engine::GameObject>> levels;  // card k shows level k; 0 leads in
    std::vector<engine::Ref<engine::GameObject>> locked;  // level n at n - 2
    engine::Ref<engine::GameObject> next, back, play1, bg, loading;
    engine::Ref<engine::GameObject> filling;  // image with a fill amount (shown as a still)
    std::shared_ptr<engine::AsyncSceneLoad> bar;
    bool isok = false;
    int i = 0;
    int a = 0;
    int level = 1;
    int levelselect = 0;

    static constexpr float kSlotX[3] = {-550, 0, 550};
    static constexpr float kSlotY = -49.8f;
    static constexpr int kLastCentre = 10;  // the carousel ends with level 10 in the centre
    // A card's title and hint show while its centre is this close to the middle: there the
    // widest line still fits on a 1280 wide screen.
    static constexpr float kTitleReach = 200;

    void start() override;
    void update() override;

    void select(int pNum);
    void Play();
    void next1();
    void back1();
    void backlevl();
    void stop();
    void stop1();
    void stop2();
    void wait();
    void starting() {}

    static void bind(engine::TypeBuilder<LevelCarousel>& t);

private:
    // Card `centre` in the middle, its neighbours beside it, every other card hidden.
    void place(int centre, bool animate);
    void showTitlesThatFit();
    void startLoad();
};
