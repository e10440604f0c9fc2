/*
 * Registers the services' two enums and six component types with the engine's type registry. The
 * SoundsLocation list repeats, in the same order, the cue table in SoundsManager.cpp, so a cue
 * added to one must be added to both.
 */
#include "game/Game.h"
#include "game/services/AnalyticsVelm.h"
#include "game/services/MobAdsNetwork.h"
#include "game/services/SoundsManager.h"

namespace game {

void registerServicesTypes(engine::TypeRegistry& r) {
    r.addEnum<SoundsLocation>({"MainMenu", "GamePlayMusic", "Pause", "LevelComplete", "LevelFail", "pickup",
                               "ButtonSound", "PlayBtnSoun", "N_P_BtnSoun", "Resume", "UnderWater", "UperWater",
                               "LevelTap", "DiveIn", "NextBtn", "upWater", "downWater", "Swimming"});
    r.addEnum<BannerStatus>({"Show", "Hide"});
    r.add<ReportEvents>();
    r.add<SoundsManager>();
    r.add<BgSoundController>();
    r.add<SoundsBehaviours>();
    r.add<MobAdsNetwork>();
    r.add<AdsCallingScript>();
}

}  // namespace game
