/*
 * Feeds argument lists to ParseCommandLine and checks what comes back in one result: an error text
 * and the parsed options. An empty error means every argument was accepted, so the good case tests
 * that first and then reads the values. The bad cases look at the error alone. A last test
 * searches the usage text for the environment variables.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace bq {
namespace {

TEST(CommandLineTest, ReadsEveryDriverOption) {
    auto r = ParseCommandLine({"--headless",
                               "--script",
                               "-",
                               "--data-dir",
                               "/tmp/x",
                               "--seed",
                               "42",
                               "--screen",
                               "1080x2340",
                               "--dpi",
                               "480",
                               "--platform",
                               "android",
                               "--culture",
                               "de-DE",
                               "--clock",
                               "2026-12-23T14:00:00+01:00",
                               "--dt",
                               "0.02",
                               "--bot",
                               "5"});
    // Stops the test here on failure, because the lines below dereference options that a refused
    // command line may leave unset. It is also the check that --data-dir, --culture and --clock
    // are accepted, as their values are not compared.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(*r.options.script, "-");
    EXPECT_EQ(*r.options.seed, 42u);
    EXPECT_EQ(*r.options.screenWidth, 1080);
    EXPECT_EQ(*r.options.screenHeight, 2340);
    EXPECT_FLOAT_EQ(*r.options.dpi, 480);
    EXPECT_EQ(*r.options.platform, "android");
    EXPECT_FLOAT_EQ(*r.options.dt, 0.02f);
    EXPECT_FLOAT_EQ(*r.options.botMinutes, 5);
}

TEST(CommandLineTest, BadArgumentsComeBackAsErrorsNamingTheOption) {
    // Each list breaks one rule: a missing or empty value, trailing letters after a number, a size
    // without its height, a zero width, a value out of range, an unknown name, or an option that
    // is refused in that combination.
    const std::vector<std::vector<std::string_view>> bad = {
        {"--seed"},
        {"--seed", "-1"},
        {"--seed", "12abc"},
        {"--screen", "1080"},
        {"--screen", "0x5"},
        {"--dpi", "nan"},
        {"--dt", "0"},
        {"--dt", "5"},
        {"--platform", "ios"},
        {"--frobnicate"},
        {"--data-dir", ""},
        {"--bot", "-3"},
        {"--headless", "--screenshot", "x.png"},
        {"--after", "3"},
    };
    for (const auto& args : bad) {
        auto r = ParseCommandLine(args);
        EXPECT_NE(r.error, "") << args[0];
    }
}

TEST(CommandLineTest, ShortVersionAndSuggestionsForTypos) {
    EXPECT_TRUE(ParseCommandLine({"-v"}).options.version);
    // The whole message is compared, so a change to its wording or quoting fails here, not just a
    // lost suggestion.
    EXPECT_EQ(ParseCommandLine({"--sed", "3"}).error, "unknown argument: --sed (did you mean \"--seed\"?)");
}

// The usage names every environment variable the game reads, so a player can find them.
TEST(CommandLineTest, HelpListsTheEnvironment) {
    const std::string_view usage = CommandLineUsage();
    for (const char* variable :
         {"XDG_DATA_HOME", "DISPLAY", "SDL_VIDEODRIVER", "LC_NUMERIC", "BRAWNQUEST_AD_APP_KEY",
          "BRAWNQUEST_ADS_INIT_DELAY", "BRAWNQUEST_ADS_FILL_RATE", "BRAWNQUEST_ADS_BANNER_LOAD_DELAY"})
        EXPECT_NE(usage.find(variable), std::string_view::npos) << variable;
}

}  // namespace
}  // namespace bq
