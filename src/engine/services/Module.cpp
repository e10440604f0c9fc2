/*
 * Builds a world's services from the engine configuration. installServices adds the preference
 * store and the settings first, layers the settings from file, environment and overrides, and then
 * reads the finished result to set up the network state, the application and the ads.
 */
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/AdsSdk.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/services/Device.h"
#include "engine/services/Network.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Settings.h"
#include "engine/services/UrlOpener.h"

namespace engine {

void registerServicesTypes(TypeRegistry& r) { (void)r; }

void installServices(World& w, const EngineConfig& c) {
    w.add<PreferenceStore>(c.persistent ? c.dataDir / "prefs.json" : std::filesystem::path{});

    auto& settings = w.add<Settings>();
    std::filesystem::path file = c.assetsDir / "settings.json";
    std::error_code ec;
    if (!c.assetsDir.empty() && std::filesystem::exists(file, ec)) {
        std::string error;
        if (!settings.load(file, error)) Log::error("Settings", error);
    }
    // Each step replaces what the one before it stored, so an override beats the environment and
    // the environment beats the file. Both must run before the first settings.get() below.
    settings.applyEnvironment();
    settings.applyOverrides(c.settings);

    NetworkReachability reach = NetworkReachability::ViaLocalArea;
    std::string net = settings.get("network", "online");
    if (!Network::parse(net, reach))
        Log::warning("Settings", "network must be online, wifi, carrier or offline, not \"" + net + "\"");
    w.add<Network>(reach);
    w.add<UrlOpener>(c.headless);
    w.add<Application>(settings.get("application_identifier"));
    w.add<Device>();
    w.add<Analytics>(c.persistent && !c.dataDir.empty() ? c.dataDir / "analytics.jsonl" : std::filesystem::path{});
    auto& ads = w.add<AdsSdk>();
    ads.configure(settings);
    ads.setAutoClose(c.headless);
}

}  // namespace engine
