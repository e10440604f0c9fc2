#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Binding.h"

namespace engine {

// A trigger zone that calls what the scene binds to it when something enters: the way a level
// wires a zone to a method of another object without code of its own. `tags` limits it to
// objects of those tags (empty: anything); with `once` it answers only the first entry.
class TriggerRelay : public Behaviour {
public:
    ENGINE_TYPE(TriggerRelay, Behaviour, "TriggerRelay",
                "a trigger zone that calls methods the scene binds to it when something enters")
    static void bind(TypeBuilder<TriggerRelay>& t);

    std::vector<std::string> tags;
    bool once = true;
    std::vector<UiBinding> onEnter;
    bool fired = false;

    void onTriggerEnter(GameObject& other) override;
};

}  // namespace engine
