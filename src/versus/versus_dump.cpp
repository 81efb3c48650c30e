/*
 * Turns the state of the versus mode into JSON for reading from outside. VersusDump only reads: it
 * takes the match, its current record, the opponent and the player, and names the enum values
 * through StateName and DifficultyName. A null match is allowed and gives a closed mode with zero
 * counts, a null opponent and an empty history.
 */
#include "versus/versus_dump.h"

#include "character/lift_object.h"
#include "core/game_manager.h"
#include "items/unlockable.h"

namespace bq {

using Json = nlohmann::ordered_json;

std::string_view StateName(VersusMatch::State state) {
    switch (state) {
        case VersusMatch::State::Closed:
            return "closed";
        case VersusMatch::State::Searching:
            return "searching";
        case VersusMatch::State::Card:
            return "card";
        case VersusMatch::State::Ready:
            return "ready";
        case VersusMatch::State::Battle:
            return "battle";
        case VersusMatch::State::Won:
            return "won";
        case VersusMatch::State::Lost:
            return "lost";
    }
    return "closed";
}

std::string_view DifficultyName(VersusMatchEnemyStat::Difficulty difficulty) {
    switch (difficulty) {
        case VersusMatchEnemyStat::Difficulty::Easy:
            return "Easy";
        case VersusMatchEnemyStat::Difficulty::Medium:
            return "Medium";
        case VersusMatchEnemyStat::Difficulty::Hard:
            return "Hard";
    }
    return "Easy";
}

Json VersusDump(const VersusMatch* versus) {
    // The ordered JSON type keeps keys in the order they are added, so moving these assignments
    // changes the output.
    Json out;
    out["open"] = versus != nullptr && versus->isOpen();
    out["state"] = StateName(versus ? versus->state() : VersusMatch::State::Closed);
    out["timer"] = versus ? versus->timer : 0.0f;
    const VersusMatchEnemyStat* stat = versus ? versus->CurrentStat() : nullptr;
    out["difficulty"] = stat ? Json(DifficultyName(stat->difficulty)) : Json(nullptr);
    const CharacterController* opponent = versus ? versus->Opponent() : nullptr;
    // A non-null Opponent() means currentEnemyStat and its InstancedCharacter are set, which is
    // why the name below is read without another test.
    if (stat && opponent) {
        const LiftObject* held = opponent->InstanciedLiftObject.Get();
        Json enemy;
        enemy["name"] = versus->currentEnemyStat->InstancedCharacter->playerInfo.playerName;
        enemy["holding"] = held && held->ObjectInfo ? Json(held->ObjectInfo->Id) : Json(nullptr);
        enemy["liftSpeedLevel"] = stat->LiftSpeedLevel;
        enemy["muscle"] = opponent->Muscle();
        out["opponent"] = std::move(enemy);
    } else {
        out["opponent"] = nullptr;
    }
    const GameManager* manager = GameManager::instance.Get();
    const CharacterController* player =
        manager && manager->playerCharacter ? manager->playerCharacter->characterController.Get() : nullptr;
    // This is the player's live count, which during a match is the battle score; the amount put
    // aside at the opening is "banked".
    out["playerMuscle"] = player ? player->Muscle() : 0;
    out["banked"] = versus ? versus->s_Muscle : 0;
    out["total"] = versus ? versus->TotalGainedMuscle : 0;
    // Made as an array up front, so that a history without records is written as [] and not as
    // null.
    Json history = Json::array();
    if (versus) {
        for (const VersusMatchEnemyStat& record : versus->PastEnemyStats) {
            history.push_back(Json{{"matchID", record.matchID},
                                   {"difficulty", DifficultyName(record.difficulty)},
                                   {"HoldingObject", record.HoldingObject},
                                   {"LiftSpeedLevel", record.LiftSpeedLevel},
                                   {"winByPlayer", record.winByPlayer},
                                   {"played", record.played}});
        }
    }
    out["history"] = std::move(history);
    return out;
}

}  // namespace bq
