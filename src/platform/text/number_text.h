#pragma once
// Number text in a culture: how the game writes a 64-bit float (the money) as text and reads
// it back. The written form is the general format phones' class libraries use for a double:
// the shortest digits that read back to the same value, with an exponent only for very large
// or very small magnitudes. Nothing here depends on the C library's locale.

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/number_culture.h"

namespace bq {

// Shortest round-trip text of `value`: fixed notation while the decimal exponent is in
// -5 < e < 15 ("123456789012345", "0.0001", "1234,5" in a comma culture), otherwise
// "d.dddE+XX" / "d.dddE-XX" with at least two exponent digits ("1E+15", "1,5E-05").
// No group separators. NaN gives "NaN", infinities "∞" and "-∞"; negative zero gives "-0".
std::string FormatDouble(double value, const NumberCulture& culture);

// The standard number parse of `culture`: leading and trailing white space, one leading sign
// ("+", "-" or U+2212), digits with group separators in the integer part, the decimal
// separator, and an exponent ("e" or "E", optional sign, digits). "NaN", "∞", "Infinity" and
// their signed forms are accepted in any letter case. A magnitude beyond the double range
// gives an infinity, below it zero. Anything else (an empty text, stray characters, a second
// decimal separator) gives nullopt.
std::optional<double> ParseDouble(std::string_view text, const NumberCulture& culture);

}  // namespace bq
