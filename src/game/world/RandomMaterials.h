#pragma once
// Random materials: a car or a pedestrian gets one of several looks, once or every second.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"

// The skinned mesh's material becomes a random one of `array` at start.
class RandomSkinMaterial : public engine::Behaviour {
public:
    ENGINE_TYPE(RandomSkinMaterial, engine::Behaviour, "randomize_color",
                "gives a skinned car or pedestrian a random material from its list at start")
    std::vector<engine::Material> array;
    void start() override;
    static void bind(engine::TypeBuilder<RandomSkinMaterial>& t);
};

// The same at start, then every second from the first `size` entries.
class RandomSkinMaterialEverySecond : public engine::Behaviour {
public:
    ENGINE_TYPE(RandomSkinMaterialEverySecond, engine::Behaviour, "randomize_color_everysec",
                "gives a skinned model a random material from its list at start and every second")
    std::vector<engine::Material> array;
    int size = 0;
    void start() override;
    void change();
    static void bind(engine::TypeBuilder<RandomSkinMaterialEverySecond>& t);
};

// Material slot `no` of the renderer becomes a random one of `array`, at start and every second.
class RandomMaterialSlotEverySecond : public engine::Behaviour {
public:
    ENGINE_TYPE(RandomMaterialSlotEverySecond, engine::Behaviour, "randomize_by_num",
                "puts a random material in one renderer slot at start and every second")
    std::vector<engine::Material> array;
    int no = 0;
    int size = 0;
    std::vector<engine::Material> mats;
    void start() override;
    void change();
    static void bind(engine::TypeBuilder<RandomMaterialSlotEverySecond>& t);
};
