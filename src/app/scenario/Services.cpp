/*
 * Steers and inspects the engine's services and UI on behalf of scenario lines. A call that needs
 * a service looks it up in the world at that moment and keeps no pointer afterwards; when the
 * lookup finds nothing, missing() words the error. Setters return plain success. Queries return an
 * optional: nullopt means the question has no answer and error says why, while false is a real
 * answer. Histories are copied into plain records, so a result does not follow later events.
 */
#include "app/scenario/Services.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/services/AdsSdk.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/services/Network.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toolkit.h"

namespace app::scenario {

namespace {
// Returns false so that a bool caller can return it directly. startFresh searches for the words
// "not available", so changing them here would turn an absent service into a failed start.
bool missing(const std::string& what, std::string& error) {
    error = what + " is not available in this build";
    return false;
}

}  // namespace

bool Services::startFresh(std::string& why) {
    std::string e;
    bool ok = true;
    // Missing services are reported when a line uses them, not here.
    ok = setNetwork("online", e) || e.find("not available") != std::string::npos;
    // The setter stands left of `&& ok` so that it runs even after an earlier failure; with `ok`
    // first, short-circuiting would skip it.
    ok = (setAdFill(true, e) || e.find("not available") != std::string::npos) && ok;
    ok = (setAdReward(true, e) || e.find("not available") != std::string::npos) && ok;
    if (!ok) why = e;
    return ok;
}

bool Services::setNetwork(const std::string& mode, std::string& error) {
    engine::Network* n = world_.get<engine::Network>();
    if (!n) return missing("network reachability", error);
    engine::NetworkReachability r;
    // r has no initial value, so it may be used only after parse has succeeded.
    if (!engine::Network::parse(mode, r)) {
        error = "unknown network state \"" + mode + "\"";
        return false;
    }
    n->setReachability(r);
    return true;
}

namespace {
// A null result comes with error already filled in, so the setters below only test the pointer.
engine::AdsSdk* adsOf(engine::World& w, std::string& error) {
    engine::AdsSdk* a = w.get<engine::AdsSdk>();
    if (!a) missing("the ads SDK simulator", error);
    return a;
}
}  // namespace

bool Services::setAdFill(bool fill, std::string& error) {
    engine::AdsSdk* a = adsOf(world_, error);
    if (a) a->setFill(fill ? engine::AdFill::All : engine::AdFill::None);
    return a != nullptr;
}
bool Services::setAdReward(bool complete, std::string& error) {
    engine::AdsSdk* a = adsOf(world_, error);
    if (a) a->setRewardOutcome(complete ? engine::AdRewardOutcome::Complete : engine::AdRewardOutcome::Close);
    return a != nullptr;
}
bool Services::setAdLatency(double seconds, std::string& error) {
    engine::AdsSdk* a = adsOf(world_, error);
    if (a) a->setLatencySeconds(static_cast<float>(seconds));
    return a != nullptr;
}

// These records carry their own sequence number, unlike sounds and ad requests, which are numbered
// by position in Numbered.
std::optional<std::vector<AnalyticsRecord>> Services::analyticsEvents(std::string& error) {
    engine::Analytics* an = world_.get<engine::Analytics>();
    if (!an) {
        missing("analytics", error);
        return std::nullopt;
    }
    std::vector<AnalyticsRecord> out;
    for (auto& e : an->events()) out.push_back({e.name, e.params, e.seq});
    return out;
}

std::optional<Numbered<std::string>> Services::soundsPlayed(std::string& error) {
    engine::AudioSystem* au = world_.get<engine::AudioSystem>();
    if (!au) {
        missing("the audio system", error);
        return std::nullopt;
    }
    // The first number and the items must come from the same state of the history, since items[i]
    // stands for first + i. With first = 5 and three items, end() is 8 and at(6) gives items[1].
    Numbered<std::string> out{au->played().first(), {}};
    for (auto& p : au->played()) out.items.push_back(p.clip);
    return out;
}

std::optional<Numbered<AdRecord>> Services::adRequests(std::string& error) {
    engine::AdsSdk* a = adsOf(world_, error);
    if (!a) return std::nullopt;
    Numbered<AdRecord> out{a->requests().first(), {}};
    for (auto& r : a->requests()) out.items.push_back({engine::adFormatName(r.format), r.nonPersonalized()});
    return out;
}

// Test the optional before its value: an engaged false means no quit was requested, an empty one
// that nobody could be asked.
std::optional<bool> Services::quitRequested(std::string& error) {
    engine::Application* app = world_.get<engine::Application>();
    if (!app) {
        missing("the application service", error);
        return std::nullopt;
    }
    return app->quitRequested();
}

namespace {
// An empty string still counts as found, so an object with a blank Text answers "" and textOf does
// not go on to its children.
std::optional<std::string> ownText(const engine::GameObject& go) {
    if (auto* t = go.getComponent<engine::Text>()) return t->text();
    if (auto* t = go.getComponent<engine::TextMesh>()) return t->text;
    if (auto* f = go.getComponent<engine::InputField>()) return f->text();
    return std::nullopt;
}
}  // namespace

std::optional<std::string> Services::textOf(engine::GameObject& go, std::string& error) {
    // The object's own text first, then the first one below it (a label on a button).
    if (auto t = ownText(go)) return t;
    // With several labels below the object, the first in the order of allObjects wins.
    for (engine::GameObject* g : world_.allObjects(true))
        if (g != &go && g->transform().isChildOf(&go.transform()))
            if (auto t = ownText(*g)) return t;
    error = go.name() + " shows no text";
    return std::nullopt;
}

std::optional<bool> Services::isVisible(engine::GameObject& go, std::string& why, std::string& error) {
    // Renderer and Graphic are both handled as Behaviour, which is what enabled() needs; a
    // Renderer wins if the object has both. Having neither is an error even on an inactive object,
    // because this check comes first.
    engine::Behaviour* r = go.getComponent<engine::Renderer>();
    if (!r) r = go.getComponent<engine::Graphic>();
    if (!r) {
        error = go.name() + " has no renderer";
        return std::nullopt;
    }
    if (!go.activeInHierarchy()) {
        why = "inactive";
        return false;
    }
    if (!r->enabled()) {
        why = "its " + (r->typeInfo() ? r->typeInfo()->name : std::string("renderer")) + " is disabled";
        return false;
    }
    return true;
}

std::optional<bool> Services::isClickable(engine::GameObject& go, std::string& why, std::string& error) {
    engine::EventSystem* es = world_.get<engine::EventSystem>();
    if (!es) {
        missing("the UI event system", error);
        return std::nullopt;
    }
    switch (es->clickable(go)) {
        case engine::ClickResult::Clicked: return true;
        case engine::ClickResult::Inactive: why = "inactive"; return false;
        case engine::ClickResult::NotInteractable: why = "not interactable"; return false;
        // No button is an error rather than false, so a line expecting "not clickable" cannot pass
        // on an object that could never be clicked.
        case engine::ClickResult::NotClickable: error = go.name() + " has no button"; return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace app::scenario
