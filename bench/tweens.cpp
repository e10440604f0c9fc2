// Per-frame cost of running tweens (1,000 to 100,000): the tween step alone, and whole frames of
// a world whose only work is those tweens. bench/js/tweens.mjs runs the same workloads in
// JavaScript; bench/run-tween-compare.sh runs both at each size.
//
// BM_TweenStep/N/W: N tweens, workload W (0: easeInOutQuad ping-pong, 1: linear ping-pong).
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// Each object moves on all three axes for 10 s with easeInOutQuad (or linearly), ping-ponging
// so that no tween ends while the benchmark runs.
void startTweens(World& w, int n, Ease ease = Ease::EaseInOutQuad) {
    for (int i = 0; i < n; ++i) {
        GameObject* go = w.createObject("T" + std::to_string(i));
        float f = static_cast<float>(i);
        Tween::moveTo(*go, TweenArgs()
                               .setPosition({f, f * 0.5f + 10, -f})
                               .setTime(10)
                               .setEase(ease)
                               .setLoop(LoopType::PingPong)
                               .setLocal());
    }
}

void BM_TweenStep(benchmark::State& state) {
    World w;
    const int n = static_cast<int>(state.range(0));
    startTweens(w, n, state.range(1) == 1 ? Ease::Linear : Ease::EaseInOutQuad);
    TweenSystem& tweens = TweenSystem::of(w);
    w.frame(kFrame);  // every tween has started
    for (auto _ : state) tweens.tick(w, kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["tweens"] = static_cast<double>(tweens.size());
}
BENCHMARK(BM_TweenStep)
    ->ArgsProduct({{1000, 10000, 50000, 100000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_FrameWithTweens(benchmark::State& state) {
    World w;
    const int n = static_cast<int>(state.range(0));
    startTweens(w, n);
    w.frame(kFrame);
    for (auto _ : state) w.frame(kFrame);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithTweens)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same objects asking for their tween again every frame (identical requests are ignored).
void BM_FrameWithRepeatedRequests(benchmark::State& state) {
    World w;
    const int n = static_cast<int>(state.range(0));
    startTweens(w, n);
    std::vector<GameObject*> objs = w.allObjects();
    w.frame(kFrame);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            float f = static_cast<float>(i);
            Tween::moveTo(*objs[i], TweenArgs()
                                        .setPosition({f, f * 0.5f + 10, -f})
                                        .setTime(10)
                                        .setEase(Ease::EaseInOutQuad)
                                        .setLoop(LoopType::PingPong)
                                        .setLocal());
        }
        w.frame(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithRepeatedRequests)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
