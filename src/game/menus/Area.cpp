/*
 * Makes the menu components known to the engine's type registry, so they can be found by type, and
 * clears the menu state held in static members. Registration covers an enum, the components, one
 * plain data type and one global object of that type.
 */
#include "game/Game.h"
#include "game/menus/ConcentAndPolicy.h"
#include "game/menus/M_Controller.h"
#include "game/menus/MainMenu.h"
#include "game/menus/Ranking.h"
#include "game/menus/RateUsScript.h"
#include "game/menus/ScaleBtnEffect.h"
#include "game/menus/SelectionScene.h"
#include "game/menus/SpriteLabel.h"
#include "game/menus/boatmove.h"
#include "game/menus/levelselection.h"
#include "game/menus/levelselection1.h"
#include "game/menus/textfield.h"
#include "game/menus/SafeArea.h"
#include "game/menus/SelectionController.h"
#include "game/menus/UI_SlideIn.h"

namespace game {

void registerMenusTypes(engine::TypeRegistry& r) {
    r.addEnum<SlideType>({"FromBottom", "FromTop", "FromLeft", "FromRight"});
    r.add<M_Controller>();
    r.add<ConcentAndPolicy>();
    r.add<UI_SlideIn>();
    r.add<SafeAreaDetection>();
    r.add<SafeAreaPanel>();
    r.add<SelectionController>();
    r.add<MainMenu>();
    r.add<ScaleBtnEffect>();
    r.add<RateUsScript>();
    r.add<textfield>();
    r.add<levelselection>();
    r.add<levelselection1>();
    r.add<boatmove>();
    r.add<MapBoat>();
    r.add<SpriteLabel>();
    r.add<SelectionScene>();
    r.add<Ranking_list>();
    r.add<BOARD>();
    r.addPlain<RankingLists>("RankingLists");
    // RankingLists must be added before this line, because the global's type is looked up in the
    // registry. The function-local static is built on the first call, and each later call returns
    // the same address.
    r.addGlobal("Ranking_list", r.find(typeid(RankingLists)), [] {
        static RankingLists lists;
        return static_cast<void*>(&lists);
    });
}

void resetMenusArea() {
    // Counted and listed for one run only.
    RateUsScript::iterationCounter = 0;
    // Both resets act on the classes and need no live menu object. New static menu state that must
    // not outlast a run belongs here too.
    Ranking_list::Reset();
}

}  // namespace game
