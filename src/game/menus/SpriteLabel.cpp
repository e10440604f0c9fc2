/*
 * Each late update searches ids for the sprite's current id and writes the caption at the same
 * index; the first match wins, and an unknown id leaves the text as it was.
 */
#include "game/menus/SpriteLabel.h"

#include "engine/core/GameObject.h"

void SpriteLabel::lateUpdate() {
    engine::Sprite* s = sprite.get();
    auto* text = gameObject().getComponent<engine::TextMesh>();
    if (!s || !text) return;
    for (std::size_t k = 0; k < ids.size() && k < captions.size(); ++k)
        if (ids[k] == s->spriteId) {
            text->setText(captions[k]);
            return;
        }
}

void SpriteLabel::bind(engine::TypeBuilder<SpriteLabel>& t) {
    t.field("sprite", &SpriteLabel::sprite).field("ids", &SpriteLabel::ids).field("captions", &SpriteLabel::captions);
}
