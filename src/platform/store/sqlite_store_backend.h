#pragma once
// The desktop's saved game: one SQLite file, prefs.sqlite, in the data directory.
//
// The database runs in WAL mode with synchronous NORMAL, which loses nothing on a crash or
// kill of the process. A file that is not a database or fails its integrity check is set
// aside (renamed with its -wal and -shm files, never deleted) and a fresh one starts; a file
// held by a second running copy of the game, or one that cannot be opened at all, is reported
// and the store keeps the game in memory. The connection holds the database's lock for as
// long as it is open, so a second copy of the game on the same data directory is told apart
// from one that merely reads.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/store_backend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bq {

class SqliteWalCheckpointer;

class SqliteStoreBackend : public StoreBackend {
  public:
    static constexpr std::string_view kFileName = "prefs.sqlite";

    // Opens (or creates) DATA_DIRECTORY/prefs.sqlite, creating the directory as needed, and
    // loads every value; null (logged) when the game must play from memory.
    static std::unique_ptr<SqliteStoreBackend> Open(const std::filesystem::path& dataDirectory,
                                                    const KeyValueStoreOptions& options,
                                                    StoreOpenReport& report);
    // Closes the file (the store commits and checkpoints first).
    ~SqliteStoreBackend() override;
    SqliteStoreBackend(const SqliteStoreBackend&) = delete;
    SqliteStoreBackend& operator=(const SqliteStoreBackend&) = delete;

    StoreValues TakeLoadedValues() override { return std::move(loaded_); }
    bool Write(const std::vector<StoreChange>& changes, std::string& error) override;
    void Checkpoint() override;
    std::string Describe() const override { return path_.string(); }

  private:
    enum class OpenResult { Ok, Busy, Unusable, Failed };

    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    SqliteStoreBackend(std::filesystem::path path, KeyValueStoreOptions options);
    OpenResult OpenDatabase(std::string& error);
    OpenResult OpenReadOnly(std::string& error);
    OpenResult LockFile(std::string& error);
    // Copies a save that cannot be written, with its log, to a private folder to be read there.
    bool CopyForReading(std::filesystem::path& copy, std::string& error);
    // Ok for a new file or one of the game's saves; Unusable for another program's database.
    OpenResult CheckSchema(std::string& error);
    OpenResult Classify(int code) const;
    bool Exec(const char* sql, std::string& error);
    Statement Prepare(const char* sql, std::string& error);
    // SQLITE_OK, or the code of the failed read.
    int LoadValues(std::string& error);
    bool Step(sqlite3_stmt* statement, std::string& error);
    void CloseDatabase();
    bool SetAside(std::filesystem::path& target);
    std::string LastError() const;

    std::filesystem::path path_;
    KeyValueStoreOptions options_;
    StoreValues loaded_;

    int lockFd_ = -1;                          // holds the advisory lock that keeps a second copy out
    bool readOnly_ = false;                    // the file or its folder cannot be written
    bool emptyReadOnly_ = false;               // read only, and the file has no table yet
    std::filesystem::path readCopyDirectory_;  // holds the copy a read-only save is read from
    sqlite3* db_ = nullptr;
    std::unique_ptr<SqliteWalCheckpointer> checkpointer_;
    Statement select_;
    Statement upsert_;
    Statement delete_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
};

}  // namespace bq
