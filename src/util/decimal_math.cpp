#include "util/decimal_math.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace bq {

Decimal DecimalMath::Exp(Decimal x) {
    // e^x = e^power * e^fraction, with the series run on a fraction in [0, 1].
    int power = 0;
    if (x > One) {
        power = Decimal::Truncate(x).ToInt32();
        x = x - Decimal::Truncate(x);
    }
    if (x < Zero) {
        power = (Decimal::Truncate(x) - 1).ToInt32();
        x = One + (x - Decimal::Truncate(x));
    }
    Decimal sum = One;
    Decimal term = One;
    Decimal previous;
    int i = 1;
    do {
        previous = sum;
        term = term * (x / i);
        sum = sum + term;
        ++i;
    } while (sum != previous);
    if (power == 0) return sum;
    return sum * PowerN(E, power);
}

Decimal DecimalMath::Power(Decimal value, Decimal pow) {
    if (pow == Zero) return One;
    if (pow == One) return value;
    if (value == One) return One;
    if (value == Zero) {
        if (pow > Zero) return Zero;
        throw DecimalMathError("Invalid Operation: zero base and negative power");
    }
    if (pow == -One) return One / value;
    const bool isInteger = IsInteger(pow);
    if (value < Zero && !isInteger)
        throw DecimalMathError("Invalid Operation: negative base and non-integer power");
    if (isInteger && value > Zero) return PowerN(value, pow.ToInt32());
    if (isInteger && value < Zero) {
        const Decimal magnitude = Exp(pow * Log(-value));
        // IsInteger has already converted pow to 64 bits, so this cannot fail.
        const bool odd = (pow.ToInt64() & 1) != 0;
        return odd ? -magnitude : magnitude;
    }
    return Exp(pow * Log(value));
}

bool DecimalMath::IsInteger(Decimal value) {
    return Abs(value - Decimal(value.ToInt64())) <= Epsilon;
}

Decimal DecimalMath::PowerN(Decimal value, int power) {
    if (power == 0) return One;
    // 64 bits, so that the magnitude of INT32_MIN exists.
    std::int64_t remaining = power;
    if (remaining < 0) {
        value = One / value;
        remaining = -remaining;
    }
    Decimal q = One;
    while (remaining > 0) {
        if (remaining % 2 == 1) {
            q = value * q;
            remaining = remaining - 1;
            // The square after the last factor would never be used, and may overflow.
            if (remaining == 0) break;
        }
        value = value * value;
        remaining = remaining / 2;
    }
    return q;
}

Decimal DecimalMath::Log10(Decimal x) {
    return Log(x) * Log10Inv;
}

Decimal DecimalMath::Log(Decimal x) {
    if (x <= Zero) throw DecimalArgumentError("x must be greater than zero");
    // Bring x between 1/e and about 1, counting the powers of e taken out.
    int count = 0;
    while (x >= One) {
        x = x * Einv;
        ++count;
    }
    while (x <= Einv) {
        x = x * E;
        --count;
    }
    x = x - 1;
    if (x == Zero) return Decimal(count);
    // -ln(1 + x) = sum of (-x)^n / n.
    Decimal result = Zero;
    Decimal y = One;
    Decimal previous = result - One;
    int n = 0;
    while (previous != result && n < MaxIteration) {
        previous = result;
        y = y * (-x);
        ++n;
        result = result + y / n;
    }
    return Decimal(count) - result;
}

void DecimalMath::TruncateToPeriodicInterval(Decimal& x) {
    // 64 bits for the count of periods only so that |INT32_MIN| exists; the conversion itself
    // is to 32 bits and fails beyond them.
    while (x >= PIx2) {
        const std::int64_t k = std::llabs((x / PIx2).ToInt32());
        x = x - Decimal(k) * PIx2;
    }
    while (x <= -PIx2) {
        const std::int64_t k = std::llabs((x / PIx2).ToInt32());
        x = x + Decimal(k) * PIx2;
    }
}

Decimal DecimalMath::Cos(Decimal x) {
    TruncateToPeriodicInterval(x);
    if (x >= Pi && x <= PIx2) return -Cos(x - Pi);
    if (x >= -PIx2 && x <= -Pi) return -Cos(x + Pi);
    const Decimal x2 = x * x;
    Decimal term = -x2 * Half;
    Decimal result = One + term;
    Decimal previous = result - One;
    int i = 1;
    while (previous != result && i < MaxIteration) {
        // Each term is -x^2 / ((2i + 1)(2i + 2)) times the one before; factor is half of that.
        const int factor = i * (2 * i + 3) + 1;
        term = term * (x2 * (-Half / factor));
        previous = result;
        result = result + term;
        ++i;
    }
    return result;
}

Decimal DecimalMath::CalculateSinFromCos(Decimal x, Decimal cos) {
    const Decimal magnitude = Sqrt(One - cos * cos, Zero);
    return IsSignOfSinePositive(x) ? magnitude : -magnitude;
}

bool DecimalMath::IsSignOfSinePositive(Decimal x) {
    TruncateToPeriodicInterval(x);
    if (x >= -PIx2 && x <= -Pi) return true;
    if (x >= -Pi && x <= Zero) return false;
    if (x >= Zero && x <= Pi) return true;
    if (x >= Pi && x <= PIx2) return false;
    throw DecimalArgumentError("x");
}

Decimal DecimalMath::Sin(Decimal x) {
    return CalculateSinFromCos(x, Cos(x));
}

Decimal DecimalMath::Tan(Decimal x) {
    const Decimal cos = Cos(x);
    if (cos == Zero) throw DecimalArgumentError("x");
    return CalculateSinFromCos(x, cos) / cos;
}

Decimal DecimalMath::Sqrt(Decimal x, Decimal epsilon) {
    if (x < Zero) throw DecimalOverflow("Cannot calculate square root from a negative number");
    Decimal current(std::sqrt(x.ToDouble()));
    for (;;) {
        if (current == Zero) return Zero;
        const Decimal next = (current + x / current) * Half;
        if (Abs(current - next) <= epsilon) return next;
        current = next;
    }
}

Decimal DecimalMath::Sinh(Decimal x) {
    const Decimal y = Exp(x);
    // e^x underflows to zero below about -65, and 1 / y with it.
    if (y == Zero) return -Sinh(-x);
    return (y - One / y) * Half;
}

Decimal DecimalMath::Cosh(Decimal x) {
    const Decimal y = Exp(x);
    if (y == Zero) return Cosh(-x);
    return (y + One / y) * Half;
}

Decimal DecimalMath::Tanh(Decimal x) {
    // Beyond 40, 1 - tanh x < 1e-34, and the formula itself gives exactly ±1 until e^x leaves
    // the decimal range; the limit spares it the overflow.
    if (Abs(x) >= Decimal(40)) return Decimal(Sign(x));
    const Decimal y = Exp(x);
    const Decimal z = One / y;
    return (y - z) / (y + z);
}

int DecimalMath::Sign(Decimal x) {
    if (x < Zero) return -1;
    if (x > Zero) return 1;
    return 0;
}

Decimal DecimalMath::Abs(Decimal x) {
    if (x <= Zero) return -x;
    return x;
}

Decimal DecimalMath::Asin(Decimal x) {
    if (x > One || x < -One) throw DecimalArgumentError("x must be in [-1,1]");
    if (x == Zero) return Zero;
    if (x == One) return PIdiv2;
    if (x < Zero) return -Asin(-x);
    // asin x = (π/2 − asin(1 − 2x²)) / 2 brings every x above 1/2 into the series' range.
    const Decimal y = One - 2 * x * x;
    if (Abs(x) > Abs(y)) return Half * (PIdiv2 - Asin(y));
    Decimal result = Zero + x;
    const Decimal x2 = x * x;
    Decimal term = x;
    int n = 1;
    int d = 3;
    for (;;) {
        const Decimal next = term * (x2 * (One - Half / n));
        result = result + next / d;
        ++n;
        d += 2;
        if (next == term) break;
        term = next;
    }
    return result;
}

Decimal DecimalMath::ATan(Decimal x) {
    if (x == Zero) return Zero;
    if (x == One) return PIdiv4;
    Decimal radicand;
    try {
        radicand = One + x * x;
    } catch (const DecimalOverflow&) {
        // |x| > 2.8e14: atan x = ±π/2 − atan(1/x), and atan(1/x) = 1/x to far beyond 28 digits.
        return (x > Zero ? PIdiv2 : -PIdiv2) - One / x;
    }
    return Asin(x / Sqrt(radicand, Zero));
}

Decimal DecimalMath::Acos(Decimal x) {
    if (x == Zero) return PIdiv2;
    if (x == One) return Zero;
    if (x < Zero) return Pi - Acos(-x);
    return PIdiv2 - Asin(x);
}

Decimal DecimalMath::ATanOfRatio(Decimal y, Decimal x) {
    Decimal ratio;
    try {
        ratio = y / x;
    } catch (const DecimalOverflow&) {
        return (y.IsNegative() != x.IsNegative()) ? -PIdiv2 : PIdiv2;
    }
    return ATan(ratio);
}

Decimal DecimalMath::Atan2(Decimal y, Decimal x) {
    if (x > Zero) return ATanOfRatio(y, x);
    if (x < Zero && y >= Zero) return ATanOfRatio(y, x) + Pi;
    if (x < Zero && y < Zero) return ATanOfRatio(y, x) - Pi;
    if (x == Zero && y > Zero) return PIdiv2;
    if (x == Zero && y < Zero) return -PIdiv2;
    throw DecimalArgumentError("invalid atan2 arguments");
}

}  // namespace bq
