#pragma once
// The outcome of a rewarded advertisement, as every screen that asks for one receives it.

namespace bq {

// What a rewarded request ended with. `SDKManager` names it `RewardedResult`; the enumeration
// `Result` is the result type of every rewarded request in the game.
struct RewardedResult {
    enum Result { Success = 0, Failed = 1, Skipped = 2 };

    Result result = Success;
};

// "Success", "Failed" or "Skipped": the result's name as analytics event names carry it.
inline const char* RewardedResultName(RewardedResult::Result result) {
    switch (result) {
        case RewardedResult::Success:
            return "Success";
        case RewardedResult::Failed:
            return "Failed";
        case RewardedResult::Skipped:
            return "Skipped";
    }
    return "Unknown";
}

}  // namespace bq
