/*
 * Runs item groups in a small game world and checks what loading, selecting and buying do to the
 * items, the level, the money, the store, the analytics and the warnings. Loading combines the
 * authored items with an optional remote list and the saved text, so a test puts those in place
 * before it calls LoadGroup. A successful purchase ends in a selection, and a selection unlocks,
 * reports, raises the level and saves. The store outlives MakeGameManager, which lets a test play
 * a second run on the first one's saves.
 */
#include "items/item_group.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/sdk_manager.h"
#include "core/game_manager.h"
#include "items/item_group_record.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/services/analytics_client.h"
#include "platform/services/analytics_recorder.h"
#include "platform/services/remote_config.h"
#include "platform/store/key_value_store.h"
#include "support/game_world.h"

namespace bq {
namespace {

using testing::MakeGene;
using testing::MakeWeight;

// Gives each call one comparable line, such as "UnlockItem 2 item=Gene B" or "LevelCompleted -1".
// Only a plain Event has a name of its own; other calls go by the call's name. The level is
// printed even when it is 0.
std::string Describe(const AnalyticsEvent& event) {
    std::string text =
        event.call == AnalyticsCall::Event ? event.name : std::string(AnalyticsCallName(event.call));
    text += " " + std::to_string(event.level);
    for (const auto& [key, value] : event.params.entries()) text += " " + key + "=" + value;
    return text;
}

// The shared game world without its HUD and without a frame run: no character, the groups not
// loaded, so each test loads or selects what it needs. Analytics and warnings are recorded.
class ItemGroupTest : public ::testing::Test {
  protected:
    // Only warnings and above are kept, so tests can count them exactly without being upset by
    // informational lines.
    void SetUp() override {
        AnalyticsClient::AddSink(analytics);
        Log::SetListener([this](LogLevel level, std::string_view, std::string_view text) {
            if (level >= LogLevel::Warning) warnings.emplace_back(text);
        });
    }
    // The log listener, the analytics sinks and the remote settings are static and outlast the
    // fixture. The listener captures this, so leaving it set would let a later log line write into
    // a destroyed vector, and leftover remote settings would change the next test's items.
    void TearDown() override {
        Log::SetListener({});
        AnalyticsClient::ClearSinks();
        RemoteConfig::Reset();
    }

    // Also serves as a restart: the groups are made anew from their authored values while the
    // store keeps its saves. Pointers to items of the earlier groups no longer belong to the
    // current ones.
    void MakeGameManager() { world.MakeGameManager(); }
    // Weights go first because a genetic unlock is reported with the weight level, and the
    // first-start test expects this order of events.
    void LoadGroups() {
        weight->LoadGroup();
        genetic->LoadGroup();
    }
    // Taking the events empties the recorder, so a bare Events() call discards what the setup
    // produced and the next call returns only what came after it.
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const auto& event : analytics->Take()) out.push_back(Describe(event));
        return out;
    }

    // Declared ahead of the references below because members are initialised in declaration order
    // and those bind to parts of it.
    testing::GameWorld world{
        std::make_shared<KeyValueStore>(),
        testing::GameWorldOptions{.withHud = false, .initialMoney = 0, .culture = nullptr}};
    std::shared_ptr<AnalyticsRecorder> analytics = std::make_shared<AnalyticsRecorder>();
    std::vector<std::string> warnings;
    // The world's parts under the names the tests use; the references follow MakeGameManager.
    std::shared_ptr<KeyValueStore>& store = world.store;
    // A reference to the pointer itself, not a copy of it; a copy would still point at the earlier
    // run's object after a restart.
    SDKManager*& sdk = world.sdk;
    GameManager*& game = world.game;
    std::shared_ptr<ItemGroup>& weight = world.weight;
    std::shared_ptr<ItemGroup>& genetic = world.genetic;
};

// The fraction is cut off, not rounded: 1.5 x 3 = 4.5 gives 4 and 0.5 x 3 = 1.5 gives 1. A product
// too large for an int stops at 2147483647 instead of overflowing. The multiplier is changed
// between calls without a reload, so GetCost has to apply it each time it is asked.
TEST_F(ItemGroupTest, CostIsTheMultipliedPriceTruncated) {
    struct Case {
        float multiplier;
        int cost;
        int expected;
    };
    for (const Case& c : {Case{1.5f, 3, 4}, Case{1.5f, 1, 1}, Case{1.0f, 40, 40}, Case{0.5f, 3, 1},
                          Case{1e30f, 5, 2147483647}}) {
        game->ItemCostMultiplier = c.multiplier;
        weight->items[0]->Cost = c.cost;
        EXPECT_EQ(weight->items[0]->GetCost(), c.expected) << c.multiplier << " x " << c.cost;
    }
}

TEST_F(ItemGroupTest, CostMultiplierComesFromTheRemoteSettingAtCreation) {
    // Has to come before MakeGameManager, since the multiplier is picked up at creation.
    // Kettlebell's authored price of 10 then becomes 15.
    ASSERT_TRUE(RemoteConfig::LoadFromText(R"({"ItemCostMultiplier": 1.5})"));
    MakeGameManager();
    EXPECT_EQ(game->ItemCostMultiplier, 1.5f);
    EXPECT_EQ(weight->items[1]->GetCost(), 15);
}

TEST_F(ItemGroupTest, ShopDescriptionsPerKind) {
    EXPECT_EQ(weight->items[2]->ShopDescription(), "Muscle Gain 8");  // no character: multiplier 1
    EXPECT_EQ(genetic->items[1]->ShopDescription(), "Max Muscle : 500");
    EXPECT_EQ(Unlockable().ShopDescription(), "");
}

// With no save, loading selects each group's first item, and that selection unlocks it as a normal
// one would. The first weight starts level 0 and completes the one before it, hence -1. The
// genetic group adds its unlock but no level events, and both groups are saved at once.
TEST_F(ItemGroupTest, FirstStartUnlocksAndReportsTheFirstItemOfEachGroupInGroupOrder) {
    LoadGroups();
    EXPECT_EQ(Events(), (std::vector<std::string>{"UnlockItem 0 item=Dumbbell", "LevelStarted 0",
                                                  "LevelCompleted -1", "UnlockItem 0 item=Gene A"}));
    EXPECT_EQ(weight->SellectedItem, weight->items[0]);
    EXPECT_TRUE(weight->items[0]->Unlocked);
    EXPECT_EQ(game->UnlockedItemToLevel(), 0);
    EXPECT_TRUE(store->HasKey("Weight_Save"));
    EXPECT_TRUE(store->HasKey("Genetic_Save"));
}

// An item that is already owned is only equipped, so there is no unlock to report even though this
// is a first start.
TEST_F(ItemGroupTest, FirstStartReportsNothingForAnItemAuthoredAsOwned) {
    weight->items[0]->Unlocked = true;
    weight->LoadGroup();
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(game->UnlockedItemToLevel(), 0);
}

TEST_F(ItemGroupTest, SelectionRunsTheGroupCallbackThenSaves) {
    LoadGroups();
    std::vector<std::string> seen;
    // The callback sees the new selection while the store still holds the previous one.
    weight->SellectItemAction.Set([&] {
        // The default read settings are enough because only Ids are compared. A missing or
        // unreadable save shows as "-" in the comparison instead of ending in a null access.
        auto saved = ItemGroupFromJson(store->GetString("Weight_Save"), JsonReadSettings{});
        seen.push_back(weight->SellectedItem->Id + " " +
                       (saved.ok() && saved->SellectedItem ? saved->SellectedItem->Id : std::string("-")));
    });
    std::vector<std::string> unlocked;
    // Attached after LoadGroups, so the unlocks of the first start are not counted and Barbell is
    // the only entry.
    game->NewItemUnlockedAction +=
        [&](const std::shared_ptr<Unlockable>& item) { unlocked.push_back(item->Id); };
    weight->SellectItem(weight->items[2]);
    EXPECT_EQ(seen, std::vector<std::string>{"Barbell Dumbbell"});
    EXPECT_EQ(unlocked, std::vector<std::string>{"Barbell"});
    auto saved = ItemGroupFromJson(store->GetString("Weight_Save"), JsonReadSettings{});
    ASSERT_TRUE(saved.ok()) << saved.error();
    ASSERT_NE(saved->SellectedItem, nullptr);
    EXPECT_EQ(saved->SellectedItem->Id, "Barbell");
    EXPECT_EQ(saved->items.size(), 3u);
    EXPECT_TRUE(saved->items[2]->Unlocked);
}

// Gene B is at position 1 of its own group, yet the event carries 2, the level Barbell set. The
// genetic group keeps its own position in LastUnlocked.
TEST_F(ItemGroupTest, GeneticUnlockReportsTheWeightLevelWithoutLevelEvents) {
    LoadGroups();
    weight->SellectItem(weight->items[2]);
    Events();
    genetic->SellectItem(genetic->items[1]);
    EXPECT_EQ(Events(), std::vector<std::string>{"UnlockItem 2 item=Gene B"});
    EXPECT_EQ(genetic->LastUnlocked, 1);
}

// Within a run the level is the highest weight position unlocked so far, so it stays at 2 through
// Kettlebell and Dumbbell. A new run takes it from the saved selection instead: Dumbbell gives 0,
// although Kettlebell and Barbell are still owned.
TEST_F(ItemGroupTest, ReequippingIsSilentAndTheNextStartBeginsAtTheSavedWeight) {
    LoadGroups();
    weight->SellectItem(weight->items[2]);
    weight->SellectItem(weight->items[1]);  // Kettlebell: a new unlock, but below the level
    EXPECT_EQ(game->UnlockedItemToLevel(), 2);
    Events();
    weight->SellectItem(weight->items[0]);  // owned: re-equip
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(game->UnlockedItemToLevel(), 2);  // never lowered while running

    MakeGameManager();
    LoadGroups();
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(weight->SellectedItem, weight->items[0]);
    EXPECT_EQ(game->UnlockedItemToLevel(), 0);
    EXPECT_TRUE(weight->items[1]->Unlocked);
    EXPECT_TRUE(weight->items[2]->Unlocked);
}

// The price is an inclusive limit: 14 against 15 is refused without any change or event, while 15
// is accepted and leaves 0. The purchase event comes last, after those of the selection, with the
// place of purchase as its suffix.
TEST_F(ItemGroupTest, PaidPurchaseAtExactlyThePriceSucceeds) {
    LoadGroups();
    Events();
    game->ItemCostMultiplier = 1.5f;  // Kettlebell costs 15
    game->SetTotalCurrency(14);
    weight->items[1]->BuyObject(false, "Ingame");
    EXPECT_FALSE(weight->items[1]->Unlocked);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(game->TotalCurrency(), 14);

    game->SetTotalCurrency(15);
    weight->items[1]->BuyObject(false, "Ingame");
    EXPECT_EQ(game->TotalCurrency(), 0);
    EXPECT_EQ(store->GetString("TotalCurrency"), "0");
    EXPECT_EQ(weight->SellectedItem, weight->items[1]);
    EXPECT_EQ(Events(), (std::vector<std::string>{"UnlockItem 1 item=Kettlebell", "LevelStarted 1",
                                                  "LevelCompleted 0", "ItemBought_Ingame 1"}));
}

// Paying involves no rewarded result, so the caller's handler is dropped without being called. A
// caller therefore learns of the purchase from the item, not from the callback. Gene B costs 25,
// which leaves 75.
TEST_F(ItemGroupTest, PaidPathOfTheCallbackOverloadEmptiesTheCallback) {
    LoadGroups();
    game->SetTotalCurrency(100);
    int calls = 0;
    Action<RewardedResult::Result> onReward([&](RewardedResult::Result) { ++calls; });
    genetic->items[1]->BuyObject(false, "Shop", onReward);
    EXPECT_TRUE(onReward.empty());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(game->TotalCurrency(), 75);
    EXPECT_TRUE(genetic->items[1]->Unlocked);
}

// The world's ads are left as created, and a rewarded request then ends in Failed. The balance of
// 100 would cover either weight, which shows that a failed ad does not fall back to charging
// money. The overload without a callback has to leave its item alone just the same.
TEST_F(ItemGroupTest, FailedRewardedPurchaseChangesNothingAndTellsTheCaller) {
    LoadGroups();
    Events();
    game->SetTotalCurrency(100);
    weight->items[1]->BuyObject(true, "Ingame");
    std::vector<RewardedResult::Result> results;
    Action<RewardedResult::Result> onReward([&](RewardedResult::Result r) { results.push_back(r); });
    weight->items[2]->BuyObject(true, "OneTimeOffer", onReward);
    EXPECT_EQ(results, std::vector<RewardedResult::Result>{RewardedResult::Failed});
    EXPECT_FALSE(weight->items[1]->Unlocked);
    EXPECT_FALSE(weight->items[2]->Unlocked);
    EXPECT_EQ(game->TotalCurrency(), 100);
    EXPECT_TRUE(Events().empty());
}

TEST_F(ItemGroupTest, SuccessfulRewardedPurchaseSelectsAndReportsThePurchaseOnlyForTheCallbackOverload) {
    LoadGroups();
    Events();
    // Lets a rewarded request succeed at once without an ad, so the results can be checked right
    // after BuyObject returns.
    sdk->skipRewarded = true;
    game->SetTotalCurrency(100);
    weight->items[1]->BuyObject(true, "Shop");
    EXPECT_EQ(weight->SellectedItem, weight->items[1]);
    EXPECT_EQ(game->TotalCurrency(), 100);
    EXPECT_EQ(Events(), (std::vector<std::string>{"UnlockItem 1 item=Kettlebell", "LevelStarted 1",
                                                  "LevelCompleted 0"}));

    // The caller's handlers run before the purchase's own.
    std::vector<std::string> order;
    // Records whether Barbell is unlocked at the moment of the call; "before" proves that the
    // selection has not happened yet.
    Action<RewardedResult::Result> onReward([&](RewardedResult::Result r) {
        order.push_back(std::string("caller ") + RewardedResultName(r) +
                        (weight->items[2]->Unlocked ? " after" : " before"));
    });
    weight->items[2]->BuyObject(true, "OneTimeOffer", onReward);
    EXPECT_EQ(order, std::vector<std::string>{"caller Success before"});
    // BuyObject adds its own handler to the caller's action and leaves it there, so the action now
    // holds two.
    EXPECT_EQ(onReward.size(), 2u);
    EXPECT_EQ(weight->SellectedItem, weight->items[2]);
    EXPECT_EQ(Events(), (std::vector<std::string>{"UnlockItem 2 item=Barbell", "LevelStarted 2",
                                                  "LevelCompleted 1", "ItemBought_OneTimeOffer 2"}));
}

// Remote entries are matched to authored weights by Id and set both order and values. Of the four
// entries, the untagged Kettlebell and the unknown "Nothing" drop out, which leaves Barbell and
// Dumbbell in that order.
TEST_F(ItemGroupTest, RemoteListReordersAndOmitsWeightsAndSkipsUntaggedEntries) {
    ASSERT_TRUE(
        RemoteConfig::LoadFromText(R"({"Weight_ItemGroupValues": {"ItemGroupName": "Weight", "items": [
        {"$type": "LiftObjectData, Assembly-CSharp", "Id": "Barbell", "Cost": 99, "MuscleGain": 12},
        {"Id": "Kettlebell", "Cost": 1, "MuscleGain": 1},
        {"$type": "LiftObjectData, Assembly-CSharp", "Id": "Nothing", "Cost": 5, "MuscleGain": 5},
        {"$type": "LiftObjectData, Assembly-CSharp", "Id": "Dumbbell", "Cost": 2, "MuscleGain": 2}]}})"));
    // Kettlebell was owned and selected in the last run; this run's list leaves it out.
    weight->items[0]->Unlocked = true;
    weight->items[1]->Unlocked = true;
    store->SetString("Weight_Save", ItemGroupToJson("Weight", weight->items, weight->items[1].get(), {}));
    // The flags were raised only to write the save. Clearing them means that ownership seen after
    // loading can only come from the stored text.
    weight->items[0]->Unlocked = false;
    weight->items[1]->Unlocked = false;
    weight->LoadGroup();

    ASSERT_EQ(weight->items.size(), 2u);
    EXPECT_EQ(weight->items[0]->Id, "Barbell");
    EXPECT_EQ(weight->items[0]->Cost, 99);
    EXPECT_EQ(dynamic_cast<LiftObjectData&>(*weight->items[0]).MuscleGain, 12);
    EXPECT_EQ(weight->items[0]->index, 2);  // the level follows the authored positions
    EXPECT_EQ(weight->items[1]->Id, "Dumbbell");
    EXPECT_EQ(weight->items[1]->Cost, 2);
    // The saved selection is gone: the first owned item is selected, the first of the list
    // stays unowned, nothing is reported and the level stays at the dropped Kettlebell's.
    EXPECT_EQ(weight->SellectedItem->Id, "Dumbbell");
    EXPECT_FALSE(weight->items[0]->Unlocked);
    EXPECT_EQ(game->UnlockedItemToLevel(), 1);
    EXPECT_EQ(Events(), std::vector<std::string>{});
}

// Covers a value that is a string of cut-off JSON, one with an unknown tag, and one that reads
// well but has only an untagged entry and so leaves nothing to use. The same group serves all
// three cases, so each has to leave it untouched.
TEST_F(ItemGroupTest, UnreadableOrEmptyRemoteValueKeepsTheAuthoredItems) {
    for (const char* remote :
         {R"({"Weight_ItemGroupValues": "{\"items\": [1, 2"})",
          R"({"Weight_ItemGroupValues": {"items": [{"$type": "Nonsense", "Id": "Barbell"}]}})",
          R"({"Weight_ItemGroupValues": {"items": [{"Id": "Barbell", "Cost": 5}]}})"}) {
        // This succeeds in each case because the settings text around the value is valid; the
        // trouble only appears when the group reads its own value.
        ASSERT_TRUE(RemoteConfig::LoadFromText(remote));
        warnings.clear();
        weight->LoadRemote(weight->items[0]);
        ASSERT_EQ(weight->items.size(), 3u) << remote;
        EXPECT_EQ(weight->items[2]->Id, "Barbell");
        EXPECT_EQ(weight->items[2]->Cost, 40);
        ASSERT_EQ(warnings.size(), 1u) << remote;
        EXPECT_NE(warnings[0].find("Weight_ItemGroupValues"), std::string::npos) << warnings[0];
    }
}

// The entry is tagged and its Id matches an authored gene, yet the price stays at 25 instead of
// becoming 1.
TEST_F(ItemGroupTest, GeneticGroupNeverTakesRemoteValues) {
    ASSERT_TRUE(RemoteConfig::LoadFromText(R"({"Genetic_ItemGroupValues": {"items": [
        {"$type": "LiftObjectData, Assembly-CSharp", "Id": "Gene B", "Cost": 1, "MuscleGain": 1}]}})"));
    genetic->LoadGroup();
    ASSERT_EQ(genetic->items.size(), 2u);
    EXPECT_EQ(genetic->items[1]->Cost, 25);
}

// A save naming items no list knows: the first owned item, or in a group where nothing is
// owned any more, the first authored one as in a new game.
TEST_F(ItemGroupTest, SaveNamingARemovedItemSelectsTheFirstOwnedItem) {
    auto removed = MakeWeight("Anvil", 5, 5);
    // Ownership of Barbell is saved next to the unknown Anvil, so there is an owned item to fall
    // back on. Its position also sets the level to 2.
    std::vector<std::shared_ptr<Unlockable>> old = {removed, weight->items[2]};
    removed->Unlocked = true;
    weight->items[2]->Unlocked = true;
    store->SetString("Weight_Save",
                     ItemGroupToJson("Weight", old, removed.get(), JsonWriteSettings{.indented = true}));
    weight->items[2]->Unlocked = false;

    weight->LoadGroup();
    EXPECT_EQ(weight->SellectedItem, weight->items[2]);
    EXPECT_FALSE(weight->items[0]->Unlocked) << "nothing unlocked for free";
    EXPECT_EQ(game->UnlockedItemToLevel(), 2);
    EXPECT_EQ(Events(), std::vector<std::string>{});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"Anvil\", which is not in the group; \"Barbell\" is selected"),
              std::string::npos)
        << warnings[0];

    old = {removed};
    store->SetString("Weight_Save", ItemGroupToJson("Weight", old, removed.get(), {}));
    // A fresh group is needed here, because the load above left Barbell owned in the current one.
    // With only Anvil in the save nothing known is owned, so the first weight is selected and
    // unlocked.
    MakeGameManager();
    weight->LoadGroup();
    EXPECT_EQ(weight->SellectedItem, weight->items[0]);
    EXPECT_TRUE(weight->items[0]->Unlocked);
}

// A save that cannot be read leads to the same selection as having none, plus one warning that
// names its key. Only the weight group is loaded, so that count is not mixed with the genetic
// group's.
TEST_F(ItemGroupTest, UnreadableSaveSelectsTheFirstItem) {
    store->SetString("Weight_Save", "{\"items\": [");
    weight->LoadGroup();
    EXPECT_EQ(weight->SellectedItem, weight->items[0]);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Weight_Save"), std::string::npos) << warnings[0];
}

// The lookup respects letter case, and a name that matches no group gives null, so callers have to
// check the result.
TEST_F(ItemGroupTest, GetItemGroupComparesNamesExactly) {
    EXPECT_EQ(game->GetItemGroup("Weight"), weight);
    EXPECT_EQ(game->GetItemGroup("Genetic"), genetic);
    EXPECT_EQ(game->GetItemGroup("weight"), nullptr);
    EXPECT_EQ(game->GetItemGroup("WEIGHT"), nullptr);
    EXPECT_EQ(game->GetItemGroup(""), nullptr);
}

}  // namespace
}  // namespace bq
