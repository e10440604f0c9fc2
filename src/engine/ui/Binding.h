#pragma once
// Persistent call bindings set in scene files, as buttons, toggles and sliders use them:
//   "onClick": [ { "target": "@Menu:MenuController", "method": "Open", "arg": 3 } ]
// The target is a component (the method is called by name) or an object (the method is sent to
// each of its components; "SetActive" with a bool switches the object itself).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

struct UiBinding {
    Ref<Object> target;
    std::string method;
    MethodArg arg;           // the static argument; empty: the widget's own value, if any
    std::string targetText;  // as written, for messages
};

// Calls every binding; `dynamicArg` is passed to bindings without a static argument.
void invokeBindings(const std::vector<UiBinding>& bindings, const MethodArg& dynamicArg = {});
bool invokeBinding(const UiBinding& b, const MethodArg& dynamicArg = {});

// Listeners added by code at run time (not saved in scenes).
template <class... A>
class UiEvent {
public:
    using Fn = std::function<void(A...)>;
    int addListener(Fn f) {
        listeners_.push_back({++next_, std::move(f)});
        return next_;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    void invoke(A... a) const {
        auto copy = listeners_;  // a listener may remove itself
        for (auto& l : copy) l.second(a...);
    }

private:
    std::vector<std::pair<int, Fn>> listeners_;
    int next_ = 0;
};

template <>
struct FieldCodec<UiBinding> {
    static std::string typeName() { return "binding"; }
    static Json toJson(const UiBinding& b);
    static void fromJson(UiBinding& b, const Json& j, FieldContext& c);
};

}  // namespace engine
