#pragma once
// Random materials: a car or a pedestrian gets one of several looks, once or every second.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"

// The skinned mesh's material becomes a random one of `array` at start.
class randomize_color : public engine::Behaviour {
public:
    ENGINE_TYPE(randomize_color, engine::Behaviour)
    std::vector<engine::Material> array;
    void start() override;
    static void bind(engine::TypeBuilder<randomize_color>& t);
};

// The same at start, then every second from the first `size` entries.
class randomize_color_everysec : public engine::Behaviour {
public:
    ENGINE_TYPE(randomize_color_everysec, engine::Behaviour)
    std::vector<engine::Material> array;
    int size = 0;
    void start() override;
    void change();
    static void bind(engine::TypeBuilder<randomize_color_everysec>& t);
};

// Material slot `no` of the renderer becomes a random one of `array`, at start and every second.
class randomize_by_num : public engine::Behaviour {
public:
    ENGINE_TYPE(randomize_by_num, engine::Behaviour)
    std::vector<engine::Material> array;
    int no = 0;
    int size = 0;
    std::vector<engine::Material> mats;
    void start() override;
    void change();
    static void bind(engine::TypeBuilder<randomize_by_num>& t);
};
