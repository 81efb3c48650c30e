#include "platform/gl/painter_2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "support/graphics_drivers.h"

namespace bq {
namespace {

// Distance-field text drawn by the real painter in an offscreen GL context and read back: what
// a player sees of small glyphs, which no test of the atlas alone can show.
class PainterTextTest : public ::testing::Test {
  protected:
    static constexpr int kSize = 48;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        test::KeepGraphicsDriversLoaded();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        window_ = SDL_CreateWindow("text", 0, 0, kSize, kSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        context_ = SDL_GL_CreateContext(window_);
        ASSERT_NE(context_, nullptr) << SDL_GetError();
        ASSERT_GE(fonts_.AddFace("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), 0);
        // One painter for the whole test: its texture holds the glyphs the atlas has placed.
        painter_ = std::make_unique<Painter2D>(fonts_);
        ASSERT_TRUE(painter_->valid());
    }

    void TearDown() override {
        painter_.reset();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // White TEXT at SIZE pixels on black, its box's left edge at X; the red channel, rows from
    // the top.
    std::vector<std::vector<int>> Draw(const std::string& text, float size, float x) {
        glViewport(0, 0, kSize, kSize);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        painter_->Begin(kSize, kSize);
        TextStyle style;
        style.size = size;
        style.alignX = TextAlignX::Left;
        style.alignY = TextAlignY::Top;
        painter_->Text(text, {x, 4, kSize - x, kSize - 8}, style);
        painter_->End();
        std::vector<unsigned char> rgba(static_cast<std::size_t>(kSize) * kSize * 4);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::vector<std::vector<int>> rows(kSize, std::vector<int>(kSize));
        for (int y = 0; y < kSize; ++y) {
            for (int col = 0; col < kSize; ++col)
                rows[static_cast<std::size_t>(kSize - 1 - y)][static_cast<std::size_t>(col)] =
                    rgba[(static_cast<std::size_t>(y) * kSize + col) * 4];
        }
        return rows;
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    FontAtlas fonts_{256};
    std::unique_ptr<Painter2D> painter_;
};

// A stem about a pixel wide must show on every row it spans, wherever it falls between two
// pixels: at small sizes a thin "l" once broke into a top stroke and a dot.
TEST_F(PainterTextTest, AThinStemShowsOnEveryRowAtAnyPlaceBetweenPixels) {
    for (const float size : {9.0f, 11.0f}) {
        // Two pixels' worth of places: the GPU takes slopes over pixel pairs, so a stem between
        // two pixels of one pair and one between two pairs are different cases.
        for (int eighth = 0; eighth < 16; ++eighth) {
            const float x = 10 + static_cast<float>(eighth) / 8;
            const auto rows = Draw("l", size, x);
            std::vector<int> brightest;
            for (const auto& row : rows) brightest.push_back(*std::max_element(row.begin(), row.end()));
            const auto first = std::find_if(brightest.begin(), brightest.end(), [](int v) { return v > 40; });
            const auto last =
                std::find_if(brightest.rbegin(), brightest.rend(), [](int v) { return v > 40; });
            ASSERT_NE(first, brightest.end()) << "nothing drawn at size " << size << ", x " << x;
            const int top = static_cast<int>(first - brightest.begin());
            const int bottom = static_cast<int>(brightest.rend() - last) - 1;
            // The glyph is taller than its x-height even at this size.
            EXPECT_GE(bottom - top, static_cast<int>(size * 0.5f)) << "size " << size << ", x " << x;
            // The end rows are partly covered; every row between them lies wholly on the stem.
            for (int y = top + 1; y < bottom; ++y) {
                EXPECT_GT(brightest[static_cast<std::size_t>(y)], 80)
                    << "row " << y << " of the stem is missing at size " << size << ", x " << x;
            }
        }
    }
}

}  // namespace
}  // namespace bq
