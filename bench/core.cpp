// Per-frame cost of many behaviours, and the cost of loading a large scene file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"

using namespace engine;

namespace {

// One multiply and one add is all an update does, so the frame benchmark measures little besides
// what the engine spends reaching each behaviour.
struct Spinner : Behaviour {
    ENGINE_TYPE(Spinner, Behaviour, "Spinner")
    float angle = 0;
    float speed = 90;
    void update() override { angle += speed * world().time().deltaTime; }
    // BM_LoadScene spells the type name "Spinner" and the field name "speed" in the JSON it
    // writes, so a rename here has to be made there too.
    static void bind(TypeBuilder<Spinner>& t) {
        t.field("angle", &Spinner::angle);
        t.field("speed", &Spinner::speed);
    }
};

void BM_FrameWithBehaviours(benchmark::State& state) {
    TypeRegistry::instance().add<Spinner>();
    World w;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) w.createObject("S" + std::to_string(i))->addComponent<Spinner>();
    // One frame runs before the timed loop, which keeps first-frame work on the new objects out of
    // the result.
    w.frame(1.0f / 60);
    for (auto _ : state) w.frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * n);
}
// Sizes from 1,000 to 100,000 show how the cost a behaviour grows (cache) with their number.
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_LoadScene(benchmark::State& state) {
    TypeRegistry::instance().add<Spinner>();
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "tw-bench-scene";
    fs::create_directories(dir / "scenes");
    const int n = static_cast<int>(state.range(0));
    {
        // 50 groups of 100 objects, each with a spinner.
        Json objects = Json::array();
        // Each group is one object with 99 children, so n = 5000 gives 50 groups and 5000 objects.
        // Keep n a multiple of 100, or the item count below won't match the scene.
        for (int g = 0; g < n / 100; ++g) {
            Json children = Json::array();
            for (int i = 0; i < 99; ++i)
                children.push_back({{"name", "Obj" + std::to_string(i)},
                                    {"position", {i, 0, g}},
                                    {"components", Json::array({{{"type", "Spinner"}, {"speed", i}}})}});
            objects.push_back({{"name", "Group" + std::to_string(g)}, {"children", children}});
        }
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the loader opens it.
        std::ofstream(dir / "scenes" / "big.json") << Json{{"objects", objects}}.dump();
    }
    SceneLoader loader(dir);
    for (auto _ : state) {
        // A new world per iteration keeps objects from piling up; building and destroying it is
        // part of the measured time.
        World w;
        std::vector<SceneError> errors;
        loader.load(w, dir / "scenes" / "big.json", errors);
        benchmark::DoNotOptimize(w.objectCount());
    }
    state.SetItemsProcessed(state.iterations() * n);
    fs::remove_all(dir);
}
BENCHMARK(BM_LoadScene)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
