// `tidewater components`: the component types scene and prefab files can name, with the C++
// class behind each, the header that declares it and one line of what it does. The scene
// names are the data's and often older than the classes; this table is how to get from one
// to the other. docs/components.md holds the same table, and a test keeps the two equal.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "engine/core/Component.h"

namespace app {

namespace {

std::string cell(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '|') out += "\\|";
        else out += c;
    }
    return out;
}

}  // namespace

int cmdComponents(Args& args, const CommonOptions&) {
    if (!args.rest().empty()) throw UsageError("components takes no arguments");
    registerAllTypes();
    auto& registry = engine::TypeRegistry::instance();
    const engine::TypeInfo* component = registry.find(typeid(engine::Component));
    std::vector<const engine::TypeInfo*> types;
    // The engine's and the game's types: the scenario fixtures are registered only where they run.
    for (const engine::TypeInfo* t : registry.all())
        if (t != component && t->isA(component)) types.push_back(t);
    // By file, so each area of the engine and the game reads as one block.
    std::sort(types.begin(), types.end(), [](const engine::TypeInfo* a, const engine::TypeInfo* b) {
        return a->file != b->file ? a->file < b->file : a->name < b->name;
    });
    std::printf("| scene type | C++ type | file | what it does |\n|---|---|---|---|\n");
    for (const engine::TypeInfo* t : types)
        std::printf("| `%s` | `%s` | %s | %s |\n", t->name.c_str(), t->cppName.c_str(), t->file.c_str(),
                    cell(t->purpose).c_str());
    return 0;
}

}  // namespace app
