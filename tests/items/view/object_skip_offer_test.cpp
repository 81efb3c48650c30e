#include "items/view/object_skip_offer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ads/sdk_manager.h"
#include "core/game_manager.h"
#include "items/item_group.h"
#include "items/unlockable.h"
#include "platform/headless/driver_command.h"
#include "platform/json/json_record.h"
#include "platform/runtime/game_object.h"
#include "platform/services/analytics_event.h"
#include "platform/services/remote_config.h"
#include "platform/ui/text.h"
#include "scene/game_scene_fixture.h"
#include "versus/versus_match.h"

namespace bq {
namespace {

// The skip offers in the real scene. Each test names its one offer through the remote list:
// the trigger is the second weight, so the middle one is the third and the offered the fourth.
class ObjectSkipOfferTest : public testing::GameSceneTest {
  protected:
    static constexpr int kTrigger = 1;
    static constexpr int kMiddle = 2;
    static constexpr int kOffered = 3;

    // Loads the remote settings with one offer (and the rating prompt kept away) and starts a
    // new game.
    void StartWithOffer(float timer, bool moneyHalved, std::string_view more = "") {
        driver.reset();
        host.reset();
        std::filesystem::remove_all(dataDir);
        const std::string settings =
            std::string(
                R"({"ReviewLevel": 1000, "battle_unlock_level": 0, "ObjectSkipOffer": {"ObjectSkipOffers": [)") +
            R"({"OfferNumber": 7, "ShowAfterItemUnlocked": "Blue Dumbbell", "Timer": )" +
            std::to_string(timer) + R"(, "MoneyHalvedToNextObject": )" + (moneyHalved ? "true" : "false") +
            "}]}" + std::string(more) + "}";
        ASSERT_TRUE(RemoteConfig::LoadFromText(settings));
        StartPlaying();
        Frames(2);
    }
    void Drive(const std::string& line) {
        DriverParseResult parsed = ParseDriverLine(line, 0);
        ASSERT_TRUE(parsed.command) << parsed.error;
        std::string error;
        EXPECT_TRUE(driver->Run(*parsed.command, error)) << line << ": " << error;
    }
    std::shared_ptr<Unlockable> Weight(int index) { return weights().items[static_cast<std::size_t>(index)]; }
    bool WindowShown() { return ui().objectSkipOffer->gameObject().activeSelf(); }
    ObjectSkipOfferRemote Saved() {
        return FromJson<ObjectSkipOfferRemote>(store().GetString("ObjectSkipOffers")).value_or({});
    }
    bool SavedOffered() {
        const ObjectSkipOfferRemote saved = Saved();
        return saved.ObjectSkipOffers.size() == 1 && saved.ObjectSkipOffers[0].offered;
    }
    // Unlocks the trigger with no money: only the timer can bring the offer. The idle lifting
    // is stopped, so the muscle stays where a test puts it.
    void UnlockTrigger() {
        player().IdleClickEnabled = false;
        game().SetTotalCurrency(0);
        player().SetMuscle(0);
        ReachLevel(kTrigger);
    }
};

TEST_F(ObjectSkipOfferTest, TheTimerOrHalfTheMoneyBringsTheWindow) {
    struct Case {
        const char* name;
        bool moneyHalved;
        double money;   // after the unlock
        float shownBy;  // seconds after the unlock
        float notBefore;
    };
    // Money is counted against half the offered weight's price, with unsold muscle: `money` is
    // what the two come to above (or below) that half.
    for (const Case& c : {Case{"timer", false, 1000, 6.3f, 5.9f}, Case{"money half", true, 0, 0.05f, 0},
                          Case{"money short of half", true, -1, 6.3f, 5.9f}}) {
        SCOPED_TRACE(c.name);
        StartWithOffer(5, c.moneyHalved);
        UnlockTrigger();
        // Halved in whole numbers, as the game halves it.
        const std::int32_t halfPrice = Weight(kOffered)->GetCost() / 2;
        const double half = halfPrice;
        game().SetTotalCurrency(half + c.money - 40);
        player().SetMuscle(40);
        if (c.notBefore > 0) {
            Seconds(c.notBefore);
            EXPECT_FALSE(WindowShown());
            EXPECT_FALSE(SavedOffered());
        }
        Seconds(c.shownBy - c.notBefore);
        ASSERT_TRUE(WindowShown());
        EXPECT_EQ(Dump()["windows"].back(), "ObjectSkipOffer");
        EXPECT_EQ(Dump()["skipOfferShowing"], Weight(kOffered)->Id);
        EXPECT_EQ(ui().objectSkipOffer->CurrentLiftName->text, Weight(kTrigger)->Id);
        EXPECT_EQ(ui().objectSkipOffer->OfferLiftName->text, Weight(kOffered)->Id);
        EXPECT_TRUE(SavedOffered());
        // The decline button comes two seconds after the opening, with the default delay.
        EXPECT_FALSE(Shown("skip.nothanks"));
        Seconds(2.05f);
        ASSERT_TRUE(Shown("skip.nothanks"));
        ASSERT_TRUE(Press("skip.nothanks"));
        EXPECT_FALSE(WindowShown());
        EXPECT_EQ(Dump()["skipOfferShowing"], nullptr);
        EXPECT_EQ(Dump()["pauseJobs"], nlohmann::ordered_json::array());
    }
}

TEST_F(ObjectSkipOfferTest, OffersUsedUpWithoutAWindowAreSavedAsMade) {
    // Bought during the wait: the offered weight owned before the timer ran out.
    StartWithOffer(5, false);
    UnlockTrigger();
    Seconds(2);
    Weight(kOffered)->Unlocked = true;
    Seconds(5);
    EXPECT_FALSE(WindowShown());
    EXPECT_TRUE(SavedOffered());

    // Trigger and middle owned at the start: consumed at once, and not made again.
    StartWithOffer(0, false);
    ReachLevel(kTrigger);
    ReachLevel(kMiddle);
    Start();
    Frames(3);
    EXPECT_FALSE(WindowShown());
    EXPECT_TRUE(SavedOffered());
    EXPECT_TRUE(game().ObjectSkipOffers[0].offered);
}

TEST_F(ObjectSkipOfferTest, TriggersThatCannotBeOfferedAreDroppedForTheRunAndTheNextOfferWaits) {
    ASSERT_TRUE(RemoteConfig::LoadFromText(R"({"ReviewLevel": 1000, "ObjectSkipOffer": {"ObjectSkipOffers": [
        {"OfferNumber": 1, "ShowAfterItemUnlocked": "Feather", "Timer": 0},
        {"OfferNumber": 2, "ShowAfterItemUnlocked": "Blue Planet", "Timer": 0},
        {"OfferNumber": 3, "ShowAfterItemUnlocked": "Blue Dumbbell", "Timer": 0}]}})"));
    StartPlaying();
    Frames(4);
    ASSERT_EQ(game().ObjectSkipOffers.size(), 1u);
    EXPECT_EQ(game().ObjectSkipOffers[0].OfferNumber, 3);
    UnlockTrigger();
    Seconds(1.1f);
    EXPECT_TRUE(WindowShown());
    // Dropped for this run only: the saved list holds the one made.
    EXPECT_EQ(Saved().ObjectSkipOffers.size(), 1u);
}

TEST_F(ObjectSkipOfferTest, TheWindowWaitsForTheVersusModeAndAKillBeforeItShowsMakesItAgain) {
    StartWithOffer(0, false);
    game().VersusMatch->ShowVersusMatch();
    UnlockTrigger();
    Seconds(3);
    EXPECT_FALSE(WindowShown());
    EXPECT_TRUE(game().ObjectSkipOffers[0].offered);  // marked, not yet saved
    EXPECT_FALSE(SavedOffered());

    // Killed now: the next start makes the offer again.
    Start();
    Frames(2);
    EXPECT_FALSE(game().ObjectSkipOffers[0].offered);
    game().VersusMatch->ShowVersusMatch();
    Seconds(3.5f);
    EXPECT_FALSE(WindowShown());
    game().VersusMatch->CloseVersusMatch();
    Frames(2);
    EXPECT_TRUE(WindowShown());
    EXPECT_TRUE(SavedOffered());
}

TEST_F(ObjectSkipOfferTest, AcceptingGivesBothWeightsAndEquipsTheOffered) {
    for (const bool middleBought : {false, true}) {
        SCOPED_TRACE(middleBought ? "middle bought during the wait" : "middle not owned");
        StartWithOffer(0, false);
        Drive("ad init on");
        Drive("ad available on");
        UnlockTrigger();
        if (middleBought) Weight(kMiddle)->Unlocked = true;
        Seconds(1.1f);
        ASSERT_TRUE(WindowShown());
        analytics->Take();

        Drive("ad next success");
        ASSERT_TRUE(Press("skip.watch"));
        Seconds(1);
        EXPECT_FALSE(WindowShown());
        EXPECT_TRUE(Weight(kMiddle)->Unlocked);
        EXPECT_TRUE(Weight(kOffered)->Unlocked);
        EXPECT_EQ(weights().SellectedItem, Weight(kOffered));
        EXPECT_EQ(game().UnlockedItemToLevel(), kOffered);

        std::vector<std::string> seen;
        const std::vector<AnalyticsEvent> events = analytics->Take();
        EXPECT_EQ(Dump()["held"], Weight(kOffered)->Id);
        for (const AnalyticsEvent& e : events) {
            if (e.name.rfind("Rewarded", 0) == 0 || e.name.rfind("rw_", 0) == 0 || e.name.rfind("ad", 0) == 0)
                continue;
            std::string line =
                std::string(AnalyticsCallName(e.call)) + " " + e.name + " " + std::to_string(e.level);
            seen.push_back(line);
        }
        std::vector<std::string> expected;
        if (!middleBought) {
            expected = {"Event UnlockItem 2", "LevelStarted  2", "LevelCompleted  1"};
        }
        for (const char* line : {"Event UnlockItem 3", "LevelStarted  3", "LevelCompleted  2",
                                 "Event ItemBought_OneTimeOffer 3"}) {
            expected.push_back(line);
        }
        EXPECT_EQ(seen, expected);
        // Both weights are saved as owned: a restart keeps them.
        Start();
        EXPECT_TRUE(Weight(kMiddle)->Unlocked);
        EXPECT_EQ(weights().SellectedItem->Id, Weight(kOffered)->Id);
        EXPECT_TRUE(game().ObjectSkipOffers[0].offered);
    }
}

TEST_F(ObjectSkipOfferTest, AFailedOrSkippedAdLeavesTheWindowUsable) {
    for (const char* result : {"failed", "skipped"}) {
        SCOPED_TRACE(result);
        StartWithOffer(0, false);
        Drive("ad init on");
        Drive("ad available on");
        UnlockTrigger();
        Seconds(3.2f);
        ASSERT_TRUE(WindowShown());
        Drive(std::string("ad next ") + result);
        ASSERT_TRUE(Press("skip.watch"));
        Seconds(40);
        EXPECT_TRUE(WindowShown());
        EXPECT_FALSE(Weight(kOffered)->Unlocked);
        EXPECT_FALSE(Weight(kMiddle)->Unlocked);
        EXPECT_TRUE(Enabled("skip.watch"));
        EXPECT_TRUE(Enabled("skip.nothanks"));
    }
}

}  // namespace
}  // namespace bq
