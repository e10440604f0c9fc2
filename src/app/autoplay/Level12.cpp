// Level 12: ram the five pirate speedboats of the cove, then ride out through the ring.
#include "app/autoplay/RamPlan.h"

namespace app {
namespace {
const bool registered =
    registerPlan(12, [] { return std::make_unique<RamPlan>(std::make_unique<TriggerPlan>("12"), 1.6f); });
}  // namespace
}  // namespace app
