#pragma once

#include <string>

#include "platform/text/number_culture.h"

namespace bq {

// A fixed-point custom number pattern such as "###.##" or "0.0": how many integer digits are
// always written ("#" writes none for a zero integer part, "0" writes a zero) and how many
// decimals at least and at most.
struct NumberPattern {
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 2;
};

// Writes VALUE with PATTERN the way the phones' class library writes custom patterns: the value
// is first taken to 15 significant digits, then rounded half away from zero to maxDecimals;
// trailing zero decimals beyond minDecimals are dropped, and the decimal separator with them when
// none remain; no group separators. A minus sign precedes a value that does not round to zero.
// A zero under a pattern without integer zeros or decimals writes nothing (empty text).
// NaN gives "NaN", infinities "∞" and "-∞".
std::string FormatNumberPattern(double value, const NumberPattern& pattern, const NumberCulture& culture);

}  // namespace bq
