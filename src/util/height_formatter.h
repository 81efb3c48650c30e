#pragma once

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
};

}  // namespace bq
