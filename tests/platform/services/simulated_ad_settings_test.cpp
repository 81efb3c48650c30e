/*
 * Loads ad settings from defaults, a JSON file and environment variables, and checks which source
 * wins and what is rejected. Each test writes its file into its own temporary folder and passes in
 * a lookup backed by a map, so the process environment plays no part. Warnings are collected
 * through the log listener and counted, because a bad value must leave the setting alone and be
 * reported.
 */
#include "platform/services/simulated_ad_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/log.h"

namespace bq {
namespace {

class SimulatedAdSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the folder name, so tests running at the same time do not
        // overwrite or delete each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("bq_ads_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        Log::SetListener([this](LogLevel level, std::string_view, std::string_view text) {
            if (level >= LogLevel::Warning) problems.emplace_back(text);
        });
    }
    void TearDown() override {
        Log::SetListener({});
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path Write(const std::string& text) {
        const std::filesystem::path file = dir / "ads.json";
        std::ofstream(file) << text;
        return file;
    }
    // The lookup reads the map when it is called, and returns no value for a name that is not in
    // it.
    SimulatedAdSettings::Environment Env() {
        return [this](const char* name) -> std::optional<std::string> {
            auto it = env.find(name);
            return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
    }

    std::filesystem::path dir;
    std::map<std::string, std::string> env;
    std::vector<std::string> problems;
};

TEST_F(SimulatedAdSettingsTest, DefaultsThenFileThenEnvironment) {
    const SimulatedAdSettings none = SimulatedAdSettings::Load(dir / "absent.json", Env());
    EXPECT_EQ(none.initDelay, 1.0f);
    EXPECT_EQ(none.rewardedLoadDelay, 2.0f);
    EXPECT_EQ(none.fillRate, 1.0f);
    EXPECT_EQ(none.rewardedLength, 5.0f);
    EXPECT_EQ(none.interstitialCloseDelay, 2.0f);
    EXPECT_EQ(none.bannerLoadDelay, 0.5f);
    EXPECT_TRUE(problems.empty()) << "a missing file is no error";

    const auto file = Write(R"({"initDelay": 0.25, "fillRate": 0.5, "rewardedLength": 3})");
    // The fill rate is set in both places, 0.5 in the file and 0.75 here, and the environment
    // wins. The init delay is in the file alone, so 0.25 stands.
    env["BRAWNQUEST_ADS_FILL_RATE"] = "0.75";
    env["BRAWNQUEST_ADS_INTERSTITIAL_CLOSE_DELAY"] = "4";
    const SimulatedAdSettings s = SimulatedAdSettings::Load(file, Env());
    EXPECT_EQ(s.initDelay, 0.25f);
    EXPECT_EQ(s.fillRate, 0.75f);
    EXPECT_EQ(s.rewardedLength, 3.0f);
    EXPECT_EQ(s.interstitialCloseDelay, 4.0f);
    EXPECT_TRUE(problems.empty());
}

TEST_F(SimulatedAdSettingsTest, BadValuesAreLoggedAndIgnored) {
    // Lengths past an hour would overflow the countdown's whole seconds.
    const auto file = Write(
        R"({"initDelay": -1, "fillRate": 1.5, "rewardedLength": "long", "colour": 3, "bannerLoadDelay": 3e9})");
    env["BRAWNQUEST_ADS_BANNER_LOAD_DELAY"] = "soon";
    env["BRAWNQUEST_ADS_REWARDED_LOAD_DELAY"] = "nan";
    env["BRAWNQUEST_ADS_REWARDED_LENGTH"] = "3e9";
    const SimulatedAdSettings s = SimulatedAdSettings::Load(file, Env());
    EXPECT_EQ(s.initDelay, 1.0f);
    EXPECT_EQ(s.fillRate, 1.0f);
    EXPECT_EQ(s.rewardedLength, 5.0f);
    EXPECT_EQ(s.bannerLoadDelay, 0.5f);
    EXPECT_EQ(s.rewardedLoadDelay, 2.0f);
    // Five problems come from the file, where the unknown name "colour" counts as well, and three
    // from the environment.
    EXPECT_EQ(problems.size(), 8u);

    problems.clear();
    env.clear();
    // The text has five characters, so column 6 is the position just past its end, where the
    // closing bracket is missing.
    EXPECT_EQ(SimulatedAdSettings::Load(Write("[1, 2"), Env()).initDelay, 1.0f);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("line 1, column 6"), std::string::npos) << problems[0];
    problems.clear();
    // The brackets are never closed, yet the message must be about depth, so the limit has to act
    // before the parser reaches the end of the text.
    EXPECT_EQ(SimulatedAdSettings::Load(Write(std::string(100'000, '[')), Env()).initDelay, 1.0f);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("nested deeper"), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace bq
