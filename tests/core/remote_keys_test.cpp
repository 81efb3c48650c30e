#include "core/remote_keys.h"

#include <gtest/gtest.h>

namespace bq {
namespace {

TEST(RemoteKeysTest, ReadGivesTheDefaultOrTheRemoteValueOfEachType) {
    RemoteConfig::Reset();
    EXPECT_EQ(Read(RemoteKeys::AndroidResolution), 720);
    EXPECT_FLOAT_EQ(Read(RemoteKeys::idleClickTime), 3.0f);
    EXPECT_TRUE(Read(RemoteKeys::CharacterCreationEnabled));
    EXPECT_EQ(Read(RemoteKeys::Upgrades), "");

    ASSERT_TRUE(RemoteConfig::LoadFromText(R"({"AndroidResolution": 1080, "idleClickTime": 1.5,
        "Character Creation Enabled": false, "Upgrades": "{}", "Weight_ItemGroupValues": "[]"})"));
    EXPECT_EQ(Read(RemoteKeys::AndroidResolution), 1080);
    EXPECT_FLOAT_EQ(Read(RemoteKeys::idleClickTime), 1.5f);
    EXPECT_FALSE(Read(RemoteKeys::CharacterCreationEnabled));
    EXPECT_EQ(Read(RemoteKeys::Upgrades), "{}");
    EXPECT_EQ(RemoteConfig::GetInstance().Get(RemoteKeys::ItemGroupValuesKey("Weight"), ""), "[]");
    RemoteConfig::Reset();
}

}  // namespace
}  // namespace bq
