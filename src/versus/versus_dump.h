#pragma once
// The versus part of the headless driver's state dump.

#include <string_view>

#include <nlohmann/json.hpp>

#include "versus/versus_match.h"

namespace bq {

// {"open", "state", "timer", "difficulty", "opponent": {"name", "holding", "liftSpeedLevel",
// "muscle"} or null, "playerMuscle", "banked", "total", "history": [...]}; the history's
// records carry the saved record's member names.
nlohmann::ordered_json VersusDump(const VersusMatch* versus);

// "closed", "searching", "card", "ready", "battle", "won", "lost".
std::string_view StateName(VersusMatch::State state);
// "Easy", "Medium", "Hard".
std::string_view DifficultyName(VersusMatchEnemyStat::Difficulty difficulty);

}  // namespace bq
