/*
 * Works out the data folder and the assets folder from overrides, environment variables and the
 * program's own location. An override replaces the search entirely; without one each call searches
 * again, since nothing found is cached. assetsCandidates() lists the places and findAssets() takes
 * the first that holdsAssets() accepts, while assetsDir() turns a failed search into a usable
 * path.
 */
#include "engine/services/Paths.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {
// Holds nothing until set; a set but empty path still counts as an override.
std::optional<fs::path>& dataOverride() {
    static std::optional<fs::path> p;
    return p;
}
std::optional<fs::path>& assetsOverride() {
    static std::optional<fs::path> p;
    return p;
}
}  // namespace

fs::path Paths::defaultDataDir() {
    // A variable set to nothing counts as unset and falls to the next choice.
    if (const char* h = std::getenv("TIDEWATER_HOME"); h && *h) return h;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "tidewater";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "tidewater";
    return fs::current_path() / ".tidewater";
}

fs::path Paths::dataDir() { return dataOverride() ? *dataOverride() : defaultDataDir(); }
void Paths::setDataDir(fs::path dir) { dataOverride() = std::move(dir); }

#ifndef TIDEWATER_INSTALLED_ASSETS
#define TIDEWATER_INSTALLED_ASSETS "../share/tidewater"
#endif

bool Paths::holdsAssets(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "scenes" / "build.json", ec);
}

std::vector<fs::path> Paths::assetsCandidates() {
    std::vector<fs::path> out;
    if (const char* a = std::getenv("TIDEWATER_ASSETS"); a && *a) out.emplace_back(a);
    std::error_code ec;
    out.push_back(fs::absolute("assets", ec));
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/g/bin/game this adds /opt/g/bin/assets, /opt/g/assets and /opt/assets; the root
        // itself ends the walk.
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
            out.push_back(dir / "assets");
        // Normalising turns /opt/g/bin/../share/tidewater into /opt/g/share/tidewater.
        out.push_back((exe.parent_path() / TIDEWATER_INSTALLED_ASSETS).lexically_normal());
    }
    return out;
}

std::optional<fs::path> Paths::findAssets(std::vector<fs::path>* tried) {
    // A set override that lacks assets fails here rather than falling back to the candidates.
    if (assetsOverride()) {
        if (tried) tried->push_back(*assetsOverride());
        if (holdsAssets(*assetsOverride())) return *assetsOverride();
        return std::nullopt;
    }
    for (auto& dir : assetsCandidates()) {
        if (tried) tried->push_back(dir);
        if (holdsAssets(dir)) return dir;
    }
    return std::nullopt;
}

fs::path Paths::assetsDir() {
    if (assetsOverride()) return *assetsOverride();
    if (auto found = findAssets()) return *found;
    return fs::absolute("assets");
}
void Paths::setAssetsDir(fs::path dir) { assetsOverride() = std::move(dir); }

}  // namespace engine
