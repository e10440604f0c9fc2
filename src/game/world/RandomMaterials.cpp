/*
 * Puts randomly picked materials on the renderers of the objects these behaviours sit on. The two
 * repeating classes store the list's length in size at start, then call change(), which paints and
 * books itself again one second later. That booking goes by the name "change", so the repeat
 * relies on bind() registering the method under the same name. An empty list or an absent renderer
 * leaves the look as it is.
 */
#include "game/world/RandomMaterials.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

namespace {

// A random entry of the first `n` (nullptr when there are none).
const engine::Material* pick(const std::vector<engine::Material>& from, int n) {
    // size is a bound field and can differ from the list's length, so it is clamped: 8 asked of 3
    // entries gives 3.
    n = std::min(n, static_cast<int>(from.size()));
    if (n <= 0) return nullptr;
    // The result points into the caller's vector, so it has to be used before that vector changes.
    return &from[static_cast<std::size_t>(engine::Random::range(0, n))];
}

void paintSkin(engine::GameObject& go, const engine::Material* m) {
    if (!m) return;
    if (auto* r = go.getComponent<engine::SkinnedMeshRenderer>()) r->setMaterial(*m);
}

}  // namespace

void randomize_color::start() { paintSkin(gameObject(), pick(array, static_cast<int>(array.size()))); }

void randomize_color::bind(engine::TypeBuilder<randomize_color>& t) { t.field("array", &randomize_color::array); }

void randomize_color_everysec::start() {
    size = static_cast<int>(array.size());
    change();
}

void randomize_color_everysec::change() {
    paintSkin(gameObject(), pick(array, size));
    invoke("change", 1);
}

void randomize_color_everysec::bind(engine::TypeBuilder<randomize_color_everysec>& t) {
    t.field("array", &randomize_color_everysec::array).field("size", &randomize_color_everysec::size);
    t.method("change", &randomize_color_everysec::change);
}

void randomize_by_num::start() {
    size = static_cast<int>(array.size());
    change();
}

void randomize_by_num::change() {
    // Booked ahead of the early returns, so a round without a renderer or a material is skipped
    // but the repeat goes on.
    invoke("change", 1);
    auto* r = gameObject().getComponent<engine::Renderer>();
    const engine::Material* m = pick(array, size);
    if (!r || !m) return;
    // The whole list is copied and written back, so the other slots keep their materials.
    mats = r->materials;
    // A slot the renderer does not have is left alone rather than grown.
    if (no < 0 || no >= static_cast<int>(mats.size())) return;
    mats[static_cast<std::size_t>(no)] = *m;
    r->setMaterials(mats);
}

void randomize_by_num::bind(engine::TypeBuilder<randomize_by_num>& t) {
    t.field("array", &randomize_by_num::array).field("no", &randomize_by_num::no).field("size", &randomize_by_num::size);
    t.method("change", &randomize_by_num::change);
}
