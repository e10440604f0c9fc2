// Level 1: ram the rogue rider off the harbour mouth until its bar is empty, then follow the
// arrow to the checkpoint.
#include "app/autoplay/RamPlan.h"

namespace app {
namespace {
const bool registered = registerPlan(1, [] { return std::make_unique<RamPlan>(chainPlan()); });
}  // namespace
}  // namespace app
