// The input recording reader: any text gives a recording or an error naming its line, and a
// recording read, written and read again is the same recording (the writer only writes what
// the reader takes).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "app/InputRecording.h"

namespace {
// Two NaNs count as equal here, because a plain == would report an unchanged NaN as a difference.
bool same(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

bool sameRecording(const app::InputRecording& a, const app::InputRecording& b) {
    const auto &h = a.header, &g = b.header;
    if (h.startScene != g.startScene || h.level != g.level || h.seed != g.seed || h.screenWidth != g.screenWidth ||
        h.screenHeight != g.screenHeight || h.prefs != g.prefs || a.frames.size() != b.frames.size())
        return false;
    // The frame counts were compared above, so b.frames[i] stays in range; comparing the event
    // counts guards the inner loop the same way.
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
        const auto &f = a.frames[i], &k = b.frames[i];
        if (!same(f.dt, k.dt) || f.repeat != k.repeat || f.events.size() != k.events.size()) return false;
        for (std::size_t j = 0; j < f.events.size(); ++j) {
            const auto &e = f.events[j], &d = k.events[j];
            if (e.kind != d.kind || e.name != d.name || e.down != d.down || e.id != d.id || e.buttons != d.buttons ||
                !same(e.pos.x, d.pos.x) || !same(e.pos.y, d.pos.y))
                return false;
        }
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    app::InputRecording first, second;
    std::string error;
    if (!app::InputRecording::parse(text, first, error)) {
        // rfind with position 0 can match only at the start, so this is a prefix test: the error
        // has to begin with its line.
        if (error.rfind("line ", 0) != 0) fuzz::broken("an error without its line: " + error);
        return 0;
    }
    std::string written = first.toText();
    if (!app::InputRecording::parse(written, second, error))
        fuzz::broken("the reader refuses what the writer wrote: " + error);
    // The reference is the folded form of the first reading, since sameRecording compares frame
    // counts and repeat values and would take another grouping of the same input for a change.
    if (!sameRecording(second, first.folded())) fuzz::broken("the recording changed on the way through the text");
    // Comparing the text is stricter than same(), for which 0 and -0 are equal.
    if (second.toText() != written) fuzz::broken("writing the recording again gives other text");
    return 0;
}
