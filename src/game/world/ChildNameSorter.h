#pragma once
// Moves the children of `fromThis` under the object named `NameOfParent`, sorted by the
// character codes of their first three letters (codes from min_ACCII to max_ACCII - 1; names
// outside that range stay where they are). Equal prefixes keep their order.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class ChildNameSorter : public engine::Behaviour {
public:
    ENGINE_TYPE(ChildNameSorter, engine::Behaviour, "SortMyWayJub",
                "moves an object's children under a named parent, sorted by the first three letters")
    engine::Ref<engine::GameObject> fromThis;
    std::string NameOfParent = "RANDOMT";
    int min_ACCII = 60;
    int max_ACCII = 125;
    int total_length = 0;
    std::vector<std::string> array1;
    std::vector<int> array2, array3, array4;
    std::vector<engine::Ref<engine::GameObject>> gameOBJS;

    void start() override;
    void sorter_alpha();
    void sorter_alpha_next2();
    static void bind(engine::TypeBuilder<ChildNameSorter>& t);
};
