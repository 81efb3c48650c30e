/*
 * Checks what an upgrade costs and yields at a level, then how the player's upgrades are loaded,
 * applied and saved. The arithmetic tests work on a bare upgrade, while the load tests build a
 * whole scene after putting remote text and saved text into its options. Tables come from the
 * defaults or the remote text, and levels from the saved record, matched by name. The last test
 * closes the circle by parsing what a save has stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/character_controller.h"
#include "platform/json/json_record.h"
#include "support/character_scene.h"

namespace bq {
namespace {

using testing_support::CharacterScene;
using testing_support::CharacterSceneOptions;
using Upgrade = CharacterController::Upgrade;

// Leaves Prices and Values empty, so cost and value come from the formula until a test fills a
// table.
Upgrade Formula(std::int32_t startCost, float defaultValue, float maxValue, std::int32_t maxLevel) {
    Upgrade u;
    u.StartCost = startCost;
    u.DefaultValue = defaultValue;
    u.MaxValue = maxValue;
    u.MaxLevel = maxLevel;
    return u;
}

// The half is rounded before it is multiplied by the level: a start of 25 adds 12 each time, so
// level 2 costs 25 + 2 * 12 = 49 and not 50.
TEST(UpgradeCost, FormulaAddsHalfTheStartCostPerLevelRoundedDown) {
    struct Case {
        std::int32_t startCost;
        std::vector<std::int32_t> byLevel;
    };
    for (const Case& c : {Case{100, {100, 150, 200, 250}}, Case{25, {25, 37, 49, 61}}}) {
        Upgrade u = Formula(c.startCost, 1, 2, 10);
        for (std::size_t level = 0; level < c.byLevel.size(); ++level) {
            u.UpgradeLevel = static_cast<std::int32_t>(level);
            EXPECT_EQ(u.Cost(), c.byLevel[level]) << "start " << c.startCost << " level " << level;
        }
    }
}

// The start cost of 999 never shows, because a filled price table wins over the formula. Level 1
// reads the second entry, and level 5 lies past the end and takes the last, 40.
TEST(UpgradeCost, TableByLevelThenItsLastEntry) {
    Upgrade u = Formula(999, 1, 2, 10);
    u.Prices = {10, 20, 40};
    u.UpgradeLevel = 1;
    EXPECT_EQ(u.Cost(), 20);
    u.UpgradeLevel = 5;
    EXPECT_EQ(u.Cost(), 40);
}

// The formula moves from default to maximum in MaxLevel equal steps: 1.0 + (0.5 - 1.0) * 4 / 10 =
// 0.8, and the next level gives 0.75. At level 12 the same line runs on to 0.4.
TEST(UpgradeValue, FormulaExtrapolatesAndTablesHoldTheirLastEntry) {
    Upgrade u = Formula(10, 1.0f, 0.5f, 10);
    u.UpgradeLevel = 4;
    EXPECT_FLOAT_EQ(u.Value(), 0.8f);
    EXPECT_FLOAT_EQ(u.NextValue(), 0.75f);
    u.UpgradeLevel = 10;
    EXPECT_FLOAT_EQ(u.Value(), 0.5f);
    u.UpgradeLevel = 12;  // beyond MaxLevel nothing clamps
    EXPECT_FLOAT_EQ(u.Value(), 0.4f);

    u.Values = {1.0f, 0.8f};
    u.UpgradeLevel = 1;
    EXPECT_FLOAT_EQ(u.Value(), 0.8f);
    // Level 2 would be past the two entries, so the next value repeats the last one.
    EXPECT_FLOAT_EQ(u.NextValue(), 0.8f);
    u.UpgradeLevel = 0;
    EXPECT_FLOAT_EQ(u.Value(), 1.0f);
    EXPECT_FLOAT_EQ(u.NextValue(), 0.8f);
}

// With MaxLevel 0 the step per level would be a division by zero, so the default is returned at
// level 3 as well.
TEST(UpgradeValue, NoTableAndNoLevelCountKeepsTheDefaultInsteadOfNaN) {
    Upgrade u = Formula(0, 0.7f, 2, 0);
    u.UpgradeLevel = 3;
    EXPECT_FLOAT_EQ(u.Value(), 0.7f);
}

// The player's upgrade named `name`.
std::shared_ptr<Upgrade> Find(CharacterController& c, const std::string& name) {
    // Returns the shared pointer itself, so comparing with it tests identity, not equal contents;
    // an unknown name gives null.
    for (const auto& u : c.upgrades) {
        if (u->UpgradeName == name) return u;
    }
    return nullptr;
}

TEST(LoadUpgrades, FindsTheThreeUpgradesByName) {
    CharacterScene scene;
    ASSERT_NE(scene.player, nullptr);
    EXPECT_EQ(scene.player->LiftUpgrade, Find(*scene.player, "Lift Speed"));
    EXPECT_EQ(scene.player->EarningUpgrade, Find(*scene.player, "Earning"));
    EXPECT_EQ(scene.player->OfflineIncomeUpgrade, Find(*scene.player, "Offline Income"));
    // Two nulls would compare equal too, so this shows that an upgrade was really found.
    ASSERT_NE(scene.player->EarningUpgrade, nullptr);
}

TEST(LoadUpgrades, RemoteEntryReplacesAllSixMembersEvenWhenMissing) {
    CharacterSceneOptions options;
    // The value is JSON text inside a JSON string, hence the double escaping; a nested object is
    // accepted as well, as a later test shows.
    options.remoteConfig = R"({"Upgrades": "{\"upgrades\":[{\"UpgradeName\":\"Earning\",\"Prices\":[5,6]},)"
                           R"({\"UpgradeName\":\"Unknown\",\"StartCost\":7}]}"})";
    options.saved = [](KeyValueStore& store) {
        store.SetString("Upgrades", R"({"upgrades":[{"UpgradeName":"Earning","UpgradeLevel":2}]})");
    };
    CharacterScene scene(options);
    const CharacterTemplateData defaults = CharacterTemplateData::Defaults();

    const Upgrade& earning = *scene.player->EarningUpgrade;
    EXPECT_EQ(earning.Prices, (std::vector<std::int32_t>{5, 6}));
    EXPECT_EQ(earning.StartCost, 0);
    EXPECT_EQ(earning.MaxLevel, 0);
    EXPECT_EQ(earning.DefaultValue, 0);
    EXPECT_EQ(earning.MaxValue, 0);
    EXPECT_TRUE(earning.Values.empty());
    EXPECT_EQ(earning.UpgradeLevel, 2) << "the level is the saved one, not the remote's";
    // Saved level 2 is past the two remote prices, so the last one, 6, applies.
    EXPECT_EQ(earning.Cost(), 6);
    // Entries the remote text does not name keep the designer tables.
    EXPECT_EQ(scene.player->LiftUpgrade->StartCost, defaults.upgrades[0].record.StartCost);
}

TEST(LoadUpgrades, SavedRecordRestoresOnlyTheLevels) {
    CharacterSceneOptions options;
    options.saved = [](KeyValueStore& store) {
        // The start cost and prices here differ from the defaults on purpose: only the level 3 may
        // come through. The name Gone matches no upgrade and is dropped.
        store.SetString("Upgrades",
                        R"({"upgrades":[)"
                        R"({"UpgradeName":"Lift Speed","UpgradeLevel":3,"StartCost":1,"Prices":[1,1,1,1,1]},)"
                        R"({"UpgradeName":"Gone","UpgradeLevel":9},)"
                        R"({"UpgradeName":"Offline Income","UpgradeLevel":null}]})");
    };
    CharacterScene scene(options);
    const CharacterTemplateData defaults = CharacterTemplateData::Defaults();
    const Upgrade& lift = *scene.player->LiftUpgrade;
    EXPECT_EQ(lift.UpgradeLevel, 3);
    EXPECT_EQ(lift.StartCost, defaults.upgrades[0].record.StartCost);
    EXPECT_TRUE(lift.Prices.empty());
    EXPECT_EQ(scene.player->OfflineIncomeUpgrade->UpgradeLevel, 0) << "a null level is ignored";
    EXPECT_EQ(scene.player->EarningUpgrade->UpgradeLevel, 0);
}

TEST(LoadUpgrades, HostileTablesAndLevelsAreRefused) {
    // Remote tables that would pay for purchases or stop lifting keep the designer's tables;
    // a saved level no table reaches becomes the top level and the record is kept aside.
    CharacterSceneOptions options;
    options.remoteConfig =
        R"({"Upgrades": {"upgrades": [)"
        R"({"UpgradeName": "Earning", "MaxLevel": 5, "StartCost": 10, "Prices": [-100, 5], "DefaultValue": 1, "MaxValue": 2},)"
        R"({"UpgradeName": "Lift Speed", "MaxLevel": 5, "StartCost": 10, "DefaultValue": 1e30, "MaxValue": 1}]}})";
    options.saved = [](KeyValueStore& store) {
        // The two levels err in opposite directions: the huge one falls to MaxLevel and the
        // negative one rises to 0.
        store.SetString("Upgrades",
                        R"({"upgrades":[{"UpgradeName":"Offline Income","UpgradeLevel":2147483647},)"
                        R"({"UpgradeName":"Earning","UpgradeLevel":-4}]})");
    };
    CharacterScene scene(options);
    const CharacterTemplateData defaults = CharacterTemplateData::Defaults();
    EXPECT_EQ(scene.player->EarningUpgrade->Prices, defaults.upgrades[1].record.Prices);
    EXPECT_EQ(scene.player->LiftUpgrade->DefaultValue, defaults.upgrades[0].record.DefaultValue);
    const Upgrade& offline = *scene.player->OfflineIncomeUpgrade;
    EXPECT_EQ(offline.UpgradeLevel, offline.MaxLevel);
    EXPECT_EQ(scene.player->EarningUpgrade->UpgradeLevel, 0);
    // A cost computed from the unclamped level could overflow and turn negative.
    EXPECT_GE(offline.Cost(), 0);
    EXPECT_NE(scene.store->GetString(KeyValueStore::DamagedKey("Upgrades")).find("2147483647"),
              std::string::npos);
}

TEST(LoadUpgrades, EarningValueAppliesFromTheLoadAndAfterEachLevelBought) {
    CharacterSceneOptions options;
    options.saved = [](KeyValueStore& store) {
        store.SetString("Upgrades", R"({"upgrades":[{"UpgradeName":"Earning","UpgradeLevel":5}]})");
    };
    CharacterScene scene(options);
    CharacterController& player = *scene.player;
    Upgrade& earning = *player.EarningUpgrade;
    EXPECT_GT(earning.Value(), 1.0f);
    EXPECT_FLOAT_EQ(player.MuscleMultiplier, earning.Value()) << "a level bought before the restart holds";

    // Raising the level alone is not enough: OnUpgrade has to follow to carry the new value into
    // the player's multiplier.
    earning.UpgradeLevel += 1;
    earning.OnUpgrade();
    EXPECT_FLOAT_EQ(player.MuscleMultiplier, earning.Value());
    EXPECT_GT(player.MuscleMultiplier, 1.0f);
}

TEST(SaveUpgrades, StoresEveryStoredFieldCompact) {
    CharacterScene scene;
    scene.player->LiftUpgrade->UpgradeLevel = 4;
    scene.player->LiftUpgrade->Values = {1.0f, 0.9f};
    scene.player->SaveUpgrades();
    const std::string text = scene.store->GetString("Upgrades");
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    // The fragment runs to the closing brace, which shows that Values is the last member written
    // and nothing follows it.
    EXPECT_NE(text.find(R"("UpgradeName":"Lift Speed","UpgradeLevel":4,"MaxLevel":20,"DefaultValue":1.0,)"
                        R"("MaxValue":0.35,"StartCost":50,"Prices":[],"Values":[1.0,0.9]})"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Icon"), std::string::npos);

    // What was saved is what the next run loads.
    auto read = FromJson<UpgradeData>(text);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->upgrades.size(), 3u);
    EXPECT_EQ(read->upgrades[0].UpgradeLevel, 4);
}

}  // namespace
}  // namespace bq
