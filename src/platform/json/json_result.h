#pragma once
// The outcome of reading a record: the record, or the reason it could not be read.

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace bq {

// A read record or an error message naming the offending member ("upgrades[1].UpgradeLevel:
// expected an integer, found 2.5"). Reading never throws; callers test the result.
template <class T>
class [[nodiscard]] JsonResult {
  public:
    JsonResult(T value) : value_(std::move(value)) {}  // NOLINT: implicit on purpose, `return record;`

    static JsonResult Failure(std::string error) {  // NOLINT(performance-unnecessary-value-param): moved from
        JsonResult result;
        result.error_ = std::move(error);
        return result;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    const T& value() const& {
        assert(ok() && "JsonResult::value() on a failed read: test ok() first");
        return *value_;
    }
    T& value() & {
        assert(ok() && "JsonResult::value() on a failed read: test ok() first");
        return *value_;
    }
    T&& value() && {
        assert(ok() && "JsonResult::value() on a failed read: test ok() first");
        return std::move(*value_);
    }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    // The record, or `fallback` when the read failed.
    T value_or(T fallback) const& { return ok() ? *value_ : std::move(fallback); }
    T value_or(T fallback) && { return ok() ? std::move(*value_) : std::move(fallback); }

    // Empty when the read succeeded.
    const std::string& error() const { return error_; }

  private:
    JsonResult() = default;

    std::optional<T> value_;
    std::string error_;
};

}  // namespace bq
