#pragma once
// The runtime's log: one line per message, "LEVEL module: text", to standard error and, once a
// data directory is known, to a log file there, where each line starts with its UTC time
// stamp. The file is capped: past the cap it moves aside to "NAME.1" (replacing the one
// before) and a fresh file starts, so a long life keeps at most two caps' worth. Game code logs diagnostics
// through it; bad content and failed services log one line naming the module and the offending file or key.
// The sink is process-wide on purpose: the lowest layers (records, the store) log too and
// must not need a scene to do so.

#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace bq {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

std::string_view LogLevelName(LogLevel level);

class Log {
  public:
    // Writes one line. Lines below the threshold are dropped; none is ever lost silently
    // because the log file failed to open (standard error still gets it).
    static void Write(LogLevel level, std::string_view module, std::string_view text);

    static void Debug(std::string_view module, std::string_view text) {
        Write(LogLevel::Debug, module, text);
    }
    static void Info(std::string_view module, std::string_view text) { Write(LogLevel::Info, module, text); }
    static void Warning(std::string_view module, std::string_view text) {
        Write(LogLevel::Warning, module, text);
    }
    static void Error(std::string_view module, std::string_view text) {
        Write(LogLevel::Error, module, text);
    }

    // Messages at or above this level are written; default Info.
    static void SetThreshold(LogLevel level);
    // Messages at or above this level go to standard error; default Info. The headless driver
    // raises it so scripts see only their own output and errors.
    static void SetStderrThreshold(LogLevel level);
    // Appends to FILE from now on (the data directory's "brawnquest.log"); empty path closes it.
    // Opening the file already open keeps it.
    static bool OpenFile(const std::filesystem::path& file);
    static void CloseFile();
    // The file's cap in bytes (default 1 MiB).
    static void SetFileSizeLimit(std::uintmax_t bytes);
    static constexpr std::uintmax_t kDefaultFileSizeLimit = std::uintmax_t{1024} * 1024;

    // The most recent lines (at most 200), oldest first, for the driver's dump and the tests.
    static const std::deque<std::string>& Recent();
    // Drops the recent lines (the dump reports lines since the last dump).
    static void ClearRecent();

    // Extra observer for tests; empty function removes it.
    using Listener = std::function<void(LogLevel, std::string_view module, std::string_view text)>;
    static void SetListener(Listener listener);
};

}  // namespace bq
