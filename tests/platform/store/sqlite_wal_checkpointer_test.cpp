/*
 * Checks that a worker given only a database path folds the write-ahead log into the file on
 * request, while the connection that wrote the rows stays open and usable.
 */
#include "platform/store/sqlite_wal_checkpointer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace bq {
namespace {

namespace fs = std::filesystem;

TEST(SqliteWalCheckpointer, FoldsTheLogIntoTheFileWhenAsked) {
    std::string pattern = (fs::temp_directory_path() / "bq-checkpoint-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path path = dir / "prefs.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Turns off SQLite's own checkpoints on this connection, so a growing file can only be the
    // worker's doing.
    sqlite3_wal_autocheckpoint(db, 0);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; CREATE TABLE t (v BLOB);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                           "INSERT INTO t SELECT randomblob(1000) FROM n",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The 200 rows of 1000 random bytes make 200,000 bytes, so a file below 100,000 cannot hold
    // them yet.
    const auto fileSize = fs::file_size(path);
    ASSERT_LT(fileSize, 100 * 1000u) << "the rows are still only in the log";
    {
        SqliteWalCheckpointer worker(path);
        EXPECT_EQ(worker.completed(), 0u);
        worker.Request();
        // Waits for the request to finish; the count and the file size are only meaningful after
        // that.
        worker.Drain();
        EXPECT_EQ(worker.completed(), 1u);
        EXPECT_GT(fs::file_size(path), 200 * 1000u);
        // The game's connection goes on committing after it.
        EXPECT_EQ(sqlite3_exec(db, "INSERT INTO t VALUES (x'00')", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(db);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace bq
