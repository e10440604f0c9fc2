#pragma once
// Shows the caption of the picture a sprite shows: the sprite's id looked up in a table of the
// scene, written into the text mesh on the same object (level names on a marker, say).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Toolkit.h"

class SpriteLabel : public engine::Behaviour {
public:
    ENGINE_TYPE(SpriteLabel, engine::Behaviour, "SpriteLabel",
                "writes the caption matching a sprite's current picture id into the text mesh on its object")

    engine::Ref<engine::Sprite> sprite;
    std::vector<int> ids;
    std::vector<std::string> captions;  // captions[k] belongs to ids[k]

    void lateUpdate() override;
    static void bind(engine::TypeBuilder<SpriteLabel>& t);
};
