#pragma once
// Integer sums that stop at the type's limits instead of overflowing: muscle, its maximum and
// everything added to them (lifts, offline earnings, battle rewards, powerups) go through here,
// so a runaway multiplier or a long absence pins the count at its top rather than wrapping it
// negative, which signed overflow would do (and which is undefined behaviour besides).

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace bq {

// a + b, clamped to [min, max] of T.
template <std::signed_integral T>
constexpr T SaturatingAdd(T a, T b) {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// a - b, clamped to [min, max] of T.
template <std::signed_integral T>
constexpr T SaturatingSub(T a, T b) {
    T difference{};
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// a * b, clamped to [min, max] of T.
template <std::signed_integral T>
constexpr T SaturatingMultiply(T a, T b) {
    T product{};
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// A computed amount as an int32, truncated toward zero and clamped to its range; NaN reads as
// 0. (Converting an out-of-range double straight to int is undefined behaviour.)
inline std::int32_t SaturatingToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace bq
