#pragma once
#include "app/Args.h"
#include "app/Session.h"

namespace app {

// Options every command shares (already taken from the arguments by main).
struct CommonOptions {
    engine::EngineConfig engine;
    bool assetsGiven = false;  // --assets named a folder (not the game's own)
    bool dataDirGiven = false;  // --data-dir named the player data folder
};

int cmdRun(Args& args, const CommonOptions& common);
int cmdValidate(Args& args, const CommonOptions& common);
int cmdScenario(Args& args, const CommonOptions& common);
int cmdAutoplay(Args& args, const CommonOptions& common);
int cmdPlay(Args& args, const CommonOptions& common);
int cmdSoak(Args& args, const CommonOptions& common);
int cmdComponents(Args& args, const CommonOptions& common);
int cmdCheckLayout(Args& args, const CommonOptions& common);

}  // namespace app
