#pragma once
// The HUD's objective line ("HUD/Objective"): the current stage's objective from the level's
// guide, its controls named for the device in use. It shows once the dive is over and the
// countdown is on screen, and goes with the countdown when the HUD hides (the outcome dialogs,
// the level's end). A new stage pops it up and shows it brighter for a moment, so the change
// is seen without looking for it.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class TextMesh;
}

class ObjectiveLine : public engine::Behaviour {
public:
    ENGINE_TYPE(ObjectiveLine, engine::Behaviour, "ObjectiveLine",
                "the HUD line naming the current stage's objective, shown while the countdown is")

    engine::Ref<engine::TextMesh> timer;  // the countdown's text: the line is shown while it is
    engine::Color color = engine::Color::white();
    engine::Color emphasis{1.0f, 0.82f, 0.25f, 1.0f};  // the colour of a line just changed
    float emphasisSeconds = 2.5f;                      // how long it stays that colour
    float popScale = 1.35f;                            // the size a new line starts at
    float popSeconds = 0.35f;                          // ... shrinking to its own in this time

    void start() override;
    void update() override;

    bool shown() const { return shown_; }
    // Seconds since the line last changed (real time, so slow motion does not stretch it).
    float sinceChange() const { return sinceChange_; }

    static void bind(engine::TypeBuilder<ObjectiveLine>& t);

private:
    bool wanted() const;
    void apply(float t);

    engine::Vector3 baseScale_{1, 1, 1};
    bool shown_ = false;
    const void* guide_ = nullptr;  // the guide and stage the line shows, to notice a new stage
    int changes_ = -1;
    float sinceChange_ = 1e9f;
};
