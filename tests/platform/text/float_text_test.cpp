#include "platform/text/float_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace bq {
namespace {

struct DigitsCase {
    double value;
    bool negative;
    const char* digits;
    int exponent;
};

TEST(FloatTextTest, ShortestDigitsPlaceThePointOfEveryShape) {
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
    EXPECT_EQ(ShortestText(0.1f), "0.1");
    EXPECT_EQ(ShortestText(326.5f), "326.5");
    for (double v : {0.1, 1.0 / 3.0, 6.02214076e23, -2.5e-300, 123456789.125}) {
        const std::string text = ShortestText(v);
        double back = 0;
        ParseFloat(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, v) << text;
    }
    EXPECT_EQ(ScientificText(123.456, 3), "1.235e+02");
}

TEST(FloatTextTest, ParseReportsWhereItStoppedAndNumbersBeyondTheType) {
    double v = 7;
    const std::string partial = "2.5x";
    auto r = ParseFloat(partial.data(), partial.data() + partial.size(), v);
    EXPECT_EQ(r.ec, std::errc());
    EXPECT_EQ(r.ptr, partial.data() + 3);
    EXPECT_EQ(v, 2.5);

    for (const std::string text : {"1e999", "-1e999", "1e-999"}) {
        v = 7;
        r = ParseFloat(text.data(), text.data() + text.size(), v);
        EXPECT_EQ(r.ec, std::errc::result_out_of_range) << text;
        EXPECT_EQ(v, 7) << text;
    }
    float f = 0;
    const std::string big = "1e39";
    EXPECT_EQ(ParseFloat(big.data(), big.data() + big.size(), f).ec, std::errc::result_out_of_range);
    const std::string zero = "0e999";
    r = ParseFloat(zero.data(), zero.data() + zero.size(), v);
    EXPECT_EQ(r.ec, std::errc());
    EXPECT_EQ(v, 0);
    const std::string junk = "abc";
    EXPECT_EQ(ParseFloat(junk.data(), junk.data() + junk.size(), v).ec, std::errc::invalid_argument);
}

}  // namespace
}  // namespace bq
