#include "platform/store/sqlite_store_backend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/runtime/log.h"
#include "platform/store/sqlite_wal_checkpointer.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "store";

// The one table: key, and a value whose SQLite type (INTEGER, REAL, TEXT) is the value's type.
// No declared type on `value`, so SQLite never converts what it is given.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
// The same table as SQLite keeps its definition: a file whose schema holds anything else is
// not one of the game's saves.
constexpr std::string_view kTableDefinition =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// Pages of a new save. A commit writes every page it touches to the log whole; the saved
// values fit a few small pages, so 1 KiB pages write a quarter of what SQLite's 4 KiB would.
constexpr int kPageSize = 1024;
// Log pages after which the worker folds the log back (SQLite's own default threshold).
constexpr int kCheckpointPages = 1000;
// The log starts over only once a checkpoint has caught up with every commit. A disk so slow
// that the worker never catches up between frames would let it grow without end, so past this
// length the commit folds it in itself, as SQLite would have: one slow frame, a bounded file.
// It first waits for the worker: a worker checkpoint still running (its thread held up on a
// busy machine) would make this one give up at once and the log go on growing.
constexpr int kCommitCheckpointPages = 4 * kCheckpointPages;

// Called by SQLite after every commit with the log's length in pages.
int OnWalCommit(void* context, sqlite3* db, const char*, int pages) {
    auto* checkpointer = static_cast<SqliteWalCheckpointer*>(context);
    if (pages >= kCommitCheckpointPages) {
        checkpointer->Drain();
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    } else if (pages >= kCheckpointPages) {
        checkpointer->Request();
    }
    return SQLITE_OK;
}

bool Writable(const std::filesystem::path& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path out = path;
    out += std::string(suffix);
    return out;
}

}  // namespace

std::unique_ptr<StoreBackend> OpenDataDirectoryBackend(const std::filesystem::path& dataDirectory,
                                                       const KeyValueStoreOptions& options,
                                                       StoreOpenReport& report) {
    return SqliteStoreBackend::Open(dataDirectory, options, report);
}

void SqliteStoreBackend::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStoreBackend::SqliteStoreBackend(std::filesystem::path path, KeyValueStoreOptions options)
    : path_(std::move(path)), options_(options) {}

std::unique_ptr<SqliteStoreBackend> SqliteStoreBackend::Open(const std::filesystem::path& dataDirectory,
                                                             const KeyValueStoreOptions& options,
                                                             StoreOpenReport& report) {
    report = {};
    report.path = dataDirectory / kFileName;
    std::error_code ec;
    std::filesystem::create_directories(dataDirectory, ec);
    if (ec) {
        Log::Error(kModule, "cannot create the data directory " + dataDirectory.string() + " (" +
                                ec.message() +
                                "); the game's progress is kept in memory only and lost at quit");
        return nullptr;
    }

    std::unique_ptr<SqliteStoreBackend> backend(new SqliteStoreBackend(report.path, options));
    std::string error;
    OpenResult result = backend->OpenDatabase(error);
    if (result == OpenResult::Ok) {
        if (const int rc = backend->LoadValues(error); rc != SQLITE_OK) result = backend->Classify(rc);
    }
    if (result == OpenResult::Unusable) {
        backend->CloseDatabase();
        backend->loaded_.clear();
        if (!backend->SetAside(report.setAsidePath)) return nullptr;
        Log::Error(kModule, "the saved game " + report.path.string() + " is damaged (" + error +
                                "); it was set aside as " + report.setAsidePath.string() +
                                " and a new save was started");
        result = backend->OpenDatabase(error);
        if (result == OpenResult::Ok && backend->LoadValues(error) != SQLITE_OK) result = OpenResult::Failed;
    }
    switch (result) {
        case OpenResult::Ok:
            report.readOnly = backend->readOnly_;
            if (backend->readOnly_) {
                Log::Error(kModule, "the saved game " + report.path.string() +
                                        " cannot be written (its file or folder is read-only): the saved "
                                        "progress is shown, but nothing from now on will be kept");
            }
            return backend;
        case OpenResult::Busy:
            report.heldByAnotherCopy = true;
            Log::Error(kModule, "another copy of the game is running on " + report.path.string() +
                                    "; this copy keeps its progress in memory only and loses it at quit");
            break;
        case OpenResult::Unusable:
        case OpenResult::Failed:
            Log::Error(kModule, "cannot open the saved game " + report.path.string() + " (" + error +
                                    "); the game's progress is kept in memory only and lost at quit");
            break;
    }
    return nullptr;
}

SqliteStoreBackend::~SqliteStoreBackend() {
    if (db_ == nullptr) return;
    // A healthy file may be checkpointed by the close, which then removes the empty journal.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    CloseDatabase();
}

SqliteStoreBackend::OpenResult SqliteStoreBackend::OpenDatabase(std::string& error) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(path_, ec);
    // A save in a folder or file that cannot be written is read, never changed: the player
    // sees the saved progress, and the game says it will not be kept.
    readOnly_ = existed ? !Writable(path_) || !Writable(path_.parent_path()) : false;
    if (!existed && !Writable(path_.parent_path())) {
        error = "the folder " + path_.parent_path().string() + " is not writable and holds no save";
        return OpenResult::Failed;
    }
    if (const OpenResult locked = LockFile(error); locked != OpenResult::Ok) return locked;
    if (existed && std::filesystem::is_regular_file(path_, ec) &&
        std::filesystem::file_size(path_, ec) == 0) {
        Log::Warning(kModule,
                     "the saved game " + path_.string() + " is an empty file; a new save starts in it");
    }
    // SQLite reads a save in write-ahead mode only beside an index file it may create, which a
    // read-only folder refuses: the save and its log are read from a private copy instead.
    std::filesystem::path openPath = path_;
    if (readOnly_ && !CopyForReading(openPath, error)) return OpenResult::Failed;
    const int flags = readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(openPath.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        error = db_ != nullptr ? LastError() : sqlite3_errstr(rc);
        const OpenResult result = Classify(rc);
        CloseDatabase();
        return result;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Closing never writes: Close() checkpoints itself, and a damaged file with its journal
    // must reach the side exactly as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, options_.busyTimeoutMs);

    const auto fail = [&]() {
        const OpenResult result = Classify(sqlite3_errcode(db_));
        CloseDatabase();
        return result;
    };
    // Read only: the copy is read, nothing below writes.
    if (readOnly_) return OpenReadOnly(error);
    // Before anything below can change the file (its journal mode is in its header).
    if (const OpenResult schema = CheckSchema(error); schema != OpenResult::Ok) {
        CloseDatabase();
        return schema;
    }
    // A new file takes the small pages; an existing one keeps its own.
    if (!Exec(("PRAGMA page_size=" + std::to_string(kPageSize)).c_str(), error)) return fail();
    {
        Statement journal = Prepare("PRAGMA journal_mode=WAL", error);
        if (journal == nullptr) return fail();
        const int step = sqlite3_step(journal.get());
        if (step != SQLITE_ROW) {
            error = LastError();
            journal.reset();
            return fail();
        }
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
        if (mode == nullptr || std::string_view(mode) != "wal") {
            Log::Warning(kModule, std::string("journal mode of ") + path_.string() + " is " +
                                      (mode ? mode : "?") + ", not wal; commits are slower");
        }
    }
    if (!Exec("PRAGMA synchronous=NORMAL", error)) return fail();
    if (options_.maxPageCount > 0 &&
        !Exec(("PRAGMA max_page_count=" + std::to_string(options_.maxPageCount)).c_str(), error)) {
        return fail();
    }
    {
        Statement check = Prepare("PRAGMA quick_check", error);
        if (check == nullptr) return fail();
        const int step = sqlite3_step(check.get());
        if (step != SQLITE_ROW) {
            error = LastError();
            check.reset();
            return fail();
        }
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (verdict == nullptr || std::string_view(verdict) != "ok") {
            error = std::string("integrity check: ") + (verdict ? verdict : "no answer");
            check.reset();
            CloseDatabase();
            return OpenResult::Unusable;
        }
    }
    if (!Exec("BEGIN IMMEDIATE", error)) return fail();
    if (!Exec(kCreateTable, error) || !Exec("COMMIT", error)) {
        const OpenResult result = Classify(sqlite3_errcode(db_));
        CloseDatabase();
        return result;
    }
    select_ = Prepare("SELECT key, value FROM prefs", error);
    upsert_ = Prepare(
        "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
        "excluded.value",
        error);
    delete_ = Prepare("DELETE FROM prefs WHERE key = ?1", error);
    begin_ = Prepare("BEGIN IMMEDIATE", error);
    commit_ = Prepare("COMMIT", error);
    rollback_ = Prepare("ROLLBACK", error);
    if (!select_ || !upsert_ || !delete_ || !begin_ || !commit_ || !rollback_) {
        // A database of someone else's making, with a "prefs" table of another shape.
        CloseDatabase();
        return OpenResult::Unusable;
    }
    // No commit pays for folding the log back into the file: the worker does it off the
    // frame, and pause and quit do it on this connection.
    sqlite3_wal_autocheckpoint(db_, 0);
    checkpointer_ = std::make_unique<SqliteWalCheckpointer>(path_);
    sqlite3_wal_hook(db_, &OnWalCommit, checkpointer_.get());
    return OpenResult::Ok;
}

SqliteStoreBackend::OpenResult SqliteStoreBackend::OpenReadOnly(std::string& error) {
    if (const OpenResult schema = CheckSchema(error); schema != OpenResult::Ok) {
        CloseDatabase();
        // Nothing can be set aside in a folder that cannot be written: play from memory.
        return schema == OpenResult::Unusable ? OpenResult::Failed : schema;
    }
    select_ = Prepare("SELECT key, value FROM prefs", error);
    if (!select_) {
        // No table yet: a save with nothing in it.
        error.clear();
        emptyReadOnly_ = true;
    }
    return OpenResult::Ok;
}

bool SqliteStoreBackend::CopyForReading(std::filesystem::path& copy, std::string& error) {
    std::string pattern = (std::filesystem::temp_directory_path() / "brawnquest-save-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = std::string("no room for a copy to read: ") + std::strerror(errno);
        return false;
    }
    readCopyDirectory_ = pattern;
    copy = readCopyDirectory_ / path_.filename();
    std::error_code ec;
    std::filesystem::copy_file(path_, copy, ec);
    const std::filesystem::path log = WithSuffix(path_, "-wal");
    if (!ec && std::filesystem::exists(log, ec))
        std::filesystem::copy_file(log, WithSuffix(copy, "-wal"), ec);
    if (ec) {
        error = "cannot copy it to read: " + ec.message();
        CloseDatabase();
        return false;
    }
    return true;
}

SqliteStoreBackend::OpenResult SqliteStoreBackend::CheckSchema(std::string& error) {
    Statement schema = Prepare("SELECT name, sql FROM sqlite_master", error);
    if (schema == nullptr) return Classify(sqlite3_errcode(db_));
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 0));
        const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 1));
        if (name == nullptr || sql == nullptr || std::string_view(name) != "prefs" ||
            std::string_view(sql) != kTableDefinition) {
            // Never add the game's table to a database the game did not make.
            error =
                "a database the game did not create (it holds \"" + std::string(name ? name : "?") + "\")";
            return OpenResult::Unusable;
        }
    }
    if (rc != SQLITE_DONE) {
        error = LastError();
        return Classify(rc);
    }
    return OpenResult::Ok;
}

SqliteStoreBackend::OpenResult SqliteStoreBackend::LockFile(std::string& error) {
    // One running copy per save: an advisory lock on the save itself, held as long as the back
    // end lives. It is not SQLite's own lock, so the worker's second connection may share the
    // file while another process is told apart at once.
    lockFd_ = ::open(path_.c_str(), (readOnly_ ? O_RDONLY : O_RDWR | O_CREAT) | O_CLOEXEC, 0644);
    if (lockFd_ < 0) {
        error = std::string("cannot open it: ") + std::strerror(errno);
        return errno == EISDIR ? OpenResult::Unusable : OpenResult::Failed;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.busyTimeoutMs);
    while (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            error = std::string("locked: ") + std::strerror(errno);
            ::close(lockFd_);
            lockFd_ = -1;
            return errno == EWOULDBLOCK ? OpenResult::Busy : OpenResult::Failed;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return OpenResult::Ok;
}

SqliteStoreBackend::OpenResult SqliteStoreBackend::Classify(int code) const {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return OpenResult::Busy;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return OpenResult::Unusable;
        case SQLITE_CANTOPEN: {
            // Something that is no file (a directory, say) in the database's place.
            std::error_code ec;
            return std::filesystem::exists(path_, ec) && !std::filesystem::is_regular_file(path_, ec)
                       ? OpenResult::Unusable
                       : OpenResult::Failed;
        }
        default:
            return OpenResult::Failed;
    }
}

bool SqliteStoreBackend::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message != nullptr ? message : LastError();
    sqlite3_free(message);
    return false;
}

SqliteStoreBackend::Statement SqliteStoreBackend::Prepare(const char* sql, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        error = LastError();
        sqlite3_finalize(statement);
        return nullptr;
    }
    return Statement(statement);
}

int SqliteStoreBackend::LoadValues(std::string& error) {
    if (emptyReadOnly_) return SQLITE_OK;
    sqlite3_stmt* s = select_.get();
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        switch (sqlite3_column_type(s, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(s, 1);
                if (v < std::numeric_limits<std::int32_t>::min() ||
                    v > std::numeric_limits<std::int32_t>::max()) {
                    Log::Warning(kModule, "saved value \"" + key + "\" is out of the int range; ignored");
                    continue;
                }
                loaded_[std::move(key)] = static_cast<std::int32_t>(v);
                break;
            }
            case SQLITE_FLOAT:
                loaded_[std::move(key)] = static_cast<float>(sqlite3_column_double(s, 1));
                break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
                loaded_[std::move(key)] =
                    std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
                break;
            }
            default:
                Log::Warning(kModule, "saved value \"" + key + "\" has no int, float or string; ignored");
                break;
        }
    }
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) {
        error = LastError();
        return rc;
    }
    return SQLITE_OK;
}

bool SqliteStoreBackend::Write(const std::vector<StoreChange>& changes, std::string& error) {
    const auto fail = [&] {
        if (!sqlite3_get_autocommit(db_)) {
            sqlite3_step(rollback_.get());
            sqlite3_reset(rollback_.get());
        }
        return false;
    };
    if (!Step(begin_.get(), error)) return fail();
    for (const auto& [key, value] : changes) {
        sqlite3_stmt* s = value == nullptr ? delete_.get() : upsert_.get();
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value != nullptr) {
            if (const auto* i = std::get_if<std::int32_t>(value)) {
                sqlite3_bind_int(s, 2, *i);
            } else if (const auto* f = std::get_if<float>(value)) {
                sqlite3_bind_double(s, 2, static_cast<double>(*f));
            } else {
                const std::string& text = std::get<std::string>(*value);
                sqlite3_bind_text(s, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        const bool stepped = Step(s, error);
        sqlite3_clear_bindings(s);
        if (!stepped) return fail();
    }
    return Step(commit_.get(), error) || fail();
}

bool SqliteStoreBackend::Step(sqlite3_stmt* statement, std::string& error) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    error = LastError();
    return false;
}

void SqliteStoreBackend::Checkpoint() {
    if (db_ == nullptr || readOnly_) return;
    // A worker's checkpoint still running would make this one wait for it.
    if (checkpointer_) checkpointer_->Drain();
    int logFrames = 0;
    int checkpointed = 0;
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &checkpointed);
    if (rc != SQLITE_OK) Log::Warning(kModule, "checkpoint of " + path_.string() + " failed: " + LastError());
}

void SqliteStoreBackend::CloseDatabase() {
    // The worker's connection first, then the game's, then the lock: closing any descriptor of
    // the file drops the process's POSIX locks on it, which SQLite's connections rely on.
    if (db_ != nullptr) sqlite3_wal_hook(db_, nullptr, nullptr);
    checkpointer_.reset();
    select_.reset();
    upsert_.reset();
    delete_.reset();
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
    emptyReadOnly_ = false;
    if (!readCopyDirectory_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(readCopyDirectory_, ec);
        readCopyDirectory_.clear();
    }
}

bool SqliteStoreBackend::SetAside(std::filesystem::path& target) {
    target = WithSuffix(path_, ".corrupt-" + LocalTimestamp());
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec); ++n) {
        target = WithSuffix(path_, ".corrupt-" + LocalTimestamp() + "-" + std::to_string(n));
    }
    std::filesystem::rename(path_, target, ec);
    if (ec) {
        Log::Error(kModule, "the saved game " + path_.string() + " is damaged and cannot be set aside (" +
                                ec.message() + "); the game's progress is kept in memory only");
        return false;
    }
    // The journal files go with it, under the names SQLite would look for next to the copy.
    for (std::string_view suffix : {"-wal", "-shm"}) {
        const std::filesystem::path journal = WithSuffix(path_, suffix);
        if (std::filesystem::exists(journal, ec))
            std::filesystem::rename(journal, WithSuffix(target, suffix), ec);
    }
    return true;
}

std::string SqliteStoreBackend::LastError() const {
    if (db_ == nullptr) return "no database";
    return std::string(sqlite3_errmsg(db_)) + " (code " + std::to_string(sqlite3_extended_errcode(db_)) + ")";
}

}  // namespace bq
