#pragma once
// The persistent key-value store: the game's saved state (ints, floats and strings by key).
//
// Values live in memory; every get and set works on that copy, so a set is visible at once
// and costs nothing. Commit() hands everything changed since the last commit to the back end
// in one write: the runtime calls it at the end of every frame, and Commit(true) on pause and
// quit, so a killed process (or a closed browser tab) loses at most the frame in flight. The
// back end is the data directory's (a SQLite file on the desktop, localStorage in the
// browser; see store_backend.h) or any other one handed to Open.
//
// Failures never reach the game: a save that cannot be opened leaves the store working in
// memory (the back end says why in the log); a commit that fails (a full disk) is logged and
// the changes are kept and written by the next commit that succeeds.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/store_backend.h"

namespace bq {

// The saved state of one player: typed values by key, kept in memory and committed to a
// back end (or memory only, for tests of other modules).
class KeyValueStore {
  public:
    static constexpr std::string_view kFileName = "prefs.sqlite";

    using Options = KeyValueStoreOptions;

    // A store in memory only: nothing survives the object.
    KeyValueStore();
    // Opens the data directory's save; see Open.
    explicit KeyValueStore(const std::filesystem::path& dataDirectory, Options options = {});
    // Commits what changed, checkpoints and closes.
    ~KeyValueStore();

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Closes the current save (committing it), then opens DATA_DIRECTORY's (on the desktop
    // DATA_DIRECTORY/prefs.sqlite, creating the directory and the file as needed) and loads
    // every value. Returns whether the store is now backed by it; when not (second copy
    // running, unusable directory) it keeps working in memory with no values, and says why in
    // the log. A save that can be read but not written (readOnly()) loads its values and
    // still leaves the store in memory.
    bool Open(const std::filesystem::path& dataDirectory, Options options = {});
    // The same with a back end of the caller's (its values already loaded); false for null.
    bool Open(std::unique_ptr<StoreBackend> backend);
    // Commits, checkpoints and closes the back end; the values stay, in memory only.
    void Close();

    bool HasKey(std::string_view key) const;
    // The value of `key`, or `defaultValue` when it is missing or holds another type.
    // A number stored as the other numeric type still reads as that number: a float with no
    // fraction within the int range as an int, an int as a float (a save edited by hand, or
    // written by another tool, often changes the type).
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key) const { return GetString(key, {}); }
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    // The value as a number when it is stored as one (int or float); nullopt for text or none.
    std::optional<double> GetNumber(std::string_view key) const;

    // For readers that find a saved value the game would never have written: logs one warning
    // under MODULE with the key, the value's type and an excerpt of it, WHY it is refused and
    // the value USED instead, and keeps the original under DamagedKey(key) (the first damaged
    // value found stays there) so that the safe value the game now writes loses nothing unseen.
    void RejectValue(std::string_view key, std::string_view why, std::string_view used,
                     std::string_view module);
    // "<key>.damaged": where RejectValue keeps the original.
    static std::string DamagedKey(std::string_view key);

    // Sets replace the key's value whatever type it held.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    // Writes every change since the last successful commit in one write; with `checkpoint`
    // (pause, quit) also lets the back end tidy up (SQLite folds its write-ahead log into the
    // database). Returns false when the write failed; the changes are then kept for the next
    // commit. In memory it only forgets what changed.
    bool Commit(bool checkpoint = false);

    // Backed by a save (false in memory, also after a failed open).
    bool persistent() const { return backend_ != nullptr; }
    // Changes not yet committed.
    bool hasPendingChanges() const { return !dirty_.empty(); }
    // Writes handed to the back end that succeeded since the store was made (benchmarks and
    // tests count what a frame costs the disk).
    std::uint64_t writeCount() const { return writeCount_; }
    // Every key, in sorted order (the driver's state dump).
    std::vector<std::string> Keys() const;
    // Where the data directory's save lives once Open was called (DATA_DIRECTORY/prefs.sqlite).
    const std::filesystem::path& databasePath() const { return report_.path; }
    // Where the last Open moved an unusable file; empty when it moved none.
    const std::filesystem::path& setAsidePath() const { return report_.setAsidePath; }
    // The last Open found the file locked by another running copy of the game.
    bool heldByAnotherCopy() const { return report_.heldByAnotherCopy; }
    // The last Open found a save it could read but not write (a read-only file or folder): its
    // values are loaded and the store keeps every change in memory only.
    bool readOnly() const { return report_.readOnly; }

  private:
    using Value = StoreValue;

    void Set(std::string_view key, Value value);

    StoreValues values_;
    std::set<std::string, std::less<>> dirty_;

    std::unique_ptr<StoreBackend> backend_;
    StoreOpenReport report_;
    bool commitFailing_ = false;  // the last commit failed; logged once until one succeeds
    std::uint64_t writeCount_ = 0;
};

}  // namespace bq
