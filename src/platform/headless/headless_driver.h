#pragma once
// The scripted front end: runs the game at a fixed frame time and reads commands.

#include <functional>
#include <iosfwd>
#include <string>

#include "platform/headless/driver_command.h"
#include "platform/headless/driver_host.h"
#include "platform/math/vector2.h"

namespace bq {

// Runs a game without a window: one command a line, each frame `dt` seconds long. The
// commands (the README lists them with every control name):
//   frames N            run N frames
//   advance SECONDS     run frames for that much game time
//   tap [X Y]           a one-finger touch: down in one frame, up in the next (runs both);
//                       screen pixels from the bottom-left, the centre by default
//   touch down|move|up ID [X Y]   finger events for the next frame (runs no frame)
//   press CONTROL       a tap at the centre of a named control, through the real input path
//   type CONTROL TEXT   presses a text field and types TEXT into it, then confirms
//   pause | resume | focus on|off | kill
//   quit                the quit hooks run and the run ends; until `restart` only clock,
//                       dump and expect may follow
//   clock +SECONDS | clock ISO-8601    move or set the wall clock
//   restart             a new run on the same data directory
//   dump                one JSON line with the state
//   expect PATH OP VALUE   checks a dump value (a path split on dots, or on slashes when it
//                          holds one; OP one of == != < <= > >=)
// and whatever the game adds (DriverHost::RunGameCommand). A bad line, or one the driver
// will not run (after `quit`, or cut off by `kill`), prints "error: line N: ..." on standard
// error and the script goes on; a line longer than kMaxScriptLineBytes ends it. The exit code
// is 1 if any line failed. Unknown commands and controls come with the nearest names.
class HeadlessDriver {
  public:
    HeadlessDriver(DriverHost& host, float dt, std::ostream& out, std::ostream& err);

    // Runs every line of the script; returns the exit code.
    int RunScript(std::istream& script);
    // Runs lines until one of them has run frames (or the script or the run ends); true while
    // the script has more to say. A window front end calls it once per drawn frame.
    bool StepScript(std::istream& script);
    // 1 once any line has failed, else 0.
    int scriptExitCode() const { return failures_ == 0 ? 0 : 1; }
    // Runs one parsed command; false with `error` set when it failed.
    bool Run(const DriverCommand& command, std::string& error);

    // The building blocks, also used by the game's bot.
    void Frames(int count);
    void Tap(Vector2 screenPoint);
    bool Press(const std::string& control, std::string& error);
    Vector2 screenCentre() const;
    nlohmann::ordered_json Dump();
    float dt() const { return dt_; }
    // Where errors and progress go: standard output carries only the dumps.
    std::ostream& errorStream() { return err_; }

    // `kill` ends the process at once; tests replace it.
    std::function<void()> kill;
    // A script read from a file is read to its end by `kill`, so every line it cuts off is
    // reported. Off for pipes, which may still be writing and would block the kill.
    bool reportLinesAfterKill = false;

  private:
    bool Expect(const DriverCommand& command, std::string& error);
    bool ParsePoint(const DriverCommand& command, std::size_t at, Vector2& point, std::string& error) const;
    bool RunsAfterQuit(const std::string& name, std::string& error) const;
    void ReportLinesAfterKill(std::istream& script, int killLine);
    std::string UnknownCommand(const std::string& name) const;

    DriverHost& host_;
    float dt_;
    std::ostream& out_;
    std::ostream& err_;
    bool paused_ = false;
    int quitLine_ = 0;  // the script line that quit the current run; 0 when none did
    int lineNumber_ = 0;
    int failures_ = 0;
};

}  // namespace bq
