/*
 * Drives the character creation window in the real scene and checks what it leaves behind: the
 * stored PlayerInfo, the look on the character and which windows and canvases are active. Start
 * opens a session on the fixture's data directory, so a second Start in the same test is a restart
 * that reads the saved profile back. Input goes through Press, Type and Tap, and the results are
 * read from the game objects, the store or Dump.
 */
#include "scene/character_creator_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "character/username.h"
#include "platform/render/text_mesh.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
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
    // A lift pays at a moment inside its animation, so the test waits 90 frames; reading the
    // muscle straight after the tap would give 0 even if a lift had begun.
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
    // The look is applied at the press, before the profile is accepted.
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

TEST_F(CharacterCreatorScreenTest, TheChosenLookIsMarkedAndTheOtherGreyed) {
    Start();
    Frames(1);
    // How far a face is from grey: the chosen look keeps its colour, the other goes grey.
    auto colourful = [](const Ref<Button>& button) {
        const Color c = button->image()->color;
        // The gap between the strongest and weakest channel measures colour: (0.5, 0.5, 0.5) gives
        // 0 and (0.9, 0.5, 0.3) gives 0.6.
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
    };
    auto ticked = [](const Ref<Button>& button) {
        const Transform* tick = button->transform().Find("Chosen");
        return tick != nullptr && tick->gameObject().activeInHierarchy();
    };
    CharacterCreator& creator = *ui().CharacterCreator;
    // The saved look at start, then each press.
    for (const char* press : {"", "creator.girl", "creator.boy"}) {
        SCOPED_TRACE(press);
        if (*press) {
            ASSERT_TRUE(Press(press));
        }
        Frames(1);
        // Read from the profile instead of the press, so the same checks serve the first round,
        // which presses nothing.
        const bool girl = game().playerCharacter->playerInfo.characterGender == 1;
        const Ref<Button>& chosen = girl ? creator.GirlButton : creator.BoyButton;
        const Ref<Button>& other = girl ? creator.BoyButton : creator.GirlButton;
        EXPECT_TRUE(ticked(chosen));
        EXPECT_FALSE(ticked(other));
        EXPECT_GT(colourful(chosen), 0.4f);
        EXPECT_LT(colourful(other), 0.1f);
    }
}

TEST_F(CharacterCreatorScreenTest, CreationSwitchedOffRemotelyStartsAtOnceWithAnEmptyName) {
    // Loaded before Start, so the session is made with creation already off.
    ASSERT_TRUE(RemoteConfig::LoadFromText(R"({"Character Creation Enabled": false})"));
    Start();
    Frames(1);
    EXPECT_TRUE(game().CharacterLoaded);
    EXPECT_FALSE(ui().CharacterCreator->characterCreationEnabled);
    EXPECT_FALSE(ui().CharacterCreator->gameObject().activeSelf());
    // The name stays empty here; the "Player" default belongs to accepting the window.
    EXPECT_EQ(store().GetString("PlayerInfo"), R"({"playerName":"","characterGender":0})");
    EXPECT_TRUE(ui().IngameCanvas->enabled());
}

}  // namespace
}  // namespace bq
