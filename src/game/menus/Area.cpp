#include "game/Game.h"
#include "game/menus/ConcentAndPolicy.h"
#include "game/menus/M_Controller.h"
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
}

}  // namespace game
