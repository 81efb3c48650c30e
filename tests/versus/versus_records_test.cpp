/*
 * Checks that a match history turns into one exact JSON string and that parsing the string gives
 * back an equal history.
 */
#include "versus/versus_records.h"

#include <gtest/gtest.h>

#include "platform/json/json_record.h"

namespace bq {
namespace {

using Difficulty = VersusMatchEnemyStat::Difficulty;

TEST(PastEnemtStats, HistoryMembersInTheirFixedOrderWithDifficultyAsNumber) {
    PastEnemtStats history;
    history.PastEnemyStats = {{0, Difficulty::Easy, "Dumbbell(Clone)", 0, true, true},
                              {1, Difficulty::Hard, "Barbell(Clone)", 3, false, false}};
    const std::string text = ToJson(history);
    // Comparing raw text pins key order and spelling as well as values; Difficulty::Hard must
    // appear as the bare number 2, not as a name.
    EXPECT_EQ(
        text,
        R"j({"PastEnemyStats":[)j"
        R"j({"matchID":0,"difficulty":0,"HoldingObject":"Dumbbell(Clone)","LiftSpeedLevel":0,"winByPlayer":true,"played":true},)j"
        R"j({"matchID":1,"difficulty":2,"HoldingObject":"Barbell(Clone)","LiftSpeedLevel":3,"winByPlayer":false,"played":false}]})j");
    const JsonResult<PastEnemtStats> back = FromJson<PastEnemtStats>(text);
    // ASSERT ends the test on a failed parse, so back is not dereferenced without a value.
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(*back, history);
    EXPECT_EQ(FromJson<PastEnemtStats>(R"j({"PastEnemyStats":[]})j").value_or({}), PastEnemtStats{});
}

}  // namespace
}  // namespace bq
