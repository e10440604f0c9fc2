/*
 * Reads and writes UI bindings as JSON and carries them out when a widget fires. Loading resolves
 * the target and checks the method, so mistakes surface there as a FieldError. At run time
 * invokeBindings() passes each binding to invokeBinding(), which calls a component directly or
 * sends the message to a game object, with SetActive handled as a built-in.
 */
#include "engine/ui/Binding.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
MethodArg argFromJson(const Json& j) {
    if (j.is_boolean()) return j.get<bool>();
    // Integers must be tested first, because the general number test accepts them too and would
    // turn 2 into a float.
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    if (j.is_null()) return {};
    throw FieldError("\"arg\" must be a bool, number or string");
}
Json argToJson(const MethodArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* b = std::get_if<bool>(&a)) return *b;
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return nullptr;
}
bool isSetActive(const std::string& m) { return m == "SetActive" || m == "setActive"; }
}  // namespace

Json FieldCodec<UiBinding>::toJson(const UiBinding& b) {
    Json j;
    // When the target no longer exists, the text it was loaded from is written instead, so saving
    // does not lose the reference.
    j["target"] =
        b.target.get() ? referenceToJson(b.target.get()) : Json(b.targetText.empty() ? Json() : Json(b.targetText));
    j["method"] = b.method;
    if (!std::holds_alternative<std::monostate>(b.arg)) j["arg"] = argToJson(b.arg);
    return j;
}

void FieldCodec<UiBinding>::fromJson(UiBinding& b, const Json& j, FieldContext& c) {
    if (!j.is_object()) detail::throwType("{ \"target\": \"@Path:Type\", \"method\": \"Name\" }", j);
    for (auto& [k, v] : j.items())
        if (k != "target" && k != "method" && k != "arg") throw FieldError("unknown key \"" + k + "\" in a binding");
    if (!j.contains("method") || !j["method"].is_string() || j["method"].get<std::string>().empty())
        throw FieldError("a binding needs a \"method\" name");
    if (!j.contains("target")) throw FieldError("a binding needs a \"target\"");
    // Filled separately and moved into b at the end, so a binding that fails a check leaves b
    // unchanged.
    UiBinding out;
    out.method = j["method"].get<std::string>();
    if (j.contains("arg")) out.arg = argFromJson(j["arg"]);
    // The text is kept for the warning in invokeBinding() and for saving once the target is gone.
    if (j["target"].is_string()) out.targetText = j["target"].get<std::string>();
    Object* target = resolveReference(j["target"], typeid(Object), c);
    if (!target) throw FieldError("a binding needs a target");
    // The method must exist, so a typo fails validation instead of a silent dead button.
    if (auto* comp = dynamic_cast<Component*>(target)) {
        const TypeInfo* t = comp->typeInfo();
        if (!t || !t->findMethod(out.method))
            throw FieldError("no method \"" + out.method + "\" on " + (t ? t->name : std::string("component")));
    } else if (auto* go = dynamic_cast<GameObject*>(target)) {
        // SetActive needs no component that offers it, since invokeBinding() acts on the object
        // itself.
        if (!isSetActive(out.method)) {
            bool found = false;
            for (auto& comp : go->components())
                if (const TypeInfo* t = comp->typeInfo(); t && t->findMethod(out.method)) found = true;
            if (!found) throw FieldError("no component of \"" + go->name() + "\" has a method \"" + out.method + "\"");
        }
    }
    out.target.reset(target);
    b = std::move(out);
}

bool invokeBinding(const UiBinding& b, const MethodArg& dynamicArg) {
    // A fixed argument wins over the value the widget supplies: with "arg": 2, a widget sending
    // 0.5 still passes 2.
    const MethodArg& arg = std::holds_alternative<std::monostate>(b.arg) ? dynamicArg : b.arg;
    Object* t = b.target.get();
    if (!t) {
        Log::warning("UI", "the target of \"" + b.method + "\" (" + b.targetText + ") is gone");
        return false;
    }
    if (auto* comp = dynamic_cast<Component*>(t)) return comp->call(b.method, arg);
    if (auto* go = dynamic_cast<GameObject*>(t)) {
        if (isSetActive(b.method)) {
            go->setActive(TypeBuilder<Component>::argAs<bool>(arg));
            return true;
        }
        return go->sendMessage(b.method, arg);
    }
    return false;
}

void invokeBindings(const std::vector<UiBinding>& bindings, const MethodArg& dynamicArg) {
    auto copy = bindings;  // a call may change the widget's bindings
    // The result is ignored, so one binding with a missing target does not hold up the rest.
    for (auto& b : copy) invokeBinding(b, dynamicArg);
}

}  // namespace engine
