/*
 * Aims arrows and animates hints from state kept elsewhere: RingPointer and the hint label read
 * GameManager, and ArrowLookAt follows its own target. The two look-at classes turn their arrows
 * anew each frame, while the marker and the label start tweens once and let them run.
 */
#include "game/missions/Pointers.h"

#include "engine/tween/Tween.h"
#include "game/SceneOps.h"
#include "game/state/GameManager.h"

namespace {

engine::GameObject* at(const std::vector<engine::Ref<engine::GameObject>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

constexpr const char* kHintLabel = "tag1";

}  // namespace

void RingPointer::bind(engine::TypeBuilder<RingPointer>& t) {
    t.field("indicat", &RingPointer::indicat);
    t.field("arrows", &RingPointer::arrows);
}

void RingPointer::update() {
    const GameManager& g = GameManager::Instance();
    if (g.indicate != 1 && g.indicate != 2) return;
    // The number of rings collected is also the index of the next one: 0 aims at the first entry
    // and 16 at the seventeenth. Beyond that the arrow keeps its last direction.
    if (g.rings_collected < 0 || g.rings_collected > 16) return;
    engine::GameObject* pointer = at(indicat, g.indicate - 1);
    engine::GameObject* ring = at(arrows, g.rings_collected);
    if (pointer && ring) pointer->transform().lookAt(ring->transform());
}

void ArrowLookAt::bind(engine::TypeBuilder<ArrowLookAt>& t) { t.field("point", &ArrowLookAt::point); }

void ArrowLookAt::update() {
    if (engine::GameObject* p = point.get()) transform().lookAt(p->transform());
}

// One call in start is enough, as the looping tween repeats by itself.
void RisingMarker::start() {
    engine::Tween::moveTo(gameObject(), engine::TweenArgs()
                                            .setY(3)
                                            .setSpeed(1)
                                            .setEase(engine::Ease::Linear)
                                            .setLoop(engine::LoopType::Loop)
                                            .setLocal());
}

void HintLabelPopup::bind(engine::TypeBuilder<HintLabelPopup>& t) { t.method("hidetags", &HintLabelPopup::hidetags); }

// The label grows to full size and the tween's completion calls hidetags on this object by name,
// so that name must match the binding.
void HintLabelPopup::update() {
    GameManager& g = GameManager::Instance();
    if (!g.firsttimetag || !g.showtag || g.i_CurrentLevel != 1) return;
    if (engine::GameObject* label = game::findObject(kHintLabel))
        engine::Tween::scaleTo(*label, engine::TweenArgs()
                                           .setPosition({1, 1, 1})
                                           .setTime(1)
                                           .setEase(engine::Ease::Linear)
                                           .setOnComplete("hidetags", &gameObject()));
    // Without this a new tween would start every frame. It is cleared even when no label was
    // found, so there is no second try.
    g.firsttimetag = false;
}

// The label is looked up again because it may have gone while it grew. The delay counts from here,
// so shrinking runs from about second 8 to second 9.
void HintLabelPopup::hidetags() {
    if (engine::GameObject* label = game::findObject(kHintLabel))
        engine::Tween::scaleTo(*label, engine::TweenArgs()
                                           .setPosition({0, 0, 0})
                                           .setTime(1)
                                           .setDelay(7)
                                           .setEase(engine::Ease::Linear));
}
