#pragma once
// The game's command line: which front end runs, where data lives, and the knobs tests and
// the headless driver set. Parsing never exits or throws: a bad argument comes back as an
// error text the caller prints with the usage.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bq {

// Everything the command line can say; unset optionals mean "the platform's default".
struct CommandLine {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool checkAssets = false;
    std::optional<std::string> script;         // driver script file, "-" for standard input
    std::optional<std::string> dataDir;        // overrides the platform's preference path
    std::optional<std::string> remoteConfig;   // JSON file of remote settings
    std::optional<std::string> assetsDir;      // designer data (default: found beside the game)
    std::optional<unsigned> seed;              // random seed (default: fixed, reproducible)
    std::optional<int> screenWidth;            // pixels
    std::optional<int> screenHeight;           // pixels
    std::optional<float> dpi;                  // dots per inch
    std::optional<std::string> platform;       // "desktop" or "android"
    std::optional<std::string> culture;        // number culture name, e.g. "de-DE"
    std::optional<std::string> clock;          // ISO 8601 wall clock start
    std::optional<float> dt;                   // seconds per headless frame (default 1/60)
    std::optional<float> botMinutes;           // run the bot for this many game minutes
    std::optional<std::string> player;         // the bot's player (players.json), default greedy
    std::optional<std::string> balanceReport;  // run the players and write the report here
    std::optional<std::string> screenshot;     // desktop: write a PNG of the window and exit
    std::optional<float> screenshotAfter;      // seconds of play before the screenshot
    bool debugPanel = false;                   // desktop: the debug panel open from the start
};

struct CommandLineResult {
    CommandLine options;
    std::string error;  // empty when the command line was understood
};

CommandLineResult ParseCommandLine(const std::vector<std::string_view>& args);

// The usage text printed by --help and after a bad argument.
std::string_view CommandLineUsage();

}  // namespace bq
