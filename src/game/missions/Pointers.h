#pragma once
// Small guidance pieces: the ring pointer, an arrow that always looks at one object, the
// bobbing marker and the level-1 hint label.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

// Points the arrow in use (`indicate` 1 or 2) at the next ring to collect.
class arrrows : public engine::Behaviour {
public:
    ENGINE_TYPE(arrrows, engine::Behaviour)
    std::vector<engine::Ref<engine::GameObject>> indicat;  // arrow objects, by `indicate` - 1
    std::vector<engine::Ref<engine::GameObject>> arrows;   // ring targets in collection order (17)
    void update() override;
    static void bind(engine::TypeBuilder<arrrows>& t);
};

class ArrowLookAt : public engine::Behaviour {
public:
    ENGINE_TYPE(ArrowLookAt, engine::Behaviour)
    engine::Ref<engine::GameObject> point;  // may be empty
    void update() override;
    static void bind(engine::TypeBuilder<ArrowLookAt>& t);
};

// Rises to local height 3 at one unit a second, jumps back and rises again.
class arrowmove : public engine::Behaviour {
public:
    ENGINE_TYPE(arrowmove, engine::Behaviour)
    void start() override;
    static void bind(engine::TypeBuilder<arrowmove>&) {}
};

// The level-1 hint label "tag1": grows in 1 s, stays 7 s, shrinks in 1 s, once per level start.
class tagScrript : public engine::Behaviour {
public:
    ENGINE_TYPE(tagScrript, engine::Behaviour)
    void update() override;
    void hidetags();
    static void bind(engine::TypeBuilder<tagScrript>& t);
};
