/*
 * Runs the scene's onEnter bindings when an object that passes the tag filter enters the trigger.
 */
#include "engine/physics/TriggerRelay.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void TriggerRelay::bind(TypeBuilder<TriggerRelay>& t) {
    t.field("tags", &TriggerRelay::tags);
    t.field("once", &TriggerRelay::once);
    t.field("onEnter", &TriggerRelay::onEnter);
    t.field("fired", &TriggerRelay::fired);
}

void TriggerRelay::onTriggerEnter(GameObject& other) {
    if (!tags.empty() && std::none_of(tags.begin(), tags.end(), [&](const std::string& t) { return other.compareTag(t); }))
        return;
    if (once && fired) return;
    // Set before the bindings run, so with once an entry they cause can't run them again.
    fired = true;
    invokeBindings(onEnter);
}

}  // namespace engine
