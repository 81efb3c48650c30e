/*
 * Finds a key by scanning the entries from the front, so Set overwrites an existing entry where it
 * stands and appends only a new key.
 */
#include "platform/services/params.h"

namespace bq {

Params& Params::Set(std::string_view key, std::string_view value) & {
    for (Entry& entry : entries_) {
        if (entry.first == key) {
            entry.second = value;
            return *this;
        }
    }
    entries_.emplace_back(key, value);
    return *this;
}

const std::string* Params::Find(std::string_view key) const {
    for (const Entry& entry : entries_) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

}  // namespace bq
