#pragma once
// The JSON library starts its messages with a tag of its own ("[json.exception.parse_error.101]
// parse error at line 1, column 10: ..."). Whoever fixes the file needs the place and the reason,
// so messages that reach a person go through jsonErrorText, which leaves the rest as it is.
#include <string>
#include <string_view>

namespace engine {

inline std::string jsonErrorText(std::string_view what) {
    constexpr std::string_view tag = "[json.exception.";
    std::string out;
    out.reserve(what.size());
    for (std::size_t i = 0; i < what.size();) {
        if (what.substr(i, tag.size()) == tag) {
            if (std::size_t close = what.find(']', i); close != std::string_view::npos) {
                i = close + 1;
                if (i < what.size() && what[i] == ' ') ++i;
                continue;
            }
        }
        out += what[i++];
    }
    return out;
}

}  // namespace engine
