#pragma once
// What the fuzz targets share: quiet logs, and a failed property stops the run with a report.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace fuzz {

inline void quiet() {
    static bool done = [] {
        engine::Log::setPrintLevel(engine::LogLevel::Off);
        return true;
    }();
    (void)done;
}

// A property that does not hold is as much a finding as a crash: abort so libFuzzer keeps the input.
[[noreturn]] inline void broken(const std::string& what) {
    std::fprintf(stderr, "property broken: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzz
