/*
 * Drives a slider through simulated touches and direct calls, and checks its value, its change
 * events and the anchors of its fill and handle. The fixture records each notified value in order,
 * so the tests can tell a silent change from an announced one.
 */
#include "platform/ui/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui_test_scene.h"

namespace bq {
namespace {

class SliderTest : public testing::Test {
  protected:
    // The track runs from x = 100 to x = 500 for values up to 10, so a touch at x gives (x - 100)
    // / 40.
    SliderTest() {
        Canvas* canvas = ui.MakeCanvas("Canvas");
        Image* track = ui.ImageBox(*canvas, "Slider", {100, 100}, {400, 40});
        RectTransform* fill = RectTransform::Create(ui.runtime.scene(), "Fill", &track->transform());
        fill->Stretch();
        RectTransform* handle = RectTransform::Create(ui.runtime.scene(), "Handle", &track->transform());
        handle->SetSizeDelta({20, 0});
        slider = track->gameObject().AddComponent<Slider>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->maxValue = 10;
        slider->onValueChanged += [this](float v) { values.push_back(v); };
    }

    test::UITestScene ui;
    Slider* slider;
    std::vector<float> values;
};

TEST_F(SliderTest, PressingAndDraggingSetTheValueAndMoveFillAndHandle) {
    ui.Down({200, 120});  // a quarter along
    EXPECT_NEAR(slider->value(), 2.5f, 1e-4f);
    ui.MoveTo({205, 120});  // no threshold for sliders
    EXPECT_NEAR(slider->value(), 2.625f, 1e-4f);
    ui.MoveTo({900, 120});  // past the end
    ui.Up({900, 120});
    EXPECT_EQ(slider->value(), 10);
    // One call each for the press and the two moves. Lifting at the same clamped point adds none.
    EXPECT_EQ(values.size(), 3u);
    EXPECT_EQ(slider->fillRect->anchorMax().x, 1);
    EXPECT_EQ(slider->handleRect->anchorMin().x, 1);

    slider->SetValue(5);
    EXPECT_EQ(slider->fillRect->anchorMax().x, 0.5f);
    // Halfway along the track is 100 + 200 = 300, read without running a frame.
    EXPECT_NEAR(slider->handleRect->screenRect().center().x, 300, 1e-3f);
}

TEST_F(SliderTest, WholeNumbersMakeASwitchAndDisabledSlidersIgnoreThePlayer) {
    slider->maxValue = 1;
    slider->wholeNumbers = true;
    // (370 - 100) / 400 is 0.675, which rounds to 1.
    ui.Tap({370, 120});  // past the middle: on
    EXPECT_EQ(slider->value(), 1);
    slider->SetValue(1);  // unchanged: no call
    slider->SetValueWithoutNotify(0);
    EXPECT_EQ(values, (std::vector<float>{1}));
    EXPECT_EQ(slider->normalizedValue(), 0);

    slider->interactable = false;
    // This point would round to 1 on an interactable slider, so a value still at 0 shows the tap
    // was ignored.
    ui.Tap({490, 120});
    EXPECT_EQ(slider->value(), 0);
}

}  // namespace
}  // namespace bq
