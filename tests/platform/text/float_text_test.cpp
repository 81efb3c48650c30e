/*
 * Checks the conversion between floating-point numbers and decimal text in both directions.
 * Shortest forms are compared with known digits and read back to the same value. Rounding to a
 * fixed number of digits is compared with the scientific text of the same number, over a large set
 * of difficult values. The parser is checked for where it stops, which error it reports and
 * whether it leaves the output alone.
 */
#include "platform/text/float_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace bq {
namespace {

// The digits stand for a number with the point after the first one, times ten to the exponent:
// 123.4 is 1.234 times 10^2, so "1234" and 2.
struct DigitsCase {
    double value;
    bool negative;
    const char* digits;
    int exponent;
};

TEST(FloatTextTest, ShortestDigitsPlaceThePointOfEveryShape) {
    // The shortest digits need only identify the value, not spell it exactly. The smallest
    // subnormal is nearer 4.94e-324, yet "5" with exponent -324 is enough to read it back.
    const DigitsCase cases[] = {
        {0.0, false, "0", 0},      {123.4, false, "1234", 2},
        {100000.0, false, "1", 5}, {0.001234, false, "1234", -3},
        {-0.5, true, "5", -1},     {1e21, false, "1", 21},
        {1.5e-7, false, "15", -7}, {5e-324, false, "5", -324},
        {0.1, false, "1", -1},     {1.7976931348623157e308, false, "17976931348623157", 308},
    };
    for (const DigitsCase& c : cases) {
        const DecimalDigits d = ShortestDigits(c.value);
        EXPECT_EQ(d.negative, c.negative) << c.value;
        EXPECT_EQ(d.digits, c.digits) << c.value;
        EXPECT_EQ(d.exponent, c.exponent) << c.value;
    }
}

TEST(FloatTextTest, ShortestTextReadsBackAsTheSameValue) {
    // The float must be shortened as a float. Widened to double first, 0.1f would need many more
    // digits to be told from its neighbours.
    EXPECT_EQ(ShortestText(0.1f), "0.1");
    EXPECT_EQ(ShortestText(326.5f), "326.5");
    for (double v : {0.1, 1.0 / 3.0, 6.02214076e23, -2.5e-300, 123456789.125}) {
        const std::string text = ShortestText(v);
        double back = 0;
        ParseFloat(text.data(), text.data() + text.size(), back);
        // Exact equality is intended, since the text has to bring back the very same double.
        EXPECT_EQ(back, v) << text;
    }
    // The 3 counts digits after the point, so 1.23456 is rounded to 1.235.
    EXPECT_EQ(ScientificText(123.456, 3), "1.235e+02");
}

// Values of every shape the digits take a short way for, and the ones beside them that must not:
// powers of ten and their neighbours, 15-, 16- and 17-digit values, halves at the last kept
// digit, subnormals, the ends of the range, and random bit patterns.
std::vector<double> AwkwardPositiveValues() {
    std::vector<double> values = {1.0,
                                  0.1,
                                  0.5,
                                  1.005,
                                  1234.5,
                                  999999.999999999,
                                  9.99999999999999,
                                  9.999999999999999,
                                  99999999999999.95,
                                  123456789012345.0,
                                  1234567890123456.0,
                                  1000000000000005.0,
                                  12345678901234567.0,
                                  0.30000000000000004,
                                  1.0 / 3.0,
                                  2.0 / 3.0,
                                  std::pow(2.0, 31),
                                  std::pow(2.0, 53) + 2,
                                  6.02214076e23,
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  4.9406564584124654e-320,
                                  std::numeric_limits<double>::max()};
    // The range starts below the smallest normal double, so it covers subnormal powers too.
    for (int p = -310; p <= 308; ++p) {
        const double ten = std::pow(10.0, p);
        // At the top of the range some products overflow to infinity, such as 9.5 times 10^308;
        // the test that uses the list skips them.
        values.insert(values.end(), {ten, std::nextafter(ten, 0.0),
                                     std::nextafter(ten, std::numeric_limits<double>::infinity()), ten * 5,
                                     ten * 9.5, ten * 1.25});
    }
    // Starts at half a unit of the 15th digit of a number between 1 and 10, where rounding is
    // closest to a tie, and moves up one digit per pass. For 12345 the step is scaled by 1e4,
    // because four more digits stand before the point.
    for (double half = 0.5e-14; half < 1e3; half *= 10) {
        for (double v : {1 + half, 9 + half, 12345 + half * 1e4}) {
            values.insert(values.end(), {v, std::nextafter(v, 0.0), std::nextafter(v, 1e9)});
        }
    }
    // The fixed seed gives the same values in every run, so a failure can be repeated.
    std::mt19937_64 random(21);
    while (values.size() < 20000) {
        // Clearing the top bit makes the sign positive. The patterns left may still be zero,
        // infinite or not a number, which the check below drops.
        const std::uint64_t bits = random() & 0x7FFFFFFFFFFFFFFFull;
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v) && v > 0) values.push_back(v);
        values.push_back(static_cast<double>(random() % 100000000) / 100.0);  // amounts with cents
    }
    return values;
}

// The digits and exponent as the exact scientific text spells them.
std::string DigitsOfScientificText(double value, int count, int& exponent) {
    // One digit stands before the point, so count digits need count - 1 after it. With a count of
    // 1 there is no point at all.
    const std::string text = ScientificText(value, count - 1);
    const std::size_t e = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') digits.push_back(text[i]);
    }
    // stoi accepts the sign and the leading zero, so "+02" gives 2 and "-07" gives -7.
    exponent = std::stoi(text.substr(e + 1));
    return digits;
}

TEST(FloatTextTest, RoundedDigitsAreThoseOfTheScientificText) {
    for (double v : AwkwardPositiveValues()) {
        if (!(v > 0) || !std::isfinite(v)) continue;
        for (int count : {1, 2, 3, 7, 14, 15, 16, 17}) {
            int expectedExponent = 0;
            const std::string expected = DigitsOfScientificText(v, count, expectedExponent);
            // Room for the largest count, 17. The digits are not treated as a terminated string;
            // the comparison takes its length from count.
            char digits[17];
            // Rounding can carry through all digits and raise the exponent: 9.999999999999999 to
            // three digits is "100" with exponent 1, not 0.
            const int exponent = RoundedDigits(v, count, digits);
            ASSERT_EQ(std::string(digits, static_cast<std::size_t>(count)), expected) << v << " to " << count;
            ASSERT_EQ(exponent, expectedExponent) << v << " to " << count;
        }
    }
}

TEST(FloatTextTest, ParseReportsWhereItStoppedAndNumbersBeyondTheType) {
    // 7 is a marker that shows below whether a failed parse touched the output.
    double v = 7;
    const std::string partial = "2.5x";
    auto r = ParseFloat(partial.data(), partial.data() + partial.size(), v);
    EXPECT_EQ(r.ec, std::errc());
    // The pointer ends on the "x", the first character that is not part of the number.
    EXPECT_EQ(r.ptr, partial.data() + 3);
    EXPECT_EQ(v, 2.5);

    // Too large and too close to zero give the same error, and in both cases the output keeps its
    // 7.
    for (const std::string text : {"1e999", "-1e999", "1e-999"}) {
        v = 7;
        r = ParseFloat(text.data(), text.data() + text.size(), v);
        EXPECT_EQ(r.ec, std::errc::result_out_of_range) << text;
        EXPECT_EQ(v, 7) << text;
    }
    float f = 0;
    // Fits a double but not a float, whose largest value is about 3.4e38, so the limit follows the
    // output's type.
    const std::string big = "1e39";
    EXPECT_EQ(ParseFloat(big.data(), big.data() + big.size(), f).ec, std::errc::result_out_of_range);
    // Zero stays zero whatever its exponent, so this must not count as out of range.
    const std::string zero = "0e999";
    r = ParseFloat(zero.data(), zero.data() + zero.size(), v);
    EXPECT_EQ(r.ec, std::errc());
    EXPECT_EQ(v, 0);
    const std::string junk = "abc";
    EXPECT_EQ(ParseFloat(junk.data(), junk.data() + junk.size(), v).ec, std::errc::invalid_argument);
}

}  // namespace
}  // namespace bq
