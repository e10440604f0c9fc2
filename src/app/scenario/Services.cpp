#include "app/scenario/Services.h"

#include "engine/core/GameObject.h"

namespace app::scenario {
using engine::Json;

namespace {
bool missing(const std::string& what, std::string& error) {
    error = what + " is not available in this build";
    return false;
}

// A component of the first registered type in the list, on the object itself.
engine::Component* firstOf(const engine::GameObject& go, std::initializer_list<const char*> types) {
    for (const char* t : types)
        if (engine::Component* c = go.getComponent(t)) return c;
    return nullptr;
}

std::optional<Json> reflected(engine::Component* c, const char* field) {
    if (!c || !c->typeInfo()) return std::nullopt;
    const engine::FieldInfo* f = c->typeInfo()->findField(field);
    if (!f) return std::nullopt;
    return f->get(static_cast<engine::Object*>(c));
}
}  // namespace

bool Services::startFresh(std::string& why) {
    std::string e;
    bool ok = true;
    // Missing services are reported when a line uses them, not here.
    ok = setNetwork("online", e) || e.find("not available") != std::string::npos;
    ok = (setAdFill(true, e) || e.find("not available") != std::string::npos) && ok;
    ok = (setAdReward(true, e) || e.find("not available") != std::string::npos) && ok;
    if (!ok) why = e;
    return ok;
}

bool Services::setNetwork(const std::string&, std::string& error) { return missing("network reachability", error); }
bool Services::setAdFill(bool, std::string& error) { return missing("the ads SDK simulator", error); }
bool Services::setAdReward(bool, std::string& error) { return missing("the ads SDK simulator", error); }
bool Services::setAdLatency(double, std::string& error) { return missing("the ads SDK simulator", error); }

std::optional<std::vector<AnalyticsRecord>> Services::analyticsEvents(std::string& error) {
    missing("analytics", error);
    return std::nullopt;
}
std::optional<std::vector<std::string>> Services::soundsPlayed(std::string& error) {
    missing("the audio system", error);
    return std::nullopt;
}
std::optional<std::vector<AdRecord>> Services::adRequests(std::string& error) {
    missing("the ads SDK simulator", error);
    return std::nullopt;
}
std::optional<bool> Services::quitRequested(std::string& error) {
    missing("the application service", error);
    return std::nullopt;
}

std::optional<std::string> Services::textOf(engine::GameObject& go, std::string& error) {
    // The object's own text first, then the first one among its children (a label on a button).
    std::vector<engine::GameObject*> order{&go};
    for (engine::GameObject* g : world_.allObjects(true))
        if (g != &go && g->transform().isChildOf(&go.transform())) order.push_back(g);
    for (engine::GameObject* g : order) {
        if (auto v = reflected(firstOf(*g, {"Text", "TextMesh", "InputField"}), "text"); v && v->is_string())
            return v->get<std::string>();
    }
    error = go.name() + " shows no text";
    return std::nullopt;
}

std::optional<bool> Services::isVisible(engine::GameObject& go, std::string& why, std::string& error) {
    engine::Component* r = firstOf(go, {"Renderer", "Graphic", "Image", "Text", "TextMesh", "Sprite", "ClippedSprite"});
    if (!r) {
        error = go.name() + " has no renderer";
        return std::nullopt;
    }
    if (!go.activeInHierarchy()) {
        why = "inactive";
        return false;
    }
    if (!r->isEnabled()) {
        why = "its " + r->typeInfo()->name + " is disabled";
        return false;
    }
    if (auto en = reflected(r, "enabled"); en && en->is_boolean() && !en->get<bool>()) {
        why = "its " + r->typeInfo()->name + " is disabled";
        return false;
    }
    return true;
}

std::optional<bool> Services::isClickable(engine::GameObject& go, std::string& why, std::string& error) {
    engine::Component* b = firstOf(go, {"Button", "ToolkitButton", "Toggle"});
    if (!b) {
        error = go.name() + " has no button";
        return std::nullopt;
    }
    if (!go.activeInHierarchy()) {
        why = "inactive";
        return false;
    }
    if (!b->isEnabled()) {
        why = "its " + b->typeInfo()->name + " is disabled";
        return false;
    }
    if (auto en = reflected(b, "interactable"); en && en->is_boolean() && !en->get<bool>()) {
        why = "not interactable";
        return false;
    }
    return true;
}

}  // namespace app::scenario
