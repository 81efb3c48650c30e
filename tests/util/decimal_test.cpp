/*
 * Checks the arithmetic, comparison, conversion and text handling of a number type with a sign, a
 * 96-bit whole number of digits and a scale of 0 to 28 decimals. Many checks build operands from
 * text through D and compare printed results, because equality ignores the scale while the text
 * shows trailing zeros. A table of operations runs through Apply; the other tests take limits,
 * conversions, parsing and literals in turn. The tests share no changing state, so they can run in
 * any order.
 */
#include "util/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace bq {
namespace {

// Throws what Parse throws, so a call can stand directly inside EXPECT_THROW. Building from text
// also fixes the scale: "1.0" and "1" are equal but print differently.
Decimal D(const char* text) {
    return Decimal::Parse(text);
}

struct OperationCase {
    char op;
    const char* a;
    const char* b;
    const char* expected;  // printed result, so the scale is checked with the digits
};

Decimal Apply(char op, const Decimal& a, const Decimal& b) {
    switch (op) {
        case '+':
            return a + b;
        case '-':
            return a - b;
        case '*':
            return a * b;
        default:
            return a / b;
    }
}

class DecimalRoundingTest : public testing::TestWithParam<OperationCase> {};

TEST_P(DecimalRoundingTest, GivesTheRoundedResultAtTheRuleScale) {
    const OperationCase& c = GetParam();
    EXPECT_EQ(Apply(c.op, D(c.a), D(c.b)).ToString(), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
}

// When a result has too many digits, decimals are given up first. 100 / 3 has 27 decimals because
// a 28th would need 30 digits. 1.0000 / 8 keeps scale 4 and prints 0.1250, whereas 1 / 8 starts
// from scale 0 and keeps just the three decimals it needs. The maximum times 0.5 is
// 39614081257132168796771975167.5, too long with its decimal, so the tie goes to the even ...168.
// 10 plus 15 units of the 28th decimal drops to 27 decimals, where 1.5 units become 2.
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, DecimalRoundingTest,
    testing::Values(
        // Division keeps as many digits as fit, then sheds the zeros it added.
        OperationCase{'/', "1", "3", "0.3333333333333333333333333333"},
        OperationCase{'/', "2", "3", "0.6666666666666666666666666667"},
        OperationCase{'/', "10", "3", "3.3333333333333333333333333333"},
        OperationCase{'/', "100", "3", "33.333333333333333333333333333"},
        OperationCase{'/', "1", "8", "0.125"}, OperationCase{'/', "1.0000", "8", "0.1250"},
        OperationCase{'/', "1.000", "2", "0.500"}, OperationCase{'/', "10", "2", "5"},
        OperationCase{'/', "1", "0.5", "2"}, OperationCase{'/', "1", "0.01", "100"},
        OperationCase{'/', "-7", "0.0000000000000000000000000001", "-70000000000000000000000000000"},
        // Ties at the last place go to the even neighbour; anything beyond a tie rounds up.
        OperationCase{'/', "0.0000000000000000000000000003", "2", "0.0000000000000000000000000002"},
        OperationCase{'/', "0.0000000000000000000000000005", "2", "0.0000000000000000000000000002"},
        OperationCase{'/', "0.0000000000000000000000000001", "2", "0"},
        // Products: the sum of the scales, reduced only to fit.
        OperationCase{'*', "1.0", "1.00", "1.000"}, OperationCase{'*', "1.5", "1.5", "2.25"},
        OperationCase{'*', "0.0000000000000000000000000015", "0.1", "0.0000000000000000000000000002"},
        OperationCase{'*', "0.0000000000000000000000000025", "0.1", "0.0000000000000000000000000002"},
        OperationCase{'*', "0.0000000000000000000000000025", "0.1000001", "0.0000000000000000000000000003"},
        OperationCase{'*', "79228162514264337593543950335", "0.1", "7922816251426433759354395033.5"},
        OperationCase{'*', "79228162514264337593543950335", "0.5", "39614081257132168796771975168"},
        OperationCase{'*', "-3", "0.3333333333333333333333333333", "-0.9999999999999999999999999999"},
        // Sums: the larger scale, reduced only to fit.
        OperationCase{'+', "1.0", "1.00", "2.00"}, OperationCase{'+', "0.1", "0.2", "0.3"},
        OperationCase{'-', "1.50", "1.5", "0.00"},
        OperationCase{'+', "79228162514264337593543950334", "0.5", "79228162514264337593543950334"},
        OperationCase{'+', "79228162514264337593543950333", "0.5", "79228162514264337593543950334"},
        OperationCase{'+', "79228162514264337593543950333", "0.50001", "79228162514264337593543950334"},
        OperationCase{'+', "79228162514264337593543950335", "0.4", "79228162514264337593543950335"},
        OperationCase{'-', "79228162514264337593543950335", "0.5", "79228162514264337593543950334"},
        OperationCase{'+', "1", "0.0000000000000000000000000001", "1.0000000000000000000000000001"},
        OperationCase{'+', "10", "0.0000000000000000000000000005", "10.000000000000000000000000000"},
        OperationCase{'+', "10", "0.0000000000000000000000000015", "10.000000000000000000000000002"}));

// The quotient is cut to 28 threes, and tripling it gives 28 nines, which fit exactly, so no
// rounding brings back 1.
TEST(DecimalTest, OneThirdTimesThreeLosesTheLastUnit) {
    EXPECT_EQ((Decimal(1) / Decimal(3) * Decimal(3)).ToString(), "0.9999999999999999999999999999");
}

TEST(DecimalTest, ResultsBeyondTheRangeOverflow) {
    EXPECT_EQ(Decimal::MaxValue.ToString(), "79228162514264337593543950335");
    EXPECT_EQ(Decimal::MinValue.ToString(), "-79228162514264337593543950335");
    EXPECT_THROW(Decimal::MaxValue + Decimal(1), DecimalOverflow);
    EXPECT_THROW(Decimal::MinValue - Decimal(1), DecimalOverflow);
    EXPECT_THROW(Decimal::MaxValue + D("0.5"), DecimalOverflow);  // the tie rounds up to 2^96
    EXPECT_THROW(Decimal::MaxValue * Decimal(2), DecimalOverflow);
    EXPECT_THROW(Decimal::MaxValue / D("0.5"), DecimalOverflow);
    // Each factor fits in 64 bits, but the product is 10^29, above the limit of about 7.9 * 10^28.
    EXPECT_THROW(D("10000000000000000") * D("10000000000000"), DecimalOverflow);
    Decimal max = Decimal::MaxValue;
    EXPECT_THROW(++max, DecimalOverflow);
    EXPECT_THROW(Decimal(1) / D("0.000"), DecimalDivideByZero);
}

// A step keeps the scale, so 1.50 becomes 2.50 and not 2.5. The postfix form returns the value
// from before the step.
TEST(DecimalTest, IncrementAndDecrementStepByOne) {
    Decimal x = D("1.50");
    EXPECT_EQ((x++).ToString(), "1.50");
    EXPECT_EQ(x.ToString(), "2.50");
    EXPECT_EQ((--x).ToString(), "1.50");
    Decimal y = D("-0.5");
    --y;
    EXPECT_EQ(y.ToString(), "-1.5");
}

TEST(DecimalTest, ComparesByValueWhateverTheScaleAndSignOfZero) {
    EXPECT_EQ(D("1.0"), Decimal(1));
    EXPECT_NE(D("1.0").ToString(), Decimal(1).ToString());
    EXPECT_EQ(D("-0.0"), Decimal(0));
    // A zero stores its sign, but neither equality nor printing shows it, so IsNegative has to be
    // asked.
    EXPECT_TRUE(D("-0.0").IsNegative());
    EXPECT_EQ(D("-0.0").ToString(), "0.0");

    // Ascending; entries in one group are equal.
    const std::vector<std::vector<const char*>> ordered = {{"-79228162514264337593543950335"},
                                                           {"-2", "-2.000"},
                                                           {"-1.5"},
                                                           {"-0.0000000000000000000000000001"},
                                                           {"0", "-0.0", "0.000"},
                                                           {"0.0000000000000000000000000001"},
                                                           {"1", "1.0000000000000000000000000000"},
                                                           {"1.0000000000000000000000000001"},
                                                           {"7922816251426433759354395033.5"},
                                                           {"79228162514264337593543950335"}};
    // Runs every pair in both orders, each entry against itself included, so the group indexes
    // alone give the expected answers. The last two groups hold the same 29 digits and differ only
    // in scale, so comparing digits without aligning the scales would call them equal.
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        for (std::size_t j = 0; j < ordered.size(); ++j) {
            for (const char* a : ordered[i]) {
                for (const char* b : ordered[j]) {
                    const Decimal x = D(a);
                    const Decimal y = D(b);
                    SCOPED_TRACE(std::string(a) + " vs " + b);
                    EXPECT_EQ(x == y, i == j);
                    EXPECT_EQ(x != y, i != j);
                    EXPECT_EQ(x < y, i < j);
                    EXPECT_EQ(x <= y, i <= j);
                    EXPECT_EQ(x > y, i > j);
                    EXPECT_EQ(x >= y, i >= j);
                }
            }
        }
    }
}

// With equal scales the left operand gives the sign, so -1 + 1 is a negative zero. In 1.0 + -1 the
// right operand has the smaller scale and its sign wins. A product takes its sign from both
// factors even when it is zero.
TEST(DecimalTest, ZeroThatCancelsTakesTheSignOfTheSmallerScaleOperand) {
    EXPECT_FALSE((Decimal(1) + Decimal(-1)).IsNegative());
    EXPECT_TRUE((Decimal(-1) + Decimal(1)).IsNegative());
    EXPECT_TRUE((D("1.0") + Decimal(-1)).IsNegative());
    EXPECT_TRUE((Decimal(0) * Decimal(-1)).IsNegative());
    EXPECT_TRUE((-Decimal(0)).IsNegative());
}

TEST(DecimalTest, TruncationAndIntegerConversionsDropTheFraction) {
    EXPECT_EQ(Decimal::Truncate(D("123.456")).ToString(), "123");
    EXPECT_EQ(Decimal::Truncate(D("-1.99")).ToString(), "-1");
    EXPECT_EQ(Decimal::Truncate(D("0.0000000000000000000000000001")).ToString(), "0");

    // The fraction is dropped toward zero before the range check, so 2147483647.9 still fits and
    // -2147483648.99 becomes the minimum instead of overflowing.
    EXPECT_EQ(D("2147483647.9").ToInt32(), 2147483647);
    EXPECT_EQ(D("-2147483648.99").ToInt32(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(D("-0.5").ToInt32(), 0);
    EXPECT_THROW(D("2147483648").ToInt32(), DecimalOverflow);
    EXPECT_THROW(D("-2147483649").ToInt32(), DecimalOverflow);
    EXPECT_EQ(D("2147483648").ToInt64(), 2147483648LL);
    EXPECT_EQ(D("9223372036854775807.5").ToInt64(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(D("-9223372036854775808").ToInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(D("9223372036854775808").ToInt64(), DecimalOverflow);
    EXPECT_THROW(Decimal::MaxValue.ToInt64(), DecimalOverflow);

    // The magnitude of a signed minimum is one more than its type's maximum, so a plain negation
    // in the same type can't produce it.
    EXPECT_EQ(Decimal(std::numeric_limits<std::int32_t>::min()).ToString(), "-2147483648");
    EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(Decimal(std::numeric_limits<std::uint64_t>::max()).ToString(), "18446744073709551615");
}

// Digits are counted from the first nonzero one, then the limit of 28 decimals applies.
// 123456789.123456789 keeps nine digits before the point and six after it. The square root of 2
// rounds to 1.41421356237310 and loses its trailing zero. 6e-29 rounds up to one unit of the 28th
// decimal.
TEST(DecimalTest, FromDoubleKeepsFifteenSignificantDigits) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {{0.1, "0.1"},
                          {1.0 / 3, "0.333333333333333"},
                          {2.0 / 3, "0.666666666666667"},
                          {123456789.123456789, "123456789.123457"},
                          {-2.5, "-2.5"},
                          {1e28, "10000000000000000000000000000"},
                          {1e-28, "0.0000000000000000000000000001"},
                          {6e-29, "0.0000000000000000000000000001"},
                          {1e-30, "0"},
                          {0.0, "0"},
                          {std::sqrt(2.0), "1.4142135623731"}};
    for (const Case& c : cases) EXPECT_EQ(Decimal(c.value).ToString(), c.expected) << c.value;
    EXPECT_THROW(Decimal(1e29), DecimalOverflow);
    // Braces keep this an expression: with parentheses the statement would declare a function
    // named quiet_NaN. Not-a-number and infinity are reported as overflow, like values that are
    // too large.
    EXPECT_THROW(Decimal{std::numeric_limits<double>::quiet_NaN()}, DecimalOverflow);
    EXPECT_THROW(Decimal(-std::numeric_limits<double>::infinity()), DecimalOverflow);
}

TEST(DecimalTest, ToDoubleIsTheNearbyDouble) {
    EXPECT_EQ(D("0.1").ToDouble(), 0.1);
    EXPECT_EQ(D("-1.50").ToDouble(), -1.5);
    EXPECT_DOUBLE_EQ((Decimal(1) / Decimal(3)).ToDouble(), 1.0 / 3);
    EXPECT_DOUBLE_EQ(Decimal::MaxValue.ToDouble(), 79228162514264337593543950335.0);
    EXPECT_TRUE(std::signbit(D("-0.0").ToDouble()));
}

// An exponent moves the point: 1.5e3 uses up the decimal and adds zeros, and 1.5E-3 raises the
// scale to 4. Rounding at the 28th decimal counts all later digits, so a single 1 far to the right
// turns a tie into a round up. Zeros keep their scale up to the cap, which is why 0e-40 prints 28
// decimals.
TEST(DecimalTest, ParsesAndPrintsInvariantText) {
    struct Case {
        const char* text;
        const char* printed;
    };
    const Case cases[] = {{"-123.4500", "-123.4500"},
                          {" 42\t", "42"},
                          {"+1.50", "1.50"},
                          {".5", "0.5"},
                          {"5.", "5"},
                          {"007.10", "7.10"},
                          {"1.5e3", "1500"},
                          {"1.5E-3", "0.0015"},
                          {"0.000", "0.000"},
                          {"-0", "0"},
                          {"0e-40", "0.0000000000000000000000000000"},
                          {"79228162514264337593543950335", "79228162514264337593543950335"},
                          {"79228162514264337593543950335.4", "79228162514264337593543950335"},
                          // 29 decimals: a tie at the 28th, then just above one.
                          {"0.33333333333333333333333333335", "0.3333333333333333333333333334"},
                          {"0.33333333333333333333333333325", "0.3333333333333333333333333332"},
                          {"0.333333333333333333333333333250000000000000000000000000000000001",
                           "0.3333333333333333333333333333"},
                          {"1e-29", "0.0000000000000000000000000000"}};
    for (const Case& c : cases) EXPECT_EQ(D(c.text).ToString(), c.printed) << c.text;

    // Malformed text and numbers out of range throw different types, but TryParse gives an empty
    // result for both.
    for (const char* bad : {"", " ", "-", "abc", "1.2.3", "1e", "1e+", "--1", "1 2", "0x10", "1,5"}) {
        EXPECT_THROW(D(bad), DecimalFormatError) << '"' << bad << '"';
        EXPECT_FALSE(Decimal::TryParse(bad).has_value()) << '"' << bad << '"';
    }
    for (const char* big : {"79228162514264337593543950336", "1e29", "-100000000000000000000000000000.0"}) {
        EXPECT_THROW(D(big), DecimalOverflow) << big;
        EXPECT_FALSE(Decimal::TryParse(big).has_value()) << big;
    }
}

// A double holds about 17 significant digits and no trailing zeros, so the literal's digits can't
// pass through one. The static_assert lines also require it to be evaluated at compile time.
TEST(DecimalTest, LiteralsKeepTheirDigitsAndScale) {
    constexpr Decimal pi = 3.1415926535897932384626433833_dec;
    static_assert(pi.Scale() == 28);
    static_assert((1.50_dec).Scale() == 2);
    EXPECT_EQ(pi, D("3.1415926535897932384626433833"));
    EXPECT_EQ((79228162514264337593543950335_dec), Decimal::MaxValue);
    EXPECT_EQ((-0.0_dec).ToString(), "0.0");
}

}  // namespace
}  // namespace bq
