#include "platform/services/remote_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/log.h"

namespace bq {
namespace {

// Starts every test with no settings and collects the module's log lines.
class RemoteConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RemoteConfig::Reset();
        Log::SetStderrThreshold(LogLevel::Error);
        Log::SetListener([this](LogLevel level, std::string_view module, std::string_view text) {
            if (module == "remote_config" && level >= LogLevel::Warning) warnings.emplace_back(text);
        });
    }
    void TearDown() override {
        Log::SetListener({});
        RemoteConfig::Reset();
    }
    const RemoteConfig& config() { return RemoteConfig::GetInstance(); }

    std::vector<std::string> warnings;
};

TEST_F(RemoteConfigTest, ReadsEachTypeFromTheFile) {
    auto file = std::filesystem::temp_directory_path() / "bq_remote_config_test.json";
    {
        std::ofstream out(file);
        out << R"({"AndroidResolution": 1080, "ItemCostMultiplier": 1.5, "interstialPerSecond": 30,
                   "ShowIntersitialAfterSell": true, "Name": "abc",
                   "Upgrades": "{\"upgrades\":[]}",
                   "Powerups": {"powerups": [{"powerupName": "Auto", "duration": 30}]},
                   "List": [1, 2]})";
    }
    ASSERT_TRUE(RemoteConfig::Load(file));
    std::filesystem::remove(file);

    EXPECT_EQ(config().GetInt("AndroidResolution", 720), 1080);
    EXPECT_FLOAT_EQ(config().GetFloat("ItemCostMultiplier", 1), 1.5f);
    EXPECT_FLOAT_EQ(config().GetFloat("interstialPerSecond", 45), 30.0f);  // an integer serves as a float
    EXPECT_TRUE(config().GetBool("ShowIntersitialAfterSell", false));
    EXPECT_EQ(config().Get("Name", ""), "abc");
    // A record as a JSON string comes back as that text; as a nested value, as its compact text.
    EXPECT_EQ(config().Get("Upgrades", ""), R"({"upgrades":[]})");
    EXPECT_EQ(config().Get("Powerups", ""), R"({"powerups":[{"duration":30,"powerupName":"Auto"}]})");
    EXPECT_EQ(config().Get("List", ""), "[1,2]");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(RemoteConfigTest, AbsentKeysAndNullsGiveTheDefaultQuietly) {
    ASSERT_TRUE(RemoteConfig::LoadFromText(R"({"Present": 1, "Nothing": null})"));
    EXPECT_EQ(config().GetInt("Missing", 7), 7);
    EXPECT_EQ(config().GetInt("Nothing", 7), 7);
    EXPECT_EQ(config().Get("Nothing", "dflt"), "dflt");
    EXPECT_FALSE(config().Has("Nothing"));
    EXPECT_TRUE(config().Has("Present"));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(RemoteConfigTest, BadFilesLeaveOnlyDefaultsWithOneLine) {
    const std::vector<std::string> bad = {"{not json", R"([1, 2])", "", R"("text")"};
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(RemoteConfig::LoadFromText(R"({"AndroidResolution": 1080})"));
        warnings.clear();
        EXPECT_FALSE(RemoteConfig::LoadFromText(text, "remote.json"));
        EXPECT_EQ(config().GetInt("AndroidResolution", 720), 720);  // the earlier settings are gone too
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("remote.json"), std::string::npos);
    }
    warnings.clear();
    EXPECT_FALSE(RemoteConfig::Load("/nonexistent/dir/remote.json"));
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(RemoteConfigTest, HostileFilesAreRefusedWithWhereAndWhy) {
    // Nested past any record: refused before anything walks (or prints) the value.
    const std::string deep = R"({"Upgrades": )" + std::string(50'000, '[') + std::string(50'000, ']') + "}";
    EXPECT_FALSE(RemoteConfig::LoadFromText(deep, "remote.json"));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("nested deeper than 64 levels"), std::string::npos) << warnings[0];
    EXPECT_EQ(config().Get("Upgrades", "none"), "none");

    // One bad literal: the message says where it is, and quotes no more than an excerpt.
    warnings.clear();
    const std::string huge(1 << 20, 'x');
    EXPECT_FALSE(
        RemoteConfig::LoadFromText("{\"a\": 1,\n \"b\": tru, \"c\": \"" + huge + "\"}", "remote.json"));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("line 2, column"), std::string::npos) << warnings[0];
    EXPECT_LT(warnings[0].size(), 400u);

    // Files that are no file, or endless: a clear line, not an exhausted memory.
    for (const char* path : {"/dev/zero", "/tmp"}) {
        warnings.clear();
        EXPECT_FALSE(RemoteConfig::Load(path)) << path;
        ASSERT_EQ(warnings.size(), 1u) << path;
        EXPECT_NE(warnings[0].find(path), std::string::npos);
    }
}

TEST_F(RemoteConfigTest, WrongTypesGiveTheDefaultAndNameTheKeyOnce) {
    ASSERT_TRUE(RemoteConfig::LoadFromText(R"({"Fraction": 2.9, "Huge": 3000000000, "Text": "5",
                                               "Number": 5, "Flag": 1, "Obj": {}})"));
    // Read twice: a key read on every press must not flood the log.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(config().GetInt("Fraction", 1), 1);  // not truncated to 2
        EXPECT_EQ(config().GetInt("Huge", 1), 1);
        EXPECT_EQ(config().GetInt("Text", 1), 1);
        EXPECT_FLOAT_EQ(config().GetFloat("Text", 0.5f), 0.5f);
        EXPECT_EQ(config().Get("Number", "d"), "d");
        EXPECT_TRUE(config().GetBool("Flag", true));
        EXPECT_EQ(config().GetInt("Obj", 3), 3);
    }
    ASSERT_EQ(warnings.size(), 6u);  // "Text" once, though read as int and as float
    EXPECT_NE(warnings[0].find("\"Fraction\""), std::string::npos);
    // A new load reports again.
    ASSERT_TRUE(RemoteConfig::LoadFromText(R"({"Fraction": 2.9})"));
    warnings.clear();
    EXPECT_EQ(config().GetInt("Fraction", 1), 1);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(RemoteConfigTest, NumberRangeEdges) {
    ASSERT_TRUE(RemoteConfig::LoadFromText(
        R"({"Off": -1, "Max": 2147483647, "Min": -2147483648, "TooLow": -2147483649, "BigFloat": 1e300})"));
    EXPECT_EQ(config().GetInt("Off", 60), -1);
    EXPECT_EQ(config().GetInt("Max", 0), 2147483647);
    EXPECT_EQ(config().GetInt("Min", 0), -2147483647 - 1);
    EXPECT_EQ(config().GetInt("TooLow", 0), 0);
    EXPECT_FLOAT_EQ(config().GetFloat("BigFloat", 2), 2.0f);  // beyond float range
}

}  // namespace
}  // namespace bq
