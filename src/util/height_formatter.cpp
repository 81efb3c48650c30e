#include "util/height_formatter.h"

#include "util/number_pattern.h"

namespace bq {

std::string HeightFormatter::MilimeterToImperial(double HeightMM) {
    return MilimeterToImperial(HeightMM, NumberCulture::Current());
}

std::string HeightFormatter::MilimeterToImperial(double HeightMM, const NumberCulture& culture) {
    constexpr NumberPattern kPattern{1, 1, 1};  // "0.0"
    return FormatNumberPattern(HeightMM / 25.4, kPattern, culture) + " ft";
}

}  // namespace bq
