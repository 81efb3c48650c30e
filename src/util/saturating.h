#pragma once
// Integer sums that stop at the type's limits instead of overflowing: muscle, its maximum and
// everything added to them (lifts, offline earnings, battle rewards, powerups) go through here,
// so a runaway multiplier or a long absence pins the count at its top rather than wrapping it
// negative, which signed overflow would do (and which is undefined behaviour besides).

#include <concepts>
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

}  // namespace bq
