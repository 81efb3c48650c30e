/*
 * Drives a DesktopInput with hand-built SDL events and checks the touches, scroll and mouse
 * buttons that an Input then reports. Events go through Handle into the input's feed, and a Latch
 * makes them the current frame, so the steps run in the order feed, latch, look. Time is an
 * argument, which lets the wheel's release delay be tested without waiting. Tests that concern the
 * interface set the overInterface and takesAllInput callbacks before the wheel event is handled.
 */
#include "platform/desktop/desktop_input.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace bq {
namespace {

// A 400x800 window showing a 1080x2160 surface: the game's pixels are 2.7 window units each.
class DesktopInputTest : public ::testing::Test {
  protected:
    void SetUp() override { desktop.SetView({400, 800}, {0, 0, 400, 800}, {1080, 2160}); }

    void Feed(const SDL_Event& e, double now = 0) { desktop.Handle(e, input.feed(), now); }
    // SDL_Event is a union, so the position must go into the member that belongs to the type:
    // motion for a move, button for a press or release. A which of 0 stands for a real mouse.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not in
    // window units. The default device of 1 only has to differ from SDL_MOUSE_TOUCHID.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // The cast drops any fraction, so 0.5 would leave y at 0 while preciseY keeps it. Whole
    // notches keep the two fields in agreement.
    static SDL_Event Wheel(float notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseY = notches;
        e.wheel.y = static_cast<Sint32>(notches);
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        return e;
    }

    // GoogleTest builds a new fixture for each test, so no finger or pinch carries over from one
    // to the next.
    DesktopInput desktop;
    Input input;
};

TEST_F(DesktopInputTest, TheMouseIsOneFingerInSurfacePixelsFromTheBottom) {
    // Window y 200 is 200 * 2.7 = 540 pixels from the top, and touches count y upward, so it
    // becomes 2160 - 540 = 1620.
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    input.Latch();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 270);
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, 2160 - 540);
    // No mouse button reaches the game: a click is the finger alone, so nothing clicks twice.
    EXPECT_FALSE(input.GetMouseButtonDown(0));

    // A move of 40 window units is 40 * 2.7 = 108 surface pixels.
    Feed(Mouse(SDL_MOUSEMOTION, 140, 200));
    input.Latch();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(input.GetTouch(0).deltaPosition.x, 108);

    Feed(Mouse(SDL_MOUSEBUTTONUP, 140, 200));
    input.Latch();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is reported for one frame; the next latch, with nothing new fed, drops it.
    input.Latch();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(DesktopInputTest, EventsSdlMakesUpFromTheOtherDeviceAreDropped) {
    // A real touch also arrives as a made-up mouse click, and a click as a made-up touch.
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_TOUCH_MOUSEID));
    Feed(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    input.Latch();
    EXPECT_EQ(input.touchCount(), 0);

    // Half of 1080 is 540; a quarter down from the top leaves 0.75 * 2160 = 1620 above the bottom.
    Feed(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.25f));
    input.Latch();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 540);
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, 1620);
}

TEST_F(DesktopInputTest, TwoRealFingersAreTwoTouchesWithTheirOwnIds) {
    // The ids given out are small numbers in landing order, with the mouse taking its turn among
    // the fingers: 1001 becomes 0, the mouse 1 and 2002 becomes 2.
    Feed(Finger(SDL_FINGERDOWN, 1001, 0.3f, 0.5f));
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    Feed(Finger(SDL_FINGERDOWN, 2002, 0.7f, 0.5f));
    input.Latch();
    ASSERT_EQ(input.touchCount(), 3);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(2).fingerId, 2);
    // A lifted finger's id is free again, as on a phone.
    Feed(Finger(SDL_FINGERUP, 1001, 0.3f, 0.5f));
    // This latch lets the frame that ends finger 0 pass before 3003 lands. Began on id 0 then
    // shows a new touch, not the old one lingering.
    input.Latch();
    Feed(Finger(SDL_FINGERDOWN, 3003, 0.5f, 0.5f));
    input.Latch();
    EXPECT_NE(input.FindTouch(0), nullptr);
    EXPECT_EQ(input.FindTouch(0)->phase, TouchPhase::Began);
}

TEST_F(DesktopInputTest, TheWheelPinchesWithTwoFingersThatLiftWhenItRests) {
    Feed(Wheel(1), 0.0);
    input.Latch();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.mouseScrollDelta().y, 1);
    input.Latch();  // the spread comes the frame after the fingers landed
    ASSERT_EQ(input.touchCount(), 2);
    const Touch& a = input.GetTouch(0);
    const Touch& b = input.GetTouch(1);
    // Position less deltaPosition is where a finger was the frame before, so the ratio below is
    // the spread of this one step.
    const float before = Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float after = Vector2::Distance(a.position, b.position);
    EXPECT_NEAR(after / before, DesktopInput::kPinchStepFactor, 1e-3f);  // turned away: zoom in

    Feed(Wheel(-2), 0.1);
    input.Latch();
    EXPECT_LT(Vector2::Distance(input.GetTouch(0).position, input.GetTouch(1).position), after);

    // Both times are measured from the last notch at 0.1: after half the delay the fingers still
    // hold, and at exactly the full delay they lift.
    desktop.Update(input.feed(), 0.1 + DesktopInput::kPinchReleaseSeconds / 2);
    input.Latch();
    EXPECT_TRUE(desktop.pinching());
    desktop.Update(input.feed(), 0.1 + DesktopInput::kPinchReleaseSeconds);
    input.Latch();
    EXPECT_FALSE(desktop.pinching());
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);
}

TEST_F(DesktopInputTest, OverTheInterfaceTheWheelOnlyScrolls) {
    desktop.overInterface = [](Vector2) { return true; };
    Feed(Wheel(1));
    input.Latch();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.mouseScrollDelta().y, 1);
}

TEST_F(DesktopInputTest, CtrlPinchesOverButtonsButNotUnderAWindowThatTakesAllInput) {
    struct Case {
        bool overInterface;
        bool takesAll;
        bool ctrl;
        bool pinches;
    };
    // The columns are interface, takes all, Ctrl, pinches. The third row is Ctrl over a button,
    // which gives two touches; the last adds a window that takes all input, and Ctrl no longer
    // helps.
    const Case cases[] = {
        {false, false, false, true}, {true, false, false, false}, {true, false, true, true},
        {true, true, false, false},  {true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.overInterface << c.takesAll << c.ctrl);
        // Each case gets its own pair of objects, since pinch fingers still down from one case
        // would be counted in the next.
        DesktopInput fresh;
        fresh.SetView({400, 800}, {0, 0, 400, 800}, {1080, 2160});
        Input in;
        fresh.overInterface = [&](Vector2) { return c.overInterface; };
        fresh.takesAllInput = [&](Vector2) { return c.takesAll; };
        // The wheel event carries no modifier keys, so Ctrl is set in SDL's own state before
        // Handle runs. That state is global, hence the reset after the loop, without which later
        // tests would run with Ctrl held.
        SDL_SetModState(c.ctrl ? KMOD_LCTRL : KMOD_NONE);
        fresh.Handle(Wheel(1), in.feed(), 0);
        in.Latch();
        EXPECT_EQ(in.touchCount(), c.pinches ? 2 : 0);
        EXPECT_EQ(in.mouseScrollDelta().y, 1);  // the wheel still scrolls
    }
    SDL_SetModState(KMOD_NONE);
}

TEST_F(DesktopInputTest, CancelLetsEveryFingerGoWithoutAClick) {
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    Feed(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    input.Latch();
    desktop.CancelAll(input.feed());
    input.Latch();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(desktop.activeFingers(), 0);
    // The button's release after the cancel is not a second end.
    Feed(Mouse(SDL_MOUSEBUTTONUP, 100, 200));
    input.Latch();
    EXPECT_EQ(input.touchCount(), 0);
}

}  // namespace
}  // namespace bq
