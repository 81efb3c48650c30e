/*
 * Checks how canvas units become screen pixels and how a rect follows its anchors, pivot and
 * parent. The parameterised test compares seven screens with a hand-worked scale, then uses that
 * scale to predict pixel rects. The other tests use the scene's default 1080x1920 screen, where
 * one canvas unit is one pixel, so their expected numbers can be added up directly. Several rects
 * are read before any frame runs, and others only after a frame or a forced layout.
 */
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "platform/runtime/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_rebuilder.h"
#include "ui_test_scene.h"

namespace bq {
namespace {

// x and y are the bottom-left corner. The hundredth of a unit allowed absorbs float rounding from
// scales such as 2/3.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-2f);
    EXPECT_NEAR(r.y, y, 1e-2f);
    EXPECT_NEAR(r.width, w, 1e-2f);
    EXPECT_NEAR(r.height, h, 1e-2f);
}

// One screen and the scale expected on it. With match 0 the scale is width / 1080, with match 1 it
// is height / 1920, and between them the two ratios are blended geometrically: 720x1680 gives
// 0.667 at 0 and 0.875 at 1.
struct ScalingCase {
    const char* name;
    int width, height;
    float match;
    float scale;
};

class CanvasScaling : public testing::TestWithParam<ScalingCase> {};

// The layout is made for 1080x1920 (9:16); phones are 9:16 or taller (9:21).
const ScalingCase kScalingCases[] = {
    {"SameAsReference", 1080, 1920, 0.5f, 1.0f},
    {"Smaller916", 720, 1280, 0.5f, 2.0f / 3.0f},
    {"Tall921MatchWidth", 1080, 2520, 0.0f, 1.0f},
    {"Tall921MatchHeight", 1080, 2520, 1.0f, 2520.0f / 1920.0f},
    {"Tall921Halfway", 1080, 2520, 0.5f, 1.1456439f},  // geometric mean of 1 and 1.3125
    {"SmallTall921MatchWidth", 720, 1680, 0.0f, 2.0f / 3.0f},
    {"SmallTall921MatchHeight", 720, 1680, 1.0f, 0.875f},
};

TEST_P(CanvasScaling, ScalesFromTheReferenceAndAnchorsWidgetsToTheScreenEdges) {
    const ScalingCase& c = GetParam();
    test::UITestScene ui(c.width, c.height);
    Canvas* canvas = ui.MakeCanvas("Canvas");
    canvas->matchWidthOrHeight = c.match;
    const float s = c.scale;
    EXPECT_NEAR(canvas->screenScale(), s, 1e-4f);
    // The canvas measures the screen in its own units, so a larger scale means fewer units:
    // 720x1680 at 0.875 is about 822.9 by 1920.
    EXPECT_NEAR(canvas->canvasSize().x, c.width / s, 1e-2f);
    EXPECT_NEAR(canvas->canvasSize().y, c.height / s, 1e-2f);

    // A badge in the top-right corner, 20 and 30 units in from the edges.
    RectTransform* badge = RectTransform::Create(ui.runtime.scene(), "Badge", &canvas->transform());
    badge->Place({1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50});
    // A backdrop that fills the screen.
    RectTransform* backdrop = RectTransform::Create(ui.runtime.scene(), "Backdrop", &canvas->transform());
    backdrop->Stretch();
    ui.Frame();

    // The pivot is the badge's top-right corner, so the left edge lies 20 + 100 units from the
    // right of the screen and the bottom edge 30 + 50 units from the top, all multiplied by the
    // scale.
    ExpectRect(badge->screenRect(), c.width - 120 * s, c.height - 80 * s, 100 * s, 50 * s);
    ExpectRect(backdrop->screenRect(), 0, 0, static_cast<float>(c.width), static_cast<float>(c.height));
    // A UI object's world position is its pivot in screen pixels.
    EXPECT_NEAR(badge->transform().position().x, c.width - 20 * s, 1e-2f);
    EXPECT_NEAR(badge->transform().position().y, c.height - 30 * s, 1e-2f);
}

// The case name becomes part of the test's name, so each must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling, testing::ValuesIn(kScalingCases),
                         [](const testing::TestParamInfo<ScalingCase>& param) { return param.param.name; });

TEST(RectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRectInItsParent) {
    test::UITestScene ui;
    Canvas* canvas = ui.MakeCanvas("Canvas");
    RectTransform* panel = ui.Box(*canvas, "Panel", {100, 100}, {400, 200});
    RectTransform* bar = RectTransform::Create(ui.runtime.scene(), "Bar", &panel->transform());
    // The anchors span half of the panel's 400 units, and the size delta adds 20, giving 220.
    // Vertically they meet at 100, so the height is the delta alone, 40. The bottom sits at 100 +
    // 10 in the panel, which is 210 on screen.
    bar->Place({0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0}, {0, 10}, {20, 40});

    ExpectRect(bar->rect(), -110, 0, 220, 40);  // around its pivot
    ExpectRect(bar->screenRect(), 190, 210, 220, 40);

    RectTransform* inset = RectTransform::Create(ui.runtime.scene(), "Inset", &panel->transform());
    inset->SetPivot({0, 1});
    // The margins are left and bottom, then right and top: 400 - 10 - 30 = 360 wide and 200 - 20 -
    // 40 = 140 high. The top-left pivot does not shift the result.
    inset->Stretch({10, 20}, {30, 40});
    ExpectRect(inset->screenRect(), 110, 120, 360, 140);

    // The anchors still span the panel's 400 units, so a width of 100 needs a size delta of -300.
    inset->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(inset->size().x, 100, 1e-3f);
}

TEST(RectTransformTest, MovingTheTransformIsAdoptedAndKeptAcrossLayouts) {
    test::UITestScene ui;
    Canvas* canvas = ui.MakeCanvas("Canvas");
    RectTransform* panel = ui.Box(*canvas, "Panel", {100, 100}, {400, 200});
    RectTransform* marker = ui.Box(*panel, "Marker", {0, 0}, {10, 10});

    // Game code puts a marker at a screen point (as with a projected world point).
    marker->transform().SetPosition({250, 180, 0});
    // Read before any frame, so the move must already be adopted. The marker is anchored at the
    // panel's bottom-left corner: 250 - 100 = 150 and 180 - 100 = 80.
    EXPECT_EQ(marker->anchoredPosition(), Vector2(150, 80));
    ui.Frame();
    EXPECT_NEAR(marker->transform().position().x, 250, 1e-3f);
    EXPECT_NEAR(marker->transform().position().y, 180, 1e-3f);

    // Moving the parent carries the child along with the same anchored position.
    panel->SetAnchoredPosition({300, 100});
    ui.Frame();
    EXPECT_EQ(marker->anchoredPosition(), Vector2(150, 80));
    EXPECT_NEAR(marker->transform().position().x, 450, 1e-3f);
}

TEST(RectTransformTest, AScreenResizeMovesAnchoredWidgetsAtTheNextLayout) {
    test::UITestScene ui;
    Canvas* canvas = ui.MakeCanvas("Canvas");
    // Matching the width alone keeps the scale at 1 when only the height changes below, so the
    // taller screen just adds canvas units at the top.
    canvas->matchWidthOrHeight = 0;
    RectTransform* top = RectTransform::Create(ui.runtime.scene(), "Top", &canvas->transform());
    top->Place({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {200, 100});
    RectTransform* corner = RectTransform::Create(ui.runtime.scene(), "Corner", &canvas->transform());
    corner->Place({1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
    ExpectRect(top->screenRect(), 440, 1820, 200, 100);

    ui.runtime.screenHeight = 2520;
    // Only this widget is asked to rebuild, and it must still see the new screen height. The
    // corner is checked after the update of all canvases.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*top);
    ExpectRect(top->screenRect(), 440, 2420, 200, 100);
    Canvas::ForceUpdateCanvases(ui.runtime);
    ExpectRect(corner->screenRect(), 980, 2420, 100, 100);

    ui.runtime.screenWidth = 720;
    ui.runtime.screenHeight = 1280;
    ui.Frame();  // every frame lays the UI out before drawing
    // The scale is now 720 / 1080 = 2/3, so the 100 unit square covers 66.7 pixels and still
    // touches both edges.
    ExpectRect(corner->screenRect(), 720 - 200 / 3.f, 1280 - 200 / 3.f, 200 / 3.f, 200 / 3.f);
}

}  // namespace
}  // namespace bq
