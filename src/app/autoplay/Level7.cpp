// Level 7: three shells on each hijacked ferry, the nearer route's first.
#include "app/autoplay/ShipPlan.h"

namespace app {
namespace {
const bool registered = registerPlan(7, [] {
    return std::make_unique<TurretPlan>(std::vector<std::string>{"passangership1", "passangership2"}, nullptr);
});
}  // namespace
}  // namespace app
