#include "platform/gl/ui_snapshot.h"

#include <gtest/gtest.h>

#include "platform/runtime/game_object.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_test_scene.h"

namespace bq {
namespace {

// The copy of the interface the desktop draws after the frame: what it keeps of each widget.
class UiSnapshotTest : public ::testing::Test {
  protected:
    UiSnapshotTest() : ui(1080, 1920) { canvas = ui.MakeCanvas("Canvas"); }

    // The copy as the front end makes it: at the draw stage, after the event system's list.
    std::vector<UiShape> Capture() {
        std::vector<UiShape> shapes;
        const int handler =
            ui.runtime.AddStageHandler(FrameStage::Draw, [&] { shapes = CaptureInterface(ui.runtime); });
        ui.Frame();
        ui.runtime.RemoveStageHandler(handler);
        return shapes;
    }

    Text* Label(Component& parent, const std::string& name, const std::string& text) {
        auto* label = ui.Box(parent, name, {0, 0}, {300, 80})->gameObject().AddComponent<Text>();
        label->text = text;
        return label;
    }

    test::UITestScene ui;
    Canvas* canvas = nullptr;
};

TEST_F(UiSnapshotTest, KeepsEachWidgetInDrawOrderWithItsLook) {
    Image* bar = ui.ImageBox(*canvas, "Bar", {100, 1700}, {800, 150});
    bar->sprite = "panel";
    bar->color = {0.1f, 0.2f, 0.3f, 0.8f};
    Image* fill = ui.ImageBox(*bar, "Fill", {10, 10}, {400, 40});
    fill->type = Image::Type::Filled;
    fill->SetFillAmount(0.25f);
    Text* money = Label(*bar, "Money", "1.2K");
    money->fontSize = 64;
    money->bold = true;
    money->alignment = TextAnchor::MiddleRight;
    Label(*bar, "Empty", "");  // nothing to draw

    const auto shapes = Capture();
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].kind, UiShape::Kind::Image);
    EXPECT_EQ(shapes[0].sprite, "panel");
    EXPECT_FLOAT_EQ(shapes[0].color.a, 0.8f);
    // Screen pixels from the bottom-left: the bar's corners as laid out (the screen is the
    // reference size, so a unit is a pixel).
    EXPECT_FLOAT_EQ(shapes[0].corners[0].x, 100);
    EXPECT_FLOAT_EQ(shapes[0].corners[0].y, 1700);
    EXPECT_FLOAT_EQ(shapes[0].corners[2].x, 900);
    EXPECT_FLOAT_EQ(shapes[0].corners[2].y, 1850);
    EXPECT_EQ(shapes[1].type, Image::Type::Filled);
    EXPECT_FLOAT_EQ(shapes[1].fillAmount, 0.25f);
    EXPECT_EQ(shapes[2].kind, UiShape::Kind::Text);
    EXPECT_EQ(shapes[2].text, "1.2K");
    EXPECT_TRUE(shapes[2].bold);
    EXPECT_EQ(shapes[2].alignment, TextAnchor::MiddleRight);
    EXPECT_FLOAT_EQ(shapes[2].fontSize * shapes[2].unit, 64);
}

TEST_F(UiSnapshotTest, ButtonsAreMarkedAndDisabledOnesGreyed) {
    Button* sell = ui.ButtonBox(*canvas, "Sell", {100, 100}, {400, 150});
    Button* buy = ui.ButtonBox(*canvas, "Buy", {600, 100}, {400, 150});
    buy->interactable = false;
    Image* plain = ui.ImageBox(*canvas, "Plain", {0, 500}, {100, 100});
    // A button whose disabled tint is its normal one keeps its look while it takes no presses.
    Button* shown = ui.ButtonBox(*canvas, "Shown", {600, 500}, {400, 150});
    shown->colors.disabledColor = shown->colors.normalColor;
    shown->interactable = false;
    (void)sell;
    (void)plain;
    const auto shapes = Capture();
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_TRUE(shapes[3].interactable);
    EXPECT_TRUE(shapes[0].button);
    EXPECT_TRUE(shapes[0].interactable);
    EXPECT_TRUE(shapes[1].button);
    EXPECT_FALSE(shapes[1].interactable);
    EXPECT_LT(shapes[1].color.a, 1.0f);  // the selectable's disabled tint is kept
    EXPECT_FALSE(shapes[2].button);
}

TEST_F(UiSnapshotTest, HiddenWidgetsAndCanvasesAreLeftOut) {
    Image* shown = ui.ImageBox(*canvas, "Shown", {0, 0}, {100, 100});
    Image* hidden = ui.ImageBox(*canvas, "Hidden", {0, 0}, {100, 100});
    hidden->gameObject().SetActive(false);
    Image* clear = ui.ImageBox(*canvas, "Clear", {0, 0}, {100, 100});
    clear->color = Color::clear();
    Canvas* other = ui.MakeCanvas("Other", 5);
    ui.ImageBox(*other, "OnOther", {0, 0}, {100, 100});
    other->SetEnabled(false);
    (void)shown;
    const auto shapes = Capture();
    ASSERT_EQ(shapes.size(), 1u);
}

TEST_F(UiSnapshotTest, TheFocusedFieldShowsACaret) {
    Image* box = ui.ImageBox(*canvas, "Name", {100, 900}, {600, 120});
    auto* field = box->gameObject().AddComponent<InputField>();
    field->textComponent = Label(*box, "Text", "");
    field->SetText("Ada");
    Label(*canvas, "Other", "not a field");
    auto shapes = Capture();
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_FALSE(shapes[1].caret);
    field->ActivateInputField();
    shapes = Capture();
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_TRUE(shapes[1].caret);
    EXPECT_FALSE(shapes[2].caret);
}

TEST_F(UiSnapshotTest, TurnedWidgetsKeepTheirTurn) {
    Image* icon = ui.ImageBox(*canvas, "Icon", {500, 500}, {100, 100});
    icon->transform().SetLocalEulerAngles({0, 0, 90});
    const auto shapes = Capture();
    ASSERT_EQ(shapes.size(), 1u);
    // A quarter turn: the top edge now runs vertically.
    const Vector2 topEdge = shapes[0].corners[2] - shapes[0].corners[1];
    EXPECT_NEAR(topEdge.x, 0, 1e-3f);
    EXPECT_NEAR(std::fabs(topEdge.y), 100, 1e-3f);
}

}  // namespace
}  // namespace bq
