#pragma once
// The level board: one level picture at a time with next and back, lock overlays, a marker whose
// picture names the chosen level, a pulse on the chosen button, and a play button that loads the
// gameplay scene in the background behind a progress bar.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Sequence.h"

class LevelBoard : public engine::Behaviour {
public:
    ENGINE_TYPE(LevelBoard, engine::Behaviour, "levelselection",
                "pages level pictures with locks and a marker; play loads gameplay behind a progress bar")

    std::vector<engine::Ref<engine::GameObject>> levels;  // level n at n - 1
    std::vector<engine::Ref<engine::GameObject>> locked;  // level n at n - 2
    engine::Ref<engine::GameObject> sele;                 // the marker sprite
    engine::Ref<engine::GameObject> play1, next, back, bg, loading;
    engine::Ref<engine::GameObject> filling;  // clipped sprite: the progress bar
    std::vector<engine::Ref<engine::GameObject>> loadingimage;
    std::shared_ptr<engine::AsyncSceneLoad> bar;
    bool isok = false;
    int load = 1;
    int i = 0;
    int a = 0;
    int level = 1;
    int levelselect = 1;

    // Marker picture of levels 1 to 10.
    static int markerPicture(int level);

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
    engine::Sequence fadeIn();

    static void bind(engine::TypeBuilder<LevelBoard>& t);

private:
    void setMarker(int level);
    void showPage(int page, bool on);
};
