#pragma once
// Text that comes from outside the game (files named on the command line, assets, remote
// settings, saved values, driver scripts) is bounded before anything reads it, and only a
// short excerpt of it is ever echoed in a message or the log: a ten-megabyte value must not
// become a ten-megabyte log line, and a link to /dev/zero must not become an endless read.

#include <cstddef>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace bq {

// The largest outside file any reader takes: far above any asset, remote file or script the
// game ships or a designer writes, far below what would strain a phone's memory.
inline constexpr std::size_t kMaxOutsideFileBytes = 16u << 20;
// The longest line a driver script may hold.
inline constexpr std::size_t kMaxScriptLineBytes = 64u << 10;
// How much of an outside text a message quotes.
inline constexpr std::size_t kExcerptBytes = 80;

// TEXT as a message may quote it: at most `limit` bytes (cut on a character boundary), with
// control characters shown as '?', and "... (N bytes)" when it was cut.
std::string Excerpt(std::string_view text, std::size_t limit = kExcerptBytes);

// The whole of FILE when it is a regular file (links followed) of at most `limit` bytes;
// otherwise nullopt with `error` saying why ("is a folder", "is larger than 16 MiB", ...).
std::optional<std::string> ReadOutsideFile(const std::filesystem::path& file, std::string& error,
                                           std::size_t limit = kMaxOutsideFileBytes);

// One line of IN into LINE (without its newline), reading at most `limit` bytes of it: a longer
// line sets `tooLong` and stops there, mid-line (an endless line would never end otherwise, so
// the caller gives up on the input). Returns false at the end of the input with nothing read.
bool ReadBoundedLine(std::istream& in, std::string& line, bool& tooLong, std::size_t limit);

}  // namespace bq
