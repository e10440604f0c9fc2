/*
 * Makes the menu types known to the engine's type registry and clears the menu state that is held
 * in statics. Such state belongs to no scene object, so a scene change alone would not reset it.
 */
#include "game/Game.h"
#include "game/menus/AdConsentDialog.h"
#include "game/menus/ButtonPulse.h"
#include "game/menus/LevelBoard.h"
#include "game/menus/LevelCarousel.h"
#include "game/menus/LevelMapUnlocks.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/PlayerNameEntry.h"
#include "game/menus/Ranking.h"
#include "game/menus/RateUsPopup.h"
#include "game/menus/SafeArea.h"
#include "game/menus/SelectionController.h"
#include "game/menus/SlideInPanel.h"
#include "game/menus/SlidingLevelStrip.h"
#include "game/menus/SpriteLabel.h"
#include "game/menus/TitleMenu.h"

namespace game {

void registerMenusTypes(engine::TypeRegistry& r) {
    r.addEnum<SlideType>({"FromBottom", "FromTop", "FromLeft", "FromRight"});
    r.add<MainMenuController>();
    r.add<AdConsentDialog>();
    r.add<SlideInPanel>();
    r.add<SafeAreaDetection>();
    r.add<SafeAreaPanel>();
    r.add<SelectionController>();
    r.add<TitleMenu>();
    r.add<ButtonPulse>();
    r.add<RateUsPopup>();
    r.add<PlayerNameEntry>();
    r.add<LevelBoard>();
    r.add<LevelCarousel>();
    r.add<LevelMapUnlocks>();
    r.add<MapBoat>();
    r.add<SpriteLabel>();
    r.add<SlidingLevelStrip>();
    r.add<RankingEntries>();
    r.add<RankingBoard>();
    r.addPlain<RankingLists>("RankingLists");
    // The type must be added before this line, because find looks up its registered entry.
    r.addGlobal("Ranking_list", r.find(typeid(RankingLists)), [] {
        // Created on the first call and kept until the program ends, so every later call hands out
        // the same lists.
        static RankingLists lists;
        return static_cast<void*>(&lists);
    });
}

void resetMenusArea() {
    // Counted and listed for one run only.
    RateUsPopup::iterationCounter = 0;
    RankingEntries::Reset();
}

}  // namespace game
