/*
 * Pins the JSON form of the upgrade list in both directions. One record with distinct values and
 * one blank record are written and compared as whole text, then read back for equality. Reading is
 * also tried on entries that lack members, where the gaps must keep the values of a newly made
 * record.
 */
#include "character/upgrade_record.h"

#include <gtest/gtest.h>

#include "platform/json/json_record.h"

namespace bq {
namespace {

// Prices and Values differ in length and content, so swapping the two lists would show in the
// text.
UpgradeRecord LiftSpeed() {
    UpgradeRecord r;
    r.UpgradeName = "Lift Speed";
    r.UpgradeLevel = 3;
    r.MaxLevel = 10;
    r.DefaultValue = 1.0f;
    r.MaxValue = 0.5f;
    r.StartCost = 100;
    r.Prices = {10, 20, 40};
    r.Values = {1.0f, 0.8f};
    return r;
}

TEST(UpgradeData, WritesEveryStoredFieldInDeclarationOrder) {
    UpgradeData data;
    data.upgrades = {LiftSpeed(), UpgradeRecord{}};
    const std::string text = ToJson(data);
    EXPECT_EQ(text,
              R"({"upgrades":[{"UpgradeName":"Lift Speed","UpgradeLevel":3,"MaxLevel":10,"DefaultValue":1.0,)"
              R"("MaxValue":0.5,"StartCost":100,"Prices":[10,20,40],"Values":[1.0,0.8]},)"
              R"({"UpgradeName":"","UpgradeLevel":0,"MaxLevel":0,"DefaultValue":0.0,"MaxValue":0.0,)"
              R"("StartCost":0,"Prices":[],"Values":[]}]})");
    const JsonResult<UpgradeData> back = FromJson<UpgradeData>(text);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(*back, data);
}

// The first read uses the default settings and the second needs both options: one lets the unknown
// Icon pass, the other makes the null Values count as absent, leaving the list empty.
TEST(UpgradeData, PartialEntriesLeaveTheRestAtNewRecordValues) {
    // A remote entry that holds only its prices; a saved entry from an older game with nulls.
    const JsonResult<UpgradeData> remote =
        FromJson<UpgradeData>(R"({"upgrades":[{"UpgradeName":"Earning","Prices":[5,6]}]})");
    ASSERT_TRUE(remote.ok()) << remote.error();
    UpgradeRecord expected;
    expected.UpgradeName = "Earning";
    expected.Prices = {5, 6};
    EXPECT_EQ(remote->upgrades, std::vector<UpgradeRecord>{expected});

    const JsonResult<UpgradeData> saved = FromJson<UpgradeData>(
        R"({"upgrades":[{"UpgradeName":"Earning","UpgradeLevel":2,"Values":null,"Icon":{"x":1}}]})",
        JsonReadSettings{.ignoreMissingMembers = true, .ignoreNullValues = true});
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(saved->upgrades.at(0).UpgradeLevel, 2);
    EXPECT_TRUE(saved->upgrades.at(0).Values.empty());
}

}  // namespace
}  // namespace bq
