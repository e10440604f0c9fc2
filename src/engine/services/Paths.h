#pragma once
#include <filesystem>

namespace engine {

// Where player data lives: $TIDEWATER_HOME, else $XDG_DATA_HOME/tidewater, else
// ~/.local/share/tidewater. Drivers may override it (the scenario runner uses a temp folder).
class Paths {
public:
    static std::filesystem::path defaultDataDir();
    static std::filesystem::path dataDir();
    static void setDataDir(std::filesystem::path dir);
    // The assets folder: $TIDEWATER_ASSETS, else ./assets, else next to the executable.
    static std::filesystem::path assetsDir();
    static void setAssetsDir(std::filesystem::path dir);
};

}  // namespace engine
