/*
 * Turns the argument list into a CommandLine in one pass, and holds the usage text. An argument is
 * tried as a flag, a text option, the seed, the screen size and last a table of ranged numbers; an
 * option's value is the argument after it. The first mistake ends the pass with an error text.
 * Rules about options that need or exclude one another run after the pass, so order on the line
 * does not matter. A new option needs a branch in the parser, an entry in the list of suggestions
 * and a line in the usage text.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "platform/text/float_text.h"

#include "platform/text/nearest_names.h"

namespace bq {

namespace {

// Succeeds when the number takes up the whole text: "12px" fails because parsing stops at the p,
// short of the end.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    if constexpr (std::is_floating_point_v<T>) {
        auto [ptr, ec] = bq::ParseFloat(text.data(), end, out);
        return ec == std::errc() && ptr == end;
    } else {
        // from_chars skips no spaces and takes no plus sign, and an unsigned T refuses a minus, so
        // "-1" is no seed. A number too large for T comes back as an error instead of wrapping
        // round.
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end;
    }
}

// A NaN compares false with both ends of a range, so the range test in ParseCommandLine would let
// one through; it is stopped here, with the infinities.
bool ParseFloat(std::string_view text, float& out) {
    if (!ParseNumber(text, out)) return false;
    return std::isfinite(out);
}

// "1080x1920" into its two sides, both positive.
bool ParseScreen(std::string_view text, int& width, int& height) {
    // The first x splits the text. "x1920" fails on its empty width, and "1080x1920x2" on its
    // height, since "1920x2" is not a number to its end.
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width > 0 &&
           height > 0 && width <= 16384 && height <= 16384;
}

// The options that take a number, with their ranges: a value outside is an error, never a
// conversion that overflows later (frames counted from --dt, minutes of bot play).
struct NumberOption {
    std::string_view name;
    float min;
    float max;
    // The bounds as the error message prints them. They are separate from min and max and have to
    // be changed together with them.
    const char* minText;
    const char* maxText;
    const char* unit;
};

// Both ends of a range are allowed. The extremes bound the frame count of a bot run: 100000
// minutes at 0.0001 seconds a frame are 6000000 / 0.0001 = 60 billion frames, too many for 32 bits
// but well within the long long that RunBot counts in.
constexpr NumberOption kNumberOptions[] = {
    {"--dpi", 1.0f, 10000.0f, "1", "10000", "dots per inch"},
    {"--dt", 0.0001f, 1.0f, "0.0001", "1", "seconds per frame"},
    {"--bot", 0.001f, 100000.0f, "0.001", "100000", "game minutes"},
    {"--after", 0.0f, 3600.0f, "0", "3600", "seconds"},
};

// Null for a name outside the table, which sends the argument on to the "unknown argument" branch.
const NumberOption* FindNumberOption(std::string_view name) {
    for (const NumberOption& option : kNumberOptions) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string_view>& args) {
    CommandLineResult result;
    CommandLine& o = result.options;
    // Returns a copy of the result with the options read so far still in it, so the caller has to
    // look at the error before using them.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Options that take a value read it from the next argument.
        auto value = [&](std::string_view& out) {
            // Moves the loop's own index, so the value is not read again as an option. The value
            // is taken as it stands, which lets "-" through as the script's name.
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version" || arg == "-v") {
            o.version = true;
        } else if (arg == "--check-assets") {
            o.checkAssets = true;
        } else if (arg == "--debug-panel") {
            o.debugPanel = true;
        } else if (arg == "--script" || arg == "--data-dir" || arg == "--remote-config" ||
                   arg == "--assets" || arg == "--culture" || arg == "--clock" || arg == "--platform" ||
                   arg == "--screenshot" || arg == "--player" || arg == "--balance-report") {
            // An empty value counts as a missing one, so these options are either unset or hold
            // some text.
            if (!value(v) || v.empty()) return fail(std::string(arg) + " needs a value");
            std::string s(v);
            if (arg == "--script") o.script = s;
            if (arg == "--data-dir") o.dataDir = s;
            if (arg == "--remote-config") o.remoteConfig = s;
            if (arg == "--assets") o.assetsDir = s;
            if (arg == "--culture") o.culture = s;
            if (arg == "--clock") o.clock = s;
            if (arg == "--screenshot") o.screenshot = s;
            if (arg == "--player") o.player = s;
            if (arg == "--balance-report") o.balanceReport = s;
            if (arg == "--platform") {
                // The one text option checked against a list here; the others, such as the culture
                // and the clock, are passed on as written.
                if (s != "desktop" && s != "android")
                    return fail("--platform takes desktop or android, not " + s);
                o.platform = s;
            }
        } else if (arg == "--seed") {
            // Read as an unsigned and not through the number table: a float cannot hold each whole
            // number above 16777216, so large seeds would be rounded.
            unsigned seed = 0;
            if (!value(v) || !ParseNumber(v, seed))
                return fail("--seed takes a whole number from 0 to 4294967295");
            o.seed = seed;
        } else if (arg == "--screen") {
            // Parsed into locals first, so the two sides are set together or not at all.
            int w = 0, h = 0;
            if (!value(v) || !ParseScreen(v, w, h))
                return fail("--screen takes WIDTHxHEIGHT in pixels, e.g. 1080x1920");
            o.screenWidth = w;
            o.screenHeight = h;
        } else if (const NumberOption* option = FindNumberOption(arg)) {
            float f = 0;
            if (!value(v) || !ParseFloat(v, f) || f < option->min || f > option->max) {
                return fail(std::string(arg) + " takes a number from " + option->minText + " to " +
                            option->maxText + " (" + option->unit + ")");
            }
            if (arg == "--dpi") o.dpi = f;
            if (arg == "--dt") o.dt = f;
            if (arg == "--bot") o.botMinutes = f;
            if (arg == "--after") o.screenshotAfter = f;
        } else {
            // The names offered for a mistyped option, built once, at the first unknown argument.
            // The short forms -h and -v are left out.
            static const std::vector<std::string> kOptions = {
                "--headless",   "--help",          "--version", "--check-assets", "--script",
                "--data-dir",   "--remote-config", "--assets",  "--culture",      "--clock",
                "--platform",   "--screenshot",    "--seed",    "--screen",       "--dpi",
                "--dt",         "--bot",           "--after",   "--player",       "--balance-report",
                "--debug-panel"};
            return fail("unknown argument: " + std::string(arg) + DidYouMean(NearestNames(arg, kOptions)));
        }
    }
    // The screenshot is of the window; a headless run has none to take.
    if (o.screenshot && o.headless) return fail("--screenshot draws the window; leave out --headless");
    if (o.screenshotAfter && !o.screenshot) return fail("--after goes with --screenshot FILE");
    // Either kind of bot run is enough to give the player a use.
    if (o.player && !o.botMinutes && !o.balanceReport)
        return fail("--player goes with --bot MINUTES or --balance-report DIR");
    if (o.balanceReport && o.screenshot)
        return fail("--balance-report runs without a window; leave out --screenshot");
    // --help and --version do not cut the pass short, so a mistake elsewhere on the line is still
    // reported as an error.
    return result;
}

// The view points at a string literal and stays valid for the whole run. The defaults named in the
// text are plain words, so they have to be kept in step with the code by hand.
std::string_view CommandLineUsage() {
    return R"(usage: brawnquest [options]

Plays Brawnquest in a window; with --headless runs the game without one, driven by a script.

  --headless              run without a window (the scripted driver)
  --script FILE           driver commands, one a line ("-" reads standard input)
  --bot MINUTES           let the bot play this many game minutes (headless)
  --player NAME           which player of players.json the bot plays as (default greedy)
  --balance-report DIR    run every player of players.json (or only --player) for its span
                          and write DIR/balance.csv and DIR/balance.svg
  --data-dir DIR          where saves and logs live (default: the user's data directory)
  --remote-config FILE    remote settings, a JSON object of key to value
  --assets DIR            designer data (default: installed beside the game)
  --check-assets          validate every asset file and exit
  --seed N                random seed, for reproducible runs
  --screen WxH            screen size in pixels (default 1080x1920 headless)
  --dpi N                 screen density (default 160 headless)
  --platform NAME         desktop or android (the Android rules: resolution cap, haptics off)
  --culture NAME          number culture, e.g. en-US, de-DE (default: from LC_ALL/LC_NUMERIC/LANG)
  --clock ISO-8601        start the wall clock here, e.g. 2026-12-23T14:00:00+01:00
  --dt SECONDS            seconds per headless frame (default 1/60)
  --screenshot FILE       write a PNG of the window and exit (with --after SECONDS); without
                          a display it draws with SDL's offscreen driver
  --debug-panel           open the debug panel (F1) at the start
  -v, --version           print the version
  -h, --help              print this help

Environment:
  XDG_DATA_HOME, HOME     the data directory is $XDG_DATA_HOME/brawnquest, else
                          ~/.local/share/brawnquest
  DISPLAY, WAYLAND_DISPLAY, SDL_VIDEODRIVER
                          a window opens when a display is named or SDL_VIDEODRIVER=offscreen
  LC_ALL, LC_NUMERIC, LANG
                          the number culture when --culture is not given
  BRAWNQUEST_AD_APP_KEY   the ad service's app key (nine hexadecimal digits); set but empty
                          turns the ads off; unset uses the build's key, if any
  BRAWNQUEST_ADS_INIT_DELAY, BRAWNQUEST_ADS_REWARDED_LOAD_DELAY, BRAWNQUEST_ADS_FILL_RATE,
  BRAWNQUEST_ADS_REWARDED_LENGTH, BRAWNQUEST_ADS_INTERSTITIAL_CLOSE_DELAY,
  BRAWNQUEST_ADS_BANNER_LOAD_DELAY
                          override the local ad network's settings in ads.json
)";
}

}  // namespace bq
