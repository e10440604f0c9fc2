// The window file and the virtual pad's lines: any bytes give a window of a sound size (or the
// default) with each refusal said, and pad commands whose values are finite, from lines no
// longer than the bound. The first byte chooses the reader, so one corpus feeds both.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "app/PadLines.h"
#include "app/WindowPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        WindowPrefs p;
        std::vector<std::string> problems;
        p.parse(std::string(text), problems);
        if (p.known && (p.width < WindowPrefs::kMinWidth || p.width > WindowPrefs::kMaxSide ||
                        p.height < WindowPrefs::kMinHeight || p.height > WindowPrefs::kMaxSide))
            fuzz::broken("a window size outside the bounds was taken");
        if (!p.known && (p.width != 1280 || p.height != 720)) fuzz::broken("a refused size changed the default");
    } else {
        PadLines lines;
        // Fed in uneven pieces, as a pipe delivers them.
        for (std::size_t at = 0; at < text.size();) {
            std::size_t n = std::min<std::size_t>(text.size() - at, 1 + (at * 7919) % 97);
            lines.feed(text.substr(at, n));
            at += n;
        }
        for (const auto& c : lines.commands) {
            if (!std::isfinite(c.value)) fuzz::broken("a value that is not finite reached the pad");
            if (c.control.empty() || c.control.size() > PadLines::kMaxLine)
                fuzz::broken("a control name out of bounds");
        }
    }
    return 0;
}
