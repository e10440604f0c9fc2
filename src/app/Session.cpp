/*
 * Builds a world for one run, loads its first scene, and reads or writes fields of named globals
 * by reflection. The constructor registers the types, installs the engine and then the scenes of
 * the build list; start comes after that and picks the scene to load. A chosen level travels from
 * the options through setGlobalField into the game's state before the scene loads. Globals are
 * reached through the type registry, not the session's world, so their accessors need no session.
 */
#include "app/Session.h"

#include "app/Args.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"
#include "game/Game.h"

namespace app {

void registerAllTypes() {
    // A function-local static is initialised once, even with several threads, so later calls skip
    // the lambda.
    static bool done = [] {
        engine::registerEngineTypes();
        game::registerGameTypes();
        return true;
    }();
    (void)done;
}

Session::Session(const SessionOptions& options) : options_(options) {
    registerAllTypes();
    world_ = std::make_unique<engine::World>();
    engine::installEngine(*world_, options_.engine);
    std::string error;
    engine::BuildList list = engine::BuildList::read(options_.engine.assetsDir, error);
    if (!error.empty()) engine::Log::error("Session", error);
    engine::installScenes(*world_, options_.engine.assetsDir, list);
}

Session::~Session() = default;

int sceneNumber(const std::string& text, const std::filesystem::path& assetsDir) {
    std::string error;
    engine::BuildList list = engine::BuildList::read(assetsDir, error);
    if (!error.empty()) throw UsageError("--scene: " + error);
    std::string names;
    for (std::size_t i = 0; i < list.scenes.size(); ++i) {
        // The number must match its plain decimal form: "2" finds entry 2, "02" does not. The
        // first entry that matches by name or number wins.
        if (list.scenes[i].name == text || std::to_string(i) == text) return static_cast<int>(i);
        names += (i ? ", " : "") + std::to_string(i) + " " + list.scenes[i].name;
    }
    throw UsageError("--scene expects a scene of the build list (" + names + "), got \"" + text + "\"");
}

bool Session::start() {
    int scene = options_.startScene;
    if (options_.level > 0) {
        std::string err;
        // A failure here is only logged, and scene 2 is still loaded. A level above 0 overrides
        // startScene.
        if (!setGlobalField("GameManager.i_CurrentLevel", options_.level, err))
            engine::Log::warning("Session", "cannot choose level " + std::to_string(options_.level) + ": " + err);
        scene = 2;
    }
    if (world_->sceneCount() == 0) {
        engine::Log::warning("Session", "no scenes in the build list; running an empty world");
        return false;
    }
    return world_->loadSceneNow(scene);
}

namespace {
bool splitGlobal(const std::string& dotted, const engine::TypeRegistry::Global*& g, const engine::FieldInfo*& f,
                 std::string& error) {
    // Splits at the first dot, so "A.b.c" means the global "A" and the field "b.c".
    auto dot = dotted.find('.');
    if (dot == std::string::npos) {
        error = "expected NAME.field, got \"" + dotted + "\"";
        return false;
    }
    g = engine::TypeRegistry::instance().global(dotted.substr(0, dot));
    if (!g) {
        error = "no global \"" + dotted.substr(0, dot) + "\"";
        return false;
    }
    f = g->type->findField(dotted.substr(dot + 1));
    if (!f) {
        error = "\"" + dotted.substr(0, dot) + "\" has no field \"" + dotted.substr(dot + 1) + "\"";
        return false;
    }
    return true;
}
}  // namespace

bool Session::setGlobalField(const std::string& dotted, const engine::Json& value, std::string& error) {
    const engine::TypeRegistry::Global* g = nullptr;
    const engine::FieldInfo* f = nullptr;
    if (!splitGlobal(dotted, g, f, error)) return false;
    // A setter that throws, for instance on a value it cannot convert, becomes a false return with
    // the exception's text.
    try {
        engine::FieldContext ctx;
        f->set(g->instance(), value, ctx);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

bool Session::getGlobalField(const std::string& dotted, engine::Json& value, std::string& error) {
    const engine::TypeRegistry::Global* g = nullptr;
    const engine::FieldInfo* f = nullptr;
    if (!splitGlobal(dotted, g, f, error)) return false;
    value = f->get(g->instance());
    return true;
}

}  // namespace app
