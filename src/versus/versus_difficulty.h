#pragma once
// Who the next versus opponent is: its difficulty from the history, and the weight it lifts.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "versus/versus_records.h"

namespace bq {

// The two remote knobs of the choice, already checked: a value below 1 would make every
// opponent Hard (a streak of 0 always qualifies) or every one Medium, so those fall back.
struct DifficultyRules {
    std::int32_t hardPlayerPerXLevel = 3;  // win streak that brings a Hard opponent
    std::int32_t easyPlayersInRow = 2;     // run of Easy opponents that brings a Medium one

    // The rules from remote values, each below 1 replaced by its default.
    static DifficultyRules Checked(std::int32_t hardPlayerPerXLevel, std::int32_t easyPlayersInRow);
};

// The number of records at the end of the history whose battle the player won; a record
// never fought counts as a loss. Wins against any difficulty count.
std::int32_t WinStreak(const std::vector<VersusMatchEnemyStat>& history);

// The next opponent's difficulty, history oldest first: Hard after the win streak or after a
// Hard opponent that beat the player; Medium after a run of Easy ones or after a Medium one;
// Easy otherwise (the first match ever included).
VersusMatchEnemyStat::Difficulty ChooseDifficulty(const std::vector<VersusMatchEnemyStat>& history,
                                                  const DifficultyRules& rules);

// Index in the weight list of what an opponent of this difficulty lifts, the player holding
// `playerIndex` of `count` weights: Easy the next lighter, Medium the same, Hard the next
// heavier, clamped to the list (so at its ends the player's own weight).
std::size_t OpponentWeightIndex(VersusMatchEnemyStat::Difficulty difficulty, std::size_t playerIndex,
                                std::size_t count);

}  // namespace bq
