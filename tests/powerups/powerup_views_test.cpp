// The powerup screens in the real game scene: the indicator, the side buttons and the offer
// popup, pressed through the input path with the simulated ad network behind them.

#include <gtest/gtest.h>

#include "platform/services/simulated_ad_network.h"
#include "platform/ui/button.h"
#include "powerups/powerup.h"
#include "powerups/powerup_manager.h"
#include "powerups/view/powerup_button.h"
#include "powerups/view/powerup_offer.h"
#include "scene/game_scene_fixture.h"

namespace bq {
namespace {

class PowerupViewsTest : public testing::GameSceneTest {
  protected:
    // A playing game with the ad service up and an ad ready, AutoTap introduced through its
    // first offer (declined), its side button shown.
    void StartWithAds() {
        SkipRatingPrompt();
        Start();
        network().SetInitSucceeds(true);
        if (!game().CharacterLoaded) {
            ASSERT_TRUE(Press("creator.accept"));
        }
        Seconds(3.5f);
        ReachLevel(2);
        Frames(2);
        ASSERT_EQ(Dump()["powerups"]["offer"], "AutoTap");
    }
    SimulatedAdNetwork& network() { return *SimulatedAdNetwork::Of(runtime()); }
    PowerupManager& powerups() { return *PowerupManager::instance; }
    PowerupOffer& offer() { return *ui().powerupOffer; }
    // Side buttons exist only once an offer has closed, so call Decline first; at() throws for an
    // index without a button.
    PowerupButton& SideButton(std::size_t i) {
        return *powerups().PowerupButtons.at(i)->GetComponent<PowerupButton>();
    }
    // StartWithAds returns with the popup still open, and this closes it. The 2.1 seconds outlast
    // the delay before the decline button shows, and the two frames let the side button appear.
    void Decline() {
        Seconds(2.1f);
        ASSERT_TRUE(Press("powerup.offer.nothanks"));
        Frames(2);
    }
    int Count(const std::string& name) {
        int n = 0;
        for (const std::string& event : EventNames()) n += event == name;
        return n;
    }
};

TEST_F(PowerupViewsTest, IndicatorShowsWholeSecondsAndGoesWithinAFrameOfItsPowerup) {
    StartWithAds();
    Decline();
    Ref<Powerup> running = powerups().ActivatePowerup(powerups().Powerups[0]);
    // Takes a fresh dump on each call, so it follows the screen. It gives "none" when the
    // indicator's text is absent from the dump.
    auto seconds = [this] {
        auto texts = Dump()["texts"];
        return texts.contains("ActivePowerupIdenticator")
                   ? texts["ActivePowerupIdenticator"][0].get<std::string>()
                   : std::string("none");
    };
    EXPECT_EQ(seconds(), "30") << "at once";
    Seconds(0.3f);
    EXPECT_EQ(seconds(), "29") << "29.7 left reads 29";
    while (running && running->Timer > 0) Frames(1);
    // The loop ends when the timer reaches zero or the powerup is already gone. One more frame
    // must be enough to clear the indicator and destroy the powerup, after which the Ref tests
    // false.
    Frames(1);
    EXPECT_EQ(seconds(), "none");
    EXPECT_FALSE(running);
}

TEST_F(PowerupViewsTest, ADoublePressOnASideButtonStartsOneAd) {
    StartWithAds();
    Decline();
    ASSERT_TRUE(Enabled("powerup.button:AutoTap"));
    // Drops the events of the setup, so the count below covers this double press alone.
    analytics->Clear();
    // Two clicks in one frame, before the button can show that an ad is under way.
    Button& button = *SideButton(0).button;
    // Invoking the handler directly runs no frame between the clicks. Only state changed inside
    // the first call can stop the second.
    button.onClick.Invoke();
    button.onClick.Invoke();
    EXPECT_EQ(network().rewardedShown(), 1);
    Frames(1);
    EXPECT_FALSE(Enabled("powerup.button:AutoTap")) << "no ad ready while one plays";
    network().CloseOverlay();  // skipped
    Frames(2);
    EXPECT_EQ(Count("rw_TotalClick"), 1);
    EXPECT_TRUE(SideButton(0).canInteract) << "a skipped ad re-arms the button";
    EXPECT_TRUE(powerups().ActivePowerups.empty());
}

TEST_F(PowerupViewsTest, FreeUsesGrantWithoutAnAdAndKeepTheFreeBadge) {
    StartWithAds();
    Decline();
    powerups().Powerups[0]->freeUsedAmount = 1;
    // With no ad to be had, the grant below can only come from the free path.
    network().ForceAvailable(false);
    Frames(1);
    ASSERT_TRUE(Enabled("powerup.button:AutoTap")) << "a free button needs no ad";
    EXPECT_TRUE(SideButton(0).Free->activeSelf());
    EXPECT_FALSE(SideButton(0).WithAd->activeSelf());
    ASSERT_TRUE(Press("powerup.button:AutoTap"));
    EXPECT_EQ(powerups().ActivePowerups.size(), 1u);
    EXPECT_EQ(network().rewardedShown(), 0);
    EXPECT_EQ(powerups().Powerups[0]->freeUsedAmount, 1) << "free uses are not counted down";
    EXPECT_TRUE(SideButton(0).ActivePowerup);
    EXPECT_FALSE(Shown("powerup.button:AutoTap")) << "hidden after use";
}

TEST_F(PowerupViewsTest, NoAdReadyShowsTheLoadingMarkAndTakesNoPress) {
    StartWithAds();
    Decline();
    network().ForceAvailable(false);
    Frames(2);
    EXPECT_FALSE(Enabled("powerup.button:AutoTap"));
    EXPECT_TRUE(SideButton(0).ADSLoading->activeSelf());
    // An empty value lifts the override, and the network's own ad readiness counts again.
    network().ForceAvailable(std::nullopt);
    Frames(2);
    EXPECT_TRUE(Enabled("powerup.button:AutoTap"));
    EXPECT_FALSE(SideButton(0).ADSLoading->activeSelf());
}

TEST_F(PowerupViewsTest, HidingTheHolderRearmsEveryButtonAndTheyComeBackWithIt) {
    StartWithAds();
    Decline();
    PowerupButton& button = SideButton(0);
    button.canInteract = false;  // a press under way
    ui().PowerupButtonHolder->SetActive(false);
    // No frame has run since the holder went off, so the button must be re-armed by the switch-off
    // itself and not by a later update.
    EXPECT_TRUE(button.canInteract);
    Seconds(80);  // its ReactiveButton finds the button still switched on
    // The button's own switch stays on while its parent is off, which is why it is not shown now
    // and returns as soon as the holder does.
    EXPECT_TRUE(button.gameObject().activeSelf());
    EXPECT_FALSE(Shown("powerup.button:AutoTap"));
    ui().PowerupButtonHolder->SetActive(true);
    Frames(1);
    EXPECT_TRUE(Shown("powerup.button:AutoTap"));
}

TEST_F(PowerupViewsTest, FailedOrSkippedAdLeavesThePopupOpenWithBothButtonsUsable) {
    StartWithAds();
    // Waits out the decline button's delay, so that both buttons are up before the first ad.
    Seconds(2.1f);
    for (const RewardedAdOutcome outcome : {RewardedAdOutcome::Skipped, RewardedAdOutcome::Failed}) {
        // The script covers one ad only, so each pass sets its outcome before pressing.
        network().ScriptNextOutcome(outcome);
        ASSERT_TRUE(Press("powerup.offer.watch"));
        EXPECT_FALSE(Enabled("powerup.offer.nothanks")) << "both wait while the ad runs";
        Frames(3);
        EXPECT_EQ(Dump()["windows"][0], "PowerupOffer") << RewardedAdOutcomeName(outcome);
        EXPECT_TRUE(Enabled("powerup.offer.nothanks"));
        EXPECT_TRUE(powerups().ActivePowerups.empty());
        // Without this wait the watch button would still lack an ad when the next pass, or the
        // success case after the loop, presses it.
        Seconds(2.5f);  // the next ad loads
        EXPECT_TRUE(Enabled("powerup.offer.watch"));
    }
    network().ScriptNextOutcome(RewardedAdOutcome::Finished);
    ASSERT_TRUE(Press("powerup.offer.watch"));
    Frames(3);
    EXPECT_EQ(Dump()["powerups"]["offer"], nullptr) << "a success closes it";
    EXPECT_EQ(powerups().ActivePowerups.size(), 1u);
}

TEST_F(PowerupViewsTest, DeclineButtonShowsAfterItsDelayAndHidesWhenThePopupCloses) {
    StartWithAds();
    // Comparing the whole list also catches a job added twice. The popup holds this one entry
    // while open, and the list must be empty again after the decline.
    EXPECT_EQ(Dump()["pauseJobs"], nlohmann::ordered_json::array({"ObjectSkipOffer"}));
    // The two checks bracket the delay: still hidden after 1.8 seconds, shown after 2.1.
    Seconds(1.8f);
    EXPECT_FALSE(Shown("powerup.offer.nothanks"));
    Seconds(0.3f);
    EXPECT_TRUE(Shown("powerup.offer.nothanks"));
    ASSERT_TRUE(Press("powerup.offer.nothanks"));
    Frames(1);
    EXPECT_FALSE(offer().NoThanksButton->gameObject().activeSelf());
    EXPECT_EQ(Dump()["pauseJobs"], nlohmann::ordered_json::array());
    EXPECT_EQ(offer().powerup->powerupName, "AutoTap") << "the entry stays set";
    // Declining must be saved without counting as a use. The search text spans two neighbouring
    // fields, so it relies on usedAmount being written straight after powerupName.
    EXPECT_NE(store().GetString("Powerups").find(R"("powerupName":"AutoTap","usedAmount":0,)"),
              std::string::npos);
}

}  // namespace
}  // namespace bq
