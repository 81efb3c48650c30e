/*
 * Checks FormatNumberPattern byte for byte against a second, slower way of writing the same
 * pattern. PlainPattern turns an amount into decimal digits, rounds them as text and lays them out
 * around the culture's separator. Amounts supplies corner values, neighbours of powers of ten,
 * random amounts and the negatives of them all. The test crosses these amounts with several
 * patterns and two cultures, so a mismatch names the value, the pattern and the culture at once.
 */
#include "util/number_pattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/text/float_text.h"

namespace bq {
namespace {

// The pattern written the plain way, from the 15-digit scientific text: what every amount on
// screen must keep reading, to the byte.
std::string PlainPattern(double value, const NumberPattern& pattern, const NumberCulture& culture) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "∞" : "-∞";
    std::string integerPart;
    std::string decimals;
    // Zero skips the digits, so only the minimums below write anything: with both minimums at 0
    // the text is empty.
    if (value != 0.0) {
        // Fourteen decimals in scientific form are 15 significant digits. This first rounding
        // turns 1.00499.. into 1.00500.., which then rounds up to 1.01 at two decimals.
        const std::string text = ScientificText(std::fabs(value), 14);
        const std::size_t e = text.find('e');
        std::string digits;
        for (std::size_t i = 0; i < e; ++i) {
            if (text[i] != '.') digits.push_back(text[i]);
        }
        int exponent = std::stoi(text.substr(e + 1));
        // The count of leading digits that survive. With two decimals 1234.5 has exponent 3 and
        // keeps 6, 0.05 keeps 1 and 0.005 keeps 0; 0.0004 gives -1, too small even to round up.
        const int keep = exponent + 1 + pattern.maxDecimals;
        std::string kept;
        if (keep >= 0) {
            kept = digits.substr(0, static_cast<std::size_t>(keep));
            if (static_cast<std::size_t>(keep) < digits.size() && digits[keep] >= '5') {
                // Carries through trailing nines: 9.995 at two decimals keeps "999", which becomes
                // "000" here and "1000" with exponent 1 below, read as 10.00.
                int i = static_cast<int>(kept.size()) - 1;
                while (i >= 0 && kept[i] == '9') kept[i--] = '0';
                if (i >= 0) {
                    ++kept[i];
                } else {
                    // Also reached when no digit was kept: 0.005 becomes a lone "1" with exponent
                    // -2, so its decimals are "01".
                    kept.insert(kept.begin(), '1');
                    ++exponent;
                }
            }
        }
        const int integerDigits = exponent + 1;
        std::string all;
        if (integerDigits > 0) {
            all = kept;
            // The larger of both sizes, so this only pads: 1e21 needs 22 integer digits and the
            // text gave 15.
            all.resize(std::max(all.size(), static_cast<std::size_t>(integerDigits + pattern.maxDecimals)),
                       '0');
            integerPart = all.substr(0, static_cast<std::size_t>(integerDigits));
            decimals = all.substr(static_cast<std::size_t>(integerDigits),
                                  static_cast<std::size_t>(pattern.maxDecimals));
        } else {
            // Restores the zeros between the separator and the first digit: 0.05 has exponent -2,
            // so one "0" goes before "5".
            all = std::string(static_cast<std::size_t>(-integerDigits), '0') + kept;
            all.resize(static_cast<std::size_t>(pattern.maxDecimals), '0');
            decimals = all;
        }
    }
    while (static_cast<int>(decimals.size()) > pattern.minDecimals && !decimals.empty() &&
           decimals.back() == '0')
        decimals.pop_back();
    if (static_cast<int>(decimals.size()) < pattern.minDecimals)
        decimals.resize(static_cast<std::size_t>(pattern.minDecimals), '0');
    if (static_cast<int>(integerPart.size()) < pattern.minIntegerDigits)
        integerPart.insert(0, static_cast<std::size_t>(pattern.minIntegerDigits) - integerPart.size(), '0');
    // The sign is decided after rounding, so -0.004 at two decimals carries no minus.
    const bool nonZero = integerPart.find_first_not_of('0') != std::string::npos ||
                         decimals.find_first_not_of('0') != std::string::npos;
    std::string out;
    if (value < 0 && nonZero) out += '-';
    out += integerPart;
    if (!decimals.empty()) out += culture.decimalSeparator + decimals;
    return out;
}

std::vector<double> Amounts() {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.004,
                                  -0.004,
                                  0.005,
                                  -0.005,
                                  0.995,
                                  9.995,
                                  999.995,
                                  999.9949999999999,
                                  1.005,
                                  1234.5,
                                  0.5,
                                  0.05,
                                  0.0004,
                                  99.99999999999999,
                                  999999999999999.9,
                                  123456789012345678.0,
                                  1e21,
                                  2e-27,
                                  8e-27,
                                  1e-300,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()};
    for (int p = -30; p <= 30; ++p) {
        const double ten = std::pow(10.0, p);
        // Adjacent doubles on both sides catch a rounding or an exponent that flips one step too
        // early or too late.
        for (double v : {ten, ten * 0.5, ten * 0.95, ten * 9.5, ten * 0.9999999999999995})
            values.insert(values.end(), {v, std::nextafter(v, 0.0), std::nextafter(v, 1.0e300)});
    }
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> exponent(-30.0, 30.0);
    for (int i = 0; i < 4000; ++i) {
        values.push_back(std::pow(10.0, exponent(random)));
        values.push_back(static_cast<double>(random() % 1000000) / 1000.0 +
                         0.0005);  // halves of the last decimal
    }
    // The count is taken first, because the loop appends to the vector it reads.
    const std::size_t positives = values.size();
    for (std::size_t i = 0; i < positives; ++i) values.push_back(-values[i]);
    return values;
}

TEST(NumberPatternTest, WritesWhatThePlainWayWrites) {
    const NumberPattern patterns[] = {{0, 0, 2}, {1, 1, 1},  {0, 0, 0}, {1, 0, 0},
                                      {3, 2, 4}, {0, 1, 20}, {2, 0, 5}};
    // A separator of several characters shows that the whole string is written, not just its first
    // character.
    const NumberCulture cultures[] = {{"test-dot", ".", ","}, {"test-long", "<sep>", " "}};
    for (const NumberCulture& culture : cultures) {
        for (const NumberPattern& pattern : patterns) {
            for (double v : Amounts()) {
                // Fatal, so a broken formatter stops at its first mismatch instead of reporting
                // thousands.
                ASSERT_EQ(FormatNumberPattern(v, pattern, culture), PlainPattern(v, pattern, culture))
                    << v << " with " << pattern.minIntegerDigits << "/" << pattern.minDecimals << "/"
                    << pattern.maxDecimals << " " << culture.name;
            }
        }
    }
}

}  // namespace
}  // namespace bq
