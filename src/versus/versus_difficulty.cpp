/*
 * Chooses the next opponent's difficulty from past battles, then turns a difficulty into a place
 * in the weight list. The functions keep no state: ChooseDifficulty counts the streak with
 * WinStreak and relies on rules that went through Checked, since it uses easyPlayersInRow as an
 * unsigned length.
 */
#include "versus/versus_difficulty.h"

#include <algorithm>

namespace bq {

using Difficulty = VersusMatchEnemyStat::Difficulty;

DifficultyRules DifficultyRules::Checked(std::int32_t hardPlayerPerXLevel, std::int32_t easyPlayersInRow) {
    const DifficultyRules defaults;
    return {hardPlayerPerXLevel >= 1 ? hardPlayerPerXLevel : defaults.hardPlayerPerXLevel,
            easyPlayersInRow >= 1 ? easyPlayersInRow : defaults.easyPlayersInRow};
}

std::int32_t WinStreak(const std::vector<VersusMatchEnemyStat>& history) {
    std::int32_t streak = 0;
    for (auto it = history.rbegin(); it != history.rend() && it->winByPlayer; ++it) ++streak;
    return streak;
}

Difficulty ChooseDifficulty(const std::vector<VersusMatchEnemyStat>& history, const DifficultyRules& rules) {
    if (WinStreak(history) >= rules.hardPlayerPerXLevel) return Difficulty::Hard;
    if (history.empty()) return Difficulty::Easy;
    const VersusMatchEnemyStat& last = history.back();
    if (last.difficulty == Difficulty::Hard && !last.winByPlayer) return Difficulty::Hard;
    const auto run = static_cast<std::size_t>(rules.easyPlayersInRow);
    // The size test keeps the range from starting before the first record. With a run of 2, Easy,
    // Easy gives Medium, while a single Easy stays Easy.
    if (history.size() >= run &&
        std::all_of(history.end() - static_cast<std::ptrdiff_t>(run), history.end(),
                    [](const auto& r) { return r.difficulty == Difficulty::Easy; })) {
        return Difficulty::Medium;
    }
    if (last.difficulty == Difficulty::Medium) return Difficulty::Medium;
    return Difficulty::Easy;
}

std::size_t OpponentWeightIndex(Difficulty difficulty, std::size_t playerIndex, std::size_t count) {
    if (count == 0) return 0;
    const std::size_t last = count - 1;
    // An index past the end counts as the heaviest weight: index 7 of 5 becomes 4, so Easy gives 3
    // and Hard gives 4.
    const std::size_t own = std::min(playerIndex, last);
    switch (difficulty) {
        case Difficulty::Easy:
            return own == 0 ? 0 : own - 1;
        case Difficulty::Hard:
            return std::min(own + 1, last);
        case Difficulty::Medium:
            break;
    }
    return own;
}

}  // namespace bq
