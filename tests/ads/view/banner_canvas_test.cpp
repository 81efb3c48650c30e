/*
 * Checks how tall the banner strip is for a given screen density, and that the strip takes this
 * height and the full screen width once its canvas is first shown.
 */
#include "ads/view/banner_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace bq {
namespace {

// The cases fit 60 pixels at 160 dpi, or 0.375 pixels per dpi. Halves go to the even neighbour: 20
// dpi gives 7.5 and becomes 8, while 60 dpi gives 22.5 and becomes 22.
TEST(BannerCanvasTest, HeightFollowsTheDensityRoundingHalvesToEven) {
    struct Case {
        float dpi;
        int pixels;
    };
    for (const Case c : {Case{160, 60}, Case{320, 120}, Case{480, 180}, Case{240, 90}, Case{20, 8},
                         Case{60, 22}, Case{140, 52}, Case{180, 68}, Case{220, 82}, Case{0, 0}}) {
        EXPECT_EQ(BannerCanvas::BannerHeightPixels(c.dpi), c.pixels) << c.dpi;
    }
}

TEST(BannerCanvasTest, OnItsFirstFrameTheStripSpansTheScreenAtTheBannersHeight) {
    std::vector<std::string> lines;
    Log::SetListener([&](LogLevel, std::string_view, std::string_view text) { lines.emplace_back(text); });
    Runtime runtime;
    runtime.screenWidth = 1440;
    runtime.dpi = 320;
    GameObject* root = runtime.scene().CreateObject("BannerCanvas");
    root->SetActive(false);  // hidden until the first banner
    Canvas* canvas = root->AddComponentWith<Canvas>([](Canvas& c) {
        c.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
        c.scaleFactor = 1;
    });
    RectTransform* strip = RectTransform::Create(runtime.scene(), "WhiteArea", &root->transform());
    BannerCanvas* banner = root->AddComponentWith<BannerCanvas>(
        [&](BannerCanvas& b) { b.whiteArea = Ref<RectTransform>(strip); });
    // The canvas is inactive, so this frame must not size the strip; it keeps the 100 by 100 it
    // was created with.
    runtime.Frame(1 / 60.0f);
    EXPECT_EQ(strip->sizeDelta(), (Vector2{100, 100})) << "nothing before it is shown";

    root->SetActive(true);
    runtime.Frame(1 / 60.0f);
    // The listener writes into a local vector, so it is removed before that vector goes away.
    Log::SetListener({});
    EXPECT_EQ(banner->canvas.Get(), canvas);
    EXPECT_EQ(strip->sizeDelta(), (Vector2{1440, 120}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "dpi:320"), lines.end());
}

}  // namespace
}  // namespace bq
