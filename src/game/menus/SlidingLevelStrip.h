#pragma once
// The sliding strip: eight level pictures side by side, 8 units apart, slid one picture at a time
// by next and back while sprite animations play; play starts the level in view when unlocked.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class SlidingLevelStrip : public engine::Behaviour {
public:
    ENGINE_TYPE(SlidingLevelStrip, engine::Behaviour, "SelectionScene",
                "slides a strip of eight level pictures with next and back; play starts the one in view")

    static constexpr int kPictures = 8;
    static constexpr float kSpacing = 8;

    int pNum = 1;
    std::vector<engine::Ref<engine::GameObject>> locked;  // level n at n - 2
    engine::Ref<engine::GameObject> loading, next, back, play, backlev;
    bool check1 = false;  // a forward slide is running
    bool check2 = false;  // a backward slide is running

    void start() override;

    void nextB();
    void backb();
    void LoadNextlevel();
    void backlevel();
    void finals();
    void final();
    void finalss();
    void finalsss();
    void arrowmethod() {}

    static void bind(engine::TypeBuilder<SlidingLevelStrip>& t);

private:
    void slideTo(const char* done);
    void playAnimations(int from, int to);
    void stopAnimations(int from, int to);
};
