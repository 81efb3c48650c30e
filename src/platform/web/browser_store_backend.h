#pragma once
// The browser's saved game: every value in the page's localStorage, one entry per key.
//
// localStorage is written synchronously and kept by the browser across reloads, tab closes
// and browser restarts (with the same profile), so committing at the end of every frame
// loses at most the frame in flight. Entries are named "<prefix><key>" (the prefix comes from
// the data directory, so two data directories never mix) and hold the value's type and text:
// "i:42", "f:0.1" (the float's shortest text), "s:Ada". An entry that is not one of those is
// skipped and logged. A full storage quota fails the write, which the store retries.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/store_backend.h"

namespace bq {

class BrowserStoreBackend : public StoreBackend {
  public:
    // Reads every entry under the data directory's prefix.
    static std::unique_ptr<BrowserStoreBackend> Open(const std::filesystem::path& dataDirectory,
                                                     StoreOpenReport& report);

    StoreValues TakeLoadedValues() override { return std::move(loaded_); }
    bool Write(const std::vector<StoreChange>& changes, std::string& error) override;
    std::string Describe() const override { return "localStorage " + prefix_ + "*"; }

    // The text an entry holds for VALUE, and the value of an entry's TEXT (false for a
    // malformed one). Public for tests: the format is what saves in players' browsers hold.
    static std::string Encode(const StoreValue& value);
    static bool Decode(std::string_view text, StoreValue& value);

  private:
    explicit BrowserStoreBackend(std::string prefix) : prefix_(std::move(prefix)) {}

    std::string prefix_;
    StoreValues loaded_;
};

}  // namespace bq
