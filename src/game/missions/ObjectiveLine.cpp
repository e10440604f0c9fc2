#include "game/missions/ObjectiveLine.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Actions.h"
#include "engine/ui/Toolkit.h"
#include "game/level/GameController.h"
#include "game/missions/LevelGuide.h"
#include "game/state/GameManager.h"

void ObjectiveLine::bind(engine::TypeBuilder<ObjectiveLine>& t) {
    t.field("timer", &ObjectiveLine::timer);
    t.field("color", &ObjectiveLine::color);
    t.field("emphasis", &ObjectiveLine::emphasis);
    t.field("emphasisSeconds", &ObjectiveLine::emphasisSeconds);
    t.field("popScale", &ObjectiveLine::popScale);
    t.field("popSeconds", &ObjectiveLine::popSeconds);
    t.property<bool>(
        "shown", [](const ObjectiveLine& o) { return o.shown_; }, [](ObjectiveLine&, const bool&) {});
}

void ObjectiveLine::start() {
    baseScale_ = transform().localScale();
    shown_ = false;
    if (auto* mesh = getComponent<engine::TextMesh>()) mesh->setEnabled(false);
}

bool ObjectiveLine::wanted() const {
    const GameManager& gm = GameManager::Instance();
    // Not `gamewin`: some levels set it halfway (level 2's shelling) and play on.
    if (!gm.b_IsTimeEnable || gm.gameover || gm.time) return false;
    if (GameController::instance && GameController::instance->win) return false;
    // The countdown comes with the end of the dive and goes whenever the HUD is hidden.
    const engine::TextMesh* t = timer.get();
    return t && t->isActiveAndEnabled();
}

void ObjectiveLine::update() {
    auto* mesh = getComponent<engine::TextMesh>();
    if (!mesh) return;
    LevelGuide* guide = LevelGuide::current();
    if (guide) guide->advance();
    GuideStage* stage = guide ? guide->stage() : nullptr;
    bool show = stage && !stage->objective.empty() && wanted();
    if (show) {
        // A new stage, or the line coming back after the dive, is news: emphasise it.
        if (!shown_ || guide != guide_ || guide->changes() != changes_) sinceChange_ = 0;
        guide_ = guide;
        changes_ = guide->changes();
        // Named again every frame: the player may switch from the keys to the pad at any time.
        std::string text = engine::expandActions(stage->objective);
        if (mesh->text != text) mesh->setText(std::move(text));
        sinceChange_ += world().time().unscaledDeltaTime;
    }
    if (show != shown_) mesh->setEnabled(show);
    shown_ = show;
    if (show) apply(sinceChange_);
}

void ObjectiveLine::apply(float t) {
    float pop = popSeconds > 0 ? std::clamp(t / popSeconds, 0.0f, 1.0f) : 1.0f;
    // Ease out: quick at first, settling on the line's own size.
    float s = 1.0f + (popScale - 1.0f) * (1.0f - pop) * (1.0f - pop);
    transform().setLocalScale(baseScale_ * s);
    auto* mesh = getComponent<engine::TextMesh>();
    // The bright colour holds, then fades back over the last half second.
    float fade = std::clamp((t - emphasisSeconds + 0.5f) / 0.5f, 0.0f, 1.0f);
    mesh->color = engine::Color::lerp(emphasis, color, fade);
}
