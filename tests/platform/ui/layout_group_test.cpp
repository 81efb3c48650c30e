/*
 * Checks where column, row and grid groups place their children and how a fitting group resizes
 * its own box. Each test makes one group, adds children to it, runs a layout and compares screen
 * rects worked out by hand. Layout runs either through a forced rebuild or as part of a frame, and
 * a changed setting shows only after one of the two. Screen y grows upwards, so the first child of
 * a column has the highest y.
 */
#include "platform/ui/layout_group.h"

#include <gtest/gtest.h>

#include "platform/runtime/transform.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/vertical_layout_group.h"
#include "ui_test_scene.h"

namespace bq {
namespace {

// The tolerance of a hundredth of a pixel absorbs float rounding, as with the row's widths in
// thirds.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-2f);
    EXPECT_NEAR(r.y, y, 1e-2f);
    EXPECT_NEAR(r.width, w, 1e-2f);
    EXPECT_NEAR(r.height, h, 1e-2f);
}

class LayoutGroupTest : public testing::Test {
  protected:
    // The canvas is made by ui, so ui must stay declared before it: members are initialised in
    // declaration order.
    LayoutGroupTest() : canvas(ui.MakeCanvas("Canvas")) {}

    // A group box at (100, 100), growing up from its bottom edge when it fits its height.
    template <class Group>
    Group* MakeGroup(Vector2 size) {
        box = ui.Box(*canvas, "Group", {100, 100}, size);
        return box->gameObject().AddComponent<Group>();
    }
    // Needs MakeGroup first, since box is null until then. The 999 offset matches no expected
    // place, so a child the group left alone would fail its check.
    RectTransform* Child(const std::string& name, Vector2 size) {
        return ui.Box(*box, name, {999, 999}, size);
    }

    test::UITestScene ui;
    Canvas* canvas;
    RectTransform* box = nullptr;
};

TEST_F(LayoutGroupTest, AColumnPlacesActiveChildrenWithPaddingAndSpacingAndFitsItsHeight) {
    auto* column = MakeGroup<VerticalLayoutGroup>({500, 10});
    // Left, right, top, bottom: the left 10 shows in x, the top 30 and bottom 40 in the height.
    column->padding = {10, 20, 30, 40};
    column->spacing = 5;
    column->fitHeight = true;
    RectTransform* a = Child("A", {100, 50});
    RectTransform* b = Child("B", {200, 60});
    RectTransform* hidden = Child("Hidden", {100, 100});
    RectTransform* c = Child("C", {150, 70});
    hidden->gameObject().SetActive(false);

    LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
    EXPECT_NEAR(box->size().y, 30 + 40 + 50 + 60 + 70 + 2 * 5, 1e-3f);
    // The box is 260 high, so its top is at 360. A starts 30 below that and ends at 280, B takes
    // 60 after a gap of 5, and C ends at 140, the bottom padding above 100. The inactive child
    // takes neither room nor spacing.
    ExpectRect(a->screenRect(), 110, 280, 100, 50);
    ExpectRect(b->screenRect(), 110, 215, 200, 60);
    ExpectRect(c->screenRect(), 110, 140, 150, 70);

    // Showing a child makes room for it at the next layout (every frame).
    hidden->gameObject().SetActive(true);
    ui.Frame();
    // 260 plus the shown child's 100 and one more gap of 5.
    EXPECT_NEAR(box->size().y, 365, 1e-3f);
    ExpectRect(c->screenRect(), 110, 140, 150, 70);  // the box grew upwards from its bottom
    ExpectRect(a->screenRect(), 110, 385, 100, 50);

    column->childAlignment = TextAnchor::UpperCenter;
    column->childForceExpandWidth = false;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
    // Padding leaves 470 of the 500 width, so B, 200 wide, is centred with 135 on either side, at
    // x 245.
    EXPECT_NEAR(b->screenRect().x, 100 + 10 + (470 - 200) / 2.f, 1e-2f);
    column->childForceExpandWidth = true;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
    ExpectRect(b->screenRect(), 110, 320, 470, 60);
}

TEST_F(LayoutGroupTest, ARowSharesItsWidthAndAlignsChildrenAcross) {
    auto* row = MakeGroup<HorizontalLayoutGroup>({400, 100});
    row->spacing = 10;
    row->childForceExpandWidth = true;
    row->childAlignment = TextAnchor::MiddleLeft;
    RectTransform* a = Child("A", {10, 50});
    RectTransform* b = Child("B", {10, 50});
    RectTransform* c = Child("C", {10, 50});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
    // Two gaps of 10 leave 380 for three children, about 126.67 each, whatever their own width of
    // 10. Across the row they keep their height of 50, centred in 100, hence y 125.
    const float w = (400 - 20) / 3.f;
    ExpectRect(a->screenRect(), 100, 125, w, 50);
    ExpectRect(b->screenRect(), 100 + w + 10, 125, w, 50);
    ExpectRect(c->screenRect(), 100 + 2 * (w + 10), 125, w, 50);

    row->reverseArrangement = true;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
    EXPECT_NEAR(c->screenRect().x, 100, 1e-2f);
}

TEST_F(LayoutGroupTest, AGridFillsRowsOfEqualCells) {
    auto* grid = MakeGroup<GridLayoutGroup>({400, 10});
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->padding = {5, 0, 5, 0};
    grid->fitHeight = true;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Child("Cell" + std::to_string(i), {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
    // Five cells in three columns make two rows: 100 + 10 + 100, plus the top padding of 5.
    EXPECT_NEAR(box->size().y, 5 + 210, 1e-3f);
    const float top = 100 + 215;
    ExpectRect(cells[0]->screenRect(), 105, top - 5 - 100, 100, 100);
    ExpectRect(cells[2]->screenRect(), 105 + 220, top - 5 - 100, 100, 100);
    // The fourth cell opens the second row, 115 below the top: padding 5, a cell of 100 and a gap
    // of 10.
    ExpectRect(cells[3]->screenRect(), 105, top - 115 - 100, 100, 100);

    // Three cells with gaps need 320, while a fourth would need 430.
    grid->constraint = GridLayoutGroup::Constraint::Flexible;  // 400 wide: three fit
    grid->padding = {};
    LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
    EXPECT_NEAR(cells[3]->screenRect().x, 100, 1e-2f);
    EXPECT_NEAR(cells[2]->screenRect().x, 320, 1e-2f);
}

TEST_F(LayoutGroupTest, NestedFittingGroupsSizeFromTheInsideOut) {
    auto* outer = MakeGroup<VerticalLayoutGroup>({300, 10});
    outer->fitHeight = true;
    RectTransform* inner = Child("Inner", {300, 10});
    auto* innerColumn = inner->gameObject().AddComponent<VerticalLayoutGroup>();
    innerColumn->fitHeight = true;
    ui.Box(*inner, "I1", {0, 0}, {50, 50});
    ui.Box(*inner, "I2", {0, 0}, {50, 50});
    RectTransform* last = Child("Last", {300, 30});
    ui.Frame();
    // The inner column must be fitted first: its two 50s make 100, and 30 more gives 130. Measured
    // at its starting height of 10, it would leave the outer box at 40.
    EXPECT_NEAR(box->size().y, 130, 1e-3f);
    EXPECT_NEAR(inner->size().y, 100, 1e-3f);
    ExpectRect(last->screenRect(), 100, 100, 300, 30);
}

}  // namespace
}  // namespace bq
