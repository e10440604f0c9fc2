/*
 * Copies an image's fill amount into a sprite's clip rectangle in lateUpdate, so a fill of 0.25
 * gives a clip 0.25 wide and 1 high.
 */
#include "game/world/BarOverTarget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toolkit.h"

void BarOverTarget::bind(engine::TypeBuilder<BarOverTarget>& t) {
    t.field("fill", &BarOverTarget::fill).field("sprite", &BarOverTarget::sprite);
}

void BarOverTarget::lateUpdate() {
    engine::Image* img = fill ? fill.get() : gameObject().getComponent<engine::Image>();
    engine::ClippedSprite* bar = sprite ? sprite.get() : gameObject().getComponent<engine::ClippedSprite>();
    // With either part missing, the sprite keeps its last clip.
    if (!img || !bar) return;
    bar->setClipRect({0, 0, img->fillAmount(), 1});
}
