/*
 * Sorts scene objects in two timed passes that share parallel arrays. The first pass records each
 * child's name, its first three character codes and a reference to it, all under the same index.
 * The second picks the indices whose codes are in range, sorts them and moves the objects. It must
 * run after the first, since until then the codes are all -1 and nothing qualifies.
 */
#include "game/world/ChildNameSorter.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Log.h"
#include "game/SceneOps.h"

// The count comes from this object's own children and caps how many children of fromThis are read.
void ChildNameSorter::start() {
    total_length = transform().childCount();
    const auto n = static_cast<std::size_t>(total_length);
    array1.assign(n, {});
    array2.assign(n, -1);
    array3.assign(n, -1);
    array4.assign(n, -1);
    gameOBJS.assign(n, {});
    engine::Log::debug("SortMyWayJub", std::to_string(total_length));
    invoke("sorter_alpha", 0.5f);
    invoke("sorter_alpha_next2", 5);
}

void ChildNameSorter::sorter_alpha() {
    engine::GameObject* from = fromThis.get();
    if (!from) return;
    for (int k = 0; k < total_length; ++k) {
        engine::Transform* c = from->transform().child(k);
        if (!c) break;  // fewer children there than counted at start
        const auto i = static_cast<std::size_t>(k);
        const std::string& name = c->gameObject().name();
        // A name shorter than three letters has no code there: -1, outside every range.
        auto code = [&](std::size_t at) { return at < name.size() ? static_cast<unsigned char>(name[at]) + 0 : -1; };
        // "Car" is stored as 67, 97 and 114.
        array1[i] = name;
        array2[i] = code(0);
        array3[i] = code(1);
        array4[i] = code(2);
        gameOBJS[i].reset(&c->gameObject());
    }
}

// With the default limits, digits (48 to 57) and spaces are out of range, while letters and the
// underscore are in. One code out of range is enough to leave a child where it is, so "Car1" moves
// but "C1" does not.
void ChildNameSorter::sorter_alpha_next2() {
    engine::GameObject* parent = game::findObject(NameOfParent);
    if (!parent) return;
    auto inRange = [this](int c) { return c >= min_ACCII && c < max_ACCII; };
    // Indices are sorted rather than the arrays, so entries in the parallel arrays stay matched.
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < gameOBJS.size(); ++k)
        if (inRange(array2[k]) && inRange(array3[k]) && inRange(array4[k])) order.push_back(k);
    // The same order as trying every code triple in turn, each against every child in turn.
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return std::tie(array2[a], array3[a], array4[a]) < std::tie(array2[b], array3[b], array4[b]);
    });
    for (std::size_t k : order)
        if (engine::GameObject* g = gameOBJS[k].get()) g->transform().setParent(&parent->transform());
}

void ChildNameSorter::bind(engine::TypeBuilder<ChildNameSorter>& t) {
    t.field("fromThis", &ChildNameSorter::fromThis)
        .field("NameOfParent", &ChildNameSorter::NameOfParent)
        .field("min_ACCII", &ChildNameSorter::min_ACCII)
        .field("max_ACCII", &ChildNameSorter::max_ACCII)
        .field("total_length", &ChildNameSorter::total_length)
        .field("array1", &ChildNameSorter::array1)
        .field("array2", &ChildNameSorter::array2)
        .field("array3", &ChildNameSorter::array3)
        .field("array4", &ChildNameSorter::array4)
        .field("gameOBJS", &ChildNameSorter::gameOBJS);
    t.method("sorter_alpha", &ChildNameSorter::sorter_alpha);
    t.method("sorter_alpha_next2", &ChildNameSorter::sorter_alpha_next2);
}
