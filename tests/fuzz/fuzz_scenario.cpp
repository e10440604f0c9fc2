// The scenario parser: any text gives steps, each well formed or with an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "app/scenario/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    app::scenario::Script s = app::scenario::parseScript(text, "fuzz.scenario");
    for (const auto& step : s.steps) {
        if (step.line < 1) fuzz::broken("a step without a line number");
        if (step.words.empty() && step.error.empty()) fuzz::broken("an empty step without an error");
    }
    (void)s.errors();
    return 0;
}
