#pragma once
// What the headless driver needs from the game it drives.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/headless/driver_command.h"

namespace bq {

class Runtime;

// The game side of the headless driver: the current run, a fresh run on the same data, the
// state dump and the commands only the game knows. The driver itself knows frames, input,
// the lifecycle and the clock, never game rules.
class DriverHost {
  public:
    virtual ~DriverHost() = default;

    // The run being driven; it changes after Restart().
    virtual Runtime& runtime() = 0;
    // Ends the current run (its quit hooks have already run or the driver killed it) and
    // starts a new one on the same data directory, as a new process would.
    virtual void Restart() = 0;
    // The game's part of the dump: one JSON object whose members follow the driver's own
    // "frame", "time" and "clock".
    virtual nlohmann::ordered_json Dump() = 0;
    // A command the driver does not know (for example "ad" or "bot"). Returns false when the
    // name is not the game's either; sets `error` when it is but the arguments are wrong.
    virtual bool RunGameCommand(const DriverCommand& /*command*/, std::string& /*error*/) { return false; }
    // The names RunGameCommand knows, for suggestions after a mistyped command.
    virtual std::vector<std::string> GameCommandNames() const { return {}; }
};

}  // namespace bq
