// Rewarded item purchases end to end: the item's purchase asks the ad facade, the simulated
// network plays the ad, the outcome decides whether the item is selected and reported.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_test_scene.h"
#include "items/unlockable.h"

namespace bq {
namespace {

using Result = RewardedResult::Result;

class RewardedPurchaseTest : public AdsTestScene {
  protected:
    // Starts at level 1, waits for the ad service and an ad, then drops the events of the set-up,
    // so that a test reads only what its own purchase sends.
    void SetUp() override {
        AdsTestScene::SetUp();
        Build(1);
        UntilReady();
        Frames(1);
        analytics->Clear();
    }
    // Index 3 of the four weights. SetLevel(1) unlocks indexes 0 and 1 only, so this one has to be
    // bought.
    std::shared_ptr<Unlockable> Anvil() { return weight->items[3]; }
};

// The number after each event name is the level when it was sent. On success the click events
// still carry 1, but selecting the item moves the level to 3 before "UnlockItem" and the result
// event go out; the other outcomes stay at 1.
TEST_F(RewardedPurchaseTest, FromTheHudOnlySuccessSelectsAndNoPurchaseEventIsSent) {
    struct Case {
        RewardedAdOutcome outcome;
        bool selected;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {RewardedAdOutcome::Finished,
         true,
         {"rw_TotalClick 1", "rw_TotalSuccess 1", "UnlockItem 3", "rw_Anvil_Success 3"}},
        {RewardedAdOutcome::Failed, false, {"rw_TotalClick 1", "rw_Anvil_Failed 1"}},
        {RewardedAdOutcome::Skipped, false, {"rw_TotalClick 1", "rw_Anvil_Skipped 1"}},
    };
    for (const Case& c : cases) {
        SetLevel(1);
        // SetLevel only ever unlocks, so the item bought in the previous case has to be locked
        // again here.
        Anvil()->Unlocked = false;
        const double money = game->TotalCurrency();
        network->ScriptNextOutcome(c.outcome);
        Anvil()->BuyObject(true, "Ingame");
        EXPECT_FALSE(Anvil()->Unlocked) << "nothing happens before the outcome";
        Frames(2);
        EXPECT_EQ(Anvil()->Unlocked, c.selected) << RewardedAdOutcomeName(c.outcome);
        EXPECT_EQ(weight->SellectedItem == Anvil(), c.selected);
        EXPECT_EQ(game->TotalCurrency(), money) << "a rewarded purchase costs no money";
        std::vector<std::string> events = Events();
        // Interstitials follow rules of their own; their events are left out so that the
        // purchase's events can be compared as a whole list.
        std::erase_if(events, [](const std::string& e) { return e.starts_with("interstitial"); });
        EXPECT_EQ(events, c.events) << RewardedAdOutcomeName(c.outcome);
        Seconds(0.2f);  // the next ad loads
    }
}

// The caller's line is stored while the frames run and the analytics events are appended
// afterwards, so its place in the list is no proof of order. The proof is "owned:0": the item was
// still locked when the caller's handler ran, even on success.
TEST_F(RewardedPurchaseTest, TheOfferPathRunsTheCallersHandlersFirstThenSelectsAndReports) {
    struct Case {
        RewardedAdOutcome outcome;
        Result expected;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {RewardedAdOutcome::Finished,
         Result::Success,
         {"caller Success owned:0", "UnlockItem 3", "ItemBought_OneTimeOffer 3", "rw_Anvil_Success 3"}},
        {RewardedAdOutcome::Failed, Result::Failed, {"caller Failed owned:0", "rw_Anvil_Failed 1"}},
        {RewardedAdOutcome::Skipped, Result::Skipped, {"caller Skipped owned:0", "rw_Anvil_Skipped 1"}},
    };
    for (const Case& c : cases) {
        SetLevel(1);
        Anvil()->Unlocked = false;
        std::vector<std::string> order;
        Action<Result> onReward([&](Result r) {
            order.push_back(std::string("caller ") + RewardedResultName(r) +
                            " owned:" + (Anvil()->Unlocked ? "1" : "0"));
        });
        network->ScriptNextOutcome(c.outcome);
        // The place name ends up in the purchase event, "ItemBought_OneTimeOffer". The test above
        // buys with "Ingame" and expects no such event.
        Anvil()->BuyObject(true, "OneTimeOffer", onReward);
        Frames(2);
        for (const std::string& e : Events()) {
            if (!e.starts_with("rw_Total")) order.push_back(e);
        }
        EXPECT_EQ(order, c.order) << RewardedAdOutcomeName(c.outcome);
        EXPECT_EQ(Anvil()->Unlocked, c.expected == Result::Success);
        Seconds(0.2f);
    }
}

TEST_F(RewardedPurchaseTest, WithoutAReadyServiceThePurchaseFailsAtOnce) {
    network->ForceAvailable(false);
    sdk->isQuandleSDKInit = false;
    std::vector<Result> seen;
    Action<Result> onReward([&](Result r) { seen.push_back(r); });
    Anvil()->BuyObject(true, "OneTimeOffer", onReward);
    // Checked before any frame runs: the refusal has to reach the handler inside BuyObject itself.
    // It also leaves no pause entry behind and sends no event, not even a click.
    EXPECT_EQ(seen, std::vector<Result>{Result::Failed});
    EXPECT_FALSE(Anvil()->Unlocked);
    EXPECT_TRUE(sdk->PauseInterstitialJobs.empty());
    Frames(3);
    EXPECT_TRUE(Events().empty());
}

}  // namespace
}  // namespace bq
