#pragma once
// The whole game as a new player meets it: from a fresh installation at the main menu, through
// the consent and policy panels, the level selection and the loading screens, levels 1 to 15
// one after the other with the progress the game itself stores: past level 10's game-complete
// dialog through its menu button and the level selection again, to the game-complete dialog
// after level 15.
#include <filesystem>

#include "engine/Engine.h"

namespace app {

struct CampaignOptions {
    engine::EngineConfig engine;  // dataDir: an empty folder of its own (a fresh installation)
    bool trace = false;
    int lastLevel = 15;  // the last level played; its dialog ends the campaign
};

// Plays the campaign and prints one line per level, the stored progress and a summary.
// Returns true when every level was completed, the game-complete dialog showed and the stored
// locks are those the unlock rule leaves.
bool playCampaign(const CampaignOptions& options);

}  // namespace app
