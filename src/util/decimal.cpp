/*
 * Implements a decimal number as a 96-bit integer coefficient, a sign and a scale from 0 to 28,
 * the value being coefficient / 10^scale. Sums, products and parsed text are first formed exactly
 * in the 192-bit Wide, and Pack then rounds them once to a coefficient that fits. Division keeps
 * its own quotient and remainder and rounds from those. Conversions to integers and text work on
 * the coefficient directly. Results that fit at no allowed scale raise DecimalOverflow.
 */
#include "util/decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>

namespace bq {

namespace {

__extension__ typedef unsigned __int128 Uint128;

// The largest coefficient, 2^96 - 1 = 79228162514264337593543950335, which has 29 digits.
constexpr Uint128 kMaxCoefficient = (Uint128{1} << 96) - 1;

// 10^0 to 10^19; 10^19 is the largest power of ten that fits 64 bits, which is why longer shifts
// go in steps of at most 19 digits.
constexpr std::array<std::uint64_t, 20> kPowers10 = [] {
    std::array<std::uint64_t, 20> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

// 10^0 .. 10^38, every power below 2^128.
constexpr std::array<Uint128, 39> kWidePowers10 = [] {
    std::array<Uint128, 39> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

// The largest quotient that still takes k more digits whatever they are: q * 10^k + 10^k - 1 fits.
constexpr std::array<Uint128, 10> kRoomForDigits = [] {
    std::array<Uint128, 10> limits{};
    for (std::size_t k = 0; k < limits.size(); ++k)
        limits[k] = (kMaxCoefficient - (kWidePowers10[k] - 1)) / kWidePowers10[k];
    // For k = 1 the limit is 7922816251426433759354395032: with a 9 appended it still fits, while
    // the next quotient up might not. For k = 0 it is the largest coefficient itself.
    return limits;
}();

[[noreturn]] void ThrowOverflow() {
    throw DecimalOverflow("Value was either too large or too small for a Decimal.");
}

// Joins the two stored parts, the high 32 bits above the low 64.
Uint128 CoefficientOf(const Decimal& d) {
    return (Uint128{d.High32()} << 64) | d.Low64();
}

// The caller must make sure that the coefficient fits 96 bits, since the narrowing casts would
// silently cut off anything above.
Decimal Make(Uint128 coefficient, int scale, bool negative) {
    return Decimal::FromParts(static_cast<std::uint64_t>(coefficient),
                              static_cast<std::uint32_t>(coefficient >> 64), negative, scale);
}

// An exact intermediate magnitude of up to 192 bits: aligned operands of a sum (at most
// 2^96 * 10^28 < 2^190) and full products (below 2^192).
struct Wide {
    std::array<std::uint64_t, 3> limb{};  // least significant first

    static Wide From(Uint128 value) {
        Wide w;
        w.limb[0] = static_cast<std::uint64_t>(value);
        w.limb[1] = static_cast<std::uint64_t>(value >> 64);
        return w;
    }
    // True when nothing is set above bit 95, so that Low128 holds the whole value and Make can
    // take it.
    bool FitsCoefficient() const { return limb[2] == 0 && (limb[1] >> 32) == 0; }
    Uint128 Low128() const { return (Uint128{limb[1]} << 64) | limb[0]; }
    // The position of the highest set bit plus one, and 0 for zero: 2^96 gives 97.
    int BitLength() const {
        for (int i = 2; i >= 0; --i) {
            if (limb[i] != 0) return 64 * i + static_cast<int>(std::bit_width(limb[i]));
        }
        return 0;
    }
    // The caller keeps the product below 2^192.
    void MultiplySmall(std::uint64_t factor) {
        Uint128 carry = 0;
        for (std::uint64_t& l : limb) {
            // The largest product plus the largest carry is still below 2^128, so this sum cannot
            // wrap.
            const Uint128 product = Uint128{l} * factor + carry;
            l = static_cast<std::uint64_t>(product);
            carry = product >> 64;
        }
    }
    void MultiplyPow10(int exponent) {
        while (exponent > 0) {
            // A shift by 28 digits, the widest that aligning two scales needs, becomes 10^19 and
            // then 10^9.
            const int step = std::min(exponent, 19);
            MultiplySmall(kPowers10[static_cast<std::size_t>(step)]);
            exponent -= step;
        }
    }
    // Divides in place and returns the remainder.
    std::uint64_t DivideSmall(std::uint64_t divisor) {
        Uint128 remainder = 0;
        for (int i = 2; i >= 0; --i) {
            const Uint128 current = (remainder << 64) | limb[static_cast<std::size_t>(i)];
            // The remainder coming in is smaller than the divisor, so each partial quotient fits
            // its 64-bit limb.
            limb[static_cast<std::size_t>(i)] = static_cast<std::uint64_t>(current / divisor);
            remainder = current % divisor;
        }
        return static_cast<std::uint64_t>(remainder);
    }
    void Increment() {
        for (std::uint64_t& l : limb) {
            // A limb that wraps to 0 passes the carry on; the first one that does not wrap ends
            // it.
            if (++l != 0) break;
        }
    }
};

// The highest differing limb decides, hence the walk from the top down.
int Compare(const Wide& a, const Wide& b) {
    for (int i = 2; i >= 0; --i) {
        const auto index = static_cast<std::size_t>(i);
        if (a.limb[index] != b.limb[index]) return a.limb[index] < b.limb[index] ? -1 : 1;
    }
    return 0;
}

Wide Add(const Wide& a, const Wide& b) {
    Wide sum;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const Uint128 s = Uint128{a.limb[i]} + b.limb[i] + carry;
        sum.limb[i] = static_cast<std::uint64_t>(s);
        carry = static_cast<std::uint64_t>(s >> 64);
    }
    return sum;
}

// A - B for A >= B.
Wide Subtract(const Wide& a, const Wide& b) {
    Wide difference;
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::uint64_t subtrahend = b.limb[i] + borrow;
        // Adding the borrow can itself wrap: a limb of all ones plus 1 gives 0. The first test
        // catches that case, the second the ordinary one.
        borrow = (subtrahend < borrow || a.limb[i] < subtrahend) ? 1 : 0;
        difference.limb[i] = a.limb[i] - subtrahend;
    }
    return difference;
}

// Both factors below 2^96, so the product stays below 2^192.
Wide Multiply(Uint128 a, Uint128 b) {
    const auto a0 = static_cast<std::uint64_t>(a);
    const auto a1 = static_cast<std::uint64_t>(a >> 64);
    const auto b0 = static_cast<std::uint64_t>(b);
    const auto b1 = static_cast<std::uint64_t>(b >> 64);
    const Uint128 low = Uint128{a0} * b0;
    // The high parts are below 2^32, so each cross product stays below 2^96 and the three terms
    // fit 128 bits together.
    const Uint128 middle = (low >> 64) + Uint128{a0} * b1 + Uint128{a1} * b0;
    Wide product;
    product.limb[0] = static_cast<std::uint64_t>(low);
    product.limb[1] = static_cast<std::uint64_t>(middle);
    product.limb[2] = static_cast<std::uint64_t>(middle >> 64) + a1 * b1;
    return product;
}

// The exact magnitude VALUE / 10^SCALE, rounded half to even to the largest scale no larger
// than min(SCALE, 28) at which the coefficient fits 96 bits.
Decimal Pack(Wide value, int scale, bool negative) {
    // The common case needs no rounding and keeps its scale, trailing zeros included: 1.50 + 1.50
    // stays 3.00.
    if (scale <= Decimal::MaxScale && value.FitsCoefficient()) return Make(value.Low128(), scale, negative);

    // Digits dropped so far: the last division's remainder decides the rounding, earlier
    // remainders only tell whether anything lies beyond a tie.
    std::uint64_t remainder = 0;
    std::uint64_t divisor = 1;
    bool sticky = false;
    auto dropDigits = [&](int count) {
        // Only fractional digits may be dropped. If the integer part alone is too large, as for
        // the largest value plus 1, this is the overflow.
        if (count > scale) ThrowOverflow();
        scale -= count;
        while (count > 0) {
            const int step = std::min(count, 19);
            // The old remainder is folded into the flag before the division overwrites it;
            // otherwise 0.5 and 0.51 could look like the same tie.
            sticky = sticky || remainder != 0;
            divisor = kPowers10[static_cast<std::size_t>(step)];
            remainder = value.DivideSmall(divisor);
            count -= step;
        }
    };

    // A lower bound on the digits to drop (77/256 < log10 2), so one division does most of it.
    int drop = std::max(0, scale - Decimal::MaxScale);
    const int bits = value.BitLength();
    // For a full 192-bit product this gives (95 * 77) >> 8 = 28 digits; the loop below drops any
    // that are still too many. Too high an estimate would lose digits that could have been kept.
    if (bits > 97) drop = std::max(drop, ((bits - 97) * 77) >> 8);
    if (drop > 0) dropDigits(drop);
    for (;;) {
        while (!value.FitsCoefficient()) dropDigits(1);
        const std::uint64_t half = divisor / 2;
        const bool odd = (value.limb[0] & 1) != 0;
        // Coefficient 15 at scale 29 leaves 1 with remainder 5, a tie, and the odd 1 becomes 2.
        // Coefficient 25 leaves 2 with the same tie, and the even 2 stays.
        if (divisor > 1 && (remainder > half || (remainder == half && (sticky || odd)))) {
            value.Increment();
            divisor = 1;
            // Rounding up can carry to exactly 2^96: drop one more digit.
            if (!value.FitsCoefficient()) continue;
        }
        break;
    }
    return Make(value.Low128(), scale, negative);
}

// Serves both sum and difference: the caller passes the sign b is to count with, and b's own sign
// is ignored. Both magnitudes are raised to the larger scale first, so 1.5 + 0.25 becomes 150 + 25
// = 175 at scale 2. With unlike signs the smaller magnitude is taken from the larger, whose sign
// the result gets.
Decimal AddSigned(const Decimal& a, const Decimal& b, bool bNegative) {
    const int scaleA = a.Scale();
    const int scaleB = b.Scale();
    const int scale = std::max(scaleA, scaleB);
    Wide magnitudeA = Wide::From(CoefficientOf(a));
    Wide magnitudeB = Wide::From(CoefficientOf(b));
    magnitudeA.MultiplyPow10(scale - scaleA);
    magnitudeB.MultiplyPow10(scale - scaleB);
    if (a.IsNegative() == bNegative) return Pack(Add(magnitudeA, magnitudeB), scale, bNegative);
    const int order = Compare(magnitudeA, magnitudeB);
    if (order > 0) return Pack(Subtract(magnitudeA, magnitudeB), scale, a.IsNegative());
    if (order < 0) return Pack(Subtract(magnitudeB, magnitudeA), scale, bNegative);
    // Equal magnitudes cancel to a zero that keeps the larger scale and takes the sign of the
    // operand with the smaller one, or of a when the scales match.
    return Make(0, scale, scaleA <= scaleB ? a.IsNegative() : bNegative);
}

// Ignores the signs. Equal scales compare by coefficient alone; otherwise both are aligned in
// Wide, where no digit is lost, so 1.5 against 1.49 becomes 150 against 149.
int CompareMagnitude(const Decimal& a, const Decimal& b) {
    if (a.Scale() == b.Scale()) {
        const Uint128 ca = CoefficientOf(a);
        const Uint128 cb = CoefficientOf(b);
        return ca < cb ? -1 : (ca > cb ? 1 : 0);
    }
    const int scale = std::max(a.Scale(), b.Scale());
    Wide magnitudeA = Wide::From(CoefficientOf(a));
    Wide magnitudeB = Wide::From(CoefficientOf(b));
    magnitudeA.MultiplyPow10(scale - a.Scale());
    magnitudeB.MultiplyPow10(scale - b.Scale());
    return Compare(magnitudeA, magnitudeB);
}

std::string CoefficientDigits(Uint128 coefficient) {
    if (coefficient == 0) return "0";
    std::string digits;
    while (coefficient != 0) {
        auto chunk = static_cast<std::uint64_t>(coefficient % kPowers10[19]);
        coefficient /= kPowers10[19];
        // A chunk with more digits above it must write all 19 places, zeros included; the topmost
        // chunk stops at its last digit. 10^19 thus gives nineteen zeros and then a 1, before the
        // reversal.
        for (int i = 0; i < 19 && (chunk != 0 || coefficient != 0); ++i) {
            digits.push_back(static_cast<char>('0' + chunk % 10));
            chunk /= 10;
        }
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

enum class ParseStatus { Ok, BadFormat, Overflow };

// Accepts blanks around an optional sign, digits with at most one point, and an optional exponent.
// It reports failures as a status so that Parse can throw and TryParse can return nothing. The
// result is meaningful only with Ok.
ParseStatus ParseText(std::string_view text, Decimal& result) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';

    // Up to 56 significant digits are kept exactly (10^57 < 2^190); the rest only matter as
    // a non-zero tail beyond a possible tie, which one extra digit 1 stands for.
    constexpr int kKeptDigits = 56;
    Wide value;
    int kept = 0;
    bool tail = false;
    long long scale = 0;
    bool anyDigit = false;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        // A second point is not taken here; it ends the digits and fails the check for leftover
        // text.
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        anyDigit = true;
        if (point) ++scale;
        // Leading zeros use up none of the kept digits but still count in the scale: 0.05 ends
        // with value 5 and scale 2.
        if (kept == 0 && c == '0') continue;
        if (kept < kKeptDigits) {
            value.MultiplySmall(10);
            value = Add(value, Wide::From(static_cast<Uint128>(c - '0')));
            ++kept;
        } else {
            tail = tail || c != '0';
            --scale;  // the digit is dropped, the ones kept move up by a place
        }
    }
    if (!anyDigit) return ParseStatus::BadFormat;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool exponentNegative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) exponentNegative = text[at++] == '-';
        if (at >= text.size() || text[at] < '0' || text[at] > '9') return ParseStatus::BadFormat;
        long long exponent = 0;
        // The cap keeps a very long exponent from overflowing while its digits are still consumed.
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
            exponent = std::min(exponent * 10 + (text[at] - '0'), 1'000'000'000LL);
        // A positive exponent lowers the scale: 1.5e3 has scale 1 - 3 = -2 and value 15, which
        // becomes 1500 below.
        scale += exponentNegative ? exponent : -exponent;
    }
    if (at != text.size()) return ParseStatus::BadFormat;

    if (tail) {
        // The extra digit lies below all the kept ones, so the scale grows by one to leave their
        // value as it was.
        value.MultiplySmall(10);
        value.Increment();
        ++scale;
    }
    // A zero keeps the scale it was written with, within 0 to 28, so 0.00 prints as 0.00 again.
    if (kept == 0) {
        result = Make(0, static_cast<int>(std::clamp(scale, 0LL, static_cast<long long>(Decimal::MaxScale))),
                      negative);
        return ParseStatus::Ok;
    }
    if (scale < 0) {
        // More integer digits than the text wrote out: they must all fit.
        if (-scale + kept > 29) return ParseStatus::Overflow;
        value.MultiplyPow10(static_cast<int>(-scale));
        scale = 0;
    }
    // Far beyond the smallest unit everything rounds to zero; keep the shift small.
    if (scale > 200) scale = 200;
    try {
        result = Pack(value, static_cast<int>(scale), negative);
    } catch (const DecimalOverflow&) {
        return ParseStatus::Overflow;
    }
    return ParseStatus::Ok;
}

}  // namespace

Decimal::Decimal(double value) {
    // Mirrors .NET's conversion: round to 15 significant digits in double arithmetic, so the
    // binary noise below them never reaches the decimal.
    static constexpr std::array<double, 29> kDoublePowers10 = {
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14,
        1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // value = m * 2^exponent with 0.5 <= m < 1.
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF) - 1022;
    // The exponent bits of zero are 0, which gives -1022 here, so zero leaves by this line too.
    if (exponent < -94) return;          // below half of 10^-28, and zero
    if (exponent > 96) ThrowOverflow();  // also NaN and infinities
    const bool negative = value < 0;
    double scaled = std::fabs(value);
    // Picks the power that brings the value to about 15 integer digits. It can fall one short: 8
    // has exponent 4 and gets power 13, so 8e13 is raised to 8e14 with power 14 below.
    int power = 14 - ((exponent * 19728) >> 16);  // 19728 / 2^16 ~ log10 2
    if (power >= 0) {
        // The scale cannot exceed 28, so tiny values keep fewer digits: 1e-20 is scaled to 1e8,
        // not to 15 digits.
        power = std::min(power, MaxScale);
        scaled *= kDoublePowers10[static_cast<std::size_t>(power)];
    } else if (power != -1 || scaled >= 1e15) {
        scaled /= kDoublePowers10[static_cast<std::size_t>(-power)];
    } else {
        // An estimate of -1 with a value still below 1e15 means it already has no more than 15
        // integer digits; dividing would lose one.
        power = 0;
    }
    if (scaled < 1e14 && power < MaxScale) {
        scaled *= 10;
        ++power;
    }
    auto mantissa = static_cast<std::uint64_t>(std::nearbyint(scaled));
    if (mantissa == 0) return;
    // A negative power means the value was divided, so the zeros are put back and the scale is 0.
    if (power < 0) {
        const Uint128 coefficient = Uint128{mantissa} * kPowers10[static_cast<std::size_t>(-power)];
        if (coefficient > kMaxCoefficient) ThrowOverflow();
        *this = Make(coefficient, 0, negative);
        return;
    }
    // Takes off the zeros that the scaling added: 2.5 arrives as 250000000000000 with power 14 and
    // leaves as 25 with power 1.
    for (int dropped = 0; dropped < 14 && power > 0 && mantissa % 10 == 0; ++dropped) {
        mantissa /= 10;
        --power;
    }
    *this = Make(mantissa, power, negative);
}

// Drops the fraction toward zero and throws if the whole part does not fit.
std::int32_t Decimal::ToInt32() const {
    const Uint128 whole = CoefficientOf(*this) / kWidePowers10[scale_];
    // The negative side reaches one further: 2147483648 passes only with a minus sign.
    const Uint128 limit = (Uint128{1} << 31) - (negative_ ? 0 : 1);
    if (whole > limit) throw DecimalOverflow("Value was either too large or too small for an Int32.");
    const auto magnitude = static_cast<std::uint32_t>(whole);
    // Negating as unsigned avoids signed overflow for the lowest value, whose magnitude has no
    // positive counterpart.
    return static_cast<std::int32_t>(negative_ ? 0u - magnitude : magnitude);
}

// The same steps as ToInt32 with 64-bit limits.
std::int64_t Decimal::ToInt64() const {
    const Uint128 whole = CoefficientOf(*this) / kWidePowers10[scale_];
    const Uint128 limit = (Uint128{1} << 63) - (negative_ ? 0 : 1);
    if (whole > limit) throw DecimalOverflow("Value was either too large or too small for an Int64.");
    const auto magnitude = static_cast<std::uint64_t>(whole);
    return static_cast<std::int64_t>(negative_ ? 0 - magnitude : magnitude);
}

double Decimal::ToDouble() const {
    static constexpr std::array<double, 29> kDoublePowers10 = {
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14,
        1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};
    constexpr double kTwoTo64 = 18446744073709551616.0;
    const double magnitude =
        (static_cast<double>(low_) + static_cast<double>(high_) * kTwoTo64) / kDoublePowers10[scale_];
    return negative_ ? -magnitude : magnitude;
}

// Cuts the fraction off toward zero and sets the scale to 0: -1.9 becomes -1.
Decimal Decimal::Truncate(const Decimal& value) {
    return Make(CoefficientOf(value) / kWidePowers10[value.scale_], 0, value.negative_);
}

std::string Decimal::ToString() const {
    std::string digits = CoefficientDigits(CoefficientOf(*this));
    // Pads so that a digit stands before the point: coefficient 5 at scale 2 becomes 005 and then
    // 0.05.
    if (digits.size() <= scale_) digits.insert(0, scale_ + 1 - digits.size(), '0');
    if (scale_ > 0) digits.insert(digits.size() - scale_, 1, '.');
    // A zero with its sign set prints without the minus.
    if (negative_ && !IsZero()) digits.insert(0, 1, '-');
    return digits;
}

Decimal Decimal::Parse(std::string_view text) {
    Decimal result;
    switch (ParseText(text, result)) {
        case ParseStatus::Ok:
            return result;
        case ParseStatus::Overflow:
            // Does not return, so no break is needed.
            ThrowOverflow();
        case ParseStatus::BadFormat:
            break;
    }
    throw DecimalFormatError("Input string was not in a correct format.");
}

std::optional<Decimal> Decimal::TryParse(std::string_view text) {
    Decimal result;
    if (ParseText(text, result) != ParseStatus::Ok) return std::nullopt;
    return result;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    return AddSigned(a, b, b.IsNegative());
}

// Subtraction is addition with b's sign turned round.
Decimal operator-(const Decimal& a, const Decimal& b) {
    return AddSigned(a, b, !b.IsNegative());
}

// The scales add up, to 56 at most, and Pack brings the result back to 28: 1.5 * 0.5 is 75 at
// scale 2.
Decimal operator*(const Decimal& a, const Decimal& b) {
    return Pack(Multiply(CoefficientOf(a), CoefficientOf(b)), a.Scale() + b.Scale(),
                a.IsNegative() != b.IsNegative());
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    const Uint128 divisor = CoefficientOf(b);
    if (divisor == 0) throw DecimalDivideByZero("Attempted to divide by zero.");
    const bool negative = a.IsNegative() != b.IsNegative();
    // The preferred scale, from -28 to 28. It is negative when b has more decimals than a.
    int scale = a.Scale() - b.Scale();
    const Uint128 dividend = CoefficientOf(a);
    Uint128 quotient = dividend / divisor;
    Uint128 remainder = dividend % divisor;

    if (remainder == 0) {
        // Exact at the preferred scale; only a negative scale needs raising to 0.
        if (scale < 0) {
            // 600 / 0.02 starts as 600 / 2 = 300 at scale -2 and becomes 30000 at scale 0. The
            // check comes before the multiplication, so the product stays within 96 bits.
            const Uint128 factor = kWidePowers10[static_cast<std::size_t>(-scale)];
            if (quotient > kMaxCoefficient / factor) ThrowOverflow();
            quotient *= factor;
            scale = 0;
        }
        return Make(quotient, scale, negative);
    }

    // Long division, up to nine digits a step (remainder * 10^9 < 2^126), while the quotient
    // has room for them and the scale allows them.
    while (scale < Decimal::MaxScale) {
        int digits = std::min(9, Decimal::MaxScale - scale);
        while (digits > 0 && quotient > kRoomForDigits[static_cast<std::size_t>(digits)]) --digits;
        if (digits == 0) {
            // No room for every possible digit; the actual next one may still fit.
            const Uint128 shifted = remainder * 10;
            const Uint128 next = quotient * 10 + shifted / divisor;
            if (next > kMaxCoefficient) break;
            quotient = next;
            remainder = shifted % divisor;
            ++scale;
        } else {
            const Uint128 shifted = remainder * kPowers10[static_cast<std::size_t>(digits)];
            quotient = quotient * kPowers10[static_cast<std::size_t>(digits)] + shifted / divisor;
            remainder = shifted % divisor;
            scale += digits;
        }
        // An exact quotient at a negative scale goes on, since the remaining steps append the
        // zeros that bring the scale up to 0.
        if (remainder == 0 && scale >= 0) break;
    }
    // The quotient filled up before its integer part was complete, so the result is too large.
    if (scale < 0) ThrowOverflow();

    // Half to even without halving an odd divisor. For 1 / 3 the loop ends with 28 threes and
    // remainder 1; twice that is 2, below 3, so nothing is added.
    const Uint128 twice = remainder * 2;
    if (twice > divisor || (twice == divisor && (quotient & 1) != 0)) {
        ++quotient;
        if (quotient > kMaxCoefficient) {
            // Exactly 2^96: one digit less, and 2^96 / 10 ends in .6, so it rounds up.
            if (scale == 0) ThrowOverflow();
            quotient = quotient / 10 + 1;
            --scale;
        }
    }

    // The digits beyond the preferred scale were added only as needed; zeros among them go.
    while (scale >= 8 && (quotient & 0xFF) == 0 && quotient % kPowers10[8] == 0) {
        quotient /= kPowers10[8];
        scale -= 8;
    }
    // Removes up to seven more zeros: 1 / 8 arrives as 125000000 at scale 9 and goes to 12500 at
    // scale 5, then to 125 at scale 3.
    for (const int step : {4, 2, 1}) {
        const std::uint64_t power = kPowers10[static_cast<std::size_t>(step)];
        if (scale >= step && quotient % power == 0) {
            quotient /= power;
            scale -= step;
        }
    }
    return Make(quotient, scale, negative);
}

// Equality is by value, so 1.0 equals 1.00 although they print differently.
bool operator==(const Decimal& a, const Decimal& b) {
    return (a <=> b) == 0;
}

// Signs decide first, with zero counted as 0 whatever its sign bit, so both zeros are equivalent.
// The order is weak because equivalent values can differ in scale.
std::weak_ordering operator<=>(const Decimal& a, const Decimal& b) {
    const int signA = a.IsZero() ? 0 : (a.IsNegative() ? -1 : 1);
    const int signB = b.IsZero() ? 0 : (b.IsNegative() ? -1 : 1);
    if (signA != signB) return signA < signB ? std::weak_ordering::less : std::weak_ordering::greater;
    if (signA == 0) return std::weak_ordering::equivalent;
    int order = CompareMagnitude(a, b);
    // Of two negative numbers, the one with the larger magnitude is the smaller.
    if (signA < 0) order = -order;
    if (order < 0) return std::weak_ordering::less;
    return order > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent;
}

std::ostream& operator<<(std::ostream& out, const Decimal& value) {
    return out << value.ToString();
}

}  // namespace bq
