#include "platform/gl/app_icon.h"

#include <algorithm>
#include <cmath>

namespace bq {

namespace {

struct Rgba {
    float r, g, b, a;
};

float RoundBox(float px, float py, float cx, float cy, float hw, float hh, float radius) {
    const float qx = std::fabs(px - cx) - hw + radius;
    const float qy = std::fabs(py - cy) - hh + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

Rgba Over(Rgba dst, Rgba src) {
    const float a = src.a + dst.a * (1 - src.a);
    if (a <= 0) return {0, 0, 0, 0};
    return {(src.r * src.a + dst.r * dst.a * (1 - src.a)) / a,
            (src.g * src.a + dst.g * dst.a * (1 - src.a)) / a,
            (src.b * src.a + dst.b * dst.a * (1 - src.a)) / a, a};
}

// The icon at a point of the unit square (y down).
Rgba Shade(float x, float y, float pixel) {
    auto coverage = [pixel](float d) { return std::clamp(0.5f - d / pixel, 0.0f, 1.0f); };
    Rgba c{0, 0, 0, 0};
    // The tile: a warm diagonal gradient with a soft drop shadow.
    const float shadow = RoundBox(x, y, 0.5f, 0.52f, 0.44f, 0.44f, 0.2f);
    c = Over(c, {0, 0, 0, 0.25f * std::clamp(1.0f - (shadow + 0.02f) / 0.04f, 0.0f, 1.0f)});
    const float tile = RoundBox(x, y, 0.5f, 0.5f, 0.44f, 0.44f, 0.2f);
    const float t = std::clamp((x + y) * 0.5f, 0.0f, 1.0f);
    Rgba bg{1.0f - 0.05f * t, 0.62f - 0.3f * t, 0.2f + 0.25f * t, coverage(tile)};
    c = Over(c, bg);
    // A light sheen over the top half of the tile.
    const float sheen = RoundBox(x, y, 0.5f, 0.3f, 0.4f, 0.2f, 0.18f);
    c = Over(c, {1, 1, 1, 0.12f * coverage(sheen) * coverage(tile)});

    // The dumbbell: a bar, two plates each side and end caps, tilted a little.
    const float angle = -0.35f;
    const float cs = std::cos(angle), sn = std::sin(angle);
    const float lx = (x - 0.5f) * cs - (y - 0.52f) * sn;
    const float ly = (x - 0.5f) * sn + (y - 0.52f) * cs;
    const Rgba dark{0.16f, 0.13f, 0.2f, 1};
    const Rgba steel{0.93f, 0.94f, 0.97f, 1};
    auto piece = [&](float cx, float hw, float hh, float r, Rgba colour) {
        // The outline first, then the fill, so each piece reads on the tile.
        const float d = RoundBox(lx, ly, cx, 0, hw, hh, r);
        c = Over(c, {dark.r, dark.g, dark.b, coverage(d - 0.018f)});
        c = Over(c, {colour.r, colour.g, colour.b, coverage(d)});
    };
    piece(0, 0.2f, 0.028f, 0.02f, steel);
    for (float side : {-1.0f, 1.0f}) {
        piece(side * 0.205f, 0.035f, 0.17f, 0.03f, {0.2f, 0.55f, 0.95f, 1});
        piece(side * 0.27f, 0.03f, 0.125f, 0.025f, {0.2f, 0.55f, 0.95f, 1});
        piece(side * 0.325f, 0.022f, 0.05f, 0.015f, steel);
    }
    return c;
}

}  // namespace

Picture DrawAppIcon(int size) {
    Picture picture;
    size = std::max(size, 1);
    picture.width = picture.height = size;
    picture.rgba.resize(static_cast<std::size_t>(size) * size * 4);
    const float pixel = 1.0f / static_cast<float>(size);
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            // Four samples per pixel smooth the few edges the coverage term misses.
            Rgba sum{0, 0, 0, 0};
            for (int s = 0; s < 4; ++s) {
                const float x = (static_cast<float>(i) + 0.25f + 0.5f * static_cast<float>(s & 1)) * pixel;
                const float y = (static_cast<float>(j) + 0.25f + 0.5f * static_cast<float>(s >> 1)) * pixel;
                Rgba c = Shade(x, y, pixel);
                sum.r += c.r * c.a;
                sum.g += c.g * c.a;
                sum.b += c.b * c.a;
                sum.a += c.a;
            }
            uint8_t* out = &picture.rgba[(static_cast<std::size_t>(j) * size + i) * 4];
            const float a = sum.a / 4;
            auto byte = [](float v) {
                return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            out[0] = byte(sum.a > 0 ? sum.r / sum.a : 0);
            out[1] = byte(sum.a > 0 ? sum.g / sum.a : 0);
            out[2] = byte(sum.a > 0 ? sum.b / sum.a : 0);
            out[3] = byte(a);
        }
    }
    return picture;
}

}  // namespace bq
