/*
 * Feeds single script lines to ParseDriverLine and checks the command or the error that comes
 * back, without running anything. A blank or comment-only line gives no command, and the command's
 * first word decides how the rest is split.
 */
#include "platform/headless/driver_command.h"

#include <gtest/gtest.h>

namespace bq {
namespace {

TEST(DriverCommandTest, SplitsWordsAndDropsComments) {
    auto r = ParseDriverLine("  touch down 1 540 960   # first finger", 7);
    ASSERT_TRUE(r.command);
    EXPECT_EQ(r.command->line, 7);
    EXPECT_EQ(r.command->name, "touch");
    EXPECT_EQ(r.command->args, (std::vector<std::string>{"down", "1", "540", "960"}));
    EXPECT_FALSE(ParseDriverLine("   # only a comment", 1).command);
    EXPECT_FALSE(ParseDriverLine("", 1).command);
}

TEST(DriverCommandTest, TypeKeepsTheRestOfTheLineIncludingHashes) {
    // Only the first argument is split off; the rest stays one string, so the # is text here.
    auto r = ParseDriverLine("type creator.name Big #1 Lifter", 3);
    ASSERT_TRUE(r.command);
    EXPECT_EQ(r.command->args, (std::vector<std::string>{"creator.name", "Big #1 Lifter"}));
}

TEST(DriverCommandTest, PressTakesTheRestOfTheLineAsTheControlName) {
    // Spaces around the name are trimmed, those inside it stay.
    auto r = ParseDriverLine("press  upgrade.buy:Lift Speed   # the first row", 4);
    ASSERT_TRUE(r.command);
    EXPECT_EQ(r.command->args, (std::vector<std::string>{"upgrade.buy:Lift Speed"}));
    // A bare press still parses, with an empty argument list.
    EXPECT_TRUE(ParseDriverLine("press", 5).command->args.empty());
}

TEST(DriverCommandTest, ControlCharactersAreRejected) {
    auto r = ParseDriverLine(std::string("press sell\x01"), 2);
    EXPECT_FALSE(r.command);
    EXPECT_NE(r.error, "");
}

TEST(DriverCommandTest, NumbersMustBeWholeAndFinite) {
    EXPECT_EQ(ParseDriverNumber("2.5"), 2.5);
    EXPECT_FALSE(ParseDriverNumber("2.5s"));
    EXPECT_FALSE(ParseDriverNumber("inf"));
    EXPECT_EQ(ParseDriverInteger("-3"), -3);
    EXPECT_FALSE(ParseDriverInteger("3.0"));
}

}  // namespace
}  // namespace bq
