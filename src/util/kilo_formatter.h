#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/number_culture.h"

namespace bq {

// Short amounts for the screen: at most two decimals and a metric prefix letter (1234 -> "1.23k",
// 4 500 000 -> "4.5M"). Every muscle count, money amount, price and muscle gain shown goes
// through numStr.
class KiloFormatter {
  public:
    KiloFormatter() = delete;

    // Prefix of each power of ten 10^(3 * (index - 8)), from yocto to yotta; index 8 is none.
    static constexpr std::array<std::string_view, 17> prefixeSI = {
        "y", "z", "a", "f", "p", "n", "\u00B5", "m", "", "k", "M", "G", "T", "P", "E", "Z", "Y"};

    // In the current number culture. Values too small to show, and values whose two decimals
    // round to nothing, give "0"; NaN gives "NaN", infinities "∞" and "-∞".
    static std::string numStr(double num);
    static std::string numStr(double num, const NumberCulture& culture);
};

class Text;

// An amount's numStr text kept between frames: made again only when the amount or the number
// culture changes. The counters on screen are written every frame and change far less often.
class ShownAmount {
  public:
    // Shows numStr(value), in the current culture, on TEXT: written only when it differs (which
    // also puts back a text something else wrote over).
    void Show(Text& text, double value);

  private:
    std::optional<double> value_;
    std::string culture_;  // a culture's name stands for its separators
    std::string text_;
};

}  // namespace bq
