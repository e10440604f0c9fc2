// Level 2: shell the pirate vessel from the turret, then take the rescue boat to the raided
// fishing boat and back to the jetty with the lever.
#include "app/autoplay/ShipPlan.h"

namespace app {
namespace {
const bool registered = registerPlan(
    2, [] { return std::make_unique<TurretPlan>(std::vector<std::string>{"Pirate"}, std::make_unique<ShipChainPlan>()); });
}  // namespace
}  // namespace app
