#include <gtest/gtest.h>

#include "items/view/object_skip_offer.h"
#include "platform/services/simulated_ad_network.h"
#include "reengagement/view/offline_muscle_ui.h"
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

// Whatever lies on top is answered first: an advertisement before anything, then a powerup
// offer popup before the skip offer window it opened over. A tap meant for the window beneath
// lands on the popup, so a bot that answered them out of order would stand tapping for ever
// (the balance report's players once stopped buying so).
TEST_F(GameDriverHostTest, TheBotAnswersTheWindowOnTopFirst) {
    SkipRatingPrompt();
    StartPlaying();
    RunLine("ad init on");
    RunLine("ad available on");
    Seconds(1.5);
    SimulatedAdNetwork* network = SimulatedAdNetwork::Of(runtime());
    ASSERT_NE(network, nullptr);
    ASSERT_TRUE(network->initialised());
    // The skip offer window, then the first powerup offer that level 2 brings over it, and an
    // interstitial over both.
    auto weight = [this](std::size_t i) {
        return std::dynamic_pointer_cast<LiftObjectData>(weights().items[i]);
    };
    ui().objectSkipOffer->ShowOffer(weight(2), weight(4));
    ReachLevel(2);
    Frames(2);
    auto popupShown = [this] { return ui().powerupOffer->gameObject().activeSelf(); };
    auto skipShown = [this] { return ui().objectSkipOffer->Showing() != nullptr; };
    ASSERT_TRUE(popupShown());
    ASSERT_TRUE(skipShown());
    Seconds(2.5);  // the decline buttons are out: the bot could answer either window
    network->showInterstitial();
    Frames(1);
    ASSERT_EQ(network->overlay(), SimulatedAdNetwork::Overlay::Interstitial);
    const PlayerProfileAsset* engaged = Assets()->FindPlayer("engaged");
    ASSERT_NE(engaged, nullptr);

    // Its close button shows after 2 s and the engaged player presses it half a second later.
    // Then it takes the popup: the popup's rewarded ad runs (5 s) while the skip offer, whose
    // ad the bot would end at once, still waits.
    host->RunBot(5.0 / 60, err, engaged);
    EXPECT_EQ(network->interstitialsShown(), 1);
    EXPECT_NE(network->overlay(), SimulatedAdNetwork::Overlay::Interstitial)
        << "the interstitial was never closed";
    EXPECT_TRUE(skipShown()) << "the skip offer was answered before the popup over it";
    EXPECT_EQ(network->overlay(), SimulatedAdNetwork::Overlay::Rewarded) << "the popup was not taken";
    EXPECT_EQ(network->rewardedShown(), 1);
    // Once the popup's ad has run, the skip offer is taken too: two weights on, to level 4.
    host->RunBot(5.0 / 60, err, engaged);
    EXPECT_FALSE(skipShown());
    EXPECT_EQ(game().UnlockedItemToLevel(), 4);
}

// The same with the offline earnings beneath the popup and no rewarded ad to be had: the popup
// is declined first, then the muscle collected. (With an ad ready the offline window's x3 lies
// under the popup's watch button, so a tap meant for it takes the popup anyway.)
TEST_F(GameDriverHostTest, TheBotDeclinesThePopupBeforeCollectingBeneathIt) {
    SkipRatingPrompt();
    StartPlaying();
    RunLine("ad init on");
    Seconds(1.5);
    SimulatedAdNetwork* network = SimulatedAdNetwork::Of(runtime());
    ASSERT_NE(network, nullptr);
    for (const char* line : {"pause", "clock +3600", "resume", "focus on"}) RunLine(line);
    Frames(2);
    ReachLevel(2);
    Frames(2);
    auto popupShown = [this] { return ui().powerupOffer->gameObject().activeSelf(); };
    auto offlineShown = [this] { return ui().offlineMuscleUI->gameObject().activeSelf(); };
    ASSERT_TRUE(popupShown());
    ASSERT_TRUE(offlineShown());
    RunLine("ad available off");
    Seconds(2.5);
    network->showInterstitial();
    Frames(1);
    ASSERT_EQ(network->overlay(), SimulatedAdNetwork::Overlay::Interstitial);
    const PlayerProfileAsset* engaged = Assets()->FindPlayer("engaged");
    ASSERT_NE(engaged, nullptr);
    host->RunBot(5.0 / 60, err, engaged);
    EXPECT_EQ(network->overlay(), SimulatedAdNetwork::Overlay::None) << "the interstitial was never closed";
    EXPECT_FALSE(popupShown()) << "the popup was not declined";
    EXPECT_FALSE(offlineShown()) << "the offline muscle was not collected";
    // An hour away with the first weight: 30 minutes counted, 600 muscle.
    EXPECT_EQ(ui().offlineMuscleUI->claim(), 600);
}

}  // namespace
}  // namespace bq::testing
