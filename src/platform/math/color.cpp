/*
 * Converts colours to and from hex text and hue, saturation and value. Hex parsing gathers all
 * digits before building channels, so one bad character rejects the whole text. The hue functions
 * split the colour wheel into six sectors and carry no alpha: HSVToRGB returns opaque colours.
 */
#include "platform/math/color.h"

#include <cmath>
#include <cstdio>

namespace bq {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Rounds to nearest: 0.5 becomes 127.5, then 128, printed as 80.
int ToByte(float v) {
    return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    size_t n = text.size();
    // This check also keeps the loop below within the eight digits.
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    int digits[8] = {};
    for (size_t i = 0; i < n; ++i) {
        digits[i] = HexDigit(text[i]);
        if (digits[i] < 0) return std::nullopt;
    }
    // Alpha stays 1 when the text has only three channels.
    float channels[4] = {1, 1, 1, 1};
    if (n <= 4) {
        // Short form: each digit is doubled, "#F80" reads as "#FF8800".
        for (size_t i = 0; i < n; ++i) channels[i] = static_cast<float>(digits[i] * 17) / 255.0f;
    } else {
        for (size_t i = 0; i < n / 2; ++i) {
            channels[i] = static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
        }
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex(bool withAlpha) const {
    char buf[16];
    if (withAlpha) {
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
    } else {
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b));
    }
    return buf;
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    float mx = c.maxColorComponent();
    float mn = Mathf::Min(Mathf::Min(c.r, c.g), c.b);
    float delta = mx - mn;
    v = mx;
    s = mx > 0.0f ? delta / mx : 0.0f;
    // Greys have no hue; returning here also avoids dividing by zero.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sixths;
    if (mx == c.r) {
        sixths = (c.g - c.b) / delta;
    } else if (mx == c.g) {
        sixths = 2.0f + (c.b - c.r) / delta;
    } else {
        sixths = 4.0f + (c.r - c.g) / delta;
    }
    // Hues just below red come out negative and wrap: (1, 0, 0.5) gives -0.5 sixths, so about
    // 0.917.
    h = Mathf::Repeat(sixths / 6.0f, 1.0f);
}

Color Color::HSVToRGB(float h, float s, float v) {
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    // The remainder folds a product of exactly 6 back into sector 0.
    int sector = static_cast<int>(std::floor(h)) % 6;
    float f = h - std::floor(h);
    // Within a sector one channel holds v, one holds p, and the third falls (q) or rises (t). Hue
    // 1/12 at full s and v gives f = 0.5 in sector 0, so (1, 0.5, 0).
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

}  // namespace bq
