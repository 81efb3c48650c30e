/*
 * Keeps the whole store in memory: opening takes all values from the backend, and reads are
 * answered from values_ alone. Setters and DeleteKey change values_ and note the key in dirty_;
 * Commit later looks up the noted keys and hands them to the backend as one batch. Without a
 * backend the store still works, but in memory only, and Commit has nothing to write.
 */
#include "platform/store/key_value_store.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/runtime/log.h"
#include "platform/text/float_text.h"
#include "platform/text/outside_text.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "store";

}  // namespace

KeyValueStore::KeyValueStore() = default;

// The result of Open is not passed on; after a failure the object is still usable as a memory-only
// store.
KeyValueStore::KeyValueStore(const std::filesystem::path& dataDirectory, Options options) {
    Open(dataDirectory, options);
}

KeyValueStore::~KeyValueStore() {
    Close();
}

bool KeyValueStore::Open(const std::filesystem::path& dataDirectory, Options options) {
    // Must come before the clearing: Close commits the old store, and Commit reads the values of
    // dirty keys from values_. With values_ already empty, each pending change would be written as
    // a deletion.
    Close();
    values_.clear();
    dirty_.clear();
    commitFailing_ = false;
    std::unique_ptr<StoreBackend> backend = OpenDataDirectoryBackend(dataDirectory, options, report_);
    // The store is then empty and has no backend, so later changes live in memory only.
    if (backend == nullptr) return false;
    if (report_.readOnly) {
        // The saved progress, to play on from memory: nothing can be written back.
        values_ = backend->TakeLoadedValues();
        return false;
    }
    backend_ = std::move(backend);
    values_ = backend_->TakeLoadedValues();
    return true;
}

bool KeyValueStore::Open(std::unique_ptr<StoreBackend> backend) {
    Close();
    values_.clear();
    dirty_.clear();
    commitFailing_ = false;
    // The report describes opening a data directory, so one left from an earlier Open must not
    // linger.
    report_ = {};
    if (backend == nullptr) return false;
    backend_ = std::move(backend);
    values_ = backend_->TakeLoadedValues();
    return true;
}

void KeyValueStore::Close() {
    if (backend_ == nullptr) return;
    // Asks for a checkpoint too, as this is the last chance before the backend goes.
    if (!Commit(true)) {
        Log::Error(kModule, "closing " + backend_->Describe() + " with " + std::to_string(dirty_.size()) +
                                " unsaved changes: the last commit failed");
    }
    backend_.reset();
    // values_ stays, so the getters still answer after closing; only the note of unsaved keys is
    // dropped.
    dirty_.clear();
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// A stored float is accepted only when it is whole and fits: 3.0 gives 3, while 3.5, 2147483648.0,
// NaN and infinity give the default.
std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    if (const auto* f = std::get_if<float>(&it->second)) {
        // Compared in double: 2147483647 is no float, and a cast outside the range is undefined.
        const double d = *f;
        if (d == std::trunc(d) && d >= std::numeric_limits<std::int32_t>::min() &&
            d <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(d);
        }
    }
    return defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const auto* v = std::get_if<float>(&it->second)) return *v;
    // Large ints may round here, as a float holds whole numbers exactly only up to 16777216:
    // 16777217 becomes 16777216. GetNumber returns a double and keeps them exact.
    if (const auto* i = std::get_if<std::int32_t>(&it->second)) return static_cast<float>(*i);
    return defaultValue;
}

std::optional<double> KeyValueStore::GetNumber(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const auto* i = std::get_if<std::int32_t>(&it->second)) return *i;
    if (const auto* f = std::get_if<float>(&it->second)) return *f;
    return std::nullopt;
}

std::string KeyValueStore::DamagedKey(std::string_view key) {
    return std::string(key) + ".damaged";
}

// Leaves the value under its own key and stores a copy under the damaged key, so the caller can
// overwrite the original without losing it. The copy is an ordinary change and reaches the backend
// with the next Commit.
void KeyValueStore::RejectValue(std::string_view key, std::string_view why, std::string_view used,
                                std::string_view module) {
    const auto it = values_.find(key);
    std::string found = "nothing";
    if (it != values_.end()) {
        if (const auto* i = std::get_if<std::int32_t>(&it->second)) {
            found = "int " + std::to_string(*i);
        } else if (const auto* f = std::get_if<float>(&it->second)) {
            found = "float " + ShortestText(*f);
        } else {
            found = "text \"" + Excerpt(std::get<std::string>(it->second)) + "\"";
        }
    }
    const std::string aside = DamagedKey(key);
    // Only the first rejected value is kept: an existing copy is not replaced by a later one.
    if (it != values_.end() && !HasKey(aside)) Set(aside, it->second);
    Log::Warning(module, "saved \"" + std::string(key) + "\" (" + found + ") " + std::string(why) + "; " +
                             std::string(used) + " is used and the original is kept as \"" + aside + "\"");
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    // Numbers are not turned into text; a key holding one gives the default.
    const auto* v = std::get_if<std::string>(&it->second);
    return v != nullptr ? *v : std::string(defaultValue);
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// A change of type counts as a change even when the numbers match, so int 1 replaced by float 1 is
// written. NaN never equals itself, so storing it again marks the key each time.
void KeyValueStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (it->second == value) {
        return;  // scalar setters write on every change; an unchanged value costs no write
    } else {
        it->second = std::move(value);
    }
    // Looked up first, so a key already noted does not cost another string.
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // Noted although the value is gone: Commit finds no entry for the key and passes that on as a
    // deletion. Deleting an absent key notes nothing.
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

std::vector<std::string> KeyValueStore::Keys() const {
    // The names are copies, so the caller may delete keys while going through the list.
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

bool KeyValueStore::Commit(bool checkpoint) {
    if (backend_ == nullptr) {
        // Dropped so the set does not keep growing in a memory-only store.
        dirty_.clear();
        return true;
    }
    if (!dirty_.empty()) {
        std::vector<StoreChange> changes;
        changes.reserve(dirty_.size());
        for (const std::string& key : dirty_) {
            const auto it = values_.find(key);
            // A null pointer stands for a deletion. The others point into values_, which must not
            // change until Write returns. Setting a to 5 and then 7 and deleting b gives two
            // changes: a with 7, and b with null.
            changes.emplace_back(key, it == values_.end() ? nullptr : &it->second);
        }
        std::string error;
        // On failure dirty_ is left whole, so the next Commit tries the same keys again with their
        // values at that time.
        if (!backend_->Write(changes, error)) {
            // Only the first of a run of failures is logged, or each retry would repeat the
            // message.
            if (!commitFailing_) {
                Log::Error(kModule, "cannot write the saved game " + backend_->Describe() + " (" + error +
                                        "); " + std::to_string(dirty_.size()) +
                                        " changes are kept in memory and written as soon as it works again");
            }
            commitFailing_ = true;
            return false;
        }
        dirty_.clear();
        // Counts successful batches, not keys.
        ++writeCount_;
        if (commitFailing_)
            Log::Info(kModule, "the saved game " + backend_->Describe() + " is written again");
        commitFailing_ = false;
    }
    // Reached even when nothing was dirty, so a caller can ask for a checkpoint alone; a failed
    // write returns before it.
    if (checkpoint) backend_->Checkpoint();
    return true;
}

}  // namespace bq
