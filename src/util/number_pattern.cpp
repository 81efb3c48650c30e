#include "util/number_pattern.h"

#include <algorithm>
#include <cmath>

#include "platform/text/float_text.h"

namespace bq {

std::string FormatNumberPattern(double value, const NumberPattern& pattern, const NumberCulture& culture) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "∞" : "-∞";

    // The text is written straight into OUT, a minus first for a negative value (taken out
    // again when nothing but zeros follows): this runs for every amount on screen, every frame.
    const int maxDecimals = std::max(pattern.maxDecimals, 0);
    std::string out;
    if (value < 0) out += '-';
    const std::size_t start = out.size();
    int integerLength = 0;  // characters of the integer part written
    if (value != 0.0) {
        // 15 significant digits, then rounded half away from zero to maxDecimals: the digits of
        // the integer part plus maxDecimals are kept. KEPT[0] holds a carry out of the first.
        constexpr int kSignificant = 15;
        char kept[kSignificant + 1];
        int exponent = RoundedDigits(std::fabs(value), kSignificant, kept + 1);
        const int keep = exponent + 1 + maxDecimals;
        const char* first = kept + 1;
        int count = 0;
        if (keep >= 0) {
            count = std::min(keep, kSignificant);
            if (keep < kSignificant && first[keep] >= '5') {
                int i = count;
                while (i > 0 && kept[i] == '9') kept[i--] = '0';
                if (i > 0) {
                    ++kept[i];
                } else {
                    kept[0] = '1';
                    first = kept;
                    ++count;
                    ++exponent;
                }
            }
        }
        // Lay the kept digits out around the decimal point, which sits after exponent + 1 digits.
        const int integerDigits = exponent + 1;
        if (integerDigits > 0) {
            const int inInteger = std::min(count, integerDigits);
            out.append(first, static_cast<std::size_t>(inInteger));
            out.append(static_cast<std::size_t>(integerDigits - inInteger), '0');
            integerLength = integerDigits;
            const int inDecimals = count - inInteger;
            out.append(first + inInteger, static_cast<std::size_t>(inDecimals));
            out.append(static_cast<std::size_t>(maxDecimals - inDecimals), '0');
        } else {
            const int zeros = std::min(-integerDigits, maxDecimals);
            out.append(static_cast<std::size_t>(zeros), '0');
            out.append(first, static_cast<std::size_t>(std::min(count, maxDecimals - zeros)));
            out.append(static_cast<std::size_t>(maxDecimals) - (out.size() - start), '0');
        }
    }
    // Trailing zero decimals beyond minDecimals go; fewer than minDecimals are filled.
    std::size_t decimals = out.size() - start - static_cast<std::size_t>(integerLength);
    while (static_cast<int>(decimals) > pattern.minDecimals && decimals > 0 && out.back() == '0') {
        out.pop_back();
        --decimals;
    }
    if (static_cast<int>(decimals) < pattern.minDecimals) {
        out.append(static_cast<std::size_t>(pattern.minDecimals) - decimals, '0');
        decimals = static_cast<std::size_t>(pattern.minDecimals);
    }
    if (integerLength < pattern.minIntegerDigits) {
        out.insert(start, static_cast<std::size_t>(pattern.minIntegerDigits - integerLength), '0');
        integerLength = pattern.minIntegerDigits;
    }
    if (start != 0 && out.find_first_not_of('0', start) == std::string::npos) out.erase(0, start);
    if (decimals > 0) out.insert(out.size() - decimals, culture.decimalSeparator);
    return out;
}

}  // namespace bq
