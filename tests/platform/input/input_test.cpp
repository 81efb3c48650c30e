/*
 * Feeds touch, mouse, wheel and key events by hand and checks the state Input shows after each
 * latch. Events queue in the feed until Latch applies them in order, and one that would give a
 * finger or button a second phase in the same frame waits for a later latch. Each assertion
 * therefore reads the state left by the latest latch, so the number and order of Latch calls
 * matter. The last test takes the same path through Runtime::Frame.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/runtime/runtime.h"

namespace bq {
namespace {

// Input is latched by hand here, one call per frame, as the runtime's stage 1 does.
class InputTest : public testing::Test {
  protected:
    Input input;
    InputFeed& feed = input.feed();

    // A missing touch records a failure but does not stop the test, so Canceled stands in for the
    // phase to avoid reading through null.
    TouchPhase PhaseOf(int finger) const {
        const Touch* t = input.FindTouch(finger);
        EXPECT_NE(t, nullptr) << "finger " << finger;
        return t ? t->phase : TouchPhase::Canceled;
    }
};

TEST_F(InputTest, ATouchGoesThroughItsPhasesWithMovementPerFrame) {
    feed.TouchDown(3, {100, 200});
    input.Latch();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2::zero());

    // With nothing new fed, the latch still moves the touch on: Began lasts a single frame.
    input.Latch();
    EXPECT_EQ(PhaseOf(3), TouchPhase::Stationary);

    // Several moves in one frame read as one movement from where the frame started.
    feed.TouchMove(3, {110, 200});
    feed.TouchMove(3, {130, 190});
    input.Latch();
    EXPECT_EQ(PhaseOf(3), TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(130, 190));
    // This is (130, 190) minus the (100, 200) of the last latch; the stop at (110, 200) leaves no
    // trace.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(30, -10));

    // The lift carries its own position, so the last frame still reports movement: 135 - 130 = 5.
    // The ended touch stays listed for that frame and is gone after the next latch.
    feed.TouchUp(3, {135, 190});
    input.Latch();
    EXPECT_EQ(PhaseOf(3), TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(5, 0));

    input.Latch();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, ATapBetweenTwoFramesShowsBeganThenEnded) {
    feed.TouchDown(0, {50, 60});
    feed.TouchUp(0, {50, 60});
    input.Latch();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    // Nothing is fed in between: the up held back by the first latch ends the touch here.
    input.Latch();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
    input.Latch();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, EventsAfterAPhaseChangeWaitInOrderForLaterFrames) {
    // Two taps of the same finger and a drag of another, all before one frame.
    feed.TouchDown(0, {10, 10});
    feed.TouchDown(1, {500, 500});
    feed.TouchUp(0, {10, 10});
    feed.TouchMove(1, {520, 500});
    feed.TouchDown(0, {20, 20});
    feed.TouchUp(0, {20, 20});

    input.Latch();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    EXPECT_EQ(PhaseOf(1), TouchPhase::Began);
    EXPECT_EQ(input.FindTouch(1)->position, Vector2(500, 500));  // began where it went down

    // Finger 0's up and finger 1's move belong to different fingers, so one latch takes both.
    // Finger 0's second down has to wait, since Ended already fills its frame.
    input.Latch();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
    EXPECT_EQ(PhaseOf(1), TouchPhase::Moved);
    EXPECT_EQ(input.FindTouch(1)->deltaPosition, Vector2(20, 0));

    input.Latch();  // finger 0 again
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    EXPECT_EQ(input.FindTouch(0)->position, Vector2(20, 20));
    EXPECT_EQ(PhaseOf(1), TouchPhase::Stationary);

    input.Latch();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
    input.Latch();
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);

    // What arrives while older events wait goes after them: the later tap is not read as a
    // move of the finger still on the screen.
    feed.TouchDown(2, {1, 1});
    feed.TouchUp(2, {1, 1});
    // This shows only the down; the up is still waiting when the down at (5, 5) is fed.
    input.Latch();
    feed.TouchDown(2, {5, 5});
    input.Latch();
    EXPECT_EQ(PhaseOf(2), TouchPhase::Ended);
    input.Latch();
    EXPECT_EQ(PhaseOf(2), TouchPhase::Began);
    EXPECT_EQ(input.FindTouch(2)->position, Vector2(5, 5));
}

TEST_F(InputTest, CancelAllCancelsEveryFingerAndReleasesTheMouse) {
    feed.TouchDown(0, {1, 1});
    feed.MouseDown(0, {5, 5});
    input.Latch();
    feed.TouchDown(1, {2, 2});
    feed.CancelAll();  // finger 1 just began: its cancel waits a frame
    input.Latch();
    // Finger 0 and the mouse button were already down before this frame, so the cancel reaches
    // them at once.
    EXPECT_EQ(PhaseOf(0), TouchPhase::Canceled);
    EXPECT_EQ(PhaseOf(1), TouchPhase::Began);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    // A cancelled press also reads as a button up; this flag, set for one frame, tells it from a
    // real release.
    EXPECT_TRUE(input.mouseCanceled());
    EXPECT_FALSE(input.GetMouseButton(0));
    input.Latch();
    EXPECT_EQ(PhaseOf(1), TouchPhase::Canceled);
    EXPECT_FALSE(input.mouseCanceled());
    EXPECT_EQ(input.FindTouch(0), nullptr);
}

TEST_F(InputTest, AMouseClickBetweenFramesIsDownThenUp) {
    EXPECT_FALSE(input.mousePresent());
    feed.MouseMove({40, 40});
    feed.MouseDown(0, {50, 60});
    feed.MouseUp(0, {50, 60});
    input.Latch();
    EXPECT_TRUE(input.mousePresent());
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    // The press brings its own position, which replaces the (40, 40) of the earlier move.
    EXPECT_EQ(input.mousePosition(), Vector2(50, 60));

    // The up waited a frame, as a touch's does, so the click is seen as held for one frame.
    input.Latch();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));

    input.Latch();
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    // Buttons out of range are never down; a lone up is ignored.
    feed.MouseUp(1, {0, 0});
    input.Latch();
    EXPECT_FALSE(input.GetMouseButtonUp(1));
    EXPECT_FALSE(input.GetMouseButton(7));
}

TEST_F(InputTest, WheelTextAndKeysLastOneFrame) {
    feed.MouseWheel({0, 1});
    feed.MouseWheel({0, 2});
    feed.Text("ab");
    feed.KeyDown(KeyCode::Backspace);
    feed.Text("é");
    feed.KeyDown(KeyCode::Return);
    input.Latch();
    // Wheel steps within a frame add up: 1 + 2 = 3.
    EXPECT_EQ(input.mouseScrollDelta(), Vector2(0, 3));
    // Backspace and Return enter the string as \b and \n at the point they were pressed, so a
    // reader can replay typing and erasing in order.
    EXPECT_EQ(input.inputString(), "ab\bé\n");
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Return));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));

    input.Latch();
    EXPECT_EQ(input.mouseScrollDelta(), Vector2::zero());
    EXPECT_TRUE(input.inputString().empty());
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Return));
}

TEST_F(InputTest, StrayEventsAreHarmless) {
    feed.TouchMove(9, {1, 1});  // never went down
    feed.TouchUp(9, {1, 1});
    input.Latch();
    EXPECT_EQ(input.touchCount(), 0);

    feed.TouchDown(2, {1, 1});
    input.Latch();
    feed.TouchDown(2, {4, 5});  // an up was lost: read as a move
    input.Latch();
    EXPECT_EQ(PhaseOf(2), TouchPhase::Moved);
    // Measured from the first down: (4, 5) - (1, 1) = (3, 4), with no second Began.
    EXPECT_EQ(input.FindTouch(2)->deltaPosition, Vector2(3, 4));
}

TEST(InputInstallTest, TheRuntimeLatchesOncePerFrameAtTheStartOfTheFrame) {
    Runtime runtime;
    Input& input = Input::Install(runtime);
    // Installing again must return the same object, or references taken earlier would point at an
    // Input other than the runtime's.
    EXPECT_EQ(&Input::Install(runtime), &input);
    EXPECT_EQ(runtime.Find<Input>(), &input);

    input.feed().TouchDown(0, {1, 2});
    input.feed().TouchUp(0, {1, 2});
    int seenBegan = 0;
    // The handler looks from inside the frame. Seeing Began there shows that the latch ran before
    // this stage, and only once: a second latch would already have turned the tap to Ended.
    runtime.AddStageHandler(FrameStage::Tweens, [&] {
        if (input.touchCount() == 1 && input.GetTouch(0).phase == TouchPhase::Began) ++seenBegan;
    });
    runtime.Frame(1 / 60.f);
    EXPECT_EQ(seenBegan, 1);
    runtime.Frame(1 / 60.f);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

}  // namespace
}  // namespace bq
