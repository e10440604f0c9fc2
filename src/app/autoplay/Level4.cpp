// Level 4: ram both patrol boats of the lagoon, then out through the gap the boom opens and
// along the buoyed chain.
#include "app/autoplay/RamPlan.h"

namespace app {
namespace {
const bool registered = registerPlan(4, [] { return std::make_unique<RamPlan>(chainPlan()); });
}  // namespace
}  // namespace app
