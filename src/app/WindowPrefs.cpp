/*
 * Keeps the window's size and fullscreen state in a small JSON file in the data folder. load reads
 * the text and passes it to parse, which changes only the members whose stored values hold up and
 * describes the rest as problems for load to log. save writes the current members back and reports
 * whether that succeeded. A bad file therefore costs a warning and leaves the values already held.
 */
#include "app/WindowPrefs.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/DataFile.h"

namespace {
// Three small values: anything past this is not a file of ours.
constexpr std::size_t kMaxFileBytes = 64 * 1024;
constexpr int kMaxNesting = 8;

// Renders a refused value for a message, cut to 40 characters plus dots so that a huge string
// cannot flood the log. The replace handler matters because dump otherwise throws on invalid
// UTF-8.
std::string shown(const nlohmann::json& v) {
    std::string t = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return t.size() > 40 ? t.substr(0, 40) + "..." : t;
}
}  // namespace

void WindowPrefs::parse(const std::string& text, std::vector<std::string>& problems) {
    // Runs on the raw text, so a deeply nested file is turned away before any JSON tree is built
    // from it.
    if (engine::jsonNestingBeyond(text, kMaxNesting) != std::string::npos) {
        problems.push_back("nested too deeply to be a window file; using the default window");
        return;
    }
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        problems.push_back("not valid JSON; using the default window");
        return;
    }
    if (!j.is_object()) {
        problems.push_back("expected { \"width\": w, \"height\": h, \"fullscreen\": false }; using the default window");
        return;
    }
    // A size is whole pixels within what a screen can be; anything else keeps the default size
    // (both sides together, so a wrong height never pairs with a stored width).
    auto side = [&](const char* key, int lo, int& out) {
        if (!j.contains(key)) {
            problems.push_back(std::string("no \"") + key + "\"; using the default size " + std::to_string(width) +
                               "x" + std::to_string(height));
            return false;
        }
        // The contains test has to come first: operator[] on a non-const object would insert a
        // null for a missing key.
        const nlohmann::json& v = j[key];
        if (v.is_number_integer() || v.is_number_unsigned()) {
            // Compared as 64 bits: a value past the int range must not wrap into a plausible one.
            const long long n =
                v.is_number_unsigned()
                    ? static_cast<long long>(std::min<unsigned long long>(v.get<unsigned long long>(), 1ull << 62))
                    : v.get<long long>();
            // 4294968576 is 2^32 + 1280 and would become 1280 if narrowed first; as 64 bits it
            // fails here. A fraction such as 1280.5 never gets this far, as it is not an integer
            // type.
            if (n >= lo && n <= kMaxSide) {
                out = static_cast<int>(n);
                return true;
            }
        }
        problems.push_back(std::string("\"") + key + "\" " + shown(v) + " is not a whole number from " +
                           std::to_string(lo) + " to " + std::to_string(kMaxSide) + "; using the default size " +
                           std::to_string(width) + "x" + std::to_string(height));
        return false;
    };
    int w = 0, h = 0;
    // Both sides are read before the results are combined, so a file with two bad sides gets two
    // messages. The values land in locals, which keeps width and height at their defaults for
    // those messages.
    const bool wOk = side("width", kMinWidth, w);
    const bool hOk = side("height", kMinHeight, h);
    if (wOk && hOk) {
        width = w;
        height = h;
        known = true;
    }
    // Judged apart from the size: a file with a bad height can still set fullscreen. A missing key
    // is accepted without a message, and known depends on the size alone.
    if (j.contains("fullscreen")) {
        if (j["fullscreen"].is_boolean())
            fullscreen = j["fullscreen"].get<bool>();
        else
            problems.push_back("\"fullscreen\" " + shown(j["fullscreen"]) + " is not true or false; using " +
                               (fullscreen ? "true" : "false"));
    }
}

void WindowPrefs::load(const std::filesystem::path& dataDir) {
    const auto path = file(dataDir);
    engine::DataFileRead r = engine::readDataFile(path, kMaxFileBytes);
    // No file yet is an ordinary state, so the members stay as they are and nothing is logged.
    if (r.status == engine::DataFileRead::Missing) return;
    if (r.status == engine::DataFileRead::Unreadable) {
        engine::Log::warning("play", path.string() + ": " + r.why + "; using the default window");
        return;
    }
    std::vector<std::string> problems;
    parse(r.text, problems);
    for (const auto& p : problems) engine::Log::warning("play", path.string() + ": " + p);
}

bool WindowPrefs::save(const std::filesystem::path& dataDir) const {
    const auto path = file(dataDir);
    // Each inner pair starts with a string, which makes nlohmann build an object here rather than
    // an array.
    const std::string text =
        nlohmann::json{{"width", width}, {"height", height}, {"fullscreen", fullscreen}}.dump(2) + "\n";
    // The window as this copy has it: another copy's window is not merged in, only never torn.
    engine::DataFileUpdate u =
        engine::updateDataFile(path, kMaxFileBytes, [&](const engine::DataFileRead&) { return text; });
    // A failed write is a warning, while a busy file is only information. Both make save return
    // false.
    if (u.result == engine::DataFileUpdate::Failed)
        engine::Log::warning("play", u.what + " (the window's size is not kept)");
    else if (u.result == engine::DataFileUpdate::Busy)
        engine::Log::info(
            "play", path.string() + " is being written by another copy of the game; this window's size is not kept");
    return u.result == engine::DataFileUpdate::Written;
}
