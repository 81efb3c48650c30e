#include "util/number_pattern.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/text/float_text.h"

namespace bq {

namespace {

// The significant digits of a positive finite value, 15 of them, and the decimal exponent of the
// first: value ~ d0.d1d2... x 10^exponent.
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits SignificantDigits(double magnitude) {
    const std::string scientific = ScientificText(magnitude, 14);
    std::string_view text(scientific);
    Digits out;
    std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') out.digits.push_back(text[i]);
    }
    std::string_view exponent = text.substr(e + 1);
    if (!exponent.empty() && exponent.front() == '+') exponent.remove_prefix(1);
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), out.exponent);
    return out;
}

}  // namespace

std::string FormatNumberPattern(double value, const NumberPattern& pattern, const NumberCulture& culture) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "∞" : "-∞";

    // Integer digits and decimals (up to maxDecimals) of |value| after rounding.
    std::string integerPart;
    std::string decimals;
    if (value != 0.0) {
        Digits d = SignificantDigits(std::fabs(value));
        // Number of digits kept: those of the integer part plus maxDecimals.
        int keep = d.exponent + 1 + pattern.maxDecimals;
        std::string kept;
        if (keep >= 0) {
            kept = d.digits.substr(0, static_cast<std::size_t>(keep));
            bool roundUp = static_cast<std::size_t>(keep) < d.digits.size() && d.digits[keep] >= '5';
            if (roundUp) {
                int i = static_cast<int>(kept.size()) - 1;
                while (i >= 0 && kept[i] == '9') kept[i--] = '0';
                if (i >= 0) {
                    ++kept[i];
                } else {
                    kept.insert(kept.begin(), '1');
                    ++d.exponent;
                }
            }
        }
        // Lay the kept digits out around the decimal point, which sits after d.exponent + 1 digits.
        int integerDigits = d.exponent + 1;
        std::string all;  // the digits from the first integer digit, or from the first decimal
        if (integerDigits > 0) {
            all = kept;
            if (static_cast<int>(all.size()) < integerDigits + pattern.maxDecimals) {
                const int digits = integerDigits + pattern.maxDecimals;
                all.resize(static_cast<std::size_t>(digits), '0');
            }
            integerPart = all.substr(0, static_cast<std::size_t>(integerDigits));
            decimals = all.substr(static_cast<std::size_t>(integerDigits),
                                  static_cast<std::size_t>(pattern.maxDecimals));
        } else {
            all = std::string(static_cast<std::size_t>(-integerDigits), '0') + kept;
            all.resize(static_cast<std::size_t>(pattern.maxDecimals), '0');
            decimals = all;
        }
    }
    while (static_cast<int>(decimals.size()) > pattern.minDecimals && !decimals.empty() &&
           decimals.back() == '0') {
        decimals.pop_back();
    }
    if (static_cast<int>(decimals.size()) < pattern.minDecimals) {
        decimals.resize(static_cast<std::size_t>(pattern.minDecimals), '0');
    }
    if (static_cast<int>(integerPart.size()) < pattern.minIntegerDigits) {
        integerPart.insert(0, static_cast<std::size_t>(pattern.minIntegerDigits) - integerPart.size(), '0');
    }

    bool nonZero = integerPart.find_first_not_of('0') != std::string::npos ||
                   decimals.find_first_not_of('0') != std::string::npos;
    std::string out;
    if (value < 0 && nonZero) out += '-';
    out += integerPart;
    if (!decimals.empty()) out += culture.decimalSeparator + decimals;
    return out;
}

}  // namespace bq
