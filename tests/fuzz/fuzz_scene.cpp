// Scene and prefab files: whatever the bytes, validation reports errors with their file and
// pointer and never crashes. The file sits in a scratch assets folder whose prefabs and level
// files are the shipped ones, so prefab and include nodes reach real files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "FuzzSupport.h"
#include "engine/Engine.h"
#include "engine/scene/SceneLoader.h"
#include "game/Game.h"

namespace fs = std::filesystem;

namespace {
struct Setup {
    fs::path dir, file;
    std::unique_ptr<engine::SceneLoader> loader;
    Setup() {
        fuzz::quiet();
        engine::registerEngineTypes();
        game::registerGameTypes();
        const char* env = std::getenv("TIDEWATER_ASSETS");
        fs::path assets = env && *env ? fs::path(env) : fs::path(TIDEWATER_SOURCE_DIR) / "assets";
        std::string t = (fs::temp_directory_path() / "tidewater-fuzz-scene-XXXXXX").string();
        if (!mkdtemp(t.data())) fuzz::broken("cannot make a scratch folder");
        dir = t;
        fs::create_directories(dir / "scenes");
        fs::create_directory_symlink(assets / "prefabs", dir / "prefabs");
        for (const char* sub : {"levels", "gameplay"})
            if (fs::exists(assets / "scenes" / sub))
                fs::create_directory_symlink(assets / "scenes" / sub, dir / "scenes" / sub);
        file = dir / "scenes" / "fuzz.json";
        loader = std::make_unique<engine::SceneLoader>(dir);
    }
    ~Setup() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup s;
    {
        std::ofstream out(s.file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    for (const auto& e : s.loader->validate(s.file)) {
        if (e.file.empty()) fuzz::broken("an error without its file: " + e.message);
        if (!e.pointer.empty() && e.pointer[0] != '/') fuzz::broken("an error at a malformed pointer: " + e.text());
    }
    return 0;
}
