#pragma once
// The balance report: the bot plays each player of players.json from a fresh install, with
// the simulated ads on, and the run is written as a table (balance.csv), the milestones per
// player (balance-summary.csv) and a picture of the curves (balance.svg).

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_session.h"

namespace bq {

struct GameAssets;
struct PlayerProfileAsset;

struct BalanceReportOptions {
    std::filesystem::path outDir;
    std::vector<const PlayerProfileAsset*> players;  // in the report's order
    std::optional<double> minutes;                   // instead of each player's reportMinutes
    float dt = 1.0f / 60.0f;                         // seconds per frame
    double sampleSeconds = 30;                       // of play between two rows of a player
    SessionOptions session;                          // ads, seed; the data folder is the report's own
};

// What one player reached, and when: wall-clock seconds from the first frame (the casual
// player's absences count), -1 for never.
struct BalanceMilestones {
    std::string player;
    double firstPurchase = -1;
    double level5 = -1;
    double level10 = -1;
    double weightGapMin = -1;  // shortest and longest wait for a new weight up to level 10 (weights
                               // that come in one step, as a skip offer's two do, are one wait)
    double weightGapMax = -1;
    double battleUnlock = -1;
    double firstSkipOffer = -1;  // the skip offer window first shown
    double lastWeight = -1;
    double catalogueDone = -1;  // every weight and every upgrade level bought
    double muscleLimit = -1;    // muscle at the 32-bit limit
    double growthTop = -1;      // the growth table's last row reached
    double playSeconds = 0;
    double wallSeconds = 0;
    int finalLevel = 0;
    int adsWatched = 0;  // rewarded and interstitial
    int battles = 0;
};

// Runs the report; false with `error` set when the output could not be written.
bool RunBalanceReport(const std::shared_ptr<const GameAssets>& assets, const BalanceReportOptions& options,
                      std::vector<BalanceMilestones>& results, std::ostream& progress, std::string& error);

}  // namespace bq
