#pragma once
// One line of what the game-over dialog says, in the words of the level: "Out of shots" in the
// gallery, "Caught by a shark" on the reef. The dialog's message carries one of these per
// failure; at the opening the first that fits the level and the game state at that moment
// gives the text, so the reasons stay data beside the dialog instead of code per level.
#include <string>

#include "engine/core/Component.h"

class GameManager;

class FailureReason : public engine::Behaviour {
public:
    ENGINE_TYPE(FailureReason, engine::Behaviour, "FailureReason",
                "one reason the game-over dialog can give: a level, a game-state condition and its words")

    int level = 0;     // the level it belongs to; 0: any level
    std::string when;  // a game-state condition ("shoot < 1", "falling"); empty: always
    std::string text;  // what the dialog then says

    // True when it belongs to `currentLevel` and its condition holds on the game state. A
    // condition naming an unknown field, or one it cannot read, is logged and does not hold.
    bool fits(int currentLevel) const;

    // The text of the first reason on `message` that fits, or empty when none does.
    static std::string pick(const engine::GameObject& message, int currentLevel);

    static void bind(engine::TypeBuilder<FailureReason>& t);
};
