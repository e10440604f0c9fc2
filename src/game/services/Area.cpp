/*
 * Registers the service area's enums and component types with the engine's type registry, so they
 * can be found by name.
 */
#include "game/Game.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsReporter.h"
#include "game/services/SoundManager.h"

namespace game {

void registerServicesTypes(engine::TypeRegistry& r) {
    // Same order as kCueNames in SoundManager.cpp, where the position is the cue's value: "Pause"
    // is 2 and "Swimming" is 17.
    r.addEnum<SoundsLocation>({"MainMenu", "GamePlayMusic", "Pause", "LevelComplete", "LevelFail", "pickup",
                               "ButtonSound", "PlayBtnSoun", "N_P_BtnSoun", "Resume", "UnderWater", "UperWater",
                               "LevelTap", "DiveIn", "NextBtn", "upWater", "downWater", "Swimming"});
    r.addEnum<BannerStatus>({"Show", "Hide"});
    r.add<AnalyticsEventButtons>();
    r.add<SoundManager>();
    r.add<PersistentBackgroundSound>();
    r.add<AboveWaterSoundZone>();
    r.add<AdManager>();
    r.add<AdTestPanel>();
}

}  // namespace game
