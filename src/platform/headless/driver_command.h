#pragma once
// One line of a headless driver script, parsed. The driver runs the commands; parsing only
// splits words and checks their shape, so a bad line is reported with its number and the
// script goes on.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bq {

// A parsed script line: the command word and its arguments, split on white space. `type`
// keeps the rest of the line after the control name as one argument, so a name may hold
// spaces; `press` keeps the rest of the line as its control name ("shop.tile:Blue Dumbbell"). Blank lines and
// comments (from "#" on) parse to no command.
struct DriverCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

struct DriverParseResult {
    std::optional<DriverCommand> command;  // empty for blank and comment lines
    std::string error;                     // set when the line is malformed
};

DriverParseResult ParseDriverLine(std::string_view text, int lineNumber);

// Helpers the command handlers share: a number argument, or an error message naming it.
std::optional<double> ParseDriverNumber(std::string_view text);
std::optional<long long> ParseDriverInteger(std::string_view text);

}  // namespace bq
