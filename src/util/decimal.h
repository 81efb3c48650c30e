#pragma once
// A base-10 floating-point number with the data model of .NET's System.Decimal: an unsigned
// 96-bit coefficient, a sign and a scale from 0 to 28, the value being
// ±coefficient / 10^scale. Trailing zeros are kept: 1.0 and 1 compare equal but print as
// "1.0" and "1".
//
// Why our own: no Debian package provides a .NET-compatible 96-bit decimal. libmpdec (and
// the IEEE 754 decimal types of GCC) implement IEEE 754 decimal arithmetic, whose precision,
// exponent range, preferred exponents and rounding of results differ from these, so the
// decimal math functions would give other digits than the ones they are written for.
//
// Rounding rules. Every operation computes its exact result and then rounds it half to even
// (a tie goes to the even neighbour; digits beyond the tie digit count as "above the tie")
// to the largest scale, no larger than the operation's preferred scale, at which the
// coefficient fits 96 bits. At most 28 or 29 significant digits survive, depending on
// whether the leading digits stay below 79228162514264337593543950335.
//   - Addition and subtraction: preferred scale max(scale a, scale b).
//     1.0 + 1.00 = 2.00; 79228162514264337593543950334 + 0.5 = 79228162514264337593543950334.
//   - Multiplication: preferred scale scale a + scale b, capped at 28. 1.0 × 1.00 = 1.000;
//     0.0000000000000000000000000015 × 0.1 = 0.0000000000000000000000000002.
//   - Division: if the quotient is exact at scale a − scale b (raised to 0 when negative),
//     that is the result (1.000 / 2 = 0.500, 10 / 2 = 5). Otherwise as many digits as fit
//     (scale at most 28), rounded, with trailing zeros then removed down to scale 0:
//     1 / 3 = 0.3333333333333333333333333333, 2 / 3 = 0.6666666666666666666666666667,
//     1 / 8 = 0.125, 10 / 3 = 3.3333333333333333333333333333.
//     So 1 / 3 × 3 = 0.9999999999999999999999999999.
//   - A result that does not fit even at scale 0 raises DecimalOverflow: the largest value is
//     79228162514264337593543950335 and adding 1 to it overflows. Dividing by zero raises
//     DecimalDivideByZero.
//   - The sign of a zero result: products and quotients take the exclusive or of the signs;
//     a sum that cancels exactly takes the sign of the operand with the smaller scale (the
//     left one on equal scales). Zeros of either sign compare equal and print without a sign.
//   - Truncate drops the fraction toward zero (scale 0, sign kept). ToInt32 and ToInt64
//     truncate and raise DecimalOverflow when the result does not fit.
//   - From double: rounded half to even to 15 significant digits, trailing zeros removed;
//     magnitudes below about 1e-28 give 0; NaN, infinities and magnitudes of 2^96 and above
//     raise DecimalOverflow. To double: (coefficient as double) / 10^scale.
//   - Text: invariant culture, "-123.4500". Parsing takes optional surrounding blanks, a sign,
//     digits with one optional '.', and an optional exponent ("1.5e-3"); the scale is the
//     number of fraction digits less the exponent, and excess digits round as above.

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace bq {

// The result of a decimal operation or conversion does not fit its type.
class DecimalOverflow : public std::overflow_error {
  public:
    using std::overflow_error::overflow_error;
};

// A decimal division by zero.
class DecimalDivideByZero : public std::domain_error {
  public:
    using std::domain_error::domain_error;
};

// Text that is not a decimal number.
class DecimalFormatError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// A 96-bit-coefficient decimal number (see the rules above).
class Decimal {
  public:
    static constexpr int MaxScale = 28;
    // ±79228162514264337593543950335.
    static const Decimal MaxValue;
    static const Decimal MinValue;

    constexpr Decimal() = default;
    // Integers of every width convert exactly, at scale 0; floating-point values only
    // explicitly, through the double constructor.
    template <std::integral T>
    requires(!std::same_as<T, bool> && sizeof(T) <= sizeof(std::uint64_t)) constexpr Decimal(T value)
        : low_(static_cast<std::uint64_t>(value)) {
        if constexpr (std::is_signed_v<T>) {
            negative_ = value < 0;
            if (negative_) low_ = 0 - low_;
        }
    }
    // 15 significant digits of VALUE; raises DecimalOverflow for NaN, infinities and |value| ≥ 2^96.
    explicit Decimal(double value);

    // The number coefficient / 10^scale with the coefficient high:low (high holds bits 64-95).
    // Raises DecimalOverflow for a scale outside 0..28.
    static constexpr Decimal FromParts(std::uint64_t low, std::uint32_t high, bool negative, int scale) {
        if (scale < 0 || scale > MaxScale) throw DecimalOverflow("Decimal scale must be between 0 and 28.");
        Decimal d;
        d.low_ = low;
        d.high_ = high;
        d.negative_ = negative;
        d.scale_ = static_cast<std::uint8_t>(scale);
        return d;
    }

    constexpr int Scale() const { return scale_; }
    // The sign bit; set for negative numbers and for negative zeros.
    constexpr bool IsNegative() const { return negative_; }
    constexpr bool IsZero() const { return low_ == 0 && high_ == 0; }
    constexpr std::uint64_t Low64() const { return low_; }
    constexpr std::uint32_t High32() const { return high_; }

    std::int32_t ToInt32() const;
    std::int64_t ToInt64() const;
    double ToDouble() const;
    static Decimal Truncate(const Decimal& value);

    // Invariant culture: '-' for negative non-zero numbers, '.' before the scale's digits.
    std::string ToString() const;
    // Raises DecimalFormatError for text that is not a number and DecimalOverflow for numbers
    // beyond the range.
    static Decimal Parse(std::string_view text);
    // Empty for text that Parse would refuse.
    static std::optional<Decimal> TryParse(std::string_view text);

    constexpr Decimal operator-() const {
        Decimal d = *this;
        d.negative_ = !negative_;
        return d;
    }
    constexpr Decimal operator+() const { return *this; }
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
    Decimal& operator/=(const Decimal& other) { return *this = *this / other; }
    Decimal& operator++() { return *this = *this + Decimal(1); }
    Decimal& operator--() { return *this = *this - Decimal(1); }
    Decimal operator++(int) {
        Decimal old = *this;
        ++*this;
        return old;
    }
    Decimal operator--(int) {
        Decimal old = *this;
        --*this;
        return old;
    }

    // By value: 1.0 == 1 and -0 == 0. Weak, since equal values may differ in scale.
    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::weak_ordering operator<=>(const Decimal& a, const Decimal& b);

  private:
    std::uint64_t low_ = 0;
    std::uint32_t high_ = 0;
    std::uint8_t scale_ = 0;
    bool negative_ = false;
};

inline constexpr Decimal Decimal::MaxValue =
    Decimal::FromParts(~std::uint64_t{0}, ~std::uint32_t{0}, false, 0);
inline constexpr Decimal Decimal::MinValue =
    Decimal::FromParts(~std::uint64_t{0}, ~std::uint32_t{0}, true, 0);

std::ostream& operator<<(std::ostream& out, const Decimal& value);

// 3.1415926535897932384626433833_dec: the literal's digits exactly, its scale the number of
// digits after the point. A literal that does not fit is a compile-time error.
consteval Decimal operator""_dec(const char* text) {
    std::uint64_t low = 0;
    std::uint32_t high = 0;
    int scale = 0;
    bool point = false;
    bool digits = false;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\'') continue;
        if (*p == '.' && !point) {
            point = true;
            continue;
        }
        if (*p < '0' || *p > '9') throw DecimalFormatError("decimal literals take digits and one point");
        // (high:low) * 10 + digit, refusing anything beyond 96 bits.
        const std::uint64_t digit = static_cast<std::uint64_t>(*p - '0');
        const std::uint64_t lowParts[2] = {low & 0xFFFFFFFFu, low >> 32};
        std::uint64_t carry = digit;
        std::uint64_t newLow = 0;
        for (int i = 0; i < 2; ++i) {
            const std::uint64_t part = lowParts[i] * 10 + carry;
            newLow |= (part & 0xFFFFFFFFu) << (32 * i);
            carry = part >> 32;
        }
        const std::uint64_t newHigh = static_cast<std::uint64_t>(high) * 10 + carry;
        if (newHigh > 0xFFFFFFFFu) throw DecimalOverflow("decimal literal beyond 96 bits");
        low = newLow;
        high = static_cast<std::uint32_t>(newHigh);
        digits = true;
        if (point) ++scale;
    }
    if (!digits) throw DecimalFormatError("decimal literal without digits");
    return Decimal::FromParts(low, high, false, scale);
}

}  // namespace bq
