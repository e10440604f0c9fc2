#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

// One problem in a scene or prefab file: where (file and JSON pointer) and what.
struct SceneError {
    std::string file;
    std::string pointer;
    std::string message;
    std::string text() const { return file + ":" + (pointer.empty() ? "/" : pointer) + ": " + message; }
};

// Scene files: a tree of objects with their components and field values.
//
//   { "objects": [ { "name": "Controller", "tag": "Untagged", "active": true,
//                    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//                    "components": [ { "type": "Button", "enabled": true, "interactable": true } ],
//                    "children": [ ... ] } ] }
//
// A node may instead say "prefab": "Name" (assets/prefabs/Name.json) or "include": "path"
// (relative to the including file); its own keys then override the file's root, and
// "overrides": { "Child/Path:Type": { "field": value } } sets fields inside it.
// References are "@Root/Child" (an object), "@Root/Child:Type" (a component) or "@./Child"
// (relative to the root of the prefab or included file they appear in).
class SceneLoader {
public:
    explicit SceneLoader(std::filesystem::path assetsDir);

    // Instances the file's objects into the world. Objects get their hooks once the whole file
    // is built. Returns false when there were errors (objects may be partly built).
    bool load(World& world, const std::filesystem::path& file, std::vector<SceneError>& errors);
    // Instances a prefab under `parent` (or as a root); nullptr and errors on failure.
    GameObject* instantiatePrefab(World& world, const std::string& name, Transform* parent,
                                  std::vector<SceneError>& errors);
    // Checks a scene or prefab file without running anything.
    std::vector<SceneError> validate(const std::filesystem::path& file);

    const std::filesystem::path& assetsDir() const { return assets_; }

private:
    std::filesystem::path assets_;
};

// The build list (assets/scenes/build.json): scene names and files by build number.
struct BuildList {
    struct Entry {
        std::string name;
        std::filesystem::path file;
    };
    std::vector<Entry> scenes;
    static BuildList read(const std::filesystem::path& assetsDir, std::string& error);
};

// Makes world.loadScene(n) load the build list's scene n through a SceneLoader.
void installScenes(World& world, const std::filesystem::path& assetsDir, const BuildList& list);

}  // namespace engine
