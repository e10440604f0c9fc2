// The older menus' tables and counters: marker pictures, the map's node table, the rate
// pop-up's visit rhythm, the ranking board's numbering and the publisher page address.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/Network.h"
#include "engine/services/Settings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ToolkitButton.h"
#include "game/menus/ButtonPulse.h"
#include "game/menus/LevelBoard.h"
#include "game/menus/LevelMapUnlocks.h"
#include "game/menus/Ranking.h"
#include "game/menus/RateUsPopup.h"
#include "game/menus/TitleMenu.h"
#include "game/state/GameManager.h"
#include "game/state/Prefs.h"
#include "support/GameWorld.h"

namespace {

constexpr float kDt = 1.0f / 60;

// Each test gets a game world of its own, but RateUsPopup::instance is static and would outlive
// it, so TearDown empties it before the next test builds a new world.
struct OldMenus : ::testing::Test {
    engine::World world;
    void SetUp() override { setUpGameWorld(world); }
    void TearDown() override { RateUsPopup::instance.reset(); }

    // Both components start switched off, so finding either one enabled later proves that a map
    // node turned it on.
    engine::GameObject* button(const std::string& name) {
        engine::GameObject* go = world.createObject(name);
        go->addComponent<engine::ToolkitButton>()->setEnabled(false);
        go->addComponent<ButtonPulse>()->setEnabled(false);
        return go;
    }
};

// The expected table is read at level - 1: level 1 gives 16 and level 10 gives 23. The ten numbers
// are 15 to 24, each used once, in no simple order, so the lookup can't be replaced by an offset.
TEST_F(OldMenus, MarkerPicturesNameTheLevels) {
    const int pictures[] = {16, 24, 20, 21, 18, 22, 19, 17, 15, 23};
    for (int level = 1; level <= 10; ++level) EXPECT_EQ(LevelBoard::markerPicture(level), pictures[level - 1]) << level;
    // Outside the board the first level's picture stands in.
    EXPECT_EQ(LevelBoard::markerPicture(0), 16);
    EXPECT_EQ(LevelBoard::markerPicture(11), 16);
}

// Each node acts only for its own level and opens the buttons of levels 2..N and the extra one.
TEST_F(OldMenus, MapNodesOpenTheButtonsReachedAtTheCurrentLevelOnly) {
    // Pairs a node's method with the level it answers to. The two drift apart from `eight`
    // onwards, which belongs to level 7, and `fiveteen` belongs to level 12, so the level must
    // come from this table and not from the method name.
    struct Node {
        void (LevelMapUnlocks::*op)();
        int level;
    };
    const Node nodes[] = {
        {&LevelMapUnlocks::second, 2},    {&LevelMapUnlocks::third, 3},    {&LevelMapUnlocks::four, 4},
        {&LevelMapUnlocks::five, 5},      {&LevelMapUnlocks::six, 6},      {&LevelMapUnlocks::eight, 7},
        {&LevelMapUnlocks::nine, 8},      {&LevelMapUnlocks::ten, 9},      {&LevelMapUnlocks::elaven, 10},
        {&LevelMapUnlocks::thirteen, 11}, {&LevelMapUnlocks::fiveteen, 12}};
    for (const Node& node : nodes) {
        SCOPED_TRACE(node.level);
        LevelMapUnlocks* map = world.createObject("Map")->addComponent<LevelMapUnlocks>();
        // Index k stands for level k + 2. There are twelve buttons but only eleven locks, because
        // the last button, index 11, is the extra one and has no lock to check.
        for (int k = 0; k < 12; ++k) map->levels.emplace_back(button("Level" + std::to_string(k + 2)));
        for (int k = 0; k < 11; ++k) map->locked.emplace_back(world.createObject("Lock" + std::to_string(k + 2)));
        for (int n = 2; n <= 12; ++n) SetBool(AppConstants::LevelLockKey(n), n % 4 == 0);  // 4, 8, 12 locked

        GameManager::Instance().i_CurrentLevel = node.level + 1;
        (map->*node.op)();
        // Looking at the first button is enough here, because it belongs to level 2 and every node
        // in the table opens it when it does act.
        EXPECT_FALSE(map->levels[0]->getComponent<engine::ToolkitButton>()->enabled()) << "another level's node";

        GameManager::Instance().i_CurrentLevel = node.level;
        (map->*node.op)();
        // Example for the node of level 5: buttons 2 to 5 are enabled, only button 5 pulses, and
        // locks 2, 3 and 5 disappear. Lock 4 stays because its key is still set, and locks 6 to 12
        // stay because those levels are not reached.
        for (int k = 0; k < 11; ++k) {
            int n = k + 2;
            EXPECT_EQ(map->levels[k]->getComponent<engine::ToolkitButton>()->enabled(), n <= node.level) << n;
            EXPECT_EQ(map->levels[k]->getComponent<ButtonPulse>()->enabled(), n == node.level) << n;
            EXPECT_EQ(map->locked[k]->activeSelf(), n > node.level || n % 4 == 0) << n;
        }
        EXPECT_TRUE(map->levels[11]->getComponent<engine::ToolkitButton>()->enabled());
    }
}

TEST_F(OldMenus, RatePopUpComesOnTheFifthNinthAndThirteenthStart) {
    std::vector<int> shown;
    // Every object is rebuilt on each visit, so the count that leads to 5, 9 and 13 has to live
    // outside the component.
    for (int visit = 1; visit <= 13; ++visit) {
        engine::GameObject* backdrop = world.createObject("Backdrop");
        auto* img = backdrop->addComponent<engine::Image>();
        img->color = {0, 0, 0, 0};
        // The image starts out not catching touches; the pop-up switching this on is the sign that
        // it opened.
        img->raycastTarget = false;
        engine::GameObject* popup = world.createObject("PopUp");
        popup->setActive(false);
        auto* rate = world.createObject("Rate")->addComponent<RateUsPopup>();
        rate->blackTexture = img;
        rate->rateUsPopUp = popup;
        rate->isCounterBased = true;
        world.frame(kDt);
        if (img->raycastTarget) shown.push_back(visit);
        // The scene ends.
        world.destroy(backdrop);
        world.destroy(popup);
        world.destroy(&rate->gameObject());
        world.frame(kDt);
    }
    EXPECT_EQ(shown, (std::vector<int>{5, 9, 13}));
    world.setTimeScale(1);
}

TEST_F(OldMenus, RankingBoardNumbersFilledEntriesByTheirPlace) {
    const char* rankLabels[] = {"rank1", "rank2", "rank3", "rank4", "rank5", "rank6", "rank7", "rank8"};
    std::vector<engine::Text*> ranks, names;
    // The board is given no references to these labels, so their object names are what it finds
    // them by.
    for (int n = 1; n <= 8; ++n) {
        ranks.push_back(world.createObject(rankLabels[n - 1])->addComponent<engine::Text>());
        names.push_back(world.createObject("name" + std::to_string(n))->addComponent<engine::Text>());
    }
    RankingEntries::NAMES_ = {"Ada", "", "Grace", "", "", "", "", "Lin"};
    RankingBoard* board = world.createObject("Board")->addComponent<RankingBoard>();
    world.frame(kDt);
    // Gaps don't close up: "Grace" is the second filled entry but keeps "3.", and an empty name
    // gets an empty rank.
    const char* wantRank[] = {"1.", "", "3.", "", "", "", "", "8."};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(ranks[i]->text(), wantRank[i]) << i;
        EXPECT_EQ(names[i]->text(), RankingEntries::NAMES_[i]) << i;
    }
    // The board holds the shared list, not a copy.
    EXPECT_EQ(board->NAMES_, &RankingEntries::NAMES_);
    RankingEntries::NAMES_[1] = "Mei";
    // No frame is run after this call, so SetData must write the labels itself.
    board->SetData();
    EXPECT_EQ(names[1]->text(), "Mei");
    // The list is static, so the names would otherwise reach later tests.
    RankingEntries::Reset();
}

TEST_F(OldMenus, PublisherIdIsEncodedIntoThePageAddress) {
    auto* s = engine::Settings::current();
    ASSERT_NE(s, nullptr);
    s->set("store_host", "store.example");
    // Left as they are, & would end the id parameter and # would start a fragment, so the address
    // must carry them as %26 and %23.
    s->set("publisher_id", "pub-42&hl=de#x");
    EXPECT_EQ(TitleMenu::DeveloperPageUrl(),
              "https://store.example/store/apps/developer?id=pub-42%26hl%3Dde%23x&hl=en");
}

}  // namespace
