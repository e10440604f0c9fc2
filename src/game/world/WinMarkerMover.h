#pragma once
// The win marker of the ramming levels: it rises at the start (5 s) while the player's craft and
// the level's enemy vessels are held still, then releases them and makes the pause button live;
// when the kill quota is met the enemy-target component calls Down(), which hides the pause
// button, shows the marker's camera and brings the marker down.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class WinMarkerMover : public engine::Behaviour {
public:
    ENGINE_TYPE(WinMarkerMover, engine::Behaviour, "moveup",
                "raises the ramming level's win marker, releases the craft, lowers it when the quota is met")

    engine::Ref<engine::GameObject> camer;  // shows the marker's descent
    engine::Ref<engine::GameObject> win;    // the marker
    engine::Ref<engine::GameObject> arrow;  // level 1: shows the way on once the marker comes down
    // [0] the player's craft, always released; the rest the levels' enemy vessels.
    std::vector<engine::Ref<engine::GameObject>> car;

    // The car indices a level releases besides car[0] (first, last; empty when last < first).
    struct Range {
        int first, last;
    };
    static Range released(int level);

    void start() override;
    void update() override;
    void stop2();
    void Down();
    void stop3();

    static void bind(engine::TypeBuilder<WinMarkerMover>& t);

private:
    engine::GameObject* carAt(int i) const;
    void pauseButtonShown(bool on);
    // car[0] and the level's vessels: kinematic while held, free once released.
    void setHeld(bool held);

    // Every ramming level's mover sits on one shared win point, so a mover holds only once its
    // marker is shown (its level's group is active) and the rise can run to stop2.
    enum class Hold { Waiting, Held, Released };
    Hold hold_ = Hold::Waiting;
};
