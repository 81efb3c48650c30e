#include "util/height_formatter.h"

#include <cmath>

#include "util/number_pattern.h"

namespace bq {

std::string HeightFormatter::MilimeterToImperial(double HeightMM) {
    return MilimeterToImperial(HeightMM, NumberCulture::Current());
}

std::string HeightFormatter::MilimeterToImperial(double HeightMM, const NumberCulture& culture) {
    constexpr NumberPattern kPattern{1, 1, 1};  // "0.0"
    return FormatNumberPattern(HeightMM / 25.4, kPattern, culture) + " ft";
}

std::optional<long long> HeightFormatter::ShownTenths(double HeightMM) {
    const double feet = HeightMM / 25.4;
    // Negative heights, huge ones and NaN: the text itself decides.
    if (!(feet >= 0) || feet >= 1e6) return std::nullopt;
    const double tenths = feet * 10;
    const double whole = std::floor(tenths);
    const double part = tenths - whole;
    // The text rounds the 15 significant digits of the value half away from zero: only right
    // at a half step can those digits or this product's rounding tip it the other way.
    if (std::fabs(part - 0.5) < 1e-6) return std::nullopt;
    return static_cast<long long>(whole) + (part > 0.5 ? 1 : 0);
}

}  // namespace bq
