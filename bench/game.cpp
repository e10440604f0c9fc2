// The whole game headless: seconds of game per second of wall time, per level, and the heap
// allocations per frame once the level has warmed up (a counting operator new in this program).
//
//   bench_game [--levels 1,2,3] [--seconds S] [--warmup S] [--trace N]
//
// Each level starts fresh (the gameplay scene at that level), runs `warmup` seconds of game
// untimed, then `seconds` of game timed at the fixed 1/60 s frame of the headless driver.
#include <execinfo.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "app/Session.h"
#include "engine/core/Log.h"
#include "engine/services/Paths.h"

namespace {
std::atomic<long> gAllocations{0};
// --trace N: the call stacks of the first N counted allocations go to stderr, to find them.
long gTraceLeft = 0;
bool gTracing = false;
void trace() {
    if (gTraceLeft <= 0 || gTracing) return;
    gTracing = true;
    --gTraceLeft;
    void* frames[24];
    int n = backtrace(frames, 24);
    std::fprintf(stderr, "--- allocation\n");
    backtrace_symbols_fd(frames, n, 2);
    gTracing = false;
}
}  // namespace

// Every allocation of this program goes through here; the count is all the bench reads.
void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    trace();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
    std::vector<int> levels = {1};
    double seconds = 120, warmup = 10;
    long traceCount = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "bench_game: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--levels") {
            levels.clear();
            std::string list = next();
            for (std::size_t pos = 0; pos <= list.size();) {
                std::size_t comma = list.find(',', pos);
                if (comma == std::string::npos) comma = list.size();
                levels.push_back(std::atoi(list.substr(pos, comma - pos).c_str()));
                pos = comma + 1;
            }
        } else if (a == "--seconds") {
            seconds = std::atof(next().c_str());
        } else if (a == "--trace") {
            traceCount = std::atol(next().c_str());
        } else if (a == "--warmup") {
            warmup = std::atof(next().c_str());
        } else {
            std::fprintf(stderr, "usage: bench_game [--levels 1,2,3] [--seconds S] [--warmup S] [--trace N]\n");
            return 2;
        }
    }
    engine::Log::setPrintLevel(engine::LogLevel::Off);
    app::registerAllTypes();
    const float dt = 1.0f / 60;
    std::printf("%-6s %12s %12s %14s %16s\n", "level", "game s", "wall s", "x real time", "allocs / frame");
    for (int level : levels) {
        app::SessionOptions opts;
        opts.engine.assetsDir = engine::Paths::assetsDir();
        opts.engine.persistent = false;
        opts.level = level;
        app::Session session(opts);
        session.start();
        for (long i = 0, n = static_cast<long>(warmup / dt); i < n; ++i) session.frame(dt);
        long frames = static_cast<long>(seconds / dt);
        gTraceLeft = traceCount;
        long before = gAllocations.load();
        auto t0 = std::chrono::steady_clock::now();
        for (long i = 0; i < frames; ++i) session.frame(dt);
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        long allocs = gAllocations.load() - before;
        gTraceLeft = 0;
        std::printf("%-6d %12.1f %12.3f %14.0f %16.2f\n", level, frames * dt, wall, frames * dt / wall,
                    static_cast<double>(allocs) / static_cast<double>(frames));
    }
    return 0;
}
