#include "engine/Engine.h"
#include "engine/services/PreferenceStore.h"

namespace engine {

void registerServicesTypes(TypeRegistry& r) { (void)r; }

void installServices(World& w, const EngineConfig& c) {
    w.add<PreferenceStore>(c.persistent ? c.dataDir / "prefs.json" : std::filesystem::path{});
}

}  // namespace engine
