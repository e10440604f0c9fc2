#pragma once
// The window's size and full-screen choice, kept between runs in the player's data folder
// (window.json). Read and written like every file of the player data (engine/services/DataFile).
#include <filesystem>
#include <string>
#include <vector>

struct WindowPrefs {
    static constexpr int kMinWidth = 160, kMinHeight = 120, kMaxSide = 16384;

    int width = 1280, height = 720;
    bool fullscreen = false;
    bool known = false;  // a stored size was read and used

    static std::filesystem::path file(const std::filesystem::path& dataDir) { return dataDir / "window.json"; }
    // Reads the stored choice; each problem is logged, naming the file, the value and what is
    // used instead. A file that is not there is a first start and says nothing.
    void load(const std::filesystem::path& dataDir);
    // Takes what it can from the file's text; `problems` says what was left out and why.
    void parse(const std::string& text, std::vector<std::string>& problems);
    // False (logged) when the file could not be written; the old file is then left as it was.
    bool save(const std::filesystem::path& dataDir) const;
};
