// Level 4: ram both patrol boats of the lagoon, then out through the gap the boom opens and
// along the buoyed chain. A patrol boat on its loop is easily trailed inside its ram trigger,
// which counts nothing: hanging on its stern a while, the jet ski drops back and runs in again.
#include "app/autoplay/RamPlan.h"

namespace app {
namespace {
const bool registered = registerPlan(4, [] { return std::make_unique<RamPlan>(chainPlan(), 1.2f, 3.0f); });
}  // namespace
}  // namespace app
