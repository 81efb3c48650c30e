#pragma once
// Other programs, started with an argument list (never through a shell).

#include <sys/types.h>
#include <optional>
#include <string>
#include <vector>

namespace bq {

// A program started from an argument list: argv[0] is looked up on PATH, each further element
// reaches the program as one argument exactly as given, so text from anywhere (a player's
// name, a message) can never become a command. Standard input and output are /dev/null
// unless the output is asked for; standard error is the game's.
class ChildProcess {
  public:
    ChildProcess() = default;
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // A child that is still running when its handle goes is left to run; it is reaped when
    // it ends, so it never lingers as a zombie.
    ~ChildProcess();

    // Runs the program to its end; its exit code, or -1 when it could not start or was killed.
    // With `output`, its standard output is collected there.
    static int Run(const std::vector<std::string>& argv, std::string* output = nullptr);
    // Starts the program and returns at once; an empty handle when it could not start.
    static ChildProcess Start(const std::vector<std::string>& argv);
    // The full path of `program` on PATH, if it is there and executable.
    static std::optional<std::string> FindOnPath(const std::string& program);

    bool started() const { return pid_ > 0; }
    // True once the program has ended (asks without waiting).
    bool Finished();
    // Its exit code once finished (-1 when killed or never started).
    int exitCode() const { return exitCode_; }

  private:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    // Lets a running child go (reaped in the background when it ends).
    void Abandon();
    pid_t pid_ = -1;
    int exitCode_ = -1;
    bool finished_ = false;
};

}  // namespace bq
