#pragma once

#include <optional>
#include <string>

#include "platform/text/number_culture.h"

namespace bq {

// The height score as text: one decimal and " ft".
class HeightFormatter {
  public:
    HeightFormatter() = delete;

    // HeightMM / 25.4 with one decimal, in the current number culture ("1.4 ft"). The HUD passes
    // world height x 20, so the divisor is 25.4, not the 304.8 millimetres of a real foot.
    static std::string MilimeterToImperial(double HeightMM);
    static std::string MilimeterToImperial(double HeightMM, const NumberCulture& culture);
    // The tenths of a foot the text for HeightMM shows, when that is plain without writing it:
    // a height from zero up that is not within a hair of a rounding step. Equal tenths give
    // equal texts (in one culture), so the HUD writes its height texts again only when they
    // change; nullopt means the text has to be written to be known.
    static std::optional<long long> ShownTenths(double HeightMM);
};

}  // namespace bq
