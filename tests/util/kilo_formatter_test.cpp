#include "util/kilo_formatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "util/height_formatter.h"

namespace bq {
namespace {

const NumberCulture kDot{"test-dot", ".", ","};
const NumberCulture kComma{"test-comma", ",", "."};

struct Case {
    double input;
    const char* expected;
};

TEST(KiloFormatterTest, ShortAmountsWithPrefix) {
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {12, "12"},
        {999, "999"},
        {1000, "1k"},
        {1234, "1.23k"},
        {1500, "1.5k"},
        {999999, "1000k"},  // rounds up without promoting the prefix
        {1e6, "1M"},
        {2.5e6, "2.5M"},
        {4.5e6, "4.5M"},
        {1e9, "1G"},
        {-1500, "-1.5k"},
        {0.5, ".5"},  // the exponent truncates toward zero, and "#" writes no leading zero
        {0.05, "50m"},
        {0.001, "1m"},
        {0.0004, ".4m"},
        {7.5e24, "7.5Y"},
        {3e27, "3000Y"},  // the prefix stops at "Y"
        {1e30, "1000000Y"},
        {1e-28, "0"},  // below the smallest exponent
        {1234.5, "1.23k"},
        {1235, "1.24k"},  // half away from zero
        {-1235, "-1.24k"},
        {1005, "1.01k"},  // 1.005 is 1.00499.. in binary; 15-digit rounding first, as phones do
        {std::pow(2.0, 31), "2.15G"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KiloFormatter::numStr(c.input, kDot), c.expected) << c.input;
    }
}

TEST(KiloFormatterTest, FollowsTheCulture) {
    EXPECT_EQ(KiloFormatter::numStr(1234, kComma), "1,23k");
    EXPECT_EQ(KiloFormatter::numStr(0.5, kComma), ",5");
    EXPECT_EQ(KiloFormatter::numStr(1e6, kComma), "1M");

    const NumberCulture saved = NumberCulture::Current();
    NumberCulture::SetCurrent(kComma);
    EXPECT_EQ(KiloFormatter::numStr(1500), "1,5k");
    EXPECT_EQ(HeightFormatter::MilimeterToImperial(36), "1,4 ft");
    NumberCulture::SetCurrent(kDot);
    EXPECT_EQ(KiloFormatter::numStr(1500), "1.5k");
    NumberCulture::SetCurrent(saved);
}

TEST(KiloFormatterTest, ValuesWithoutDigitsOrNotFinite) {
    // Between 10^-27 and a few yocto the two decimals round to nothing: zero, not a bare "y".
    EXPECT_EQ(KiloFormatter::numStr(2e-27, kDot), "0");
    EXPECT_EQ(KiloFormatter::numStr(-2e-27, kDot), "0");
    EXPECT_EQ(KiloFormatter::numStr(8e-27, kDot), ".01y");
    EXPECT_EQ(KiloFormatter::numStr(std::numeric_limits<double>::quiet_NaN(), kDot), "NaN");
    EXPECT_EQ(KiloFormatter::numStr(std::numeric_limits<double>::infinity(), kDot), "∞");
    EXPECT_EQ(KiloFormatter::numStr(-std::numeric_limits<double>::infinity(), kDot), "-∞");
    EXPECT_EQ(KiloFormatter::numStr(std::numeric_limits<double>::denorm_min(), kDot), "0");
    EXPECT_EQ(KiloFormatter::numStr(std::numeric_limits<double>::max(), kDot).substr(0, 6), "179769");
    EXPECT_EQ(KiloFormatter::prefixeSI[6], "\u00B5");
    EXPECT_EQ(KiloFormatter::numStr(5e-6, kDot), "5\u00B5");
}

TEST(HeightFormatterTest, OneDecimalAndFeet) {
    const Case cases[] = {
        {0, "0.0 ft"},      {36, "1.4 ft"},       {254, "10.0 ft"},
        {1000, "39.4 ft"},  {1.8 * 20, "1.4 ft"}, {1.27, "0.1 ft"},  // 0.05 rounds half away from zero
        {-0.5, "0.0 ft"},                                            // no "-0.0"
        {-254, "-10.0 ft"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeightFormatter::MilimeterToImperial(c.input, kDot), c.expected) << c.input;
    }
    EXPECT_EQ(HeightFormatter::MilimeterToImperial(254, kComma), "10,0 ft");
    EXPECT_EQ(HeightFormatter::MilimeterToImperial(36, kComma), "1,4 ft");
}

// The HUD keeps a height text while its tenths stay: whenever they are given, the text must be
// exactly those tenths, at half steps (where the digits decide) and a hair either side too.
TEST(HeightFormatterTest, ShownTenthsAreTheTenthsTheTextShows) {
    std::vector<double> heights = {0, 1.27, 36, 254, 1000, 12345.678, 25.4 * 99999.95};
    for (int k = 0; k < 3000; ++k) {
        const double half = (k + 0.5) * 2.54;  // the millimetres of a half step
        for (double h : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e9), half * (1 - 1e-9),
                         half * (1 + 1e-9), k * 2.54, k * 2.54 + 0.3, k * 7.77})
            heights.push_back(h);
    }
    int known = 0;
    for (double h : heights) {
        const std::optional<long long> tenths = HeightFormatter::ShownTenths(h);
        if (!tenths) continue;
        ++known;
        const std::string expected =
            std::to_string(*tenths / 10) + "." + std::to_string(*tenths % 10) + " ft";
        EXPECT_EQ(HeightFormatter::MilimeterToImperial(h, kDot), expected) << h;
    }
    EXPECT_GT(known, static_cast<int>(heights.size()) / 2);  // most heights need no text
    for (double h : {-1.0, -254.0, std::numeric_limits<double>::quiet_NaN(), 1e12})
        EXPECT_FALSE(HeightFormatter::ShownTenths(h)) << h;
}

}  // namespace
}  // namespace bq
