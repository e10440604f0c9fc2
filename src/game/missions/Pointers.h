#pragma once
// Small guidance pieces: the ring pointer, an arrow that always looks at one object, the
// bobbing marker and the level-1 hint label.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

// Points the arrow in use (`indicate` 1 or 2) at the next ring to collect.
class RingPointer : public engine::Behaviour {
public:
    ENGINE_TYPE(RingPointer, engine::Behaviour, "arrrows", "points the arrow in use at the next ring to collect")
    std::vector<engine::Ref<engine::GameObject>> indicat;  // arrow objects, by `indicate` - 1
    std::vector<engine::Ref<engine::GameObject>> arrows;   // ring targets in collection order (17)
    void update() override;
    static void bind(engine::TypeBuilder<RingPointer>& t);
};

class ArrowLookAt : public engine::Behaviour {
public:
    ENGINE_TYPE(ArrowLookAt, engine::Behaviour, "ArrowLookAt", "keeps its object looking at one target object")
    engine::Ref<engine::GameObject> point;  // may be empty
    void update() override;
    static void bind(engine::TypeBuilder<ArrowLookAt>& t);
};

// Rises to local height 3 at one unit a second, jumps back and rises again.
class RisingMarker : public engine::Behaviour {
public:
    ENGINE_TYPE(RisingMarker, engine::Behaviour, "arrowmove",
                "makes a marker rise to height 3 at one unit a second, jump back and rise again, forever")
    void start() override;
    static void bind(engine::TypeBuilder<RisingMarker>&) {}
};

// The level-1 hint label "tag1": grows in 1 s, stays 7 s, shrinks in 1 s, once per level start.
class HintLabelPopup : public engine::Behaviour {
public:
    ENGINE_TYPE(HintLabelPopup, engine::Behaviour, "tagScrript",
                "grows level 1's hint label at the level start, holds it 7 seconds and shrinks it away")
    void update() override;
    void hidetags();
    static void bind(engine::TypeBuilder<HintLabelPopup>& t);
};
