/*
 * Checks how doubles are written as text and read back under four cultures: invariant, German,
 * French and Swiss German. One table covers the written form, a second covers which texts are read
 * and as what value. The last test sends generated numbers through FormatDouble and then
 * ParseDouble with the same culture and expects identical bits. The culture constants are shared
 * and only read.
 */
#include "platform/text/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace bq {
namespace {

const NumberCulture kInvariant = NumberCulture::Invariant();
// Dereferenced with no check while the constants are initialised, so these names must be ones that
// FromName knows.
const NumberCulture kGerman = *NumberCulture::FromName("de-DE");
const NumberCulture kFrench = *NumberCulture::FromName("fr-FR");
const NumberCulture kSwiss = *NumberCulture::FromName("de-CH");

struct FormatCase {
    double value;
    const char* invariant;
    const char* german;
};

// Digits are the fewest that read back as the same double, so 0.1 + 0.2 needs 17. Plain notation
// reaches from 0.0001 to 15 whole digits; 1e15 becomes 1E+15 and 0.00001 becomes 1E-05. The
// exponent has a sign and at least two digits, and negative zero keeps its minus.
TEST(FormatDouble, GeneralFormatOfTheShortestRoundTripDigits) {
    const double inf = std::numeric_limits<double>::infinity();
    const FormatCase cases[] = {
        {0.0, "0", "0"},
        {-0.0, "-0", "-0"},
        {1.0, "1", "1"},
        {100.0, "100", "100"},
        {-12.25, "-12.25", "-12,25"},
        {0.1, "0.1", "0,1"},
        {0.1 + 0.2, "0.30000000000000004", "0,30000000000000004"},
        {1234.5, "1234.5", "1234,5"},
        {123456789012345.0, "123456789012345", "123456789012345"},
        {1e15, "1E+15", "1E+15"},
        {1234567890123456.0, "1.234567890123456E+15", "1,234567890123456E+15"},
        {0.0001, "0.0001", "0,0001"},
        {0.00001, "1E-05", "1E-05"},
        {1.5e-5, "1.5E-05", "1,5E-05"},
        {-2.5e20, "-2.5E+20", "-2,5E+20"},
        {1e100, "1E+100", "1E+100"},
        {5e-324, "5E-324", "5E-324"},
        {1.7976931348623157e308, "1.7976931348623157E+308", "1,7976931348623157E+308"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN", "NaN"},
        {inf, "\u221E", "\u221E"},
        {-inf, "-\u221E", "-\u221E"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatDouble(c.value, kInvariant), c.invariant) << c.invariant;
        EXPECT_EQ(FormatDouble(c.value, kGerman), c.german) << c.invariant;
    }
}

struct ParseCase {
    const char* text;
    const NumberCulture* culture;
    std::optional<double> expected;
};

// Group separators between digits are dropped without checking for groups of three: 1,5 is 15 in
// the invariant culture, and 1.5 is 15 in German. One before the first digit is refused. White
// space is trimmed at the ends, and inside a number it passes only where the culture groups with
// it, as French does. Too large a value becomes infinity, not a failure.
TEST(ParseDouble, StandardNumberParseOfTheCulture) {
    const double inf = std::numeric_limits<double>::infinity();
    const ParseCase cases[] = {
        {" 12.5 ", &kInvariant, 12.5},
        {"\t\n+3\r", &kInvariant, 3.0},
        {"-3", &kInvariant, -3.0},
        {"\u22124", &kInvariant, -4.0},
        {"1,234.5", &kInvariant, 1234.5},
        {"1,,2", &kInvariant, 12.0},
        {"1,5", &kInvariant, 15.0},
        {"1.234,5", &kGerman, 1234.5},
        {"1.5", &kGerman, 15.0},
        {"1 234,5", &kFrench, 1234.5},
        {"1\u00A0234,5", &kFrench, 1234.5},
        {"1\u202F234,5", &kFrench, 1234.5},
        {"1\u2019234.5", &kSwiss, 1234.5},
        {".5", &kInvariant, 0.5},
        {"5.", &kInvariant, 5.0},
        {"1e3", &kInvariant, 1000.0},
        {"1E+15", &kInvariant, 1e15},
        {"1,5E-05", &kGerman, 1.5e-5},
        {"1e400", &kInvariant, inf},
        {"-1e400", &kInvariant, -inf},
        {"1e-400", &kInvariant, 0.0},
        {"0.000000000000000000001e999999999999", &kInvariant, inf},
        {"NaN", &kInvariant, std::numeric_limits<double>::quiet_NaN()},
        {"nan", &kGerman, std::numeric_limits<double>::quiet_NaN()},
        {"\u221E", &kInvariant, inf},
        {"-\u221E", &kGerman, -inf},
        {" -Infinity ", &kInvariant, -inf},
        {"", &kInvariant, std::nullopt},
        {"   ", &kInvariant, std::nullopt},
        {"abc", &kInvariant, std::nullopt},
        {"1.2.3", &kInvariant, std::nullopt},
        {",5", &kInvariant, std::nullopt},
        {"1 000", &kInvariant, std::nullopt},
        {"e5", &kInvariant, std::nullopt},
        {"1e", &kInvariant, std::nullopt},
        {"1e+", &kInvariant, std::nullopt},
        {"--1", &kInvariant, std::nullopt},
        {"- 1", &kInvariant, std::nullopt},
        {"1-", &kInvariant, std::nullopt},
        {"0x10", &kInvariant, std::nullopt},
        {"1.5.", &kInvariant, std::nullopt},
        {"+", &kInvariant, std::nullopt},
        {".", &kInvariant, std::nullopt},
        {"1\u221E", &kInvariant, std::nullopt},
    };
    for (const ParseCase& c : cases) {
        const std::optional<double> parsed = ParseDouble(c.text, *c.culture);
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << '"' << c.text << '"';
        if (!parsed) continue;
        // NaN compares unequal even to itself, so it needs its own check.
        if (std::isnan(*c.expected)) {
            EXPECT_TRUE(std::isnan(*parsed)) << c.text;
        } else {
            EXPECT_EQ(*parsed, *c.expected) << c.text;
        }
    }
}

TEST(ParseDouble, ReadsBackEveryAmountWrittenInTheSameCulture) {
    // The fixed seed repeats the same numbers on every run. Even rounds reinterpret 64 random
    // bits; odd ones divide a whole number by 4, giving exact quarters such as 2.75 from 11.
    std::mt19937_64 random(12345);
    const NumberCulture* cultures[] = {&kInvariant, &kGerman, &kFrench, &kSwiss};
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns cover every exponent; whole money amounts are the common case.
        const double value = i % 2 == 0 ? std::bit_cast<double>(random())
                                        : static_cast<double>(random() % 100'000'000'000ULL) / 4.0;
        // The text NaN can't carry a NaN's sign and payload bits, so the bit comparison couldn't
        // hold.
        if (std::isnan(value)) continue;
        for (const NumberCulture* culture : cultures) {
            const std::string text = FormatDouble(value, *culture);
            const std::optional<double> back = ParseDouble(text, *culture);
            ASSERT_TRUE(back.has_value()) << text;
            // Comparing bits also catches a lost minus on zero, which == would let pass.
            ASSERT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(value)) << text;
        }
    }
}

}  // namespace
}  // namespace bq
