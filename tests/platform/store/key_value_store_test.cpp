/*
 * Exercises a typed key-value store, first purely in memory and then backed by a SQLite file in a
 * throwaway directory. The file tests share a fixture that makes the directory, collects the
 * store's log lines and cleans up afterwards. The usual path is to open a store, set values,
 * commit, close it, then open another on the same directory and check what survived. Closing comes
 * before reopening, since a store that still holds the file forces the next one into memory. Two
 * helpers fork a child process: one is killed while it commits, the other runs a check without the
 * right to write.
 */
#include "platform/store/key_value_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/log.h"

namespace bq {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps every byte as it is, so results can be compared with what was written. A file
// that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Opening for both reading and writing keeps what the file already holds, so a write at an offset
// patches it in place. Writing an empty string to a missing path leaves a file of zero bytes.
void WriteFile(const fs::path& path, const std::string& bytes, std::streamoff at = 0) {
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    // The first mode fails on a missing file; plain output creates it.
    if (!out) out.open(path, std::ios::binary | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh data directory per test, and the store's log lines.
class KeyValueStoreFile : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "bq-store-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the mutable buffer, and the
        // pattern is the real path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The listener holds a pointer to this fixture, so TearDown has to take it out before the
        // fixture is destroyed.
        Log::SetListener([this](LogLevel, std::string_view module, std::string_view text) {
            if (module == "store") lines_.emplace_back(text);
        });
    }
    void TearDown() override {
        Log::SetListener({});
        // The overload with an error code does not throw, so a failed removal does not turn a
        // passing test into a failing one.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Matches any part of any line collected so far. A test that needs to know about one later
    // step clears lines_ first.
    bool Logged(std::string_view fragment) const {
        for (const std::string& line : lines_) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    // SQLite's write-ahead log lies beside this file under the same name with "-wal" added, which
    // is how the tests reach it.
    fs::path db() const { return dir_ / KeyValueStore::kFileName; }

    fs::path dir_;
    std::vector<std::string> lines_;
};

TEST(KeyValueStoreMemory, TypedValuesWithDefaultsAndDelete) {
    KeyValueStore store;
    EXPECT_FALSE(store.persistent());
    EXPECT_FALSE(store.HasKey("Muscle"));
    EXPECT_EQ(store.GetInt("Muscle", 7), 7);
    EXPECT_EQ(store.GetString("PlayerInfo"), "");
    EXPECT_EQ(store.GetString("PlayerInfo", "none"), "none");

    store.SetInt("Muscle", 12);
    store.SetFloat("MaxScoreHeight", 1.25f);
    store.SetString("TotalCurrency", "1234,5");
    EXPECT_TRUE(store.HasKey("Muscle"));
    EXPECT_EQ(store.GetInt("Muscle", 0), 12);
    EXPECT_EQ(store.GetFloat("MaxScoreHeight", 0), 1.25f);
    EXPECT_EQ(store.GetString("TotalCurrency"), "1234,5");

    // Text under a number's key gives the default, and a number under a text's; a number of
    // the other numeric type reads as that number when it is one. A set of another type
    // replaces the value.
    EXPECT_EQ(store.GetInt("TotalCurrency", -1), -1);
    // An int reads as the float of the same value, 12 as 12.0, but the text getter on the next
    // line does not convert it.
    EXPECT_EQ(store.GetFloat("Muscle", -1), 12.0f);
    EXPECT_EQ(store.GetString("Muscle", "d"), "d");
    EXPECT_EQ(store.GetInt("MaxScoreHeight", -1), -1);  // 1.25 has a fraction
    // 3e9 is a whole number that a float holds exactly, so only the int range, which ends at
    // 2147483647, can refuse it.
    store.SetFloat("Whole", 3e9f);
    EXPECT_EQ(store.GetInt("Whole", -1), -1);  // beyond the int range
    store.SetFloat("Whole", 40.0f);
    EXPECT_EQ(store.GetInt("Whole", -1), 40);
    EXPECT_EQ(store.GetNumber("Whole"), 40.0);
    // The empty optional tells "no number here" apart from every real number, which a default
    // value could not do.
    EXPECT_EQ(store.GetNumber("TotalCurrency"), std::nullopt);
    store.SetString("Muscle", "text");
    EXPECT_EQ(store.GetInt("Muscle", -1), -1);
    EXPECT_EQ(store.GetString("Muscle"), "text");

    store.DeleteKey("Muscle");
    // Deleting a key that does not exist is allowed and has no effect.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("Muscle"));
    // A store without a file still reports a successful commit and clears its pending changes, so
    // callers need no special case for it.
    EXPECT_TRUE(store.Commit(true));
    EXPECT_FALSE(store.hasPendingChanges());
}

TEST_F(KeyValueStoreFile, CommittedValuesOfEveryTypeSurviveAReopen) {
    // The explicit length carries the string past its embedded zero byte, where construction from
    // a plain literal would stop. The text thus covers a zero byte and non-ASCII bytes at once.
    const std::string text = std::string("{\"playerName\":\"J\u00FCrgen\"}\0tail", 28);
    {
        KeyValueStore store(dir_);
        ASSERT_TRUE(store.persistent());
        store.SetInt("min", std::numeric_limits<std::int32_t>::min());
        store.SetInt("max", std::numeric_limits<std::int32_t>::max());
        // 0.1f has no exact binary form and the smallest subnormal is easily rounded to zero. Both
        // are compared for exact equality below, so storage may not lose a bit.
        store.SetFloat("tenth", 0.1f);
        store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.SetString("text", text);
        store.SetString("empty", "");
        store.SetInt("gone", 1);
        ASSERT_TRUE(store.Commit());
        // The key is already in the file from the commit above. The destructor has to write the
        // deletion too, or the reopened store would still find it.
        store.DeleteKey("gone");
        store.SetInt("uncommitted-until-close", 5);  // the destructor commits
    }
    KeyValueStore store(dir_);
    EXPECT_EQ(store.GetInt("min", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetInt("max", 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.GetFloat("tenth", 0), 0.1f);
    EXPECT_EQ(store.GetFloat("tiny", 0), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.GetString("text"), text);
    // HasKey is asked because GetString would return an empty string for a missing key as well.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("uncommitted-until-close", 0), 5);
    // The expected list is in ascending order although the keys were set in another order.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"empty", "max", "min", "tenth", "text", "tiny",
                                                      "uncommitted-until-close"}));
}

// The child plays frames as the runtime does (sets, then one commit per frame) and reports
// each committed frame; it is killed at some point after `killAfter`.
int RunFramesUntilKilled(const fs::path& dir, int killAfter) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    // The child gets its own copy of the process, so its store shares nothing with the parent
    // except the files and the pipe.
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        Log::SetStderrThreshold(LogLevel::Error);
        KeyValueStore store(dir);
        // _exit leaves without running the exit handlers and test code copied from the parent.
        if (!store.persistent()) _exit(1);
        // Resumes after the saved frame, so each round builds on the data of the rounds before it.
        for (int frame = store.GetInt("frame", 0) + 1;; ++frame) {
            store.SetInt("frame", frame);
            store.SetInt("k" + std::to_string(frame), frame * 3);
            store.SetFloat("half", static_cast<float>(frame) * 0.5f);
            store.SetString("text", "frame " + std::to_string(frame));
            // Frame 10 deletes k9, frame 20 deletes k19 and so on, so a commit can hold deletions
            // next to sets.
            if (frame % 10 == 0) store.DeleteKey("k" + std::to_string(frame - 1));
            store.Commit(frame % 100 == 0);
            // The frame is reported only after its commit returned, so the parent may insist on
            // finding every frame it has read.
            if (write(fds[1], &frame, sizeof frame) != sizeof frame) _exit(2);
        }
    }
    // Without closing its own copy of the write end, the parent would never see the end of the
    // pipe if the child stopped early, and the read would block for good.
    close(fds[1]);
    int reported = 0;
    int frame = 0;
    while (reported < killAfter && read(fds[0], &frame, sizeof frame) == sizeof frame) reported = frame;
    // SIGKILL cannot be caught, so no destructor gets to commit or close. The child may have
    // finished more frames than were read by now.
    kill(child, SIGKILL);
    int status = 0;
    // Waiting until the child is gone ensures its file locks are released before the caller opens
    // the store.
    waitpid(child, &status, 0);
    close(fds[0]);
    return reported;
}

TEST_F(KeyValueStoreFile, AKilledProcessLosesNothingItCommitted) {
    int previous = 0;
    for (int round = 1; round <= 3; ++round) {
        // The distance to the kill grows each round, 1337, 1674 and then 2011 frames past the
        // previous state, so the kills do not repeat one pattern.
        const int reported = RunFramesUntilKilled(dir_, previous + 1000 + 337 * round);
        ASSERT_GT(reported, previous) << "the child did not run";

        KeyValueStore store(dir_);
        ASSERT_TRUE(store.persistent());
        const int frame = store.GetInt("frame", 0);
        // The saved frame may be later than the reported one, because the child goes on committing
        // until the signal arrives, but it may not be earlier.
        EXPECT_GE(frame, reported);
        // Each frame is all or nothing: everything up to the last committed one, none after.
        for (int i = 1; i <= frame; ++i) {
            // Key k(i) ending in 9 goes only when frame i + 1 is committed. With a last frame of
            // 1339, k1329 is gone but k1339 is still there.
            const bool deleted = i % 10 == 9 && i + 1 <= frame;
            ASSERT_EQ(store.HasKey("k" + std::to_string(i)), !deleted) << "frame " << i << " of " << frame;
            if (!deleted) {
                ASSERT_EQ(store.GetInt("k" + std::to_string(i), 0), i * 3);
            }
        }
        // A key from the following frame would mean that part of an unfinished commit had reached
        // the file.
        EXPECT_FALSE(store.HasKey("k" + std::to_string(frame + 1)));
        EXPECT_EQ(store.GetFloat("half", 0), static_cast<float>(frame) * 0.5f);
        EXPECT_EQ(store.GetString("text"), "frame " + std::to_string(frame));
        previous = frame;
    }
}

TEST_F(KeyValueStoreFile, AFileThatIsNoDatabaseIsSetAsideAndAFreshStoreStarts) {
    std::string garbage;
    // The result is 5000 bytes of text that do not start with SQLite's header.
    for (int i = 0; i < 200; ++i) garbage += "this is not a saved game ";
    WriteFile(db(), garbage);
    // The leftover log has to move away together with its file, or the fresh database would start
    // with a foreign log beside it.
    WriteFile(fs::path(db()) += "-wal", "stale journal");

    KeyValueStore store(dir_);
    ASSERT_TRUE(store.persistent());
    EXPECT_TRUE(store.Keys().empty());
    ASSERT_FALSE(store.setAsidePath().empty());
    EXPECT_EQ(store.setAsidePath().parent_path(), dir_);
    // The end of the name is left open. Searching backwards from position 0 can match only at the
    // start of the string.
    EXPECT_EQ(store.setAsidePath().filename().string().rfind("prefs.sqlite.corrupt-", 0), 0u);
    EXPECT_EQ(ReadFile(store.setAsidePath()), garbage);
    EXPECT_EQ(ReadFile(fs::path(store.setAsidePath()) += "-wal"), "stale journal");
    EXPECT_TRUE(Logged("set aside"));

    store.SetInt("Muscle", 3);
    ASSERT_TRUE(store.Commit(true));
    // Releases the file, without which the next store would count as a second copy and work in
    // memory.
    store.Close();
    KeyValueStore reopened(dir_);
    EXPECT_EQ(reopened.GetInt("Muscle", 0), 3);
    // The path is reported only by the store that moved a file, not by later ones that find a good
    // save.
    EXPECT_TRUE(reopened.setAsidePath().empty());
}

TEST_F(KeyValueStoreFile, ADamagedDatabaseIsSetAsideAndAFreshStoreStarts) {
    {
        KeyValueStore store(dir_);
        // 500 values of 40 bytes are 20,000 bytes, enough to spread the table over several pages.
        for (int i = 0; i < 500; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'v'));
        ASSERT_TRUE(store.Commit(true));
    }
    // Also shows that the rows have reached the main file and not just the log, so the damage
    // below hits live data.
    ASSERT_GT(fs::file_size(db()), 3 * 4096u);
    // Overwrites bytes 4096 to 8191 only. The header in the first page stays intact, so the file
    // still looks like a SQLite database when opened.
    WriteFile(db(), std::string(4096, '\xA5'), 4096);  // the second page: the table's root

    KeyValueStore store(dir_);
    ASSERT_TRUE(store.persistent());
    EXPECT_FALSE(store.setAsidePath().empty());
    EXPECT_TRUE(fs::exists(store.setAsidePath()));
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_TRUE(Logged("damaged"));
}

TEST_F(KeyValueStoreFile, AFailedCommitKeepsItsChangesForTheNextCommit) {
    {
        // Four pages of 4096 bytes are 16 KiB, far below the 64 KiB value set further down, so the
        // write fails without a full disk.
        KeyValueStore store(dir_, {.maxPageCount = 4});
        ASSERT_TRUE(store.persistent());
        store.SetInt("Muscle", 10);
        store.SetString("huge",
                        std::string(std::size_t{64} * 1024, 'x'));  // more pages than the limit allows
        // The small value and the huge one belong to the same commit, and its failure must lose
        // neither.
        EXPECT_FALSE(store.Commit());
        EXPECT_TRUE(store.hasPendingChanges());
        EXPECT_TRUE(Logged("cannot write"));
        EXPECT_EQ(store.GetInt("Muscle", 0), 10);  // still visible in memory

        // Drops the first failure's message, so the check below sees only what the second failure
        // logs.
        lines_.clear();
        EXPECT_FALSE(store.Commit());
        EXPECT_FALSE(Logged("cannot write")) << "a failing store logs once, not every frame";

        // Removes the cause of the failure. The next commit then fits and carries Muscle from the
        // failed one along with MaxMuscle.
        store.DeleteKey("huge");
        store.SetInt("MaxMuscle", 11);
        EXPECT_TRUE(store.Commit());
        EXPECT_FALSE(store.hasPendingChanges());
        EXPECT_TRUE(Logged("written again"));
    }
    KeyValueStore store(dir_);
    EXPECT_EQ(store.GetInt("Muscle", 0), 10);
    EXPECT_EQ(store.GetInt("MaxMuscle", 0), 11);
    EXPECT_FALSE(store.HasKey("huge"));
}

TEST_F(KeyValueStoreFile, ASecondCopyOnTheSameDirectoryWorksInMemory) {
    KeyValueStore first(dir_);
    first.SetInt("Muscle", 1);
    ASSERT_TRUE(first.Commit());

    // The first store keeps the file for as long as it is open, so waiting longer cannot help; the
    // short timeout only keeps the test quick.
    KeyValueStore second(dir_, {.busyTimeoutMs = 10});
    EXPECT_FALSE(second.persistent());
    EXPECT_TRUE(second.heldByAnotherCopy());
    EXPECT_TRUE(second.setAsidePath().empty()) << "a busy store must never be set aside";
    EXPECT_TRUE(Logged("another copy"));
    // This value stays in the second store's memory. The third store below reads 3 from the file,
    // not 2.
    second.SetInt("Muscle", 2);
    EXPECT_TRUE(second.Commit());
    EXPECT_EQ(second.GetInt("Muscle", 0), 2);

    first.SetInt("Muscle", 3);
    EXPECT_TRUE(first.Commit(true));
    // Only the first store has to let go of the file: the second is still open here and does not
    // hinder the third.
    first.Close();
    KeyValueStore third(dir_);
    EXPECT_EQ(third.GetInt("Muscle", 0), 3);
}

TEST_F(KeyValueStoreFile, AnUnusableDirectoryLeavesTheStoreInMemory) {
    // A path below a regular file cannot become a directory for any user, so this holds even when
    // the tests run as root.
    WriteFile(dir_ / "file", "x");
    KeyValueStore store(dir_ / "file" / "sub");
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(Logged("memory only"));
    store.SetInt("Muscle", 4);
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(store.GetInt("Muscle", 0), 4);
}

TEST_F(KeyValueStoreFile, TheLogStaysBoundedOverALongSessionWithoutACheckpointAtPause) {
    // No pause or quit in between: only the store's own folding keeps the log in bounds.
    const auto value = [](int frame) { return std::string(3000, static_cast<char>('a' + frame % 26)); };
    {
        // The log is measured while this store is open, because SQLite removes the log when the
        // last connection closes cleanly.
        KeyValueStore store(dir_);
        ASSERT_TRUE(store.persistent());
        for (int frame = 0; frame < 3000; ++frame) {
            // The letter changes with each frame, so every commit has new content to write and the
            // last value can be told from the one before it.
            store.SetString("Upgrades", value(frame));
            // The limit below is 8,192,000 bytes, about 1,988 log entries of 4,096 bytes plus a
            // 24-byte header each, or a sixth of what would pile up without folding.
            ASSERT_TRUE(store.Commit());
        }
        // Four pages a commit: without folding, the log would hold 12,000.
        EXPECT_LT(fs::file_size(fs::path(db()) += "-wal"), 8000u * 1024u);
    }
    KeyValueStore store(dir_);
    EXPECT_EQ(store.GetString("Upgrades"), value(2999));
}

// Another program's database in the save's place: set aside whole, never given the game's table.
TEST_F(KeyValueStoreFile, ADatabaseTheGameDidNotMakeIsSetAsideUntouched) {
    // The second schema has a table named prefs with other columns, so the table's name alone must
    // not pass for the game's own save.
    for (const char* schema : {"CREATE TABLE scores (name TEXT, points INTEGER)",
                               "CREATE TABLE prefs (key TEXT, value TEXT, extra INTEGER)"}) {
        SCOPED_TRACE(schema);
        lines_.clear();
        sqlite3* foreign = nullptr;
        ASSERT_EQ(sqlite3_open(db().c_str(), &foreign), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(foreign, schema, nullptr, nullptr, nullptr), SQLITE_OK);
        // The foreign connection has to be closed before the store opens the file, or the store
        // would find it in use.
        sqlite3_close(foreign);
        const std::string original = ReadFile(db());

        KeyValueStore store(dir_);
        ASSERT_TRUE(store.persistent());
        ASSERT_FALSE(store.setAsidePath().empty());
        // Comparing inside EXPECT_TRUE prints just the message on a mismatch instead of two binary
        // files.
        EXPECT_TRUE(ReadFile(store.setAsidePath()) == original) << "the set-aside file was changed";
        EXPECT_TRUE(Logged("did not create"));
        store.SetInt("Muscle", 2);
        ASSERT_TRUE(store.Commit(true));
        store.Close();
        fs::remove(store.setAsidePath());
        KeyValueStore reopened(dir_);
        EXPECT_EQ(reopened.GetInt("Muscle", 0), 2);
        EXPECT_TRUE(reopened.setAsidePath().empty()) << "the game's own save is not foreign";
        // Closed by hand because the destructor would otherwise run after the file below is
        // removed. The next schema needs an empty place to start from.
        reopened.Close();
        fs::remove(db());
    }
}

TEST_F(KeyValueStoreFile, AnEmptyFileIsSaidAndBecomesTheSave) {
    // SQLite takes a file of zero bytes for a new database, so there is nothing to set aside and
    // the store can use it directly.
    WriteFile(db(), "");
    KeyValueStore store(dir_);
    ASSERT_TRUE(store.persistent());
    EXPECT_TRUE(Logged("empty file"));
    EXPECT_TRUE(store.setAsidePath().empty());
    store.SetInt("Muscle", 6);
    ASSERT_TRUE(store.Commit(true));
    store.Close();
    // The temporary store lives until the end of this statement and then closes.
    EXPECT_EQ(KeyValueStore(dir_).GetInt("Muscle", 0), 6);
}

// Runs `check` in a child that cannot write `readOnly` (a user without the right to, when the
// tests run as root, who may write anything) and returns what the child reported.
std::string InChildThatCannotWrite(const fs::path& dir, const fs::path& readOnly,
                                   const std::function<std::string()>& check) {
    const bool root = geteuid() == 0;
    // mkdtemp made the directory for its owner alone. As root it is opened for reading so that the
    // child's other user can enter but not write; otherwise the owner's own write permission is
    // taken away.
    fs::permissions(dir, root ? fs::perms(0755) : fs::perms(0555));
    // An empty path does not exist, so callers can pass one to leave file permissions alone.
    if (fs::exists(readOnly)) fs::permissions(readOnly, root ? fs::perms(0644) : fs::perms(0444));
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // The group has to change first, because after setuid the process no longer has the right
        // to change it.
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        Log::SetStderrThreshold(LogLevel::Error);
        // Failures recorded by the test framework in the child would not reach the parent, so the
        // check returns them as text, and empty text means success.
        const std::string failures = check();
        if (write(fds[1], failures.data(), failures.size()) < 0) _exit(2);
        // Ending here keeps the child from returning into the test and running the parent's
        // TearDown, which would delete the shared directory.
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char buffer[512];
    // Reads until the child's end of the pipe is closed, so a report longer than the buffer
    // arrives whole.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Gives the owner write access again, which the caller's next steps and the removal of the
    // directory need.
    fs::permissions(dir, fs::perms(0700));
    if (fs::exists(readOnly)) fs::permissions(readOnly, fs::perms(0600));
    // A child that crashed may have sent nothing, and an empty report alone would look like
    // success.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " child ended badly";
    return report;
}

TEST_F(KeyValueStoreFile, ASaveThatCannotBeWrittenIsPlayedFromMemory) {
    struct Case {
        const char* name;
        bool folderOnly;  // the folder is read-only, the file itself is not
    };
    for (const Case c : {Case{"read-only folder", true}, Case{"read-only file and folder", false}}) {
        SCOPED_TRACE(c.name);
        {
            KeyValueStore store(dir_);
            store.SetInt("Muscle", 41);
            store.SetString("PlayerInfo", "{\"playerName\":\"Ada\"}");
        }
        // Makes the file writable even for the child's other user, so only the folder stands in
        // the way. SQLite needs the folder to create its log beside the file.
        if (c.folderOnly) fs::permissions(db(), fs::perms(0666));
        const std::string report = InChildThatCannotWrite(dir_, c.folderOnly ? fs::path() : db(), [this] {
            std::string failures;
            bool logged = false;
            // Replaces the listener in the child's copy of the process only; the parent's fixture
            // listener stays in place.
            Log::SetListener([&](LogLevel, std::string_view module, std::string_view text) {
                if (module == "store" &&
                    text.find("nothing from now on will be kept") != std::string_view::npos)
                    logged = true;
            });
            KeyValueStore store(dir_);
            if (!store.readOnly()) failures += " not read-only;";
            if (store.persistent()) failures += " claims to be kept;";
            if (store.GetInt("Muscle", 0) != 41) failures += " saved muscle not shown;";
            if (store.GetString("PlayerInfo").empty()) failures += " saved profile not shown;";
            if (!logged) failures += " not said in the log;";
            store.SetInt("Muscle", 42);
            // The commit reports success although the save stays as it was, just as for a store in
            // memory.
            if (!store.Commit(true) || store.GetInt("Muscle", 0) != 42)
                failures += " change not kept in memory;";
            return failures;
        });
        EXPECT_EQ(report, "");
        KeyValueStore store(dir_);
        // The child's 42 must not have reached the file.
        EXPECT_EQ(store.GetInt("Muscle", 0), 41) << "the read-only save was changed";
        EXPECT_TRUE(store.setAsidePath().empty());
        store.Close();
        // The next case has to write its own save with fresh permissions.
        fs::remove(db());
    }
}

TEST_F(KeyValueStoreFile, AReadOnlyFolderWithoutASaveStartsInMemory) {
    // The empty path says that there is no save whose permissions need changing.
    const std::string report = InChildThatCannotWrite(dir_, {}, [this] {
        KeyValueStore store(dir_);
        std::string failures;
        if (store.persistent()) failures += " claims to be kept;";
        store.SetInt("Muscle", 1);
        if (!store.Commit() || store.GetInt("Muscle", 0) != 1) failures += " change not kept in memory;";
        return failures;
    });
    EXPECT_EQ(report, "");
    EXPECT_FALSE(fs::exists(db()));
}

}  // namespace
}  // namespace bq
