#pragma once
// Where the saved game lives between runs: the back end behind KeyValueStore.
//
// The store keeps every value in memory and hands a back end only what changed, once per
// commit. The desktop's back end is a SQLite file in the data directory
// (sqlite_store_backend.h); the browser's keeps each value in the page's localStorage
// (platform/web/browser_store_backend.h). Each build links exactly one of them as the
// data directory's back end (OpenDataDirectoryBackend).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace bq {

using StoreValue = std::variant<std::int32_t, float, std::string>;
using StoreValues = std::map<std::string, StoreValue, std::less<>>;
// A changed key with its new value, or with none when it was deleted.
using StoreChange = std::pair<std::string_view, const StoreValue*>;

class StoreBackend {
  public:
    virtual ~StoreBackend() = default;

    // The values found at open, handed over once.
    virtual StoreValues TakeLoadedValues() = 0;
    // Writes CHANGES all or nothing. False with ERROR when the write failed: nothing of it
    // counts, and the store offers the same changes again at the next commit.
    virtual bool Write(const std::vector<StoreChange>& changes, std::string& error) = 0;
    // After the commit on pause and quit: what makes the writes so far cheap to reopen.
    virtual void Checkpoint() {}
    // Where the values go, for log lines ("/home/a/.local/share/brawnquest/prefs.sqlite").
    virtual std::string Describe() const = 0;
};

// How a store opens its data directory.
struct KeyValueStoreOptions {
    int busyTimeoutMs = 200;  // wait for a lock at open before deciding another copy holds it
    // Largest database size in pages (4 KiB each); 0 leaves SQLite's limit. Lets tests make a
    // disk "full" without filling one.
    int maxPageCount = 0;
};

// What opening a data directory found, beside the back end itself.
struct StoreOpenReport {
    std::filesystem::path path;          // the file (or storage name) the values live in
    std::filesystem::path setAsidePath;  // where an unusable save was moved; empty: none
    bool heldByAnotherCopy = false;      // a second running copy of the game holds it
    bool readOnly = false;               // read, but its file or folder cannot be written
};

// The back end of DATA_DIRECTORY in this build, with its values loaded; null (logged, with
// REPORT saying why) when the store has to keep the game in memory only.
std::unique_ptr<StoreBackend> OpenDataDirectoryBackend(const std::filesystem::path& dataDirectory,
                                                       const KeyValueStoreOptions& options,
                                                       StoreOpenReport& report);

}  // namespace bq
