#pragma once
// Where a player's saves live when the command line does not say.

#include <filesystem>
#include <string>

namespace bq {

// The user's data directory for the game: $XDG_DATA_HOME/brawnquest, else
// ~/.local/share/brawnquest (the same folder the desktop's preference path gives), created
// with owner-only rights. Empty with `error` set when there is no usable home.
std::filesystem::path DefaultDataDirectory(std::string& error);

// Creates `dir` (and its parents) with owner-only rights if needed; false with `error` set
// when it cannot be made or is not a folder that can be entered. A read-only folder is fine:
// the game then plays its save without writing it.
bool PrepareDataDirectory(const std::filesystem::path& dir, std::string& error);

}  // namespace bq
