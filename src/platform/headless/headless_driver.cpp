/*
 * Plays a script against the run a DriverHost supplies, turning each line into frames, input,
 * lifecycle calls or checks. RunScript loops over StepScript, which reads and parses a line and
 * gives the command to Run; Run does the work through Frames, Tap, Press, Dump and Expect, or
 * passes an unknown name to the host. Touches and text wait in the run's InputFeed until a frame
 * is run. The pause flag and quit line describe the current run and are cleared by a restart,
 * while the line and failure counts last for the whole script. Failures travel back as an error
 * string, which StepScript counts and prints.
 */
#include "platform/headless/headless_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>

#include "platform/input/input.h"
#include "platform/json/json_record.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/text/date_time_text.h"
#include "platform/text/nearest_names.h"
#include "platform/text/outside_text.h"
#include "platform/ui/control_registry.h"
#include "platform/ui/input_field.h"

namespace bq {

namespace {

// The finger the driver's taps and presses use; `touch` commands pick their own ids.
constexpr int kTapFinger = 0;

// The driver's own commands, for suggestions; the game adds its own (DriverHost).
constexpr const char* kCommands[] = {"frames", "advance", "tap",     "touch", "press",
                                     "type",   "pause",   "resume",  "focus", "quit",
                                     "kill",   "clock",   "restart", "dump",  "expect"};

// What still makes sense once a run has quit: the clock moves on while the game is closed,
// and the state it left can be read. Everything else would act on a run that is gone.
constexpr const char* kAfterQuit[] = {"restart", "clock", "dump", "expect", "kill"};

// The most frames one `frames` or `advance` runs: about nineteen days at 60 frames a second.
constexpr int kMaxFramesPerCommand = 100'000'000;

// How much of an error message the driver echoes: errors quote the script's own words.
constexpr std::size_t kErrorExcerptBytes = 500;

// A path into the dump: object members by name, array elements by index, split on dots, or
// on slashes when the path holds one (control names have dots: "controls/shop.buy/visible").
const nlohmann::ordered_json* Resolve(const nlohmann::ordered_json& root, std::string_view path) {
    const char separator = path.find('/') != std::string_view::npos ? '/' : '.';
    const nlohmann::ordered_json* node = &root;
    while (!path.empty()) {
        // With no separator left, `dot` is npos and the key is the whole remaining path. A
        // trailing separator leaves nothing to look up, so "log." names the same node as "log",
        // and an empty path names the root.
        const auto dot = path.find(separator);
        const std::string key(path.substr(0, dot));
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
        if (node->is_object()) {
            auto it = node->find(key);
            if (it == node->end()) return nullptr;
            node = &*it;
        } else if (node->is_array()) {
            // "log.0" is the first log line. A word, a negative number or an index past the end
            // gives null, and the range is checked before the cast to an unsigned size.
            auto index = ParseDriverInteger(key);
            if (!index || *index < 0 || static_cast<std::size_t>(*index) >= node->size()) return nullptr;
            node = &(*node)[static_cast<std::size_t>(*index)];
        } else {
            // Numbers, strings and null have no children, so "frame.x" finds nothing.
            return nullptr;
        }
    }
    // Points into `root`, so the caller must keep the dump alive while it uses the result.
    return node;
}

}  // namespace

HeadlessDriver::HeadlessDriver(DriverHost& host, float dt, std::ostream& out, std::ostream& err)
    : kill([] {
          // _Exit runs no destructors or atexit handlers and need not flush stdio buffers, so they
          // are written out here first.
          std::fflush(nullptr);
          std::_Exit(137);
      }),
      host_(host),
      dt_(dt),
      out_(out),
      err_(err) {}

Vector2 HeadlessDriver::screenCentre() const {
    const Runtime& runtime = host_.runtime();
    return {runtime.screenWidth / 2.0f, runtime.screenHeight / 2.0f};
}

// The quit request is checked before each frame, so a game that quits in the third of ten frames
// runs no fourth. A count of zero or less runs none.
void HeadlessDriver::Frames(int count) {
    for (int i = 0; i < count && !host_.runtime().quitRequested(); ++i) {
        Runtime& runtime = host_.runtime();
        // A clock that stands still between frames moves with game time, so what a script
        // sees never depends on the machine's speed.
        if (runtime.wallClock().isSet()) runtime.wallClock().Advance(dt_);
        // The clock has moved by now, so code inside the frame already reads the new wall time.
        runtime.Frame(dt_);
    }
}

// Down and up go into separate frames, so the game sees the finger held for one frame. If the
// first frame quits the run, the second does not run.
void HeadlessDriver::Tap(Vector2 point) {
    InputFeed& feed = Input::Install(host_.runtime()).feed();
    feed.TouchDown(kTapFinger, point);
    Frames(1);
    feed.TouchUp(kTapFinger, point);
    Frames(1);
}

// Refuses an unknown, hidden or disabled control before any input is sent, so a failed press runs
// no frame. True means the tap was sent, not that the control reacted to it.
bool HeadlessDriver::Press(const std::string& control, std::string& error) {
    const ControlRegistry& registry = ControlRegistry::Of(host_.runtime());
    auto state = registry.Find(control);
    if (!state) {
        std::vector<std::string> names;
        for (const auto& [name, ignored] : registry.All()) names.push_back(name);
        error = "no control named \"" + control + "\"" + DidYouMean(NearestNames(control, names));
        return false;
    }
    if (!state->visible) {
        error = "control \"" + control + "\" is hidden";
        return false;
    }
    if (!state->interactable) {
        error = "control \"" + control + "\" is not interactable";
        return false;
    }
    Tap(state->screenRect.center());
    return true;
}

nlohmann::ordered_json HeadlessDriver::Dump() {
    Runtime& runtime = host_.runtime();
    nlohmann::ordered_json dump;
    dump["frame"] = runtime.time().frameCount;
    dump["time"] = runtime.time().timeAsDouble;
    dump["clock"] = FormatIso8601(runtime.wallClock().Now());
    // The JSON object keeps insertion order, so the driver's three members come first. A game
    // member with one of their names would replace that value in the loop below.
    nlohmann::ordered_json game = host_.Dump();
    for (auto& [key, value] : game.items()) dump[key] = std::move(value);
    nlohmann::ordered_json log = nlohmann::ordered_json::array();
    for (const std::string& line : Log::Recent()) log.push_back(line);
    // Each dump carries only the log lines since the last one. Expect builds a dump as well, so it
    // also uses up the lines gathered so far.
    Log::ClearRecent();
    dump["log"] = std::move(log);
    return dump;
}

// `at` is the index where X would stand: 0 for `tap`, 2 for `touch`. `tap` alone gives the centre,
// `tap 100 200` the point, and `tap 100` an error, since one argument is neither 0 nor 2.
bool HeadlessDriver::ParsePoint(const DriverCommand& command, std::size_t at, Vector2& point,
                                std::string& error) const {
    point = screenCentre();
    if (command.args.size() == at) return true;
    if (command.args.size() != at + 2) {
        error = command.name + ": give both X and Y, or neither";
        return false;
    }
    auto x = ParseDriverNumber(command.args[at]);
    auto y = ParseDriverNumber(command.args[at + 1]);
    if (!x || !y) {
        error = command.name + ": X and Y must be numbers (screen pixels)";
        return false;
    }
    const Runtime& runtime = host_.runtime();
    // The edges count as inside: on a screen 1080 wide, X 1080 passes and 1081 does not. The test
    // is made in double, before the values are narrowed to float.
    if (*x < 0 || *y < 0 || *x > runtime.screenWidth || *y > runtime.screenHeight) {
        error = command.name + ": " + command.args[at] + " " + command.args[at + 1] + " is outside the " +
                std::to_string(runtime.screenWidth) + "x" + std::to_string(runtime.screenHeight) + " screen";
        return false;
    }
    point = {static_cast<float>(*x), static_cast<float>(*y)};
    return true;
}

bool HeadlessDriver::RunsAfterQuit(const std::string& name, std::string& error) const {
    if (!host_.runtime().quitRequested()) return true;
    for (const char* allowed : kAfterQuit) {
        if (name == allowed) return true;
    }
    error = name + ": the run has ended";
    // The line is 0 when the game ended the run itself during a frame; the message then leaves it
    // out.
    if (quitLine_ > 0) error += " (quit on line " + std::to_string(quitLine_) + ")";
    error += "; only restart, clock, dump and expect may follow";
    return false;
}

// Joins the driver's names with the host's, so a mistyped game command gets a suggestion too.
std::string HeadlessDriver::UnknownCommand(const std::string& name) const {
    std::vector<std::string> names(std::begin(kCommands), std::end(kCommands));
    for (std::string& game : host_.GameCommandNames()) names.push_back(std::move(game));
    return "unknown command \"" + name + "\"" + DidYouMean(NearestNames(name, names));
}

// Must run before the kill, since the default kill never returns. It reads the script to its end
// and counts one failure for each line that parses to a command, so blank and comment lines raise
// no error.
void HeadlessDriver::ReportLinesAfterKill(std::istream& script, int killLine) {
    std::string line;
    while (std::getline(script, line)) {
        ++lineNumber_;
        if (!ParseDriverLine(line, lineNumber_).command) continue;
        ++failures_;
        err_ << "error: line " << lineNumber_ << ": comes after kill on line " << killLine
             << ", which ends the process; it never runs\n";
    }
    err_.flush();
}

// Driver names are tried before the host's, so a game command cannot take over one of them. Within
// a branch, arguments are generally checked before the pause state, and nothing is sent to the
// game until the checks have passed.
bool HeadlessDriver::Run(const DriverCommand& command, std::string& error) {
    const std::string& name = command.name;
    const auto& args = command.args;
    // Refers to the current run, which host_.Restart() replaces; the restart branch must not use
    // it after that call.
    Runtime& runtime = host_.runtime();
    auto needArgs = [&](std::size_t count, const char* usage) {
        if (args.size() == count) return true;
        error = std::string("usage: ") + usage;
        return false;
    };
    // Asked by the driver's commands that run frames. `touch`, `focus`, `clock`, `dump` and
    // `expect` do not ask, so they work during a pause.
    auto runnable = [&] {
        if (!paused_) return true;
        error = name + ": the game is paused; resume it first";
        return false;
    };

    // Comes first, so after a quit even an unknown or game command is answered with the news that
    // the run has ended.
    if (!RunsAfterQuit(name, error)) return false;
    if (name == "frames") {
        if (!needArgs(1, "frames N")) return false;
        auto n = ParseDriverInteger(args[0]);
        if (!n || *n < 0 || *n > kMaxFramesPerCommand) {
            error = "frames: N must be a whole number from 0 to " + std::to_string(kMaxFramesPerCommand);
            return false;
        }
        if (!runnable()) return false;
        Frames(static_cast<int>(*n));
        return true;
    }
    if (name == "advance") {
        if (!needArgs(1, "advance SECONDS")) return false;
        auto seconds = ParseDriverNumber(args[0]);
        if (!seconds || *seconds < 0 || *seconds > 1e7) {
            error = "advance: SECONDS must be a number from 0 to 10000000";
            return false;
        }
        // Counted in double: a tiny frame time makes more frames than an int holds.
        const double frames = std::ceil(*seconds / dt_ - 1e-6);
        // A started frame counts as a whole one: with a frame time of 0.25, 1 second makes 4
        // frames and 1.1 seconds make 5. The limit is tested before the cast, because converting a
        // double too large for int is undefined.
        if (frames > kMaxFramesPerCommand) {
            error = "advance: " + args[0] + " seconds are more than " + std::to_string(kMaxFramesPerCommand) +
                    " frames of " + std::to_string(dt_) + " seconds";
            return false;
        }
        if (!runnable()) return false;
        Frames(static_cast<int>(std::max(0.0, frames)));
        return true;
    }
    if (name == "tap") {
        Vector2 point;
        if (!ParsePoint(command, 0, point, error) || !runnable()) return false;
        Tap(point);
        return true;
    }
    if (name == "touch") {
        // Runs no frame itself, so several `touch` lines in a row reach the game together in the
        // next frame, as a gesture with more than one finger needs.
        if (args.size() != 2 && args.size() != 4) {
            error = "usage: touch down|move|up ID [X Y]";
            return false;
        }
        auto id = ParseDriverInteger(args[1]);
        // ID 0 is also the finger used by `tap`, `press` and `type`, so a gesture that goes on
        // across those commands needs another ID.
        if (!id || *id < 0 || *id > 1000) {
            error = "touch: ID must be a whole number from 0 to 1000";
            return false;
        }
        Vector2 point;
        // Without X and Y the event is at the screen centre, and that holds for `up` too: it does
        // not remember where the finger was.
        if (!ParsePoint(command, 2, point, error)) return false;
        InputFeed& feed = Input::Install(runtime).feed();
        const int finger = static_cast<int>(*id);
        if (args[0] == "down") {
            feed.TouchDown(finger, point);
        } else if (args[0] == "move") {
            feed.TouchMove(finger, point);
        } else if (args[0] == "up") {
            feed.TouchUp(finger, point);
        } else {
            error = "touch: the first word is down, move or up";
            return false;
        }
        return true;
    }
    if (name == "press") {
        // The parser keeps the rest of a `press` line as one argument, so a control name with
        // spaces still counts as one.
        if (!needArgs(1, "press CONTROL") || !runnable()) return false;
        return Press(args[0], error);
    }
    if (name == "type") {
        // The parser adds a text argument whenever a control is named, even an empty one, so
        // `type` with only a control name confirms the field with no text typed.
        if (args.size() != 2) {
            error = "usage: type CONTROL TEXT";
            return false;
        }
        if (!runnable()) return false;
        if (!ControlRegistry::Of(runtime).Find(args[0])) return Press(args[0], error);  // names the mistake
        // Tested before the press, so `type` on a button fails without pushing it. The cast also
        // gives null when no selectable is found.
        if (dynamic_cast<InputField*>(ControlRegistry::Of(runtime).FindSelectable(args[0])) == nullptr) {
            error = "type: \"" + args[0] + "\" is not a text field";
            return false;
        }
        if (!Press(args[0], error)) return false;
        InputFeed& feed = Input::Install(runtime).feed();
        // The press has run its two frames by now. The text gets a frame of its own before Return,
        // so the field holds it when the confirm arrives.
        feed.Text(args[1]);
        Frames(1);
        feed.KeyDown(KeyCode::Return);
        Frames(1);
        return true;
    }
    if (name == "pause" || name == "resume") {
        if (!needArgs(0, name == "pause" ? "pause" : "resume")) return false;
        const bool pause = name == "pause";
        // A repeated `pause` or `resume` is an error, so the runtime gets a call only when the
        // state changes.
        if (pause == paused_) {
            error = pause ? "pause: the game is already paused" : "resume: the game is not paused";
            return false;
        }
        paused_ = pause;
        runtime.Pause(pause);
        return true;
    }
    if (name == "focus") {
        if (!needArgs(1, "focus on|off")) return false;
        if (args[0] != "on" && args[0] != "off") {
            error = "focus: say on or off";
            return false;
        }
        runtime.Focus(args[0] == "on");
        return true;
    }
    if (name == "quit") {
        if (!needArgs(0, "quit")) return false;
        runtime.Quit();
        // Kept for the message that later commands get from RunsAfterQuit.
        quitLine_ = command.line;
        return true;
    }
    if (name == "kill") {
        if (!needArgs(0, "kill")) return false;
        // The default kill does not flush C++ streams, so dumps and errors still buffered there
        // would be lost.
        out_.flush();
        err_.flush();
        kill();
        // Reached only when `kill` has been replaced by a function that returns.
        return true;
    }
    if (name == "clock") {
        if (!needArgs(1, "clock +SECONDS | clock ISO-8601")) return false;
        const std::string& value = args[0];
        if (!value.empty() && (value[0] == '+' || value[0] == '-')) {
            // Only the plus is cut off, while a minus stays as the sign: "+90" moves the clock 90
            // seconds forward, "-90" 90 seconds back.
            auto seconds = ParseDriverNumber(std::string_view(value).substr(value[0] == '+' ? 1 : 0));
            if (!seconds || std::fabs(*seconds) > 1e10) {
                error = "clock: +SECONDS must be a number of seconds";
                return false;
            }
            runtime.wallClock().Advance(*seconds);
            return true;
        }
        auto when = ParseIso8601(value);
        if (!when) {
            error = "clock: not an ISO 8601 date-time with offset: " + value;
            return false;
        }
        runtime.wallClock().Set(*when);
        return true;
    }
    if (name == "restart") {
        if (!needArgs(0, "restart")) return false;
        // The old run gets its quit hooks before the host replaces it. A run that has already quit
        // is skipped, so they are not started a second time.
        if (!runtime.quitRequested()) runtime.Quit();
        host_.Restart();
        // The new run starts neither quit nor paused. Without these resets, commands that run
        // frames would still be refused after a restart during a pause.
        quitLine_ = 0;
        paused_ = false;
        return true;
    }
    if (name == "dump") {
        if (!needArgs(0, "dump")) return false;
        // An indent of -1 keeps the dump on one line. With `replace`, bytes that are not valid
        // UTF-8 become a replacement character instead of making the dump throw.
        out_ << Dump().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        out_.flush();
        return true;
    }
    if (name == "expect") return Expect(command, error);
    // True means the host knows the name, and success then depends on `error`. It must therefore
    // be empty on entry, as StepScript has it for each parsed command.
    if (host_.RunGameCommand(command, error)) return error.empty();
    if (error.empty()) error = UnknownCommand(name);
    return false;
}

bool HeadlessDriver::Expect(const DriverCommand& command, std::string& error) {
    if (command.args.size() < 3) {
        error = "usage: expect PATH OP VALUE";
        return false;
    }
    const std::string& path = command.args[0];
    const std::string& op = command.args[1];
    std::string valueText = command.args[2];
    // The parser has split the value into words; they are joined again with one space each,
    // whatever white space stood between them.
    for (std::size_t i = 3; i < command.args.size(); ++i) valueText += " " + command.args[i];
    if (op != "==" && op != "!=" && op != "<" && op != "<=" && op != ">" && op != ">=") {
        error = "expect: OP is one of == != < <= > >=";
        return false;
    }
    // Held in a local because `actual` points into it until the end of the function.
    const nlohmann::ordered_json dump = Dump();
    const nlohmann::ordered_json* actual = Resolve(dump, path);
    if (!actual) {
        error = "expect: the dump has no " + path;
        return false;
    }
    // The value is JSON where it parses (numbers, true, "text", null), a bare word otherwise.
    if (JsonNestsTooDeep(valueText)) {
        error = "expect: VALUE is " + JsonTooDeepMessage();
        return false;
    }
    JsonResult<nlohmann::ordered_json> parsed = ParseJsonText<nlohmann::ordered_json>(valueText);
    // `5` becomes a number and `"5"` a string, while `open` is not JSON and is taken as the string
    // "open".
    nlohmann::ordered_json expected = parsed ? std::move(parsed).value() : nlohmann::ordered_json(valueText);
    bool holds = false;
    if (actual->is_number() && expected.is_number()) {
        // Both sides are compared as double, so 3 equals 3.0.
        const double a = actual->get<double>(), e = expected.get<double>();
        holds = op == "=="   ? a == e
                : op == "!=" ? a != e
                : op == "<"  ? a < e
                : op == "<=" ? a <= e
                : op == ">"  ? a > e
                             : a >= e;
    } else if (op == "==" || op == "!=") {
        // For `!=` the right side is false, so the check holds when the values differ. Values of
        // different kinds are unequal: the number 3 against "3" passes `!=` and fails `==`.
        holds = (*actual == expected) == (op == "==");
    } else {
        error = "expect: " + op + " compares numbers only";
        return false;
    }
    if (!holds)
        error = "expect: " + path + " is " + actual->dump() + ", expected " + op + " " + expected.dump();
    return holds;
}

// Lines that run no frame, such as `clock` or `touch`, are handled in the same call as the lines
// after them, up to the first that changes the frame count.
bool HeadlessDriver::StepScript(std::istream& script) {
    std::string line;
    bool tooLong = false;
    while (ReadBoundedLine(script, line, tooLong, kMaxScriptLineBytes)) {
        ++lineNumber_;
        if (tooLong) {
            // Not a script (a binary file, an endless stream): nothing after this line is read.
            ++failures_;
            err_ << "error: line " << lineNumber_ << ": longer than " << (kMaxScriptLineBytes >> 10)
                 << " KiB, the script ends here: " << Excerpt(line) << '\n';
            err_.flush();
            return false;
        }
        // Compared after the command to tell whether it ran frames, however deep in the call they
        // were run.
        const int framesBefore = host_.runtime().time().frameCount;
        DriverParseResult parsed = ParseDriverLine(line, lineNumber_);
        std::string error = parsed.error;
        if (parsed.command && parsed.command->name == "kill" && reportLinesAfterKill &&
            parsed.command->args.empty()) {
            // Saved because ReportLinesAfterKill moves lineNumber_ on as it reads. A `kill` with
            // arguments does not get here: Run refuses it and the script continues.
            const int killLine = lineNumber_;
            ReportLinesAfterKill(script, killLine);
        }
        if (parsed.command) {
            try {
                // The result is not needed: a failure leaves text in `error`, which is reported
                // below together with parse errors.
                Run(*parsed.command, error);
            } catch (const std::exception& e) {
                // Nothing a script says may crash the game; an escape here is a bug worth a line.
                error = std::string("internal error: ") + e.what();
            }
        }
        if (!error.empty()) {
            ++failures_;
            err_ << "error: line " << lineNumber_ << ": " << Excerpt(error, kErrorExcerptBytes) << '\n';
            err_.flush();
        }
        // A window shows the frames a command ran before the next command starts.
        if (host_.runtime().time().frameCount != framesBefore) return script.good();
    }
    return false;
}

// Without a window there is nothing to draw between steps, so the next one follows at once. Failed
// lines do not stop the loop; they show in the exit code.
int HeadlessDriver::RunScript(std::istream& script) {
    while (StepScript(script)) {
    }
    return scriptExitCode();
}

}  // namespace bq
