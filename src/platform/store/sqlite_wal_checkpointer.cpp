/*
 * A worker thread folds the write-ahead log into the database file on request, so callers of
 * Request() wait only for a short mutex hold. Request() raises a counter and wakes Run(), which
 * runs Checkpoint() with the mutex released and then marks the requests it covered as served,
 * which is what Drain() waits for. The mutex guards the counters and the stop flag; the connection
 * belongs to the worker until the destructor has joined it.
 */
#include "platform/store/sqlite_wal_checkpointer.h"

#include <sqlite3.h>

#include <string>
#include <utility>

#include "platform/runtime/log.h"

namespace bq {

SqliteWalCheckpointer::SqliteWalCheckpointer(std::filesystem::path database)
    : database_(std::move(database)), thread_([this] { Run(); }) {}

SqliteWalCheckpointer::~SqliteWalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    if (db_ != nullptr) sqlite3_close_v2(db_);
}

void SqliteWalCheckpointer::Request() {
    {
        std::lock_guard lock(mutex_);
        ++requested_;
    }
    wake_.notify_one();
}

std::uint64_t SqliteWalCheckpointer::completed() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

void SqliteWalCheckpointer::Drain() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return served_ >= requested_ || stopping_; });
}

void SqliteWalCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || served_ < requested_; });
        if (stopping_) break;
        // Taken before unlocking, so later requests are not counted as served. If this reads 3 and
        // two more arrive during the checkpoint, served_ becomes 3, requested_ is 5, and one
        // further round covers both.
        const std::uint64_t upTo = requested_;
        lock.unlock();
        Checkpoint();
        lock.lock();
        // Advances even when the checkpoint failed; otherwise Drain() would hang and the loop
        // would retry without pause.
        served_ = upTo;
        done_.notify_all();
    }
    served_ = requested_;
    done_.notify_all();
}

void SqliteWalCheckpointer::Checkpoint() {
    if (db_ == nullptr) {
        const int rc = sqlite3_open_v2(database_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK) {
            Log::Warning("store", "the checkpoint worker cannot open " + database_.string() + ": " +
                                      (db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)));
            // SQLite usually hands back a handle even when opening fails, and it must be closed;
            // null is harmless here.
            sqlite3_close_v2(db_);
            db_ = nullptr;
            return;
        }
        // Never fold the log on close: the game's connection owns the file's journal.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    int logFrames = 0;
    int folded = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &folded);
    // Busy only means the game's own checkpoint runs; the next request tries again.
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
        Log::Warning("store", "checkpoint of " + database_.string() + " failed: " + sqlite3_errmsg(db_));
        return;
    }
    std::lock_guard lock(mutex_);
    ++completed_;
}

}  // namespace bq
