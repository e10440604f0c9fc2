#include <gtest/gtest.h>

#include "engine/input/Actions.h"
#include "engine/input/Input.h"
#include "engine/ui/InputHint.h"
#include "engine/ui/Toolkit.h"

using namespace engine;

namespace {

// A table of its own per test: the process-wide one belongs to whoever runs the game.
struct ActionFixture : ::testing::Test {
    ActionMap map;
    void SetUp() override {
        map.bind("gas", {{"W", "Up"}, "RT", "GAS"});
        map.bind("fire", {{"space"}, "A", "FIRE"});
        map.bind("turret", {{"T"}, "", "TURRET"});
        map.bind("shift", {{"LeftShift", "RightShift"}, "", ""});
    }
};

}  // namespace

TEST_F(ActionFixture, NamesTheControlOfEachDevice) {
    struct Case {
        const char* action;
        InputSource source;
        const char* want;
    } cases[] = {
        {"gas", InputSource::Keyboard, "W / UP"},
        {"gas", InputSource::Gamepad, "RT"},
        {"gas", InputSource::Touch, "GAS"},
        {"fire", InputSource::Keyboard, "SPACE"},   // key aliases print as the key's own name
        {"turret", InputSource::Gamepad, "T"},      // no pad control of its own: the keys
        {"shift", InputSource::Keyboard, "SHIFT"},  // two keys of one name read once
        {"shift", InputSource::Touch, "SHIFT"},
        {"nothing", InputSource::Keyboard, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(map.name(c.action, c.source), c.want) << c.action << " on " << static_cast<int>(c.source);
}

TEST_F(ActionFixture, ExpandsKnownPlaceholdersOnly) {
    EXPECT_EQ(map.expand("Hold {gas}, then {fire}", InputSource::Keyboard), "Hold W / UP, then SPACE");
    EXPECT_EQ(map.expand("Hold {gas}, then {fire}", InputSource::Touch), "Hold GAS, then FIRE");
    EXPECT_EQ(map.expand("{fire} fires", InputSource::Gamepad), "A fires");
    // What is not an action stays as written, braces and all; so does an open brace.
    EXPECT_EQ(map.expand("{level} and {gas", InputSource::Keyboard), "{level} and {gas");
    EXPECT_EQ(map.expand("", InputSource::Keyboard), "");
}

TEST_F(ActionFixture, ARemappedKeyRenamesItself) {
    EXPECT_EQ(map.expand("{fire} fires", InputSource::Keyboard), "SPACE fires");
    EXPECT_TRUE(map.setKeys("fire", {"F", "Return"}));
    EXPECT_EQ(map.expand("{fire} fires", InputSource::Keyboard), "F / ENTER fires");
    // The pad and touch words are the pad's and the screen's: a key remap leaves them.
    EXPECT_EQ(map.name("fire", InputSource::Gamepad), "A");
    EXPECT_FALSE(map.setKeys("jump", {"J"}));
    EXPECT_EQ(map.name("jump", InputSource::Keyboard), "");
}

// The hint on screen reads the live table: the device last used, and a remap made while shown.
TEST(InputHintTest, FollowsTheDeviceAndTheLiveBinding) {
    ActionMap& live = ActionMap::instance();
    live.clear();
    live.bind("dive", {{"Space"}, "A", "TAP"});
    World world;
    world.makeCurrent();
    Input& input = world.add<Input>();
    GameObject* go = world.createObject("tap");
    auto* mesh = go->addComponent<TextMesh>();
    auto* hint = go->addComponent<InputHint>();
    hint->text = "PRESS {dive} TO DIVE IN";
    hint->touch = "TAP TO DIVE IN";
    world.frame(1.0f / 60);
    EXPECT_EQ(mesh->text, "TAP TO DIVE IN");
    input.setLastSource(InputSource::Keyboard);
    world.frame(1.0f / 60);
    EXPECT_EQ(mesh->text, "PRESS SPACE TO DIVE IN");
    live.setKeys("dive", {"Return"});
    world.frame(1.0f / 60);
    EXPECT_EQ(mesh->text, "PRESS ENTER TO DIVE IN");
    input.setLastSource(InputSource::Gamepad);
    world.frame(1.0f / 60);
    EXPECT_EQ(mesh->text, "PRESS A TO DIVE IN");
    input.setLastSource(InputSource::Touch);
    world.frame(1.0f / 60);
    EXPECT_EQ(mesh->text, "TAP TO DIVE IN");
    live.clear();
}
