#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bq {

// The parameters attached to an analytics event: string keys with string values, kept in the
// order they were first set. Setting a key again replaces its value in place.
class Params {
  public:
    using Entry = std::pair<std::string, std::string>;

    static Params New() { return Params(); }

    // Returns the bag so calls chain: Params::New().Set("item", id).
    Params& Set(std::string_view key, std::string_view value) &;
    Params&& Set(std::string_view key, std::string_view value) && { return std::move(Set(key, value)); }

    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    // The value set for KEY, or null.
    const std::string* Find(std::string_view key) const;

    bool operator==(const Params&) const = default;

  private:
    std::vector<Entry> entries_;
};

}  // namespace bq
