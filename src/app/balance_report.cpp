/*
 * Plays the game headlessly once per player profile and turns the outcome into two CSV tables and
 * an SVG chart. For each profile, RunPlayer sets up a session in its own temporary folder and lets
 * the bot play, while a Sampler reads the live game objects, appends rows and dates the
 * milestones. The collected runs are then read, unchanged, by WriteCsv, WriteSummary and SvgChart,
 * and the milestones go back to the caller. A negative milestone time means it was not reached: it
 * prints as an empty CSV field or as "never" in the legend, and draws no mark.
 */
#include "app/balance_report.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <ostream>
#include <sstream>

#include <fmt/format.h>

#include "app/game_driver_host.h"
#include "character/character_controller.h"
#include "core/game_manager.h"
#include "core/remote_keys.h"
#include "items/item_group.h"
#include "items/unlockable.h"
#include "items/view/object_skip_offer.h"
#include "platform/headless/headless_driver.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/transform.h"
#include "platform/services/simulated_ad_commands.h"
#include "platform/services/simulated_ad_network.h"
#include "scene/game_assets.h"
#include "ui/ui_manager.h"
#include "versus/versus_match.h"

namespace bq {

namespace {

namespace fs = std::filesystem;

// One row of balance.csv.
struct Sample {
    double play = 0;  // seconds of play
    double wall = 0;  // seconds on the wall clock since the first frame
    // The index of the best weight unlocked, not a count of weights.
    int level = 0;
    double money = 0;
    std::int32_t muscle = 0;
    std::int32_t maxMuscle = 0;
    float headHeight = 0;
    float bodyScale = 0;
    // Both ad counts are running totals read from the simulated network, not the ads since the
    // previous row; they stay 0 without such a network.
    int rewarded = 0;
    int interstitials = 0;
    std::string event;  // "weight:ID", "upgrade:NAME LEVEL", "battle_unlock", ...
};

// Everything kept of one profile's run. The profile is borrowed, so it must outlive the run:
// WriteCsv still reads its name after the session is gone.
struct PlayerRun {
    const PlayerProfileAsset* player = nullptr;
    std::vector<Sample> samples;
    BalanceMilestones milestones;
};

// Watches one run from the bot's steps: a row every `sampleSeconds` of play and one at each
// purchase or milestone.
class Sampler {
  public:
    // Host and run are held by reference and must outlive the sampler. The last row of the growth
    // table is taken as its top; with an empty table growthTop_ stays 0, which switches the
    // growth_top milestone off.
    Sampler(GameDriverHost& host, const GameAssets& assets, PlayerRun& run, double sampleSeconds)
        : host_(host), run_(run), sampleSeconds_(sampleSeconds) {
        if (!assets.character.growthTable.empty())
            growthTop_ = assets.character.growthTable.back().MaxMuscleLimit;
        run_.milestones.player = run.player->name;
    }

    // False once the run has nothing more to show: ten minutes of play after everything was
    // bought (enough to see whether muscle then runs into its limit).
    bool Step() {
        Runtime& runtime = host_.runtime();
        GameManager* manager = GameManager::instance.Get();
        CharacterController* player = manager ? manager->PlayerController() : nullptr;
        // While the game is still loading, nothing is recorded and the run goes on. Both clocks
        // therefore start at the first step that finds a loaded character.
        if (!manager || !player || !manager->CharacterLoaded) return true;
        if (!started_) {
            started_ = true;
            startClock_ = runtime.wallClock().Now();
            startPlay_ = runtime.time().time;
            lastLevel_ = manager->UnlockedItemToLevel();
            // The levels found at the start are the baseline, so what a new game already owns is
            // not reported as a purchase.
            for (const auto& upgrade : player->upgrades) upgradeLevels_.push_back(upgrade->UpgradeLevel);
            Add(Take(*manager, *player, ""));
            return true;
        }
        Sample now = Take(*manager, *player, "");
        BalanceMilestones& m = run_.milestones;
        // Dates a milestone the first time its condition holds and adds a row for it. Later calls
        // find a time of zero or more and do nothing, so the conditions below may stay true for
        // the rest of the run.
        auto mark = [&](double& at, const std::string& event) {
            if (at >= 0) return;
            at = now.wall;
            Add(Taken(now, event));
        };
        // The skip offer's window, once each time it opens.
        const UIManager* ui = UIManager::instance.Get();
        // Compared with the previous step's value, so an offer that stays open for many steps
        // gives one row, and one that closes and opens again gives a second.
        const bool skipShown = ui && ui->objectSkipOffer && ui->objectSkipOffer->Showing();
        if (skipShown && !skipShown_) {
            Add(Taken(now, "skip_offer"));
            if (m.firstSkipOffer < 0) m.firstSkipOffer = now.wall;
        }
        skipShown_ = skipShown;
        // A battle's end, won or lost: its reward is the jump in muscle after it.
        const VersusMatch* versus = manager->VersusMatch.Get();
        const VersusMatch::State battle = versus ? versus->state() : VersusMatch::State::Closed;
        // Counted on the change of state: a result that stays on screen for many steps still adds
        // one row and one battle.
        if (battle != battleState_ &&
            (battle == VersusMatch::State::Won || battle == VersusMatch::State::Lost)) {
            Add(Taken(now, battle == VersusMatch::State::Won ? "battle:won" : "battle:lost"));
            ++m.battles;
        }
        battleState_ = battle;
        const int level = manager->UnlockedItemToLevel();
        // Walks through every level gained since the last step. A jump from 3 to 5 writes a row
        // for weight 4 and one for weight 5; both copy the same measurement, so both carry level 5
        // and only the event tells them apart.
        for (int l = lastLevel_ + 1; l <= level; ++l) {
            const auto& items = manager->WeightGroup->items;
            const std::string id = l < static_cast<int>(items.size()) ? items[l]->Id : std::to_string(l);
            Add(Taken(now, "weight:" + id));
            if (m.firstPurchase < 0) m.firstPurchase = now.wall;
            if (l == 5) m.level5 = now.wall;
            if (l == 10) m.level10 = now.wall;
        }
        // Weights that come in one step (a skip offer gives two, a full purse after a battle may
        // buy two) are one wait for the player: the gap is counted between such moments.
        if (level > lastLevel_ && lastLevel_ < 10) {
            // The first weight has no earlier moment to measure from, so it only sets the time.
            // The level before the step decides whether a gap counts: a step from 9 to 11 does,
            // one from 10 to 11 does not.
            if (lastWeightAt_ >= 0) {
                const double gap = now.wall - lastWeightAt_;
                // A negative minimum stands for no gap yet and has to be replaced outright, since
                // std::min would keep it.
                m.weightGapMin = m.weightGapMin < 0 ? gap : std::min(m.weightGapMin, gap);
                m.weightGapMax = std::max(m.weightGapMax, gap);
            }
            lastWeightAt_ = now.wall;
        }
        // Held at the highest level seen, so a level that fell and rose again would not be
        // reported as bought twice.
        lastLevel_ = std::max(lastLevel_, level);
        bool upgradesDone = true;
        // Upgrades are matched to their baseline by position, so their order must not change
        // during a run. The second bound keeps the loop inside the baseline if the list has grown
        // since.
        for (std::size_t i = 0; i < player->upgrades.size() && i < upgradeLevels_.size(); ++i) {
            const auto& upgrade = player->upgrades[i];
            for (int l = upgradeLevels_[i] + 1; l <= upgrade->UpgradeLevel; ++l) {
                Add(Taken(now, "upgrade:" + upgrade->UpgradeName + " " + std::to_string(l)));
                if (m.firstPurchase < 0) m.firstPurchase = now.wall;
            }
            upgradeLevels_[i] = std::max(upgradeLevels_[i], upgrade->UpgradeLevel);
            // Stays true only if every upgrade visited is at its maximum; with no upgrades at all
            // it is true, and the weights alone decide catalogue_done.
            upgradesDone = upgradesDone && upgrade->UpgradeLevel >= upgrade->MaxLevel;
        }
        if (level >= Read(RemoteKeys::battle_unlock_level)) mark(m.battleUnlock, "battle_unlock");
        // A missing group counts as not finished, so that the loop below, which can only clear the
        // flag, does not leave it true for want of items.
        bool allWeights = manager->WeightGroup != nullptr;
        if (manager->WeightGroup) {
            for (const auto& item : manager->WeightGroup->items) allWeights = allWeights && item->Unlocked;
        }
        if (allWeights) mark(m.lastWeight, "last_weight");
        if (allWeights && upgradesDone) mark(m.catalogueDone, "catalogue_done");
        // Muscle is a 32-bit integer, so the limit is reached when it equals the largest value the
        // type can hold.
        if (now.muscle == std::numeric_limits<std::int32_t>::max()) mark(m.muscleLimit, "muscle_limit");
        if (growthTop_ > 0 && now.maxMuscle >= growthTop_) mark(m.growthTop, "growth_top");
        if (now.play >= nextSample_) {
            // Moves the due time to the next whole multiple of the interval rather than adding to
            // the old one, so a long step does not cause a burst of overdue rows. With an interval
            // of 60 and play at 125 s, floor(2.08) + 1 = 3 gives 180 s. The interval must be above
            // zero.
            nextSample_ = (std::floor(now.play / sampleSeconds_) + 1) * sampleSeconds_;
            Add(now);
        }
        last_ = now;
        // The 600 seconds are measured on the wall clock, as catalogueDone is, so time the player
        // spends away from the game counts towards them.
        return m.catalogueDone < 0 || now.wall - m.catalogueDone < 600;
    }

    // The last state, as the run's closing row.
    void Finish() {
        if (!started_) return;
        // Adds the closing state only if it is later than the last row, which avoids a duplicate
        // when the final step was itself sampled.
        if (run_.samples.empty() || run_.samples.back().play < last_.play) Add(last_);
        BalanceMilestones& m = run_.milestones;
        m.playSeconds = last_.play;
        m.wallSeconds = last_.wall;
        m.finalLevel = last_.level;
        m.adsWatched = last_.rewarded + last_.interstitials;
    }

  private:
    // Reads the whole state at one moment. Times are relative to the first recorded step; play
    // time comes from the runtime's game time and wall time from its clock, so the two can drift
    // apart.
    Sample Take(GameManager& manager, CharacterController& player, std::string event) {
        Runtime& runtime = host_.runtime();
        Sample s;
        s.play = runtime.time().time - startPlay_;
        s.wall = runtime.wallClock().Now().SecondsSince(startClock_);
        s.level = manager.UnlockedItemToLevel();
        s.money = manager.TotalCurrency();
        s.muscle = player.Muscle();
        s.maxMuscle = player.MaxMuscle();
        s.headHeight = player.CharacterHeadTopPoint ? player.CharacterHeadTopPoint->position().y : 0.0f;
        s.bodyScale = player.transform().localScale().x;
        if (const SimulatedAdNetwork* network = SimulatedAdNetwork::Of(runtime)) {
            s.rewarded = network->rewardedShown();
            s.interstitials = network->interstitialsShown();
        }
        s.event = std::move(event);
        return s;
    }
    // Works on a copy, so the step's own measurement keeps its empty event and can be reused for
    // further rows and for last_.
    static Sample Taken(Sample s, std::string event) {
        s.event = std::move(event);
        return s;
    }
    void Add(Sample s) { run_.samples.push_back(std::move(s)); }

    GameDriverHost& host_;
    PlayerRun& run_;
    double sampleSeconds_;
    std::int32_t growthTop_ = 0;
    bool started_ = false;
    DateTimeOffset startClock_;
    double startPlay_ = 0;
    // The play time at which the next periodic row is due. Starting at 0, it makes the first step
    // after the baseline write one.
    double nextSample_ = 0;
    // Wall time of the last step that brought a weight; negative until there has been one.
    double lastWeightAt_ = -1;
    bool skipShown_ = false;
    VersusMatch::State battleState_ = VersusMatch::State::Closed;
    int lastLevel_ = 0;
    std::vector<int> upgradeLevels_;
    Sample last_;
};

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: a "b", c becomes "a ""b"", c". Other text passes through as it is.
std::string Csv(std::string text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// 5400 seconds give 1.500. An unreached milestone gives an empty field, which a reader can tell
// from a real zero.
std::string Hours(double seconds) {
    return seconds < 0 ? std::string() : fmt::format("{:.3f}", seconds / 3600);
}

// Writes one line per sample, with the runs one after another. The values must stay in the order
// of the header, which is a separate literal.
bool WriteCsv(const fs::path& file, const std::vector<PlayerRun>& runs, std::string& error) {
    std::ofstream out(file);
    out << "player,play_s,wall_s,level,money,muscle,max_muscle,head_height_m,body_scale,rewarded_ads,"
           "interstitials,event\n";
    for (const PlayerRun& run : runs) {
        for (const Sample& s : run.samples) {
            out << Csv(run.player->name) << ',' << fmt::format("{:.1f},{:.1f}", s.play, s.wall) << ','
                << s.level << ',' << fmt::format("{:.0f}", s.money) << ',' << s.muscle << ',' << s.maxMuscle
                << ',' << fmt::format("{:.3f},{:.3f}", s.headHeight, s.bodyScale) << ',' << s.rewarded << ','
                << s.interstitials << ',' << Csv(s.event) << '\n';
        }
    }
    // A stream that failed to open or to write stays failed and ignores further output, so one
    // check after the flush covers the whole file. Without the flush, an error in the last
    // buffered block would go unseen.
    out.flush();
    if (!out) error = "cannot write " + file.string();
    return static_cast<bool>(out);
}

// Writes one line per player. The unit is part of each column's name, so changing a column from
// minutes to hours means changing its heading and its formatter together.
bool WriteSummary(const fs::path& file, const std::vector<PlayerRun>& runs, std::string& error) {
    std::ofstream out(file);
    out << "player,first_purchase_s,level5_min,level10_min,weight_gap_min_s,weight_gap_max_s,"
           "battle_unlock_min,first_skip_offer_min,last_weight_h,catalogue_done_h,muscle_limit_h,growth_top_"
           "h,play_h,wall_h,"
           "final_level,ads_per_play_hour,battles\n";
    for (const PlayerRun& run : runs) {
        const BalanceMilestones& m = run.milestones;
        auto minutes = [](double s) { return s < 0 ? std::string() : fmt::format("{:.2f}", s / 60); };
        auto seconds = [](double s) { return s < 0 ? std::string() : fmt::format("{:.1f}", s); };
        // Ads are set against hours of play, not of wall time: 12 ads in 7200 s of play give 6.0.
        // A run without play gives 0 instead of a division by zero.
        const double perHour = m.playSeconds > 0 ? m.adsWatched / (m.playSeconds / 3600) : 0;
        out << Csv(m.player) << ',' << seconds(m.firstPurchase) << ',' << minutes(m.level5) << ','
            << minutes(m.level10) << ',' << seconds(m.weightGapMin) << ',' << seconds(m.weightGapMax) << ','
            << minutes(m.battleUnlock) << ',' << minutes(m.firstSkipOffer) << ',' << Hours(m.lastWeight)
            << ',' << Hours(m.catalogueDone) << ',' << Hours(m.muscleLimit) << ',' << Hours(m.growthTop)
            << ',' << Hours(m.playSeconds) << ',' << Hours(m.wallSeconds) << ',' << m.finalLevel << ','
            << fmt::format("{:.1f}", perHour) << ',' << m.battles << '\n';
    }
    out.flush();
    if (!out) error = "cannot write " + file.string();
    return static_cast<bool>(out);
}

// The picture: four panels over one logarithmic time axis (wall-clock minutes since the
// first frame), so the first minutes and a casual player's week share the page.
class SvgChart {
  public:
    // Finds the end of the time axis shared by all panels. The floor of 10 minutes keeps it well
    // above kMinMinutes, so the logarithm X divides by is at least 2 and cannot be zero. The runs
    // are kept by reference and must outlive the chart.
    explicit SvgChart(const std::vector<PlayerRun>& runs) : runs_(runs) {
        for (const PlayerRun& run : runs) {
            for (const Sample& s : run.samples) maxMinutes_ = std::max(maxMinutes_, s.wall / 60);
        }
        maxMinutes_ = std::max(maxMinutes_, 10.0);
    }

    std::string Render() const {
        std::ostringstream svg;
        svg << fmt::format(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\" font-family=\"sans-serif\" "
            "font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n",
            kWidth, kHeight);
        svg << "<text x=\"20\" y=\"24\" font-size=\"16\" font-weight=\"bold\">Brawnquest balance: each "
               "player from a fresh install, simulated ads on</text>\n";
        struct Panel {
            const char* title;
            bool log;
            double (*value)(const Sample&);
        };
        // The position in this array matters: RenderPanel treats 0 as the level staircase with its
        // dots and milestones, 2 as muscle with its limit line, and 3 as the bottom panel that
        // carries the time labels.
        const Panel panels[] = {
            {"level (index of the best weight; dots: weights bought)", false,
             [](const Sample& s) { return static_cast<double>(s.level); }},
            {"money (log)", true, [](const Sample& s) { return s.money; }},
            {"muscle held (log; the top line is the 32-bit limit)", true,
             [](const Sample& s) { return static_cast<double>(s.muscle); }},
            {"head height in metres (log)", true,
             [](const Sample& s) { return static_cast<double>(s.headHeight); }},
        };
        for (int p = 0; p < 4; ++p) RenderPanel(svg, p, panels[p].title, panels[p].log, panels[p].value);
        RenderLegend(svg);
        svg << "</svg>\n";
        return svg.str();
    }

  private:
    // The panels fill the left part and the legend starts 30 units right of kRight. Four panels of
    // 230 with gaps of 50 end at 50 + 3 x 280 + 230 = 1120, which leaves 60 below for the time
    // labels.
    static constexpr int kWidth = 1200;
    static constexpr int kHeight = 1180;
    static constexpr double kLeft = 80, kRight = 860, kTop = 50, kPanelHeight = 230, kGap = 50;
    static constexpr double kMinMinutes = 0.1;

    static const char* Colour(std::size_t i) {
        static const char* kColours[] = {"#1f6fd1", "#2b9a3e", "#d1402b", "#8b4fc9", "#c98a1f"};
        // The colours repeat from the sixth player on.
        return kColours[i % 5];
    }
    // Maps wall time to a horizontal position by its logarithm. Anything under 0.1 minutes sits on
    // the left edge, since zero has no logarithm. On an axis of 10 minutes, 1 minute is log 10 /
    // log 100 = half way: 80 + 780 / 2 = 470.
    double X(double wallSeconds) const {
        const double minutes = std::max(wallSeconds / 60, kMinMinutes);
        return kLeft +
               (kRight - kLeft) * std::log10(minutes / kMinMinutes) / std::log10(maxMinutes_ / kMinMinutes);
    }

    void RenderPanel(std::ostringstream& svg, int index, const char* title, bool log,
                     double (*value)(const Sample&)) const {
        const double top = kTop + index * (kPanelHeight + kGap);
        const double bottom = top + kPanelHeight;
        double lo = std::numeric_limits<double>::infinity(), hi = 0;
        for (const PlayerRun& run : runs_) {
            for (const Sample& s : run.samples) {
                const double v = value(s);
                // Zero and negative values have no place on a log scale, so they are left out both
                // here and when the line is drawn.
                if (log && v <= 0) continue;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
        // Stretches the muscle panel to hold the 32-bit limit, so its dashed line stays inside the
        // frame even when no player comes near it.
        if (index == 2) hi = std::max(hi, 2147483647.0);
        if (!std::isfinite(lo)) lo = log ? 1 : 0;
        if (!log) lo = 0;
        if (log) {
            // Widens the range to whole decades: values from 350 to 42000 give 100 to 100000. The
            // lower end is kept at 0.001 or above and the upper end at least a decade higher, so
            // the scale has a height even for a single value or none.
            lo = std::pow(10, std::floor(std::log10(std::max(lo, 1e-3))));
            hi = std::pow(10, std::ceil(std::log10(std::max(hi, lo * 10))));
        } else {
            // Keeps the range at least 1 wide, so a level that stays at 0 does not divide by zero
            // below.
            hi = std::max(hi, lo + 1);
        }
        // SVG's y grows downwards, so positions are measured up from the bottom edge.
        auto y = [&](double v) {
            if (log) {
                v = std::max(v, lo);
                return bottom - kPanelHeight * std::log10(v / lo) / std::log10(hi / lo);
            }
            return bottom - kPanelHeight * (v - lo) / (hi - lo);
        };
        svg << fmt::format("<text x=\"{}\" y=\"{}\" font-weight=\"bold\">{}</text>\n", kLeft, top - 8, title);
        svg << fmt::format(
            "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"none\" stroke=\"#999\"/>\n", kLeft,
            top, kRight - kLeft, kPanelHeight);
        // Value grid: decades on a log panel, five steps on a linear one.
        if (log) {
            // Repeated multiplication can land slightly above hi; the small margin keeps the top
            // decade's line from being lost.
            for (double v = lo; v <= hi * 1.0001; v *= 10) {
                svg << fmt::format(
                    "<line x1=\"{}\" x2=\"{}\" y1=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#eee\"/>"
                    "<text x=\"{}\" y=\"{:.1f}\" text-anchor=\"end\" fill=\"#555\">{}</text>\n",
                    kLeft, kRight, y(v), y(v), kLeft - 4, y(v) + 4, ShortNumber(v));
            }
        } else {
            for (int i = 0; i <= 5; ++i) {
                const double v = lo + (hi - lo) * i / 5;
                svg << fmt::format(
                    "<line x1=\"{}\" x2=\"{}\" y1=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#eee\"/>"
                    "<text x=\"{}\" y=\"{:.1f}\" text-anchor=\"end\" fill=\"#555\">{:.0f}</text>\n",
                    kLeft, kRight, y(v), y(v), kLeft - 4, y(v) + 4, v);
            }
        }
        if (index == 2) {
            svg << fmt::format(
                "<line x1=\"{}\" x2=\"{}\" y1=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#000\" "
                "stroke-dasharray=\"6 3\"/>\n",
                kLeft, kRight, y(2147483647.0), y(2147483647.0));
        }
        // Time grid, on every panel, labelled under the last.
        const std::pair<double, const char*> ticks[] = {{1, "1 min"},   {10, "10 min"}, {60, "1 h"},
                                                        {480, "8 h"},   {1440, "1 d"},  {10080, "7 d"},
                                                        {43200, "30 d"}};
        for (const auto& [minutes, label] : ticks) {
            // The ticks are in ascending order, so the first one beyond the axis ends the loop.
            if (minutes > maxMinutes_) break;
            const double x = X(minutes * 60);
            svg << fmt::format("<line x1=\"{:.1f}\" x2=\"{:.1f}\" y1=\"{}\" y2=\"{}\" stroke=\"#ddd\"/>\n", x,
                               x, top, bottom);
            if (index == 3)
                svg << fmt::format(
                    "<text x=\"{:.1f}\" y=\"{}\" text-anchor=\"middle\" fill=\"#555\">{}</text>\n", x,
                    bottom + 16, label);
        }
        for (std::size_t r = 0; r < runs_.size(); ++r) {
            const PlayerRun& run = runs_[r];
            std::string points;
            double previous = -1;
            for (const Sample& s : run.samples) {
                const double v = value(s);
                if (log && v <= 0) continue;
                // The level is a staircase: it holds until the next purchase.
                if (index == 0 && previous >= 0)
                    points += fmt::format("{:.1f},{:.1f} ", X(s.wall), y(previous));
                points += fmt::format("{:.1f},{:.1f} ", X(s.wall), y(v));
                previous = v;
            }
            svg << fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"1.6\" points=\"{}\"/>\n",
                               Colour(r), points);
            if (index != 0) continue;
            for (const Sample& s : run.samples) {
                // A prefix test: rfind with position 0 can only match at the start. Weights gained
                // in one step share time and level, so their dots fall on the same spot.
                if (s.event.rfind("weight:", 0) == 0) {
                    svg << fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"2.5\" fill=\"{}\"/>\n",
                                       X(s.wall), y(s.level), Colour(r));
                }
            }
        }
        // Milestones as ticks along the top of the level panel.
        if (index != 0) return;
        for (std::size_t r = 0; r < runs_.size(); ++r) {
            const BalanceMilestones& m = runs_[r].milestones;
            const std::pair<double, const char*> marks[] = {{m.battleUnlock, "battle"},
                                                            {m.firstSkipOffer, "first skip offer"},
                                                            {m.lastWeight, "last weight"},
                                                            {m.catalogueDone, "all bought"}};
            for (const auto& [at, label] : marks) {
                if (at < 0) continue;
                // Marks use the same X as the curves, so a milestone lines up with the row that
                // was added for it.
                const double x = X(at);
                // Rotated labels read upwards and end at the top, one band per player.
                const double labelY = top + 4 + 70.0 * static_cast<double>(r);
                svg << fmt::format(
                    "<line x1=\"{:.1f}\" x2=\"{:.1f}\" y1=\"{}\" y2=\"{}\" stroke=\"{}\" "
                    "stroke-dasharray=\"3 3\"/><text x=\"{:.1f}\" y=\"{}\" fill=\"{}\" "
                    "font-size=\"10\" text-anchor=\"end\" "
                    "transform=\"rotate(-90 {:.1f} {})\">{}</text>\n",
                    x, x, top, bottom, Colour(r), x - 3, labelY, Colour(r), x - 3, labelY, label);
            }
        }
    }

    // Writes each player's block down the right-hand column. A block takes 18 for the name, 9 x 16
    // for the lines and 14 of space, 176 units in all, so adding a line or a player pushes the
    // closing note down.
    void RenderLegend(std::ostringstream& svg) const {
        double y = kTop + 10;
        const double x = kRight + 30;
        svg << fmt::format("<text x=\"{}\" y=\"{}\" font-weight=\"bold\">players</text>\n", x, y);
        y += 22;
        for (std::size_t r = 0; r < runs_.size(); ++r) {
            const BalanceMilestones& m = runs_[r].milestones;
            // The name's y is its baseline, so the square starts 11 units higher to stand beside
            // the text.
            svg << fmt::format(
                "<rect x=\"{}\" y=\"{}\" width=\"14\" height=\"14\" fill=\"{}\"/>"
                "<text x=\"{}\" y=\"{}\" font-weight=\"bold\">{}</text>\n",
                x, y - 11, Colour(r), x + 20, y, Escape(m.player));
            y += 18;
            const double perHour = m.playSeconds > 0 ? m.adsWatched / (m.playSeconds / 3600) : 0;
            const std::string lines[] = {
                "first purchase " + Duration(m.firstPurchase),
                "level 5 " + Duration(m.level5) + ", level 10 " + Duration(m.level10),
                "first skip offer " + Duration(m.firstSkipOffer),
                "last weight " + Duration(m.lastWeight),
                "all bought " + Duration(m.catalogueDone),
                "muscle limit " + Duration(m.muscleLimit),
                "growth table's top " + Duration(m.growthTop),
                fmt::format("{} of play over {}", Duration(m.playSeconds), Duration(m.wallSeconds)),
                fmt::format("level {} at the end, {:.1f} ads an hour of play", m.finalLevel, perHour)};
            for (const std::string& line : lines) {
                svg << fmt::format("<text x=\"{}\" y=\"{}\" fill=\"#333\">{}</text>\n", x + 20, y,
                                   Escape(line));
                y += 16;
            }
            y += 14;
        }
        svg << fmt::format(
            "<text x=\"{}\" y=\"{}\" fill=\"#555\">time: wall clock since the first frame (log)"
            "</text>\n",
            x, y);
    }

    // Picks the unit so that the number stays short: 119 s is shown in seconds, 120 s as 2.0 min,
    // 7200 s as 2.0 h and 259200 s as 3.0 d.
    static std::string Duration(double seconds) {
        if (seconds < 0) return "never";
        if (seconds < 120) return fmt::format("{:.0f} s", seconds);
        if (seconds < 7200) return fmt::format("{:.1f} min", seconds / 60);
        if (seconds < 3 * 86400) return fmt::format("{:.1f} h", seconds / 3600);
        return fmt::format("{:.1f} d", seconds / 86400);
    }
    // Labels the decades of a log panel; 10000 becomes 10k and 1e10 becomes 10G. The g format
    // drops trailing zeros and still shows fractions such as 0.01.
    static std::string ShortNumber(double v) {
        if (v >= 1e9) return fmt::format("{:g}G", v / 1e9);
        if (v >= 1e6) return fmt::format("{:g}M", v / 1e6);
        if (v >= 1e3) return fmt::format("{:g}k", v / 1e3);
        return fmt::format("{:g}", v);
    }
    // Makes text fit for the content of an SVG element. Quotes are left alone, so the result is
    // not meant for attribute values.
    static std::string Escape(const std::string& text) {
        std::string out;
        for (char c : text) {
            if (c == '<')
                out += "&lt;";
            else if (c == '>')
                out += "&gt;";
            else if (c == '&')
                out += "&amp;";
            else
                out += c;
        }
        return out;
    }

    const std::vector<PlayerRun>& runs_;
    double maxMinutes_ = 0;
};

PlayerRun RunPlayer(const std::shared_ptr<const GameAssets>& assets, const BalanceReportOptions& options,
                    const PlayerProfileAsset& player, std::ostream& progress) {
    PlayerRun run;
    run.player = &player;
    // A fresh install of its own, gone afterwards.
    const fs::path dir =
        fs::temp_directory_path() / fmt::format("brawnquest-balance-{}-{}", ::getpid(), player.name);
    std::error_code ec;
    // Clears what an earlier process with the same number may have left behind, since old save
    // data would mean the run no longer starts from a fresh install.
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    {
        // The inner block ends the session before the folder is removed: sampler, driver and host
        // are destroyed at its brace, in that order, while run lives on to be returned.
        SessionOptions session = options.session;
        session.dataDir = dir;
        session.drawn = false;
        // A Monday, eight in the morning: a casual player's visits fall in the day.
        session.clock = DateTimeOffset::FromParts(2027, 1, 4, 8, 0, 0);
        GameDriverHost host(session, assets, nullptr, nullptr);
        // Takes the driver's text output, which the report does not use. It is declared before the
        // driver so that it outlives it.
        std::ostringstream ignored;
        HeadlessDriver driver(host, options.dt, ignored, ignored);
        host.SetDriver(&driver);
        if (SimulatedAdNetwork* network = SimulatedAdNetwork::Of(host.runtime())) {
            std::string error;
            RunSimulatedAdCommand(*network, {"init", "on"}, error);
        }
        Sampler sampler(host, *assets, run, options.sampleSeconds);
        // A length given in the options applies to every player; without one, each profile's own
        // is used.
        const double minutes = options.minutes.value_or(player.reportMinutes);
        progress << "balance: " << player.name << ", " << minutes << " minutes of play\n";
        std::ostringstream botLines;
        // Step runs as the bot's callback, and its false result is the signal that nothing more
        // needs recording. The callback holds the sampler by reference, which is fine as the
        // sampler outlives the call.
        host.RunBot(minutes, botLines, &player, [&sampler] { return sampler.Step(); });
        sampler.Finish();
        host.runtime().Quit();
    }
    fs::remove_all(dir, ec);
    return run;
}

}  // namespace

// Returns false with a message in error at the first failure; files written before it stay in the
// folder. The results are replaced only once all three files are written, so after a failure the
// caller's vector is as it was.
bool RunBalanceReport(const std::shared_ptr<const GameAssets>& assets, const BalanceReportOptions& options,
                      std::vector<BalanceMilestones>& results, std::ostream& progress, std::string& error) {
    std::error_code ec;
    fs::create_directories(options.outDir, ec);
    // The folder itself is tested because create_directories also returns false when it already
    // exists.
    if (!fs::is_directory(options.outDir, ec)) {
        error = "cannot make the folder " + options.outDir.string();
        return false;
    }
    std::vector<PlayerRun> runs;
    for (const PlayerProfileAsset* player : options.players) {
        // Players run one after another, as the sampler finds the game through global instances
        // that two sessions at once would share. Null entries are skipped, so results can be
        // shorter than the list of players and positions need not match.
        if (player) runs.push_back(RunPlayer(assets, options, *player, progress));
    }
    if (!WriteCsv(options.outDir / "balance.csv", runs, error)) return false;
    if (!WriteSummary(options.outDir / "balance-summary.csv", runs, error)) return false;
    std::ofstream svg(options.outDir / "balance.svg");
    svg << SvgChart(runs).Render();
    svg.flush();
    if (!svg) {
        error = "cannot write " + (options.outDir / "balance.svg").string();
        return false;
    }
    results.clear();
    for (const PlayerRun& run : runs) results.push_back(run.milestones);
    return true;
}

}  // namespace bq
