#pragma once
// The level map: a boat sails from level node to level node (its animation calls the node
// operations); at the node of the player's current level the buttons of the levels reached so
// far come alive and lose their locks.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class LevelMapUnlocks : public engine::Behaviour {
public:
    ENGINE_TYPE(LevelMapUnlocks, engine::Behaviour, "boatmove",
                "once the map boat reaches the current level, unlocks and enables the reached level buttons")

    std::vector<engine::Ref<engine::GameObject>> levels;  // levels 2 to 12 at 0 to 10; 11: one more
    std::vector<engine::Ref<engine::GameObject>> locked;  // level n at n - 2
    engine::Ref<engine::GameObject> boat;

    static constexpr int kExtraButton = 11;

    // The node of level N has been reached.
    void reached(int N);

    void second() { reached(2); }
    void third() { reached(3); }
    void four() { reached(4); }
    void five() { reached(5); }
    void six() { reached(6); }
    void eight() { reached(7); }
    void nine() { reached(8); }
    void ten() { reached(9); }
    void elaven() { reached(10); }
    void thirteen() { reached(11); }
    void fiveteen() { reached(12); }

    static void bind(engine::TypeBuilder<LevelMapUnlocks>& t);
};

class LevelCarousel;

// The map's boat (beside its LevelMapUnlocks): sails its route once and drops anchor at the node of the
// current level (the route animation calls arriveAt with each node's level). PlayCurrent starts
// that level through the scene's level starter.
class MapBoat : public engine::Behaviour {
public:
    ENGINE_TYPE(MapBoat, engine::Behaviour, "MapBoat",
                "sails the level-map boat along its route, stops at the current level and can start it")

    std::string clip = "Voyage";
    engine::Ref<LevelCarousel> starter;

    void start() override;
    void arriveAt(int level);
    void PlayCurrent();

    static void bind(engine::TypeBuilder<MapBoat>& t);
};
