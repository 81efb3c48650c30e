/*
 * Checks which known names are suggested for a mistyped one and how the suggestions are worded as
 * a hint.
 */
#include "platform/text/nearest_names.h"

#include <gtest/gtest.h>

namespace bq {
namespace {

using Names = std::vector<std::string>;

TEST(NearestNamesTest, PrefixesFirstThenFewTypos) {
    const Names names = {"shop.open", "shop.close",   "shop.tile:Blue Dumbbell", "shop.tile:Kettlebell",
                         "sell",      "settings.open"};
    // Letter case does not prevent a match, and "dumbbell" is found in the middle of a name. Empty
    // text suggests nothing, although it is a prefix of every name.
    const struct {
        const char* wanted;
        Names expected;
    } cases[] = {
        {"shop.tile:Blue", {"shop.tile:Blue Dumbbell"}},
        {"shop.tile:kettlebel", {"shop.tile:Kettlebell"}},
        {"shop.opne", {"shop.open"}},
        {"dumbbell", {"shop.tile:Blue Dumbbell"}},
        {"sel", {"sell"}},
        {"quit", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(NearestNames(c.wanted, names), c.expected) << c.wanted;
}

TEST(NearestNamesTest, AtMostTheAskedNumberAndAReadableHint) {
    const Names names = {"a1", "a2", "a3", "a4"};
    // All four names match, so the limit keeps the first two in list order.
    EXPECT_EQ(NearestNames("a", names, 2), (Names{"a1", "a2"}));
    EXPECT_EQ(DidYouMean({"a1", "a2", "a3"}), " (did you mean \"a1\", \"a2\" or \"a3\"?)");
    // No suggestions give no text, so the hint can be appended without a check.
    EXPECT_EQ(DidYouMean({}), "");
}

}  // namespace
}  // namespace bq
