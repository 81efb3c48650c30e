#include "util/kilo_formatter.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/text.h"
#include "util/number_pattern.h"

namespace bq {

std::string KiloFormatter::numStr(double num) {
    return numStr(num, NumberCulture::Current());
}

std::string KiloFormatter::numStr(double num, const NumberCulture& culture) {
    constexpr NumberPattern kPattern{0, 0, 2};  // "###.##"
    if (!std::isfinite(num)) return FormatNumberPattern(num, kPattern, culture);
    // Zero has no logarithm; it counts as the smallest exponent and so prints as "0".
    if (num == 0.0) return "0";
    // The exponent is truncated toward zero, not floored: 0.5 has exponent 0 and prints ".5".
    const int e = static_cast<int>(std::trunc(std::log10(std::fabs(num))));
    if (e < -27) return "0";
    const int g = (e % 3 < 0 ? e - 3 : e) / 3;  // floor(e / 3)
    const int c = std::clamp(g, -8, 8);
    const double v = num / std::pow(10.0, 3.0 * c);
    std::string text = FormatNumberPattern(v, kPattern, culture);
    // Below a yocto the pattern can round a value to no digits at all; a bare prefix would read
    // as garbage, so it shows as zero like every smaller value.
    if (text.empty()) return "0";
    const int prefix = c + 8;
    return text.append(prefixeSI[static_cast<std::size_t>(prefix)]);
}

void ShownAmount::Show(Text& text, double value) {
    const NumberCulture& culture = NumberCulture::Current();
    if (!value_ || *value_ != value || culture_ != culture.name) {
        text_ = KiloFormatter::numStr(value, culture);
        value_ = value;
        culture_ = culture.name;
    }
    if (text.text != text_) text.text = text_;
}

}  // namespace bq
