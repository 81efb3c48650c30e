/*
 * Checks colours, textures, materials and the scalar maths helpers. The common thread is how they
 * treat input outside the usual range: malformed hex text gives no colour, texture reads clamp to
 * the edge while stray writes are dropped, unset material parameters read as zero or null, and
 * angles wrap. Expected values are mostly compared exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/math/color.h"
#include "platform/math/material.h"
#include "platform/math/mathf.h"
#include "platform/math/texture2d.h"

namespace bq {
namespace {

TEST(ColorTest, FromHex) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // Short forms double each digit, so the 8 in #F80 becomes 88 hex, or 136. A fourth digit or
    // pair is alpha, which is 1 when absent. The leading # is optional.
    const Case cases[] = {
        {"#FF8000", Color{1, 128 / 255.0f, 0, 1}},
        {"ff800080", Color{1, 128 / 255.0f, 0, 128 / 255.0f}},
        {"#F80", Color{1, 136 / 255.0f, 0, 1}},
        {"#0000", Color::clear()},
        {"#12345", std::nullopt},
        {"#GG0000", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto got = Color::FromHex(c.text);
        // Stops on a mismatch, so both optionals are known to hold a value when they are
        // dereferenced below.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(*got, *c.expected);
        }
    }
    // An alpha of 0.5 is 127.5 out of 255 and rounds up to 128, hex 80; cutting it off would give
    // 7F.
    EXPECT_EQ(Color(1, 128 / 255.0f, 0, 0.5f).ToHex(true), "#FF800080");
}

TEST(ColorTest, LerpClampsUnclampedDoesNot) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 1.5f), Color::white());
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), -1.0f), Color::black());
    // Alpha stays 1 because both ends have it.
    EXPECT_EQ(Color::LerpUnclamped(Color::black(), Color::white(), 1.5f), Color(1.5f, 1.5f, 1.5f, 1));
    EXPECT_NE(Color::red(), Color::green());
}

TEST(Texture2DTest, ClampedReadsBilinearAndVersion) {
    Texture2D tex(2, 2);
    tex.SetPixels({Color::black(), Color::red(), Color::green(), Color::white()});  // bottom row first
    EXPECT_EQ(tex.GetPixel(1, 0), Color::red());
    EXPECT_EQ(tex.GetPixel(0, 1), Color::green());
    // Each coordinate is clamped on its own: (-5, 9) becomes (0, 1) and (7, -1) becomes (1, 0).
    EXPECT_EQ(tex.GetPixel(-5, 9), Color::green());
    EXPECT_EQ(tex.GetPixel(7, -1), Color::red());
    // Pixel centres sit at a quarter and three quarters.
    EXPECT_EQ(tex.GetPixelBilinear(0.25f, 0.25f), Color::black());
    EXPECT_EQ(tex.GetPixelBilinear(0.5f, 0.25f), Color(0.5f, 0, 0, 1));
    // The middle of the texture averages the four pixels. Only white has blue, hence 0.25, while
    // red and green each occur in two of the four.
    EXPECT_EQ(tex.GetPixelBilinear(0.5f, 0.5f), Color(0.5f, 0.5f, 0.25f, 1));
    EXPECT_EQ(tex.GetPixelBilinear(-3.0f, 0.25f), Color::black());

    uint64_t before = tex.version();
    tex.SetPixel(5, 0, Color::blue());  // outside: ignored
    tex.SetPixels({Color::blue()});     // wrong length: ignored
    EXPECT_EQ(tex.GetPixel(0, 0), Color::black());
    // Ignored writes leave the version as it was; Apply raises it.
    EXPECT_EQ(tex.version(), before);
    tex.Apply();
    EXPECT_GT(tex.version(), before);
    EXPECT_EQ(Texture2D().GetPixel(0, 0), Color::clear());
}

TEST(Texture2DTest, DrawnPictureHasASizeButNoPixels) {
    const auto picture = Texture2D::Drawn(256, 128);
    EXPECT_EQ(picture->width(), 256);
    EXPECT_EQ(picture->height(), 128);
    EXPECT_FALSE(picture->hasPixels());
    EXPECT_TRUE(picture->pixels().empty());
    // Its pixels are the renderer's: reading gives clear, writing is ignored rather than
    // landing past the end of an empty list.
    picture->SetPixel(3, 4, Color::red());
    picture->SetPixels({});
    EXPECT_EQ(picture->GetPixel(3, 4), Color::clear());
    EXPECT_EQ(picture->GetPixelBilinear(0.5f, 0.5f), Color::clear());
    EXPECT_TRUE(Texture2D(2, 2).hasPixels());
    // Reinitialize gives the picture pixels of its own, so it stops being a size without contents.
    picture->Reinitialize(2, 2);
    EXPECT_TRUE(picture->hasPixels());
}

TEST(MaterialTest, NamedParameters) {
    Material sky("Sky", "Sky");
    EXPECT_FALSE(sky.HasProperty("_Lerp"));
    // Reading a parameter that was never set is allowed and gives zero, or null for a texture.
    EXPECT_FLOAT_EQ(sky.GetFloat("_Lerp"), 0.0f);
    EXPECT_EQ(sky.GetTexture("_Ramp"), nullptr);
    auto ramp = std::make_shared<Texture2D>(256, 1);
    sky.SetTexture("_Ramp", ramp);
    sky.SetFloat("_Lerp", 0.25f);
    sky.SetFloat("_Lerp", 0.5f);
    EXPECT_TRUE(sky.HasProperty("_Lerp"));
    EXPECT_TRUE(sky.HasProperty("_Ramp"));
    EXPECT_FALSE(sky.HasProperty("_Ramp2"));
    EXPECT_FLOAT_EQ(sky.GetFloat("_Lerp"), 0.5f);
    EXPECT_EQ(sky.GetTexture("_Ramp"), ramp);
    // The conventional names reach the dedicated fields.
    sky.SetColor("_Color", Color::red());
    EXPECT_EQ(sky.color, Color::red());
    sky.SetTexture("_MainTex", ramp);
    EXPECT_EQ(sky.mainTexture, ramp);
    // A copy has its own parameters and shares the textures.
    Material copy = sky;
    copy.SetFloat("_Lerp", 1.0f);
    EXPECT_FLOAT_EQ(sky.GetFloat("_Lerp"), 0.5f);
    EXPECT_EQ(copy.GetTexture("_Ramp"), ramp);
}

TEST(MathfTest, WrappingAndSmoothing) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
    // Runs up to 2 and then back down, so 3 lands on 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    // A range of zero width gives 0 instead of dividing by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    // A half goes to the even neighbour, so 2.5 gives 2 and not 3.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));

    // SmoothDamp keeps its speed in velocity between calls, so the same variable must be passed
    // each time. The loop covers 120 / 60 = 2 seconds against a smoothing time of 0.3, and highest
    // would reveal an overshoot on the way.
    float x = 0.0f, velocity = 0.0f, highest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        x = Mathf::SmoothDamp(x, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        highest = std::max(highest, x);
    }
    EXPECT_NEAR(x, 10.0f, 1e-2f);
    EXPECT_LE(highest, 10.0f);
    float capped = 0.0f, v2 = 0.0f;
    capped = Mathf::SmoothDamp(capped, 100.0f, v2, 0.1f, 5.0f, 0.1f);
    EXPECT_LE(capped, 0.5f + 1e-4f);  // at most maxSpeed * deltaTime
}

}  // namespace
}  // namespace bq
