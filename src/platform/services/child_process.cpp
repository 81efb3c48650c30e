/*
 * Starts programs with posix_spawnp and collects their exit codes. Run() blocks until the child
 * ends and can capture its output through a pipe, while Start() returns an object that is polled
 * through Finished(). A child may be reaped only once, so finished_ remembers that it happened, a
 * move takes the pid away from its source, and Abandon() passes a child that still runs to a
 * detached thread.
 */
#include "platform/services/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>

extern char** environ;

namespace bq {

namespace {

// Spawns argv with stdin (and stdout, unless outFd is given) on /dev/null.
pid_t Spawn(const std::vector<std::string>& argv, int outFd) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (outFd >= 0) {
        // The copy on stdout does not inherit the close-on-exec flag Run() puts on the pipe, so it
        // stays open in the new program.
        posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, outFd);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = -1;
    // Failure comes back as the return value, not through errno.
    const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed != 0 ? -1 : pid;
}

// A child that exits with 3 gives 3; one ended by a signal has no exit code and gives -1.
int ExitCodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int WaitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        // A signal may interrupt the wait, so only other errors end the loop.
        if (errno != EINTR) return -1;
    }
    return ExitCodeOf(status);
}

}  // namespace

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), exitCode_(other.exitCode_), finished_(other.finished_) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        Abandon();
        pid_ = std::exchange(other.pid_, -1);
        exitCode_ = other.exitCode_;
        finished_ = other.finished_;
    }
    return *this;
}

ChildProcess::~ChildProcess() {
    Abandon();
}

void ChildProcess::Abandon() {
    // Finished() also reaps a child that has just ended, so the thread is needed only for one
    // still running.
    if (pid_ <= 0 || finished_ || Finished()) return;
    // Reaped by a small waiter of its own, so the game neither blocks nor leaves a zombie.
    std::thread([pid = pid_] { WaitFor(pid); }).detach();
    pid_ = -1;
}

int ChildProcess::Run(const std::vector<std::string>& argv, std::string* output) {
    int pipeFds[2] = {-1, -1};
    if (output != nullptr && pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
    const pid_t pid = Spawn(argv, output != nullptr ? pipeFds[1] : -1);
    if (output != nullptr) {
        // The parent's write end has to close before the loop, or read() would never report end of
        // file.
        close(pipeFds[1]);
        if (pid > 0) {
            char buffer[512];
            ssize_t n = 0;
            while ((n = read(pipeFds[0], buffer, sizeof buffer)) != 0) {
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) break;
                output->append(buffer, static_cast<std::size_t>(n));
            }
        }
        close(pipeFds[0]);
    }
    // Waits after draining the pipe, because a child blocked on a full pipe could not exit.
    return pid > 0 ? WaitFor(pid) : -1;
}

ChildProcess ChildProcess::Start(const std::vector<std::string>& argv) {
    const pid_t pid = Spawn(argv, -1);
    return pid > 0 ? ChildProcess(pid) : ChildProcess();
}

std::optional<std::string> ChildProcess::FindOnPath(const std::string& program) {
    auto executable = [](const std::filesystem::path& file) {
        std::error_code error;
        return std::filesystem::is_regular_file(file, error) && access(file.c_str(), X_OK) == 0;
    };
    if (program.find('/') != std::string::npos) {
        if (executable(program)) return program;
        return std::nullopt;
    }
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
    while (true) {
        const auto colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        // An empty entry means the current directory: in "/usr/bin::/bin" the second candidate is
        // ./program.
        const std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / program;
        if (executable(candidate)) return candidate.string();
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return std::nullopt;
}

bool ChildProcess::Finished() {
    if (finished_) return true;
    // With no process, after a failed start or a move, the answer is true, so a poller does not
    // wait forever.
    if (pid_ <= 0) return true;
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == 0) return false;
    // Remembered because the pid is no longer ours once reaped. A failed waitpid also ends the
    // polling, with exit code -1.
    finished_ = true;
    exitCode_ = done == pid_ ? ExitCodeOf(status) : -1;
    return true;
}

}  // namespace bq
