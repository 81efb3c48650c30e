/*
 * Checks typed reads of the remote configuration: a key gives its default until JSON is loaded,
 * then the loaded value, and the default again when a loaded number is out of range. The
 * configuration and the log listener outlive a test, so each test ends by putting back what it
 * changed.
 */
#include "core/remote_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/log.h"

namespace bq {
namespace {

TEST(RemoteKeysTest, ReadGivesTheDefaultOrTheRemoteValueOfEachType) {
    RemoteConfig::Reset();
    EXPECT_EQ(Read(RemoteKeys::AndroidResolution), 720);
    EXPECT_FLOAT_EQ(Read(RemoteKeys::idleClickTime), 3.0f);
    EXPECT_TRUE(Read(RemoteKeys::CharacterCreationEnabled));
    EXPECT_EQ(Read(RemoteKeys::Upgrades), "");

    // The name in the JSON can differ from the identifier, as with the spaces here. Upgrades holds
    // JSON inside a string, so it reads back as the plain text {}.
    ASSERT_TRUE(RemoteConfig::LoadFromText(R"({"AndroidResolution": 1080, "idleClickTime": 1.5,
        "Character Creation Enabled": false, "Upgrades": "{}", "Weight_ItemGroupValues": "[]"})"));
    EXPECT_EQ(Read(RemoteKeys::AndroidResolution), 1080);
    EXPECT_FLOAT_EQ(Read(RemoteKeys::idleClickTime), 1.5f);
    EXPECT_FALSE(Read(RemoteKeys::CharacterCreationEnabled));
    EXPECT_EQ(Read(RemoteKeys::Upgrades), "{}");
    EXPECT_EQ(RemoteConfig::GetInstance().Get(RemoteKeys::ItemGroupValuesKey("Weight"), ""), "[]");
    RemoteConfig::Reset();
}

TEST(RemoteKeysTest, NumbersOutsideTheirRangeGiveTheDefaultLoggedOnce) {
    std::vector<std::string> warnings;
    Log::SetListener([&](LogLevel level, std::string_view, std::string_view text) {
        if (level >= LogLevel::Warning) warnings.emplace_back(text);
    });
    // -1 would pay for every purchase, 0 make everything free, 3e38 stop all progress.
    for (const char* multiplier : {"-1", "0", "3e38"}) {
        warnings.clear();
        ASSERT_TRUE(RemoteConfig::LoadFromText(std::string(R"({"ItemCostMultiplier": )") + multiplier +
                                               R"(, "idleClickTime": 0, "AndroidResolution": -5})"));
        // The second round repeats the same three reads, so six bad reads must leave three
        // warnings. Each new load warns afresh, as the list is cleared before it.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(Read(RemoteKeys::ItemCostMultiplier), 1.0f) << multiplier;
            EXPECT_EQ(Read(RemoteKeys::idleClickTime), 3.0f);
            EXPECT_EQ(Read(RemoteKeys::AndroidResolution), 720);
        }
        ASSERT_EQ(warnings.size(), 3u);
        EXPECT_NE(warnings[0].find("\"ItemCostMultiplier\" is " +
                                   std::string(multiplier == std::string("3e38") ? "3e+38" : multiplier) +
                                   ", outside its range 0.01 to 100"),
                  std::string::npos)
            << warnings[0];
    }
    // 100 is the top of the range and is accepted, so that limit is inclusive.
    ASSERT_TRUE(RemoteConfig::LoadFromText(R"({"ItemCostMultiplier": 100, "idleClickTime": 0.05})"));
    EXPECT_EQ(Read(RemoteKeys::ItemCostMultiplier), 100.0f);
    EXPECT_EQ(Read(RemoteKeys::idleClickTime), 0.05f);
    // The listener holds a reference to the local list and must be gone before the list is
    // destroyed.
    Log::SetListener({});
    RemoteConfig::Reset();
}

}  // namespace
}  // namespace bq
