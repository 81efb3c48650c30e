#include "util/decimal_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace bq {
namespace {

using M = DecimalMath;

Decimal D(const char* text) {
    return Decimal::Parse(text);
}

Decimal SqrtOf(Decimal x) {
    return M::Sqrt(x, M::Zero);
}

// Runs CALL and checks that it raises ERROR with exactly MESSAGE.
template <typename Error>
void ExpectFailure(const std::function<void()>& call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "expected a failure with \"" << message << '"';
    } catch (const Error& error) {
        EXPECT_EQ(error.what(), message);
    } catch (const std::exception& other) {
        ADD_FAILURE() << "wrong error kind: " << other.what();
    }
}

// |got - want| <= 1e-26 * max(1, |want|), computed in decimal.
void ExpectWithin28Digits(const Decimal& got, const char* want, const std::string& call) {
    const Decimal reference = D(want);
    const Decimal size = M::Abs(reference) > M::One ? M::Abs(reference) : M::One;
    EXPECT_LE(M::Abs(got - reference), size * D("0.00000000000000000000000001"))
        << call << " = " << got << ", want " << want;
}

TEST(DecimalMathTest, ConstantsCarryTheirExactDigitsAndScale) {
    EXPECT_EQ(M::Pi.ToString(), "3.1415926535897932384626433833");
    EXPECT_EQ(M::Epsilon.ToString(), "0.0000000000000000001");
    EXPECT_EQ(M::E.ToString(), "2.7182818284590452353602874714");
    EXPECT_EQ(M::Zero.ToString(), "0.0");
    EXPECT_EQ(M::One.ToString(), "1.0");
    // The private ones, where a function returns them unchanged or scales by them.
    EXPECT_EQ(M::Acos(0).ToString(), "1.5707963267948966192313216916");
    EXPECT_EQ(M::ATan(1).ToString(), "0.7853981633974483096156608458");
    EXPECT_EQ(M::Acos(1).ToString(), "0.0");
    EXPECT_EQ(M::Power(D("2.5"), 0).ToString(), "1.0");
    for (const char* x : {"0.5", "2", "123.456"})
        EXPECT_EQ(M::Log10(D(x)), M::Log(D(x)) * 0.4342944819032518276511289189_dec) << x;
}

TEST(DecimalMathTest, ExpSplitsOffTheIntegerPartOnlyAboveOne) {
    EXPECT_EQ(M::Exp(0).ToString(), "1.0");
    // 1 is not above 1: the series runs on it, so the result is the sum, not the constant.
    const Decimal e = M::Exp(1);
    EXPECT_NE(e, M::E);
    EXPECT_LE(M::Abs(e - M::E), D("0.000000000000000000000000001"));
    // -2.3 runs the series on 0.7 and multiplies by e^-3.
    EXPECT_EQ(M::Exp(D("-2.3")), M::Exp(D("0.7")) * M::PowerN(M::E, -3));
    EXPECT_EQ(M::Exp(D("2.5")), M::Exp(D("0.5")) * M::PowerN(M::E, 2));
}

TEST(DecimalMathTest, PowerFollowsItsRulesInOrder) {
    EXPECT_EQ(M::Power(0, 0).ToString(), "1.0");
    EXPECT_EQ(M::Power(D("2.50"), 1).ToString(), "2.50");
    EXPECT_EQ(M::Power(1, D("123.4")).ToString(), "1.0");
    EXPECT_EQ(M::Power(0, 3).ToString(), "0.0");
    EXPECT_EQ(M::Power(4, -1), D("0.25"));
    EXPECT_EQ(M::Power(2, 10), 1024);
    ExpectFailure<DecimalMathError>([] { M::Power(0, -2); },
                                    "Invalid Operation: zero base and negative power");
    ExpectFailure<DecimalMathError>([] { M::Power(-8, M::One / 3); },
                                    "Invalid Operation: negative base and non-integer power");

    // Negative bases with integer powers go through Exp and Log; odd powers negate.
    const Decimal tolerance = D("0.00000000000000000000000001");
    EXPECT_LT(M::Power(-2, 3), M::Zero);
    EXPECT_LE(M::Abs(M::Power(-2, 3) + 8), tolerance);
    EXPECT_LT(M::Power(-2, -3), M::Zero);
    EXPECT_LE(M::Abs(M::Power(-2, -3) + D("0.125")), tolerance);
    EXPECT_GT(M::Power(-2, 2), M::Zero);
    EXPECT_LE(M::Abs(M::Power(-2, 2) - 4), tolerance);

    // Within Epsilon above an integer counts as that integer; below does not.
    EXPECT_EQ(M::Power(3, D("2.00000000000000000001")), M::PowerN(3, 2));
    ExpectFailure<DecimalMathError>([] { M::Power(-3, D("1.99999999999999999999")); },
                                    "Invalid Operation: negative base and non-integer power");
}

TEST(DecimalMathTest, LogRefusesNonPositiveArguments) {
    ExpectFailure<DecimalArgumentError>([] { M::Log(0); }, "x must be greater than zero");
    ExpectFailure<DecimalArgumentError>([] { M::Log(-1); }, "x must be greater than zero");
    ExpectFailure<DecimalArgumentError>([] { M::Log10(D("-0.5")); }, "x must be greater than zero");
}

TEST(DecimalMathTest, SqrtOfZeroAndOfNegatives) {
    EXPECT_EQ(SqrtOf(0).ToString(), "0.0");
    EXPECT_EQ(SqrtOf(D("0.0000000000000000000000000001")), D("0.00000000000001"));
    ExpectFailure<DecimalOverflow>([] { SqrtOf(-1); }, "Cannot calculate square root from a negative number");
    // A looser epsilon stops the Newton steps earlier, within that epsilon of the root.
    EXPECT_LE(M::Abs(M::Sqrt(2, D("0.001")) - SqrtOf(2)), D("0.001"));
}

TEST(DecimalMathTest, TrigonometryAtThePeriodEdges) {
    EXPECT_EQ(M::Cos(2 * M::Pi), 1);
    EXPECT_EQ(M::Cos(M::Pi), -1);
    EXPECT_EQ(M::Cos(-2 * M::Pi), 1);
    // sin 0 is found in [-π, 0], so the zero root is negated.
    EXPECT_EQ(M::Sin(0), 0);
    EXPECT_TRUE(M::Sin(0).IsNegative());
    // The sign of the sine comes from the interval of the reduced argument.
    EXPECT_GT(M::Sin(D("-4.5")), M::Zero);  // in [-2π, -π]
    EXPECT_LT(M::Sin(D("-1.5")), M::Zero);  // in [-π, 0]
    EXPECT_GT(M::Sin(D("1.5")), M::Zero);   // in [0, π]
    EXPECT_LT(M::Sin(D("4.5")), M::Zero);   // in [π, 2π]
    EXPECT_GT(M::Sin(D("7.5")), M::Zero);   // 7.5 - 2π in [0, π]
    // Here the cosine series gives an exact zero.
    ExpectFailure<DecimalArgumentError>([] { M::Tan(D("1.5707963267948966192313216914")); }, "x");
    // Reduction converts x / 2π to a 32-bit integer.
    EXPECT_THROW(M::Cos(D("100000000000")), DecimalOverflow);
}

TEST(DecimalMathTest, InverseFunctionsAtTheirEdges) {
    EXPECT_EQ(M::Asin(1).ToString(), "1.5707963267948966192313216916");
    EXPECT_EQ(M::Asin(-1).ToString(), "-1.5707963267948966192313216916");
    EXPECT_EQ(M::Asin(0).ToString(), "0.0");
    ExpectFailure<DecimalArgumentError>([] { M::Asin(D("1.0000001")); }, "x must be in [-1,1]");
    ExpectFailure<DecimalArgumentError>([] { M::Asin(D("-1.0000001")); }, "x must be in [-1,1]");
    // 1 - 1e-28 halves its way down to the series many times over.
    ExpectWithin28Digits(M::Asin(D("0.9999999999999999999999999999")), "1.5707963267948824770956979606",
                         "Asin(1 - 1e-28)");
    EXPECT_EQ(M::Acos(-1), M::Pi);
    EXPECT_EQ(M::ATan(0).ToString(), "0.0");

    ExpectFailure<DecimalArgumentError>([] { M::Atan2(0, 0); }, "invalid atan2 arguments");
    EXPECT_EQ(M::Atan2(0, -1), M::Pi);
    EXPECT_EQ(M::Atan2(D("-0.0"), -1), M::Pi);  // -0.0 >= 0
    EXPECT_EQ(M::Atan2(1, 0).ToString(), "1.5707963267948966192313216916");
    EXPECT_EQ(M::Atan2(-1, 0).ToString(), "-1.5707963267948966192313216916");
}

TEST(DecimalMathTest, SignAndAbs) {
    EXPECT_EQ(M::Sign(D("-0.1")), -1);
    EXPECT_EQ(M::Sign(D("-0.0")), 0);
    EXPECT_EQ(M::Sign(D("0.0000000000000000000000000001")), 1);
    EXPECT_EQ(M::Abs(D("-2.50")).ToString(), "2.50");
    EXPECT_FALSE(M::Abs(D("-0.0")).IsNegative());
    EXPECT_EQ(M::Abs(D("3.1")).ToString(), "3.1");
}

TEST(DecimalMathTest, IntegerConversionsThatOverflowFail) {
    EXPECT_THROW(M::Exp(D("-3000000000")), DecimalOverflow);                 // the power of e
    EXPECT_THROW(M::Power(2, D("100000000000000000000")), DecimalOverflow);  // IsInteger's
    EXPECT_THROW(M::Power(D("1.5"), D("3000000000")), DecimalOverflow);      // PowerN's
}

// Where the plain formulas would overflow or divide by zero for a representable result.
TEST(DecimalMathTest, PowerNNeverSquaresPastItsLastFactor) {
    ExpectWithin28Digits(M::Exp(65), "16948892444103337141417836114.37197494893", "Exp(65)");
    EXPECT_EQ(M::PowerN(10000000000, 2), D("100000000000000000000"));
    EXPECT_EQ(M::PowerN(D("0.0000000001"), -2), D("100000000000000000000"));
    EXPECT_EQ(M::PowerN(2, INT32_MIN), 0);
    EXPECT_EQ(M::PowerN(-1, INT32_MIN), 1);
    EXPECT_THROW(M::PowerN(2, 96), DecimalOverflow);
}

TEST(DecimalMathTest, ArcTangentOfHugeRatiosApproachesHalfPi) {
    // Just below the x × x overflow near 2.8e14 the formula's x / sqrt(1 + x²) rounds to 1 and
    // gives π/2, 1/x off; just above, the limit continues from there.
    EXPECT_EQ(M::ATan(D("280000000000000")).ToString(), "1.5707963267948966192313216916");
    ExpectWithin28Digits(M::ATan(D("290000000000000")), "1.570796326794893170955459622674234200719",
                         "ATan(2.9e14)");
    ExpectWithin28Digits(M::ATan(D("-1000000000000000")), "-1.570796326794895619231321691639751442099",
                         "ATan(-1e15)");
    const char* halfPi = "1.5707963267948966192313216916";
    const Decimal tiny = D("0.0000000000000000000000000001");
    ExpectWithin28Digits(M::Atan2(Decimal::MaxValue, tiny), halfPi, "Atan2(max, 1e-28)");
    ExpectWithin28Digits(M::Atan2(Decimal::MaxValue, -tiny), halfPi, "Atan2(max, -1e-28)");
    ExpectWithin28Digits(-M::Atan2(Decimal::MinValue, -tiny), halfPi, "-Atan2(-max, -1e-28)");
}

TEST(DecimalMathTest, HyperbolicFunctionsBeyondTheExponentialRange) {
    // The formula gives exactly ±1 well before e^x leaves the range; the limit agrees with it.
    for (const int x : {40, 50, 65, -40, -50, -64}) {
        const Decimal y = M::Exp(x);
        const Decimal z = M::One / y;
        EXPECT_EQ(M::Tanh(x), (y - z) / (y + z)) << x;
        EXPECT_EQ(M::Tanh(x), M::Sign(x)) << x;
    }
    EXPECT_EQ(M::Tanh(100), 1);
    EXPECT_EQ(M::Tanh(-100), -1);
    // e^-66 underflows to zero, where the formulas would divide by it; the symmetry takes over.
    EXPECT_EQ(M::Sinh(-66), -M::Sinh(66));
    EXPECT_EQ(M::Cosh(-66), M::Cosh(66));
    EXPECT_THROW(M::Sinh(-70), DecimalOverflow);
    EXPECT_THROW(M::Cosh(70), DecimalOverflow);
}

// Accuracy against long double over grids of dyadic arguments, exact in both types.
// Tolerance: |decimal - reference| <= 1e-18 |reference| + 1e-27. glibc's long double
// functions are within a few units of 2^-64 (5.4e-20 relative); on these grids the decimal
// functions stay below about 3e-20 relative: the logarithm's series stops after 100 terms
// (about 2e-22 left when the reduced argument lies near 1/e), and Sinh and Cosh at -20.5 take
// 1 / e^-20.5 from a number with only 19 digits at scale 28. So 1e-18 (about 18 units of the
// reference) flags any decimal fault the reference can see; the absolute 1e-27 covers results
// near zero, where scale 28 leaves about 1e-28.
struct UnaryAccuracy {
    const char* name;
    Decimal (*decimal)(Decimal);
    long double (*reference)(long double);
    std::vector<const char*> arguments;
};

void ExpectNearReference(const Decimal& got, long double want, const std::string& call) {
    const long double value = std::strtold(got.ToString().c_str(), nullptr);
    const long double tolerance = 1e-18L * std::fabs(want) + 1e-27L;
    EXPECT_LE(std::fabs(value - want), tolerance) << call << " = " << got;
}

TEST(DecimalMathTest, UnaryFunctionsMatchLongDouble) {
    const std::vector<const char*> angles = {"-10.5", "-4.75", "-3.125", "-1.5",   "-0.5",  "0.0625",
                                             "0.5",   "1",     "1.5",    "2.5",    "3",     "3.25",
                                             "4.5",   "6",     "7.5",    "100.25", "1000.5"};
    const std::vector<const char*> unitInterval = {"-0.984375", "-0.5", "-0.125", "0.0625",     "0.25",
                                                   "0.5",       "0.75", "0.9375", "0.998046875"};
    const std::vector<const char*> hyperbolic = {"-20.5", "-3", "-0.5", "0.0625", "0.5",
                                                 "1",     "3",  "20.5", "60"};
    const std::vector<UnaryAccuracy> tables = {
        {"Exp",
         M::Exp,
         [](long double x) { return expl(x); },
         {"-40", "-10.5", "-2.375", "-1", "-0.5", "-0.0625", "0.0625", "0.5", "1", "1.5", "2.75", "10.25",
          "30.5", "60.125", "65"}},
        {"Log",
         M::Log,
         [](long double x) { return logl(x); },
         {"0.00000095367431640625", "0.0625", "0.25", "0.375", "0.5", "0.75", "1", "1.5", "2", "10", "100.5",
          "1048576", "100000000000000000000", "79228162514264337593543950335"}},
        {"Log10", M::Log10, [](long double x) { return log10l(x); }, {"0.5", "2", "10", "1000", "123456.75"}},
        {"Sqrt",
         SqrtOf,
         [](long double x) { return sqrtl(x); },
         {"0.00000095367431640625", "0.0625", "0.5", "2", "3", "10", "1000000.5", "100000000000000000000"}},
        {"Sin", M::Sin, [](long double x) { return sinl(x); }, angles},
        {"Cos", M::Cos, [](long double x) { return cosl(x); }, angles},
        {"Tan",
         M::Tan,
         [](long double x) { return tanl(x); },
         {"-1.25", "-0.5", "0.25", "1", "1.5", "2.5", "4"}},
        {"Sinh", M::Sinh, [](long double x) { return sinhl(x); }, hyperbolic},
        {"Cosh", M::Cosh, [](long double x) { return coshl(x); }, hyperbolic},
        {"Tanh", M::Tanh, [](long double x) { return tanhl(x); }, hyperbolic},
        {"Asin", M::Asin, [](long double x) { return asinl(x); }, unitInterval},
        {"Acos", M::Acos, [](long double x) { return acosl(x); }, unitInterval},
        {"ATan",
         M::ATan,
         [](long double x) { return atanl(x); },
         {"-1024", "-3.5", "-0.75", "0.0625", "0.5", "2", "10", "1000.5"}},
    };
    for (const UnaryAccuracy& table : tables) {
        for (const char* argument : table.arguments) {
            const std::string call = std::string(table.name) + "(" + argument + ")";
            ExpectNearReference(table.decimal(D(argument)), table.reference(std::strtold(argument, nullptr)),
                                call);
        }
    }
}

TEST(DecimalMathTest, BinaryFunctionsMatchLongDouble) {
    struct Case {
        const char* a;
        const char* b;
    };
    const Case angles[] = {{"1", "2"},       {"-1", "2"},       {"1", "-2"},          {"-1", "-2"},
                           {"3.5", "-0.25"}, {"-0.0625", "-8"}, {"5", "0.001953125"}, {"0", "3"}};
    for (const Case& c : angles) {
        ExpectNearReference(M::Atan2(D(c.a), D(c.b)),
                            atan2l(std::strtold(c.a, nullptr), std::strtold(c.b, nullptr)),
                            std::string("Atan2(") + c.a + ", " + c.b + ")");
    }
    const Case powers[] = {{"2", "0.5"}, {"1.5", "100"}, {"10", "-3.25"},    {"0.75", "2.5"}, {"-1.5", "3"},
                           {"-2", "-5"}, {"3", "17"},    {"1.0625", "1000"}, {"7", "-2"}};
    for (const Case& c : powers) {
        ExpectNearReference(M::Power(D(c.a), D(c.b)),
                            powl(std::strtold(c.a, nullptr), std::strtold(c.b, nullptr)),
                            std::string("Power(") + c.a + ", " + c.b + ")");
    }
}

// Beyond long double: references to 40 digits, from exact-rounding arbitrary-precision
// arithmetic. Tolerance 1e-26 relative (a hundred units of the 28th decimal for values below
// 1): each series adds up to a few dozen roundings of half a unit, and the constants carry
// an error in their last digit.
TEST(DecimalMathTest, WellConditionedValuesKeepTwentySevenDigits) {
    struct Case {
        const char* call;
        Decimal got;
        const char* reference;
    };
    const Case cases[] = {
        {"Exp(1)", M::Exp(1), "2.718281828459045235360287471352662497757"},
        {"Exp(-2.375)", M::Exp(D("-2.375")), "0.09301448921066348669986457340375418735075"},
        {"Exp(10.25)", M::Exp(D("10.25")), "28282.54192033497908989374577215024315685"},
        {"Exp(60.125)", M::Exp(D("60.125")), "129406390716052674882198358.5553706333706"},
        {"Log(2)", M::Log(2), "0.6931471805599453094172321214581765680755"},
        {"Log(10)", M::Log(10), "2.302585092994045684017991454684364207601"},
        {"Log(0.0625)", M::Log(D("0.0625")), "-2.772588722239781237668928485832706272302"},
        {"Log10(2)", M::Log10(2), "0.3010299956639811952137388947244930267682"},
        {"Sqrt(2)", SqrtOf(2), "1.414213562373095048801688724209698078570"},
        {"Sqrt(3)", SqrtOf(3), "1.732050807568877293527446341505872366943"},
        {"Sqrt(1000000.5)", SqrtOf(D("1000000.5")), "1000.000249999968750007812497558594604492"},
        {"Sqrt(max)", SqrtOf(Decimal::MaxValue), "281474976710655.9999999999999982236431606"},
        {"Sin(1)", M::Sin(1), "0.8414709848078965066525023216302989996226"},
        {"Sin(-4.75)", M::Sin(D("-4.75")), "0.9992927889753779447342707555970792632478"},
        {"Cos(1)", M::Cos(1), "0.5403023058681397174009366074429766037323"},
        {"Cos(3)", M::Cos(3), "-0.9899924966004454572715727947312613023937"},
        {"Tan(1)", M::Tan(1), "1.557407724654902230506974807458360173087"},
        {"Sinh(1)", M::Sinh(1), "1.175201193643801456882381850595600815156"},
        {"Cosh(3)", M::Cosh(3), "10.06766199577776584195393603511588983681"},
        {"Tanh(0.5)", M::Tanh(D("0.5")), "0.4621171572600097585023184836436725487303"},
        {"Asin(0.5)", M::Asin(D("0.5")), "0.5235987755982988730771072305465838140329"},
        {"Asin(0.9375)", M::Asin(D("0.9375")), "1.215375125104673126492867008366670870489"},
        {"Acos(-0.5)", M::Acos(D("-0.5")), "2.094395102393195492308428922186335256131"},
        {"ATan(0.5)", M::ATan(D("0.5")), "0.4636476090008061162142562314612144020285"},
        {"ATan(10)", M::ATan(10), "1.471127674303734591852875571761730851855"},
        {"Atan2(-1, -2)", M::Atan2(-1, -2), "-2.677945044588987122248387151818288482169"},
        {"Power(2, 0.5)", M::Power(2, D("0.5")), "1.414213562373095048801688724209698078570"},
        {"Power(1.5, 100)", M::Power(D("1.5"), 100), "406561177535215237.3972797075670416710104"},
    };
    for (const Case& c : cases) ExpectWithin28Digits(c.got, c.reference, c.call);
}

}  // namespace
}  // namespace bq
