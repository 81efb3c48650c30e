#include "character/player_info.h"

#include <gtest/gtest.h>

#include "platform/json/json_record.h"

namespace bq {
namespace {

TEST(PlayerInfo, CompactRecordWithItsTwoMembers) {
    const PlayerInfo info{"Player", 1};
    EXPECT_EQ(ToJson(info), R"({"playerName":"Player","characterGender":1})");
    EXPECT_EQ(FromJson<PlayerInfo>(ToJson(info)).value_or({}), info);
    // A blank profile (creation switched off) reads back blank.
    EXPECT_EQ(FromJson<PlayerInfo>(R"({"playerName":"","characterGender":0})").value_or({"x", 5}),
              PlayerInfo{});
}

}  // namespace
}  // namespace bq
