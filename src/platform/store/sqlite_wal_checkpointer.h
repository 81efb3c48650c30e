#pragma once
// Folds a SQLite database's write-ahead log back into the file on a thread of its own, so that
// no frame of the game pays for it.
//
// The store commits at the end of every frame and appends each commit to the log. SQLite would
// fold the log in by itself every thousand pages, inside whichever commit crossed the line,
// which stalls that frame for the checkpoint's writes and two syncs. The store switches that
// off and asks this worker instead: it keeps a second connection to the same file and runs a
// passive checkpoint, which never blocks the game's commits, whenever Request() was called.
// Pause and quit still checkpoint on the game's own connection (the player is not waiting).

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace bq {

class SqliteWalCheckpointer {
  public:
    explicit SqliteWalCheckpointer(std::filesystem::path database);
    // Waits for a checkpoint in progress, then closes the worker's connection.
    ~SqliteWalCheckpointer();
    SqliteWalCheckpointer(const SqliteWalCheckpointer&) = delete;
    SqliteWalCheckpointer& operator=(const SqliteWalCheckpointer&) = delete;

    // Asks for one checkpoint soon; returns at once. Requests made while one runs fold into
    // the next.
    void Request();
    // Checkpoints the worker has finished (tests wait on it).
    std::uint64_t completed() const;
    // Blocks until every request made so far has been served (tests, and the store's close).
    void Drain();

  private:
    void Run();
    void Checkpoint();

    std::filesystem::path database_;
    sqlite3* db_ = nullptr;  // the worker's own connection, opened at the first request
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::uint64_t requested_ = 0;
    std::uint64_t served_ = 0;
    std::uint64_t completed_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace bq
