// The offer schedule of PowerupManager against a stand-in HUD: first offers by level, the side
// buttons they leave behind, and the endless rotation's spacing.

#include <gtest/gtest.h>

#include "powerups/powerup_manager.h"
#include "powerups/powerup_test_scene.h"
#include "versus/versus_match.h"

namespace bq {
namespace {

using testing_support::kFrame;
using testing_support::PowerupScene;
using testing_support::PowerupSceneOptions;

using Names = std::vector<std::string>;

// A threshold of 99 lies above every level index these tests select, so an entry given 99 never
// gets a first offer. The four weight gains go with level indices 0 to 3, the highest that
// SetLevel is called with here.
PowerupSceneOptions Levels(std::vector<int> levels, std::string remote = "") {
    PowerupSceneOptions options;
    options.levels = std::move(levels);
    options.character.weightGains = {1, 2, 3, 4};
    options.character.remoteConfig = std::move(remote);
    return options;
}

// Marks all three popups as already shown. With no first offer left to make, whatever these scenes
// offer comes from the rotation.
PowerupSceneOptions Introduced(std::string remote = "") {
    PowerupSceneOptions options;
    options.introduced = true;
    options.character.remoteConfig = std::move(remote);
    return options;
}

TEST(PowerupFirstOffers, ShownAtTheLevelWithTheSideButtonOnlyAfterTheyClose) {
    PowerupScene s(Levels({2, 99, 99}));
    s.Seconds(5);
    EXPECT_TRUE(s.screens->offers.empty()) << "level 0 is below the offer's level";
    s.SetLevel(2);
    s.Frame();
    EXPECT_EQ(s.screens->offers, Names{"AutoClick"});
    EXPECT_TRUE(s.screens->buttons.empty());
    s.Seconds(3);
    EXPECT_TRUE(s.screens->buttons.empty()) << "no side button while the popup is open";
    // Close only clears the open entry. The offer log and the entry's popupShowed flag stay, so
    // the next frame finds an introduced powerup with no popup in the way and makes its button.
    s.screens->Close();
    s.Frame();
    ASSERT_EQ(s.screens->buttons.size(), 1u);
    EXPECT_TRUE(s.screens->buttons[0]->activeSelf());
    EXPECT_EQ(s.powerups->PowerupButtons.size(), 1u);
}

TEST(PowerupFirstOffers, TwoEligibleTogetherComeInCatalogueOrderOneAfterTheOther) {
    // Doublemuscle has the lower threshold, yet AutoClick must come first: once both are eligible,
    // catalogue position decides and not the level.
    PowerupScene s(Levels({3, 1, 99}));
    s.SetLevel(3);
    s.Frame();
    EXPECT_EQ(s.screens->offers, (Names{"AutoClick"}));
    s.Seconds(2);
    EXPECT_EQ(s.screens->offers.size(), 1u) << "the next waits for the popup to close";
    s.screens->Close();
    s.Frame(2);
    EXPECT_EQ(s.screens->offers, (Names{"AutoClick", "Doublemuscle"}));
    s.screens->Close();
    s.Frame(2);
    EXPECT_EQ(s.screens->buttons.size(), 2u);
}

TEST(PowerupFirstOffers, WaitForAnOpenVersusMatch) {
    PowerupScene s(Levels({0, 99, 99}));
    s.Frame();
    // The threshold is 0, so the offer is already open when the versus object is attached. What
    // the match holds back is the side button, which would otherwise appear in the frame after
    // Close.
    GameObject* versus = s.runtime.scene().CreateObject("VersusMatch");
    s.manager->VersusMatch = versus->AddComponent<VersusMatch>();
    s.screens->Close();
    s.Seconds(1);
    EXPECT_TRUE(s.screens->buttons.empty()) << "the versus object is shown";
    versus->SetActive(false);
    s.Frame();
    EXPECT_EQ(s.screens->buttons.size(), 1u);
}

TEST(PowerupFirstOffers, TakenOfferHidesItsButtonUntilRefreshTimeAndDurationHavePassed) {
    PowerupScene s(Levels({0, 99, 99}));
    s.Frame();
    ASSERT_EQ(s.screens->offers, Names{"AutoClick"});
    s.Activate(0);  // the player took the offer: 30 seconds
    s.screens->Close();
    s.Frame();
    ASSERT_EQ(s.screens->buttons.size(), 1u);
    Ref<GameObject> button = s.screens->buttons[0];
    EXPECT_FALSE(button->activeSelf());
    // The wait is 45 seconds of refresh time plus the entry's 30 second timer, 75 in all. The
    // checks fall on either side of it, at 74.5 and 75.5 seconds.
    s.Seconds(45 + 30 - 0.5f);
    EXPECT_FALSE(button->activeSelf());
    s.Seconds(1);
    EXPECT_TRUE(button->activeSelf());
}

TEST(PowerupFirstOffers, IntroducedPowerupsGetTheirButtonsAtStartInCatalogueOrder) {
    PowerupScene s(Introduced());
    ASSERT_EQ(s.screens->buttons.size(), 3u);
    EXPECT_EQ(s.screens->buttons[0]->name, "Button_AutoClick");
    EXPECT_EQ(s.screens->buttons[2]->name, "Button_DoubleHand");
    for (const auto& button : s.screens->buttons) EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(s.screens->offers.empty());
}

// Time of the next offer after `from` seconds have been played, within `limit` seconds.
float NextOfferAfter(PowerupScene& s, float limit) {
    // Only offers logged after this call count. An offer still open blocks the next one, so close
    // it first; if none comes within the limit the result is -1, which fails the callers' checks.
    const std::size_t before = s.screens->offers.size();
    for (float t = 0; t < limit; t += kFrame) {
        s.Frame();
        // The frame that brought the offer has been played too, so its length is added.
        if (s.screens->offers.size() > before) return t + kFrame;
    }
    return -1;
}

TEST(PowerupRotation, SpacedByTheDelayWithAnExtraWaitAtTheWrap) {
    PowerupScene s(Introduced());
    float t = NextOfferAfter(s, 200);
    EXPECT_NEAR(t, 60, 0.1f) << "the first rotation popup comes a minute after the scene loaded";
    EXPECT_EQ(s.screens->offers, Names{"AutoClick"});
    // These ten seconds with the popup open must not count towards the spacing: the next offer is
    // due 60 seconds after Close, not 50.
    s.Seconds(10);
    s.screens->Close();
    t = NextOfferAfter(s, 200);
    EXPECT_NEAR(t, 60, 0.1f) << "a minute after the popup closed";
    s.screens->Close();
    NextOfferAfter(s, 200);
    EXPECT_EQ(s.screens->offers, (Names{"AutoClick", "Doublemuscle", "DoubleHand"}));
    s.screens->Close();
    t = NextOfferAfter(s, 400);
    EXPECT_NEAR(t, 60 + 120, 0.1f) << "two more minutes before the rotation starts over";
    EXPECT_EQ(s.screens->offers.back(), "AutoClick");
}

TEST(PowerupRotation, NeverWhileAPowerupRuns) {
    PowerupScene s(Introduced());
    s.Seconds(50);
    s.Entry(1)->timer = 75;  // runs until 125 s
    s.Activate(1);
    // The result counts from the 50 second mark, so about 130 is expected here, and adding 50
    // turns it back into scene time.
    const float t = NextOfferAfter(s, 300);
    // Found running at 60 s and again at 120 s; each time the spacing starts over from then.
    EXPECT_NEAR(t + 50, 180, 0.1f);
}

TEST(PowerupRotation, WaitsForThePlayScreen) {
    PowerupSceneOptions options = Introduced();
    options.inPlay = false;
    PowerupScene s(options);
    // The delay of 60 seconds runs out while the play screen is off. The offer is then held rather
    // than dropped, and comes within two frames of the screen's return instead of a minute later.
    s.Seconds(100);
    EXPECT_TRUE(s.screens->offers.empty());
    s.screens->inPlay = true;
    s.Frame(2);
    EXPECT_EQ(s.screens->offers, Names{"AutoClick"}) << "the spacing was long passed";
}

TEST(PowerupRotation, AnyNegativeDelaySwitchesItOffButFirstOffersStillCome) {
    for (const char* delay : {"-1", "-5"}) {
        PowerupSceneOptions options =
            Levels({0, 99, 99}, std::string(R"({"OfferSpawnCycleDelay": )") + delay + "}");
        PowerupScene s(options);
        s.Frame();
        EXPECT_EQ(s.screens->offers, Names{"AutoClick"}) << delay;
        s.screens->Close();
        // Marking every entry as introduced leaves no pending first offer that could explain the
        // silence. The 600 seconds that follow are ten times the usual spacing.
        for (int i = 0; i < 3; ++i) s.Entry(i)->popupShowed = true;
        s.Seconds(600);
        EXPECT_EQ(s.screens->offers.size(), 1u) << delay;
    }
}

}  // namespace
}  // namespace bq
