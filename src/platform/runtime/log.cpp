#include "platform/runtime/log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <system_error>

namespace bq {

namespace {

// All of the log's state in one place; function-local so it exists before any static caller.
struct LogState {
    LogLevel threshold = LogLevel::Info;
    LogLevel stderrThreshold = LogLevel::Info;
    std::FILE* file = nullptr;
    std::filesystem::path path;   // of `file`
    std::uintmax_t fileSize = 0;  // bytes in it so far
    std::uintmax_t fileSizeLimit = Log::kDefaultFileSizeLimit;
    std::deque<std::string> recent;
    Log::Listener listener;
    // Lines may come from more than one thread (the assets load beside the window's start);
    // recursive, so a listener may log.
    std::recursive_mutex lock;
};

LogState& State() {
    static LogState state;
    return state;
}

constexpr std::size_t kRecentLines = 200;

// "2026-12-24T21:58:03.123Z": the wall time a line was written, for reading a log next to
// a player's report.
std::string TimeStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

void OpenAppending(LogState& s) {
    s.file = std::fopen(s.path.c_str(), "a");
    std::error_code ec;
    const auto size = std::filesystem::file_size(s.path, ec);
    s.fileSize = ec ? 0 : size;
}

// The full file moves aside to NAME.1 and a fresh one starts. When the move fails the file
// is emptied instead: the cap holds either way.
void Rotate(LogState& s) {
    std::fclose(s.file);
    std::error_code ec;
    std::filesystem::path aside = s.path;
    aside += ".1";
    std::filesystem::rename(s.path, aside, ec);
    s.file = std::fopen(s.path.c_str(), ec ? "w" : "a");
    s.fileSize = 0;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "DEBUG";
        case LogLevel::Info:
            return "INFO";
        case LogLevel::Warning:
            return "WARNING";
        case LogLevel::Error:
            return "ERROR";
    }
    return "INFO";
}

void Log::Write(LogLevel level, std::string_view module, std::string_view text) {
    LogState& s = State();
    const std::lock_guard<std::recursive_mutex> hold(s.lock);
    if (level < s.threshold) return;
    std::string line;
    line.reserve(module.size() + text.size() + 12);
    line.append(LogLevelName(level)).append(" ").append(module).append(": ").append(text);
    if (level >= s.stderrThreshold) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (s.file) {
        const std::string stamped = TimeStamp() + " " + line + "\n";
        if (s.fileSize > 0 && s.fileSize + stamped.size() > s.fileSizeLimit) Rotate(s);
        if (s.file) {
            std::fputs(stamped.c_str(), s.file);
            std::fflush(s.file);
            s.fileSize += stamped.size();
        }
    }
    s.recent.push_back(line);
    if (s.recent.size() > kRecentLines) s.recent.pop_front();
    if (s.listener) s.listener(level, module, text);
}

void Log::SetThreshold(LogLevel level) {
    State().threshold = level;
}
void Log::SetStderrThreshold(LogLevel level) {
    State().stderrThreshold = level;
}

bool Log::OpenFile(const std::filesystem::path& file) {
    LogState& s = State();
    const std::lock_guard<std::recursive_mutex> hold(s.lock);
    if (s.file && !file.empty() && s.path == file) return true;
    CloseFile();
    if (file.empty()) return true;
    s.path = file;
    OpenAppending(s);
    if (!s.file) {
        Write(LogLevel::Warning, "log", "cannot open log file " + file.string());
        return false;
    }
    return true;
}

void Log::CloseFile() {
    const std::lock_guard<std::recursive_mutex> hold(State().lock);
    if (State().file) {
        std::fclose(State().file);
        State().file = nullptr;
        State().path.clear();
    }
}

void Log::SetFileSizeLimit(std::uintmax_t bytes) {
    State().fileSizeLimit = bytes;
}

const std::deque<std::string>& Log::Recent() {
    return State().recent;
}
void Log::ClearRecent() {
    const std::lock_guard<std::recursive_mutex> hold(State().lock);
    State().recent.clear();
}
void Log::SetListener(Listener listener) {
    const std::lock_guard<std::recursive_mutex> hold(State().lock);
    State().listener = std::move(listener);
}

}  // namespace bq
