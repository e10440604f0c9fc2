#pragma once
// The level selection: a grid of level buttons unlocked as far as the stored progress allows,
// a story card per level, and the next button that starts the chosen level through the
// loading screen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
}

class SelectionController : public engine::Behaviour {
public:
    ENGINE_TYPE(SelectionController, engine::Behaviour, "SelectionController",
                "level selection grid: unlocks buttons by progress, shows story cards, starts the level")

    bool haveStoryInSelection = false;
    engine::Ref<engine::GameObject> LevelStoryContainer;  // one story card per level, in order
    std::vector<engine::Ref<engine::GameObject>> LevelStory;
    // One button per level, in order; child 0 of each is its lock, child 1 its highlight, and
    // a child "Done" (when there is one) its completed mark.
    engine::Ref<engine::GameObject> LevelContainer;
    std::vector<engine::Ref<engine::Button>> LevelButtons;
    engine::Ref<engine::Button> Next;
    bool LevelBtnClicked = false;

    void start() override;
    // The back key leads back to the menu, except while the loading screen is up.
    void update() override;

    void levelSetting(int levelNum);
    void NextSceneBtn();
    void BackSceneBtn();
    void OnBtnClick();
    void showStory(int i);

    void LevelBtnArray();
    void StoryArray();
    void LevelsUnlocking();
    // Shows the completed mark ("Done" child) on the buttons of the levels already completed.
    void MarkCompleted();
    void NextBtnIntractable();

    static void bind(engine::TypeBuilder<SelectionController>& t);
};
