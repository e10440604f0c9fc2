#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"

namespace app {

struct SessionOptions {
    engine::EngineConfig engine;
    int startScene = 0;  // build number to load first
    int level = 0;       // > 0: start that level directly in the gameplay scene
};

// One running game: a world with the engine's systems and the game's scenes.
class Session {
public:
    explicit Session(const SessionOptions& options);
    ~Session();
    engine::World& world() { return *world_; }
    const SessionOptions& options() const { return options_; }
    // Loads the first scene; false (with the reason logged) if there is none.
    bool start();
    void frame(float dt) { world_->frame(dt); }

    // Writes a field of a named global ("GameManager.i_CurrentLevel") by reflection.
    static bool setGlobalField(const std::string& dotted, const engine::Json& value, std::string& error);
    static bool getGlobalField(const std::string& dotted, engine::Json& value, std::string& error);

private:
    SessionOptions options_;
    std::unique_ptr<engine::World> world_;
};

// The build number of a scene given by number or by its name in the build list; a usage error
// naming the scenes otherwise.
int sceneNumber(const std::string& nameOrNumber, const std::filesystem::path& assetsDir);

// Registers the engine's and the game's types once per process.
void registerAllTypes();

}  // namespace app
