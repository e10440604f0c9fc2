#pragma once
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// Where player data lives: $TIDEWATER_HOME, else $XDG_DATA_HOME/tidewater, else
// ~/.local/share/tidewater. Drivers may override it (the scenario runner uses a temp folder).
class Paths {
public:
    static std::filesystem::path defaultDataDir();
    static std::filesystem::path dataDir();
    static void setDataDir(std::filesystem::path dir);
    // The assets folder: the first of assetsCandidates() that holds scenes/build.json (or the
    // override, whatever it holds). Without one it names ./assets so errors read sensibly.
    static std::filesystem::path assetsDir();
    // The folder that holds the game's assets, if any: the override when set, else the first
    // candidate with scenes/build.json. `tried` (optional) receives every folder looked at.
    static std::optional<std::filesystem::path> findAssets(std::vector<std::filesystem::path>* tried = nullptr);
    // Where to look, in order: $TIDEWATER_ASSETS, ./assets, an "assets" folder beside the
    // program or above it (a build tree), the installed data folder relative to the program
    // (<prefix>/bin/../share/tidewater).
    static std::vector<std::filesystem::path> assetsCandidates();
    static void setAssetsDir(std::filesystem::path dir);
    static bool holdsAssets(const std::filesystem::path& dir);
};

}  // namespace engine
