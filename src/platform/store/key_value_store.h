#pragma once
// The persistent key-value store: the game's saved state (ints, floats and strings by key).
//
// Values live in memory; every get and set works on that copy, so a set is visible at once
// and costs nothing. Commit() writes everything changed since the last commit to SQLite in one
// transaction: the runtime calls it at the end of every frame, and Commit(true) on pause and
// quit, so a killed process loses at most the frame in flight. The database runs in WAL mode
// with synchronous NORMAL, which loses nothing on a crash or kill of the process.
//
// Failures never reach the game: a file that is not a database or fails its integrity check
// is set aside (renamed with its -wal and -shm files, never deleted) and a fresh store starts;
// a store held by a second running copy of the game, or one that cannot be opened at all,
// leaves this copy working in memory; a commit that fails (a full disk) is logged and the
// changes are kept and written by the next commit that succeeds.
//
// The connection holds the database's lock for as long as it is open, so a second copy of
// the game on the same data directory is told apart from one that merely reads.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bq {

// How a store opens its file.
struct KeyValueStoreOptions {
    int busyTimeoutMs = 200;  // wait for a lock at open before deciding another copy holds it
    // Largest database size in pages (4 KiB each); 0 leaves SQLite's limit. Lets tests make a
    // disk "full" without filling one.
    int maxPageCount = 0;
};

// The saved state of one player: typed values by key, kept in memory and committed to a
// SQLite file in the data directory (or memory only, for tests of other modules).
class KeyValueStore {
  public:
    static constexpr std::string_view kFileName = "prefs.sqlite";

    using Options = KeyValueStoreOptions;

    // A store in memory only: nothing survives the object.
    KeyValueStore();
    // Opens (or creates) DATA_DIRECTORY/prefs.sqlite; see Open.
    explicit KeyValueStore(const std::filesystem::path& dataDirectory, Options options = {});
    // Commits what changed, checkpoints and closes.
    ~KeyValueStore();

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Closes the current file (committing it), then opens DATA_DIRECTORY/prefs.sqlite, creating
    // the directory and the file as needed, and loads every value. Returns whether the store
    // is now backed by the file; when not (second copy running, unusable directory) it keeps
    // working in memory with no values, and says why in the log.
    bool Open(const std::filesystem::path& dataDirectory, Options options = {});
    // Commits, checkpoints and closes the file; the values stay, in memory only.
    void Close();

    bool HasKey(std::string_view key) const;
    // The value of `key`, or `defaultValue` when it is missing or holds another type.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key) const { return GetString(key, {}); }
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    // Sets replace the key's value whatever type it held.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    // Writes every change since the last successful commit in one transaction; with
    // `checkpoint` (pause, quit) also folds the write-ahead log into the database and empties
    // it. Returns false when the write failed; the changes are then kept for the next commit.
    // In memory it only forgets what changed.
    bool Commit(bool checkpoint = false);

    // Backed by a database file (false in memory, also after a failed open).
    bool persistent() const { return db_ != nullptr; }
    // Changes not yet committed.
    bool hasPendingChanges() const { return !dirty_.empty(); }
    // Every key, in sorted order (the driver's state dump).
    std::vector<std::string> Keys() const;
    // DATA_DIRECTORY/prefs.sqlite once Open was called.
    const std::filesystem::path& databasePath() const { return path_; }
    // Where the last Open moved an unusable file; empty when it moved none.
    const std::filesystem::path& setAsidePath() const { return setAsidePath_; }
    // The last Open found the file locked by another running copy of the game.
    bool heldByAnotherCopy() const { return heldByAnotherCopy_; }

  private:
    using Value = std::variant<std::int32_t, float, std::string>;
    enum class OpenResult { Ok, Busy, Unusable, Failed };

    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    void Set(std::string_view key, Value value);
    OpenResult OpenDatabase(std::string& error);
    OpenResult Classify(int code) const;
    bool Exec(const char* sql, std::string& error);
    Statement Prepare(const char* sql, std::string& error);
    // SQLITE_OK, or the code of the failed read.
    int LoadValues(std::string& error);
    bool WriteChanges(std::string& error);
    bool Step(sqlite3_stmt* statement, std::string& error);
    void Checkpoint();
    void CloseDatabase();
    bool SetAside();
    std::string LastError() const;

    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;

    Options options_;
    std::filesystem::path path_;
    std::filesystem::path setAsidePath_;
    bool heldByAnotherCopy_ = false;
    bool commitFailing_ = false;  // the last commit failed; logged once until one succeeds

    sqlite3* db_ = nullptr;
    Statement select_;
    Statement upsert_;
    Statement delete_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
};

}  // namespace bq
