#pragma once
// Elementary functions over Decimal, for values where double precision is not enough. Every
// function works in decimal arithmetic (the square root takes one double-precision first
// guess), mostly by power series summed until the sum stops changing, so results carry close
// to 28 digits; the logarithm and cosine series stop after MaxIteration terms.
//
// Failures are errors with fixed messages: DecimalArgumentError for arguments outside a
// function's domain, DecimalMathError for the invalid powers, DecimalOverflow (the number
// type's own) for the square root of a negative number, for results beyond the decimal range
// and for arguments whose reduction needs a 32-bit or 64-bit integer that does not fit.
//
// Where the plain formulas would fail, or go wrong, for an argument whose result is
// representable:
//   - PowerN skips the squaring after its last factor: that square is never used and could
//     overflow (Exp(64) to Exp(66.5), PowerN(10^10, 2)). Its exponent's magnitude is 64 bits
//     wide, so PowerN(x, INT32_MIN) is 1 / x^2147483648 and not 1.
//   - ATan of |x| above about 2.8e14, where x × x overflows: ±π/2 − 1/x.
//     Atan2 whose ratio y / x overflows takes the ratio as infinite: ±π/2.
//   - Tanh of |x| ≥ 40 is ±1 (the formula gives exactly that up to |x| ≈ 65, then e^x
//     overflows or its reciprocal divides by zero).
//   - Sinh and Cosh of x below about −65, where e^x underflows to zero: −Sinh(−x), Cosh(−x).

#include <stdexcept>

#include "util/decimal.h"

namespace bq {

// An argument outside a decimal math function's domain.
class DecimalArgumentError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// An operation that has no decimal result (the invalid powers).
class DecimalMathError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Stateless collection of exponential, power, logarithmic, trigonometric, hyperbolic and
// inverse trigonometric functions over Decimal.
class DecimalMath {
  public:
    DecimalMath() = delete;

    static const Decimal Pi;       // 3.1415926535897932384626433833
    static const Decimal Epsilon;  // 0.0000000000000000001
    static const Decimal E;        // 2.7182818284590452353602874714
    static const Decimal Zero;     // 0.0
    static const Decimal One;      // 1.0

    static Decimal Exp(Decimal x);
    static Decimal Power(Decimal value, Decimal pow);
    static Decimal PowerN(Decimal value, int power);
    static Decimal Log10(Decimal x);
    static Decimal Log(Decimal x);
    // Radians.
    static Decimal Cos(Decimal x);
    static Decimal Sin(Decimal x);
    static Decimal Tan(Decimal x);
    // Newton's iteration from the double-precision root until two iterates are within EPSILON.
    static Decimal Sqrt(Decimal x, Decimal epsilon);
    static Decimal Sinh(Decimal x);
    static Decimal Cosh(Decimal x);
    static Decimal Tanh(Decimal x);
    static int Sign(Decimal x);
    static Decimal Abs(Decimal x);
    static Decimal Asin(Decimal x);
    static Decimal ATan(Decimal x);
    static Decimal Acos(Decimal x);
    // The angle of the point (x, y), in (−π, π].
    static Decimal Atan2(Decimal y, Decimal x);

  private:
    static const Decimal PIx2;
    static const Decimal PIdiv2;
    static const Decimal PIdiv4;
    static const Decimal Einv;
    static const Decimal Log10Inv;
    static const Decimal Half;
    // The cap on the terms of the logarithm and cosine series.
    static constexpr int MaxIteration = 100;

    // VALUE within Epsilon above (toward zero from) an integer.
    static bool IsInteger(Decimal value);
    static Decimal CalculateSinFromCos(Decimal x, Decimal cos);
    // Brings x strictly between −2π and 2π.
    static void TruncateToPeriodicInterval(Decimal& x);
    static bool IsSignOfSinePositive(Decimal x);
    // ATan(y / x), with a ratio beyond the decimal range taken as infinite.
    static Decimal ATanOfRatio(Decimal y, Decimal x);
};

inline constexpr Decimal DecimalMath::Pi = 3.1415926535897932384626433833_dec;
inline constexpr Decimal DecimalMath::Epsilon = 0.0000000000000000001_dec;
inline constexpr Decimal DecimalMath::PIx2 = 6.2831853071795864769252867666_dec;
inline constexpr Decimal DecimalMath::E = 2.7182818284590452353602874714_dec;
inline constexpr Decimal DecimalMath::PIdiv2 = 1.5707963267948966192313216916_dec;
inline constexpr Decimal DecimalMath::PIdiv4 = 0.7853981633974483096156608458_dec;
inline constexpr Decimal DecimalMath::Einv = 0.3678794411714423215955237702_dec;
inline constexpr Decimal DecimalMath::Log10Inv = 0.4342944819032518276511289189_dec;
inline constexpr Decimal DecimalMath::Zero = 0.0_dec;
inline constexpr Decimal DecimalMath::One = 1.0_dec;
inline constexpr Decimal DecimalMath::Half = 0.5_dec;

}  // namespace bq
