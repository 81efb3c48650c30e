// The early pace of every shipped player, read back from the balance report's own CSV: the
// first purchase within 30 s of the first tap and level 5 (the battle) within 10 minutes; and
// for the engaged player a new weight every one to three minutes up to level 10. A change to
// prices, gains, offers or the bot that breaks the early pace fails here.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/balance_report.h"
#include "platform/runtime/log.h"
#include "scene/game_assets.h"

namespace bq {
namespace {

namespace fs = std::filesystem;

struct Row {
    double wall = 0;
    int level = 0;
    std::string event;
};

// balance.csv by player, in file order. The columns are found by their header names.
std::map<std::string, std::vector<Row>> ReadReport(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> header;
    for (std::stringstream cells(line); std::getline(cells, line, ',');) header.push_back(line);
    auto column = [&](const std::string& name) {
        for (std::size_t i = 0; i < header.size(); ++i)
            if (header[i] == name) return i;
        ADD_FAILURE() << "balance.csv has no column " << name;
        return std::size_t{0};
    };
    const std::size_t player = column("player"), wall = column("wall_s"), level = column("level"),
                      event = column("event");
    std::map<std::string, std::vector<Row>> rows;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        for (std::stringstream split(line); std::getline(split, line, ',');) cells.push_back(line);
        cells.resize(header.size());
        rows[cells[player]].push_back({std::stod(cells[wall]), std::stoi(cells[level]), cells[event]});
    }
    return rows;
}

TEST(BalanceReport, TheShippedPlayersKeepTheEarlyPace) {
    Log::SetStderrThreshold(LogLevel::Error);
    auto assets = std::make_shared<GameAssets>(GameAssets::Load(BQ_SOURCE_ASSETS_DIR));
    const fs::path dir = fs::temp_directory_path() / "bq_balance_report_test";
    fs::remove_all(dir);
    BalanceReportOptions options;
    options.outDir = dir;
    options.minutes = 14;  // the engaged player's level 10 comes at about 13 minutes
    for (const PlayerProfileAsset& p : assets->players) options.players.push_back(&p);
    ASSERT_GE(options.players.size(), 3u);
    std::vector<BalanceMilestones> results;
    std::ostringstream progress;
    std::string error;
    ASSERT_TRUE(RunBalanceReport(assets, options, results, progress, error)) << error;
    EXPECT_TRUE(fs::exists(dir / "balance.svg"));

    const auto rows = ReadReport(dir / "balance.csv");
    for (const PlayerProfileAsset* player : options.players) {
        SCOPED_TRACE(player->name);
        auto it = rows.find(player->name);
        ASSERT_NE(it, rows.end());
        double firstPurchase = -1, level5 = -1;
        for (const Row& row : it->second) {
            const bool purchase = row.event.rfind("weight:", 0) == 0 || row.event.rfind("upgrade:", 0) == 0;
            if (purchase && firstPurchase < 0) firstPurchase = row.wall;
            if (row.level >= 5 && level5 < 0) level5 = row.wall;
        }
        EXPECT_GE(firstPurchase, 0) << "never bought anything";
        EXPECT_LE(firstPurchase, 30);
        EXPECT_GE(level5, 0) << "never reached level 5";
        EXPECT_LE(level5, 600);

        if (player->name != "engaged") continue;
        // The waits for a new weight up to level 10. Weights that come in one step (a skip offer
        // gives two) are one wait, and the summary counts them the same way.
        std::vector<double> moments;
        int level = 0;
        for (const Row& row : it->second) {
            if (row.event.rfind("weight:", 0) != 0 || level >= 10) continue;
            if (moments.empty() || moments.back() != row.wall) moments.push_back(row.wall);
            level = row.level;
        }
        ASSERT_GE(level, 10) << "level 10 not reached";
        double shortest = 1e9, longest = 0;
        for (std::size_t i = 1; i < moments.size(); ++i) {
            const double gap = moments[i] - moments[i - 1];
            EXPECT_GE(gap, 60) << "the weight at " << moments[i] << " s came too soon";
            EXPECT_LE(gap, 180) << "the weight at " << moments[i] << " s came too late";
            shortest = std::min(shortest, gap);
            longest = std::max(longest, gap);
        }
        for (const BalanceMilestones& m : results) {
            if (m.player != player->name) continue;
            EXPECT_NEAR(m.weightGapMin, shortest, 0.1);
            EXPECT_NEAR(m.weightGapMax, longest, 0.1);
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace bq
