#include <gtest/gtest.h>

#include "scene/game_scene_fixture.h"

namespace bq::testing {
namespace {

class GameDriverHostTest : public GameSceneTest {
  protected:
    std::string RunLine(const std::string& line) {
        std::istringstream script(line);
        err.str("");
        driver->StepScript(script);
        return err.str();
    }
};

// A tester's typos name what was meant; typing into a button is a mistake, not a press.
TEST_F(GameDriverHostTest, MistakesNameTheNearestControlsAndCommands) {
    Start();
    EXPECT_NE(
        RunLine("press creator.nam").find("no control named \"creator.nam\" (did you mean \"creator.name\""),
        std::string::npos)
        << err.str();
    EXPECT_NE(RunLine("press Sell").find("(did you mean \"sell\""), std::string::npos) << err.str();
    EXPECT_NE(RunLine("bto 1").find("did you mean \"bot\"?"), std::string::npos) << err.str();
    const std::string typed = RunLine("type creator.accept Ann");
    EXPECT_NE(typed.find("type: \"creator.accept\" is not a text field"), std::string::npos) << typed;
    EXPECT_FALSE(game().CharacterLoaded) << "the button must not have been pressed";
}

// The bot's progress lines are for people; the dumps on standard output stay machine-read.
TEST_F(GameDriverHostTest, BotProgressGoesToTheErrorStream) {
    StartPlaying();
    RunLine("bot 1");
    EXPECT_NE(err.str().find("bot: minute 1 level"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace bq::testing
