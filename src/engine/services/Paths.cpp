#include "engine/services/Paths.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {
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
    if (const char* h = std::getenv("TIDEWATER_HOME"); h && *h) return h;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "tidewater";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "tidewater";
    return fs::current_path() / ".tidewater";
}

fs::path Paths::dataDir() { return dataOverride() ? *dataOverride() : defaultDataDir(); }
void Paths::setDataDir(fs::path dir) { dataOverride() = std::move(dir); }

fs::path Paths::assetsDir() {
    if (assetsOverride()) return *assetsOverride();
    if (const char* a = std::getenv("TIDEWATER_ASSETS"); a && *a) return a;
    std::error_code ec;
    if (fs::exists("assets/scenes/build.json", ec)) return fs::absolute("assets");
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
            if (fs::exists(dir / "assets" / "scenes" / "build.json", ec)) return dir / "assets";
    }
    return fs::absolute("assets");
}
void Paths::setAssetsDir(fs::path dir) { assetsOverride() = std::move(dir); }

}  // namespace engine
