#include "versus/versus_difficulty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bq {
namespace {

using Difficulty = VersusMatchEnemyStat::Difficulty;

// A history written as the designers talk about it: "E+" a won Easy battle, "M-" a lost
// Medium one, "H?" a Hard opponent never fought.
std::vector<VersusMatchEnemyStat> History(const std::vector<std::string>& records) {
    std::vector<VersusMatchEnemyStat> history;
    for (const std::string& r : records) {
        VersusMatchEnemyStat stat;
        stat.matchID = static_cast<std::int32_t>(history.size());
        stat.difficulty = r[0] == 'E'   ? Difficulty::Easy
                          : r[0] == 'M' ? Difficulty::Medium
                                        : Difficulty::Hard;
        stat.winByPlayer = r[1] == '+';
        stat.played = r[1] != '?';
        history.push_back(stat);
    }
    return history;
}

struct ChoiceCase {
    std::vector<std::string> history;
    DifficultyRules rules;
    Difficulty next;
};

class ChooseDifficultyTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooseDifficultyTest, FollowsTheHistory) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(ChooseDifficulty(History(c.history), c.rules), c.next);
}

const DifficultyRules kDefaults{3, 2};

INSTANTIATE_TEST_SUITE_P(
    Table, ChooseDifficultyTest,
    ::testing::Values(
        // The first match ever, and a single Easy one of either result.
        ChoiceCase{{}, kDefaults, Difficulty::Easy}, ChoiceCase{{"E-"}, kDefaults, Difficulty::Easy},
        ChoiceCase{{"E+"}, kDefaults, Difficulty::Easy},
        // Two Easy opponents bring a Medium one, whatever their results.
        ChoiceCase{{"E-", "E+"}, kDefaults, Difficulty::Medium},
        ChoiceCase{{"E-", "E-"}, kDefaults, Difficulty::Medium},
        // A remote run of 3: two Easy give Easy, three give Medium.
        ChoiceCase{{"E-", "E-"}, {3, 3}, Difficulty::Easy},
        ChoiceCase{{"E-", "E-", "E-"}, {3, 3}, Difficulty::Medium},
        // Medium after Medium, won or lost, until the streak reaches the Hard mark.
        ChoiceCase{{"E-", "E-", "M-"}, kDefaults, Difficulty::Medium},
        ChoiceCase{{"E-", "E-", "M+"}, kDefaults, Difficulty::Medium},
        ChoiceCase{{"E-", "E+", "M+"}, kDefaults, Difficulty::Medium},
        // Wins against Easy, Easy, Medium: streak 3, Hard.
        ChoiceCase{{"E+", "E+", "M+"}, kDefaults, Difficulty::Hard},
        // Losing to a Hard opponent gives another Hard one; beating it after that loss restarts
        // the streak at 1 and the next one is Easy.
        ChoiceCase{{"E+", "E+", "M+", "H-"}, kDefaults, Difficulty::Hard},
        ChoiceCase{{"E+", "E+", "M+", "H-", "H+"}, kDefaults, Difficulty::Easy},
        // Beating Hard while the streak stands: Hard again.
        ChoiceCase{{"E+", "E+", "M+", "H+"}, kDefaults, Difficulty::Hard},
        // A generated opponent never fought counts as a loss (after a Hard one: Hard again).
        ChoiceCase{{"E+", "E+", "M+", "H?"}, kDefaults, Difficulty::Hard},
        ChoiceCase{{"E+", "E+", "E?"}, kDefaults, Difficulty::Medium},
        // A streak mark of 1: any win brings Hard.
        ChoiceCase{{"E+"}, {1, 2}, Difficulty::Hard}));

TEST(DifficultyRules, ValuesBelowOneFallBackToTheDefaults) {
    const DifficultyRules zero = DifficultyRules::Checked(0, -4);
    EXPECT_EQ(zero.hardPlayerPerXLevel, 3);
    EXPECT_EQ(zero.easyPlayersInRow, 2);
    const DifficultyRules set = DifficultyRules::Checked(1, 5);
    EXPECT_EQ(set.hardPlayerPerXLevel, 1);
    EXPECT_EQ(set.easyPlayersInRow, 5);
    // With a mark of 0 the first opponent of a new player would be Hard.
    EXPECT_EQ(ChooseDifficulty({}, zero), Difficulty::Easy);
}

TEST(OpponentWeightIndex, LighterSameHeavierClampedAtBothEndsOfTheList) {
    EXPECT_EQ(OpponentWeightIndex(Difficulty::Easy, 4, 10), 3u);
    EXPECT_EQ(OpponentWeightIndex(Difficulty::Medium, 4, 10), 4u);
    EXPECT_EQ(OpponentWeightIndex(Difficulty::Hard, 4, 10), 5u);
    EXPECT_EQ(OpponentWeightIndex(Difficulty::Easy, 0, 10), 0u);
    EXPECT_EQ(OpponentWeightIndex(Difficulty::Hard, 9, 10), 9u);
    EXPECT_EQ(OpponentWeightIndex(Difficulty::Hard, 0, 1), 0u);
}

}  // namespace
}  // namespace bq
