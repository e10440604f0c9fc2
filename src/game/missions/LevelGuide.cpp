#include "game/missions/LevelGuide.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace {
// Enabled guides, oldest first. Every level's guide is in the scene; the level controller shows
// one level group. Held weakly: a world that goes away takes its guides with it, whether or not
// they were disabled first.
std::vector<engine::Ref<LevelGuide>>& enabledGuides() {
    static std::vector<engine::Ref<LevelGuide>> guides;
    return guides;
}
}  // namespace

void GuideStage::bind(engine::TypeBuilder<GuideStage>& t) {
    t.field("objective", &GuideStage::objective);
    t.field("targets", &GuideStage::targets);
    t.field("route", &GuideStage::route);
    t.field("doneWhen", &GuideStage::doneWhen);
    t.field("doneWhenActive", &GuideStage::doneWhenActive);
}

std::vector<engine::GameObject*> GuideStage::liveTargets() const {
    std::vector<engine::GameObject*> live;
    for (const auto& r : targets)
        if (engine::GameObject* go = r.get(); go && go->activeInHierarchy()) live.push_back(go);
    return live;
}

bool GuideStage::over() {
    engine::GameObject* w = doneWhen.get();
    if (w) hasRule_ = true;
    // A rule object that is destroyed reads as inactive: gone is as inactive as it gets.
    if (hasRule_) return (w && w->activeInHierarchy()) == doneWhenActive;
    // A stage without targets and without a rule is the level's last word: it lasts.
    bool live = !liveTargets().empty();
    if (live) seen_ = true;
    return seen_ && !live;
}

void LevelGuide::bind(engine::TypeBuilder<LevelGuide>& t) {
    t.field("level", &LevelGuide::level);
    // The stage being played, counted from 1 (one past the last once all are over). Writing it
    // jumps there, so a scenario can look at a later stage's HUD without playing up to it.
    t.property<int>(
        "stage", [](const LevelGuide& g) { return g.index_ + 1; },
        [](LevelGuide& g, const int& v) {
            if (!g.collected_) g.collectStages();
            g.index_ = std::clamp(v - 1, 0, g.stageCount());
            ++g.changes_;
        });
}

LevelGuide* LevelGuide::current() {
    auto& g = enabledGuides();
    std::erase_if(g, [](const engine::Ref<LevelGuide>& r) { return !r.get(); });
    for (auto it = g.rbegin(); it != g.rend(); ++it)
        if (engine::GameObject* l = (*it)->level.get(); l && l->activeInHierarchy()) return it->get();
    return nullptr;
}

GuideStage* LevelGuide::stage() const {
    return index_ < stageCount() ? stages_[static_cast<std::size_t>(index_)].get() : nullptr;
}

void LevelGuide::onEnable() {
    auto& g = enabledGuides();
    if (std::none_of(g.begin(), g.end(), [this](const engine::Ref<LevelGuide>& r) { return r.get() == this; }))
        g.emplace_back(this);
}

void LevelGuide::onDisable() {
    std::erase_if(enabledGuides(), [this](const engine::Ref<LevelGuide>& r) { return !r.get() || r.get() == this; });
}

void LevelGuide::collectStages() {
    stages_.clear();
    for (engine::Transform* ch : transform().children())
        if (auto* s = ch->gameObject().getComponent<GuideStage>()) stages_.emplace_back(s);
    collected_ = true;
}

void LevelGuide::start() {
    if (!collected_) collectStages();
    advance();
}

void LevelGuide::update() { advance(); }

void LevelGuide::advance() {
    if (!collected_) collectStages();
    // Before its level is shown every target reads as gone.
    if (engine::GameObject* l = level.get(); !l || !l->activeInHierarchy()) return;
    // A stage whose object was removed counts as over, so one missing piece cannot stall the HUD.
    while (index_ < stageCount()) {
        GuideStage* s = stages_[static_cast<std::size_t>(index_)].get();
        if (s && !s->over()) break;
        ++index_;
        ++changes_;
    }
}
