/*
 * Picks a random entry from a material list and puts it on the object's renderer, once at start or
 * again every second. The repeating components count their list into size at start, and change()
 * then queues its own next call, so the single call from start keeps the cycle going. An empty
 * list leaves the look as it is.
 */
#include "game/world/RandomMaterials.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

namespace {

// A random entry of the first `n` (nullptr when there are none).
const engine::Material* pick(const std::vector<engine::Material>& from, int n) {
    // Capping n keeps the index inside the list if size no longer matches it: with n 5 and 3
    // entries, n becomes 3.
    n = std::min(n, static_cast<int>(from.size()));
    if (n <= 0) return nullptr;
    return &from[static_cast<std::size_t>(engine::Random::range(0, n))];
}

void paintSkin(engine::GameObject& go, const engine::Material* m) {
    if (!m) return;
    if (auto* r = go.getComponent<engine::SkinnedMeshRenderer>()) r->setMaterial(*m);
}

}  // namespace

void RandomSkinMaterial::start() { paintSkin(gameObject(), pick(array, static_cast<int>(array.size()))); }

void RandomSkinMaterial::bind(engine::TypeBuilder<RandomSkinMaterial>& t) {
    t.field("array", &RandomSkinMaterial::array);
}

void RandomSkinMaterialEverySecond::start() {
    size = static_cast<int>(array.size());
    change();
}

void RandomSkinMaterialEverySecond::change() {
    paintSkin(gameObject(), pick(array, size));
    invoke("change", 1);
}

void RandomSkinMaterialEverySecond::bind(engine::TypeBuilder<RandomSkinMaterialEverySecond>& t) {
    t.field("array", &RandomSkinMaterialEverySecond::array).field("size", &RandomSkinMaterialEverySecond::size);
    t.method("change", &RandomSkinMaterialEverySecond::change);
}

void RandomMaterialSlotEverySecond::start() {
    size = static_cast<int>(array.size());
    change();
}

void RandomMaterialSlotEverySecond::change() {
    // Queued ahead of the early return, so a missing renderer or an empty list skips one turn
    // without ending the cycle.
    invoke("change", 1);
    auto* r = gameObject().getComponent<engine::Renderer>();
    const engine::Material* m = pick(array, size);
    if (!r || !m) return;
    mats = r->materials;
    // A slot the renderer does not have is left alone rather than grown.
    if (no < 0 || no >= static_cast<int>(mats.size())) return;
    mats[static_cast<std::size_t>(no)] = *m;
    r->setMaterials(mats);
}

void RandomMaterialSlotEverySecond::bind(engine::TypeBuilder<RandomMaterialSlotEverySecond>& t) {
    t.field("array", &RandomMaterialSlotEverySecond::array)
        .field("no", &RandomMaterialSlotEverySecond::no)
        .field("size", &RandomMaterialSlotEverySecond::size);
    t.method("change", &RandomMaterialSlotEverySecond::change);
}
