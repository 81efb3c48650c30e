// The rating prompt on the real scene, with the simulated store.

#include "reengagement/view/rate_screen.h"

#include <gtest/gtest.h>

#include "ads/sdk_manager.h"
#include "platform/animation/animator.h"
#include "platform/services/simulated_review_client.h"
#include "platform/ui/image.h"
#include "scene/game_scene_fixture.h"

namespace bq {
namespace {

class RateScreenTest : public testing::GameSceneTest {
  protected:
    RateScreen& rate() { return *RateScreen::instance; }
    SimulatedReviewClient& store_() {
        return dynamic_cast<SimulatedReviewClient&>(runtime().Get<StoreReviewClient>());
    }
    std::string State() { return rate().animator->GetCurrentAnimatorStateInfo(0).name; }
    float Fill(int star) {
        return rate()
            .stars[static_cast<std::size_t>(star)]
            ->transform()
            .GetChild(0)
            ->gameObject()
            .GetComponent<Image>()
            ->fillAmount();
    }
    bool Holding() {
        const auto& jobs = SDKManager::instance->PauseInterstitialJobs;
        return std::find(jobs.begin(), jobs.end(), "RateScreen") != jobs.end();
    }
    // Reaches the review level and lets the opening play out.
    void OpenPrompt() {
        ReachLevel(2);
        Frames(1);
        ASSERT_EQ(State(), "Opening") << "the trigger is set at once on reaching the level";
        ASSERT_TRUE(rate().open());
        Seconds(0.5f);
        ASSERT_EQ(State(), "Open");
    }
};

TEST_F(RateScreenTest, NothingBeforeTheLevelThenItOpensHoldingInterstitials) {
    StartPlaying();
    ReachLevel(1);
    Seconds(1);
    EXPECT_EQ(State(), "Hidden");
    EXPECT_FALSE(rate().open());
    EXPECT_FALSE(Holding());
    OpenPrompt();
    EXPECT_TRUE(rate().WaitReview);
    EXPECT_TRUE(Holding());
    const float timer = SDKManager::instance->interstitialAdTimer;
    Seconds(1);
    EXPECT_EQ(SDKManager::instance->interstitialAdTimer, timer) << "the interstitial timer stands";
}

// Three stars fill one after another and close the prompt without the store; four or five
// hand over to the store, whose completion closes it. "Rated" is written at the press.
TEST_F(RateScreenTest, StarsFillInTurnAndOnlyFourOrFiveLaunchTheStore) {
    for (int stars : {3, 4, 5}) {
        StartPlaying();
        store().DeleteKey("Rated");
        Start();
        OpenPrompt();
        ASSERT_TRUE(Press("rate.star:" + std::to_string(stars)));
        EXPECT_EQ(store().GetInt("Rated"), 1);
        Seconds(0.05f);
        EXPECT_GT(Fill(0), 0.0f) << stars;
        EXPECT_EQ(Fill(1), 0.0f) << "the second star starts 0.1 s later";
        Seconds(0.6f);  // the last star starts at 0.4 s and fills in 0.2 s
        for (int k = 0; k < 5; ++k) EXPECT_EQ(Fill(k), k < stars ? 1.0f : 0.0f) << stars << " star " << k;
        const bool launched = stars > 3;
        EXPECT_EQ(store_().launches(), launched ? 1 : 0) << stars;
        EXPECT_EQ(rate().reviewLaunched(), launched);
        if (launched) {
            EXPECT_TRUE(rate().open()) << "open until the store's screen is dismissed";
            Seconds(1);
        }
        Seconds(0.5f);
        EXPECT_FALSE(rate().open()) << stars;
        EXPECT_TRUE(rate().finished);
        EXPECT_FALSE(Holding());
        ASSERT_TRUE(Control("rate.star:1"));
        EXPECT_FALSE(Shown("rate.star:1"));
    }
}

TEST_F(RateScreenTest, ALaterPressAndAnIndexBeyondTheStarsAreHandledSafely) {
    StartPlaying();
    OpenPrompt();
    rate().RateStar(9);  // clamped to the five stars
    rate().RateStar(1);  // ignored: the first press counts
    Seconds(0.6f);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Fill(k), 1.0f);
    EXPECT_EQ(store_().launches(), 1);
}

TEST_F(RateScreenTest, AFailedRequestStillLaunchesWithoutATicketAndCloses) {
    Start();
    store_().requestSucceeds = false;  // decided when the request completes
    store_().launchSucceeds = false;
    Type("creator.name", "Ann");
    ASSERT_TRUE(Press("creator.accept"));
    OpenPrompt();
    ASSERT_TRUE(Press("rate.star:4"));
    Seconds(1.6f);
    EXPECT_EQ(store_().launches(), 1);
    EXPECT_FALSE(rate().open());
}

// A player who rated is never asked again: not even the advance request is made.
TEST_F(RateScreenTest, AStoredRatedDisablesThePromptEntirely) {
    StartPlaying();
    store().SetInt("Rated", 1);
    Start();
    EXPECT_TRUE(rate().voted());
    ReachLevel(3);
    Seconds(1);
    EXPECT_EQ(State(), "Hidden");
    EXPECT_FALSE(rate().open());
    EXPECT_EQ(store_().requests(), 0);
}

// Taps meant for the character while the card grows under the finger rate nothing.
TEST_F(RateScreenTest, StarsTakeNoPressWhileThePromptMoves) {
    StartPlaying();
    ReachLevel(2);
    Frames(2);
    ASSERT_EQ(State(), "Opening");
    EXPECT_FALSE(Enabled("rate.star:3"));
    Seconds(0.5f);
    EXPECT_TRUE(Enabled("rate.star:3"));
}

}  // namespace
}  // namespace bq
