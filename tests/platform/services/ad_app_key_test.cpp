/*
 * Checks which ad app key is chosen, with a given string, even an empty one, going before the
 * built-in key, and which keys count as well formed.
 */
#include "platform/services/ad_app_key.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace bq {
namespace {

TEST(AdAppKeyTest, NineHexDigitsFromTheEnvironmentOrTheBuild) {
    EXPECT_EQ(ConfiguredAdAppKey(std::string("abcdef012")), "abcdef012");
    EXPECT_EQ(ConfiguredAdAppKey(std::string("")), "") << "set but empty turns the ads off";
    EXPECT_EQ(ConfiguredAdAppKey(std::nullopt), BQ_AD_APP_KEY);

    for (const char* good : {"123456789", "ABCDEF012", "abcdef0aB"}) {
        EXPECT_TRUE(IsWellFormedAdAppKey(good)) << good;
        EXPECT_EQ(AdAppKeyProblem(good), "") << good;
    }
    // Empty, too short, too long, then nine characters with a space or a non-hex letter.
    for (const char* bad : {"", "12345678", "0123456789", "0123 4567", "01234567g"}) {
        EXPECT_FALSE(IsWellFormedAdAppKey(bad)) << bad;
        EXPECT_NE(AdAppKeyProblem(bad), "") << bad;
    }
}

}  // namespace
}  // namespace bq
