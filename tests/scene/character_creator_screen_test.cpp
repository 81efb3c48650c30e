#include "scene/character_creator_screen.h"

#include <gtest/gtest.h>

#include "character/username.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/canvas.h"
#include "scene/game_scene_fixture.h"
#include "ui/character_creator.h"

namespace bq {
namespace {

using CharacterCreatorScreenTest = testing::GameSceneTest;

TEST_F(CharacterCreatorScreenTest, TheWindowWaitsForStartAndAnEmptyNameBecomesPlayer) {
    Start();
    Frames(2);
    EXPECT_EQ(Dump()["windows"], nlohmann::ordered_json::array({"CharacterCreator"}));
    EXPECT_FALSE(game().CharacterLoaded);
    EXPECT_FALSE(ui().IngameCanvas->enabled());
    // The window covers the screen: a tap on the character does not lift.
    driver->Tap(driver->screenCentre());
    Seconds(1.5f);
    EXPECT_EQ(player().Muscle(), 0);

    ASSERT_TRUE(Press("creator.accept"));
    EXPECT_TRUE(game().CharacterLoaded);
    EXPECT_EQ(store().GetString("PlayerInfo"), R"({"playerName":"Player","characterGender":0})");
    EXPECT_TRUE(ui().IngameCanvas->enabled());
    EXPECT_FALSE(ui().CharacterCreator->gameObject().activeSelf());
    EXPECT_TRUE(Shown("sell"));
}

TEST_F(CharacterCreatorScreenTest, TheTypedNameAndTheChosenLookAreKept) {
    Start();
    Type("creator.name", "Zoe");
    ASSERT_TRUE(Press("creator.girl"));
    EXPECT_EQ(game().playerCharacter->playerInfo.characterGender, 1);
    EXPECT_EQ(player().SellectedGender, player().Female);
    ASSERT_TRUE(Press("creator.boy"));
    EXPECT_EQ(player().SellectedGender, player().Male);
    ASSERT_TRUE(Press("creator.girl"));
    ASSERT_TRUE(Press("creator.accept"));
    EXPECT_EQ(store().GetString("PlayerInfo"), R"({"playerName":"Zoe","characterGender":1})");
    Frames(1);
    EXPECT_EQ(player().UsernameHeader->Text->text, "Zoe");

    // The next run loads the profile: no window.
    Start();
    Frames(1);
    EXPECT_TRUE(game().CharacterLoaded);
    EXPECT_FALSE(ui().CharacterCreator->gameObject().activeSelf());
    EXPECT_EQ(game().playerCharacter->playerInfo.playerName, "Zoe");
}

TEST_F(CharacterCreatorScreenTest, CreationSwitchedOffRemotelyStartsAtOnceWithAnEmptyName) {
    ASSERT_TRUE(RemoteConfig::LoadFromText(R"({"Character Creation Enabled": false})"));
    Start();
    Frames(1);
    EXPECT_TRUE(game().CharacterLoaded);
    EXPECT_FALSE(ui().CharacterCreator->characterCreationEnabled);
    EXPECT_FALSE(ui().CharacterCreator->gameObject().activeSelf());
    EXPECT_EQ(store().GetString("PlayerInfo"), R"({"playerName":"","characterGender":0})");
    EXPECT_TRUE(ui().IngameCanvas->enabled());
}

}  // namespace
}  // namespace bq
