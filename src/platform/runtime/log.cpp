#include "platform/runtime/log.h"

#include <cstdio>
#include <string>

namespace bq {

namespace {

// All of the log's state in one place; function-local so it exists before any static caller.
struct LogState {
    LogLevel threshold = LogLevel::Info;
    LogLevel stderrThreshold = LogLevel::Info;
    std::FILE* file = nullptr;
    std::deque<std::string> recent;
    Log::Listener listener;
};

LogState& State() {
    static LogState state;
    return state;
}

constexpr std::size_t kRecentLines = 200;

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
    if (level < s.threshold) return;
    std::string line;
    line.reserve(module.size() + text.size() + 12);
    line.append(LogLevelName(level)).append(" ").append(module).append(": ").append(text);
    if (level >= s.stderrThreshold) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (s.file) {
        std::fprintf(s.file, "%s\n", line.c_str());
        std::fflush(s.file);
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
    CloseFile();
    if (file.empty()) return true;
    State().file = std::fopen(file.c_str(), "a");
    if (!State().file) {
        Write(LogLevel::Warning, "log", "cannot open log file " + file.string());
        return false;
    }
    return true;
}

void Log::CloseFile() {
    if (State().file) {
        std::fclose(State().file);
        State().file = nullptr;
    }
}

const std::deque<std::string>& Log::Recent() {
    return State().recent;
}
void Log::ClearRecent() {
    State().recent.clear();
}
void Log::SetListener(Listener listener) {
    State().listener = std::move(listener);
}

}  // namespace bq
