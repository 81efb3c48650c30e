/*
 * Checks how a gradient is baked into a one-row texture and how gradients are blended into a new
 * one. A blend gathers distinct key times from its inputs, evaluates the inputs at each and writes
 * a colour key and an alpha key there, so the tests look at the list of times and at the values
 * found there. Expected values come from evaluating the inputs directly.
 */
#include "util/gradient_util.h"

#include <gtest/gtest.h>

#include <vector>

namespace bq {
namespace {

Gradient RedToBlue() {
    return Gradient({{Color::red(), 0.0f}, {Color::blue(), 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
}

// Keeps the stored order, since the tests compare the order of the times as well as their values.
std::vector<float> ColorTimes(const Gradient& g) {
    std::vector<float> times;
    for (const auto& k : g.colorKeys) times.push_back(k.time);
    return times;
}

TEST(GradientUtilTest, TextureSamplesTheWholeRampEndToEnd) {
    const Gradient g = RedToBlue();
    auto texture = GradientUtil::GradientToTexture(g);
    ASSERT_EQ(texture->width(), 256);
    ASSERT_EQ(texture->height(), 1);
    EXPECT_EQ(texture->version(), 1u);  // applied exactly once
    EXPECT_EQ(texture->GetPixel(0, 0), Color::red());
    EXPECT_EQ(texture->GetPixel(255, 0), Color::blue());
    // Pixel i samples i / 255, so the last pixel lands on 1.0. Pixel 128 is at about 0.502;
    // dividing by 256 would put it at 0.5 and never reach the end.
    EXPECT_EQ(texture->GetPixel(128, 0), g.Evaluate(128.0f / 255.0f));
    EXPECT_NE(texture->GetPixel(128, 0), g.Evaluate(0.5f));
}

TEST(GradientUtilTest, BlendKeysAtDistinctTimesInOrderOfFirstAppearance) {
    const Gradient a({{Color::red(), 0.0f}, {Color::green(), 0.6f}, {Color::blue(), 1.0f}},
                     {{1.0f, 0.0f}, {0.0f, 0.3f}});
    const Gradient b({{Color::white(), 1.0f}, {Color::black(), 0.0f}, {Color::gray(), 0.2f}},
                     {{0.5f, 1.0f}, {1.0f, 0.3f}});

    // Shared times appear once; a's colour times, b's, then the alpha times; not sorted.
    EXPECT_EQ(ColorTimes(GradientUtil::Lerp(a, b, 0.5f)), (std::vector<float>{0.0f, 0.6f, 1.0f, 0.2f, 0.3f}));
    EXPECT_EQ(ColorTimes(GradientUtil::LerpNoAlpha(a, b, 0.5f)),
              (std::vector<float>{0.0f, 0.6f, 1.0f, 0.2f}));
    EXPECT_EQ(ColorTimes(GradientUtil::LerpNoColor(a, b, 0.5f)), (std::vector<float>{0.0f, 0.3f, 1.0f}));

    // Every key carries the blend of both colour and alpha, whichever times were sampled.
    for (const Gradient& blend : {GradientUtil::Lerp(a, b, 0.25f), GradientUtil::LerpNoColor(a, b, 0.25f)}) {
        ASSERT_EQ(blend.colorKeys.size(), blend.alphaKeys.size());
        for (std::size_t i = 0; i < blend.colorKeys.size(); ++i) {
            const float k = blend.colorKeys[i].time;
            const Color want = Color::LerpUnclamped(a.Evaluate(k), b.Evaluate(k), 0.25f);
            // The key colour's own alpha is replaced before comparing, so this line checks red,
            // green and blue, and the alpha key is checked separately.
            EXPECT_EQ(blend.colorKeys[i].color.WithAlpha(want.a), want) << k;
            EXPECT_FLOAT_EQ(blend.alphaKeys[i].alpha, want.a) << k;
            EXPECT_EQ(blend.alphaKeys[i].time, k);
        }
    }
}

TEST(GradientUtilTest, BlendClampsT) {
    const Gradient a = RedToBlue();
    const Gradient b({{Color::green(), 0.0f}, {Color::white(), 0.5f}}, {{0.2f, 1.0f}});
    const Gradient over = GradientUtil::Lerp(a, b, 1.7f);
    const Gradient under = GradientUtil::Lerp(a, b, -3.0f);
    // Both blends list the same times, as these depend on the inputs and not on t, so one index
    // serves both.
    for (std::size_t i = 0; i < over.colorKeys.size(); ++i) {
        const float k = over.colorKeys[i].time;
        EXPECT_EQ(over.colorKeys[i].color, b.Evaluate(k)) << k;
        EXPECT_EQ(under.colorKeys[i].color, a.Evaluate(k)) << k;
    }
}

TEST(GradientUtilTest, ListBlendUsesTheFirstTwoAndTheTimesOfAll) {
    const Gradient a = RedToBlue();
    const Gradient b({{Color::green(), 0.0f}, {Color::green(), 1.0f}}, {{1.0f, 0.4f}});
    const Gradient c({{Color::black(), 0.7f}}, {{0.0f, 0.9f}});
    const Gradient blend = GradientUtil::Lerp(std::vector<Gradient>{a, b, c}, 0.5f);
    // The times of a and b come first, alpha time 0.4 included, and only then c's 0.7 and 0.9, so
    // index 3 below is the key at 0.7.
    EXPECT_EQ(ColorTimes(blend), (std::vector<float>{0.0f, 1.0f, 0.4f, 0.7f, 0.9f}));
    // c only adds times: its black never shows.
    EXPECT_EQ(blend.colorKeys[3].color, Color::LerpUnclamped(a.Evaluate(0.7f), b.Evaluate(0.7f), 0.5f));

    // Short lists do not read past the end.
    const Gradient single = GradientUtil::Lerp(std::vector<Gradient>{a}, 0.5f);
    EXPECT_EQ(ColorTimes(single), (std::vector<float>{0.0f, 1.0f}));
    EXPECT_EQ(single.Evaluate(0.3f), a.Evaluate(0.3f));
    EXPECT_TRUE(GradientUtil::Lerp(std::vector<Gradient>{}, 0.5f).colorKeys.empty());
}

}  // namespace
}  // namespace bq
