/*
 * Pins the JSON form of the powerup catalogue, both the exact text written and what is read back.
 * A full entry makes the round trip under default settings, while a partial one needs the lenient
 * settings.
 */
#include "powerups/powerup_records.h"

#include <gtest/gtest.h>

#include "platform/json/json_record.h"

namespace bq {
namespace {

TEST(PowerupsRemote, CompactCatalogueWithStoredFieldsInOrder) {
    PowerupsRemote catalogue;
    catalogue.powerups = {{4, "AutoClick", 2, 1, "Taps for you", 30, 3, true}};
    const std::string text = ToJson(catalogue);
    // The whole string is compared, so renaming, reordering or adding a stored field fails here.
    EXPECT_EQ(
        text,
        R"({"powerups":[{"ShowPowerupPopupAfterLevel":4,"powerupName":"AutoClick","usedAmount":2,)"
        R"("freeUsedAmount":1,"description":"Taps for you","timer":30,"freeGive":3,"popupShowed":true}]})");
    const JsonResult<PowerupsRemote> back = FromJson<PowerupsRemote>(text);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(*back, catalogue);
}

TEST(PowerupsRemote, SavedCountersReadIgnoringMissingMembersAndNulls) {
    // Visual has no field in the stored form and description is null; neither may stop the
    // counters from loading.
    const JsonResult<PowerupsRemote> read = FromJson<PowerupsRemote>(
        R"({"powerups":[{"powerupName":"Doublemuscle","usedAmount":5,"description":null,"Visual":{}}]})",
        JsonReadSettings{.ignoreMissingMembers = true, .ignoreNullValues = true});
    ASSERT_TRUE(read.ok()) << read.error();
    ASSERT_EQ(read->powerups.size(), 1u);
    EXPECT_EQ(read->powerups[0].powerupName, "Doublemuscle");
    EXPECT_EQ(read->powerups[0].usedAmount, 5);
    EXPECT_FALSE(read->powerups[0].popupShowed);
}

}  // namespace
}  // namespace bq
