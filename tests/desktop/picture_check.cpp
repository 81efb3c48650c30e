// Checks a screenshot of the game is a real picture: not blank, a sky at the top, the character
// in the middle and the HUD's outlined texts. Prints what it found; exit code 0 when every check passes.
//   brawnquest_picture_check FILE.png

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wcast-qual"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {

struct Rgb {
    int r, g, b;
    int luma() const { return (r * 30 + g * 59 + b * 11) / 100; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.png\n", argv[0]);
        return 2;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(argv[1], &w, &h, &channels, 3);
    if (!data) {
        std::fprintf(stderr, "picture: cannot read %s\n", argv[1]);
        return 1;
    }
    auto at = [&](int x, int y) {
        const unsigned char* p = data + (static_cast<std::size_t>(y) * w + x) * 3;
        return Rgb{p[0], p[1], p[2]};
    };
    bool ok = true;
    std::printf("picture: %s, %dx%d\n", argv[1], w, h);
    if (w < 100 || h < 100) {
        std::printf("picture: too small\n");
        ok = false;
    }

    // Not blank: many colours, none covering nearly everything.
    std::vector<int> counts(1 << 15, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgb c = at(x, y);
            ++counts[static_cast<std::size_t>(((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3))];
        }
    }
    const int distinct =
        static_cast<int>(std::count_if(counts.begin(), counts.end(), [](int n) { return n > 0; }));
    const double top =
        static_cast<double>(*std::max_element(counts.begin(), counts.end())) / (static_cast<double>(w) * h);
    std::printf("picture: %d colours, the commonest covers %.0f%%\n", distinct, top * 100);
    if (distinct < 200 || top > 0.6) {
        std::printf("picture: looks blank\n");
        ok = false;
    }

    // A sky: the band below the top bar is a light blue (a fresh game's sky).
    long sky = 0, band = 0;
    for (int y = h * 15 / 100; y < h * 30 / 100; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgb c = at(x, y);
            ++band;
            if (c.b > 140 && c.b > c.r + 25 && c.g > c.r) ++sky;
        }
    }
    std::printf("picture: sky pixels %.0f%% of the band under the top bar\n",
                100.0 * sky / std::max(band, 1L));
    if (sky * 2 < band) {
        std::printf("picture: no sky\n");
        ok = false;
    }

    // The character: skin in the middle of the picture (the sky, the ground and the floor around
    // it have none), still there after the frames that first drew it.
    long skin = 0, middle = 0;
    for (int y = h * 30 / 100; y < h * 75 / 100; ++y) {
        for (int x = w * 30 / 100; x < w * 70 / 100; ++x) {
            const Rgb c = at(x, y);
            ++middle;
            if (c.r > 120 && c.r > c.g + 10 && c.g > c.b + 15) ++skin;
        }
    }
    std::printf("picture: skin pixels %.0f%% of the middle\n", 100.0 * skin / std::max(middle, 1L));
    if (skin * 33 < middle) {
        std::printf("picture: no character\n");
        ok = false;
    }

    // HUD text: bright glyph pixels with a dark outline close by, in the top bar and the
    // bottom panel.
    auto textPixels = [&](int y0, int y1) {
        long n = 0;
        for (int y = std::max(y0, 3); y < std::min(y1, h - 3); ++y) {
            for (int x = 3; x < w - 3; ++x) {
                if (at(x, y).luma() < 225) continue;
                bool edge = false;
                for (int dy = -3; dy <= 3 && !edge; ++dy) {
                    for (int dx = -3; dx <= 3 && !edge; ++dx) edge = at(x + dx, y + dy).luma() < 90;
                }
                if (edge) ++n;
            }
        }
        return n;
    };
    const long topText = textPixels(0, h * 12 / 100);
    const long bottomText = textPixels(h * 70 / 100, h);
    std::printf("picture: text pixels: %ld in the top bar, %ld at the bottom\n", topText, bottomText);
    if (topText < 20 || bottomText < 20) {
        std::printf("picture: HUD text missing\n");
        ok = false;
    }
    stbi_image_free(data);
    std::printf("picture: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
