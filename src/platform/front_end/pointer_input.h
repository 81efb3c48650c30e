#pragma once
// A phone player's fingers from whatever a front end's window reports: mouse, touch screen,
// wheel. Shared by the desktop (SDL) and the browser (html5 events) front ends, which only
// translate their own event structures into these calls.

#include <cstdint>
#include <functional>
#include <map>

#include "platform/input/input_feed.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"

namespace bq {

// The pointer and touch translator. One source feeds the game's touches: the left mouse
// button is one finger (press, drag, release) and real touch-screen fingers are fingers; each
// front end drops the touches its platform makes up from the mouse and the mouse events it
// makes up from touches. The wheel scrolls (mouse wheel in the feed) and, away from the
// interface or with Ctrl, also pinches: two made-up fingers either side of the pointer that
// spread or close with each notch and lift a moment after the wheel stops; never under a
// window that takes all input.
//
// Coordinates: window units from the top-left in; the game wants pixels of its own surface
// from the bottom-left. SetView says where the surface is shown in the window.
class PointerInput {
  public:
    static constexpr double kPinchReleaseSeconds = 0.3;  // the made-up fingers lift after this
    static constexpr float kPinchStepFactor = 1.12f;     // spread per wheel notch

    // The surface of SURFACE pixels is shown in the window at VIEWPORT (window units), inside a
    // window of WINDOW window units.
    void SetView(Vector2 window, const Rect& viewport, Vector2 surface);
    // Whether a surface point is over an interface element that takes input (wheel there
    // scrolls rather than pinches); empty: never.
    std::function<bool(Vector2)> overInterface;
    // Whether a surface point is under a window that takes every input (one covering the whole
    // screen): there the wheel never pinches, not even with Ctrl; empty: never.
    std::function<bool(Vector2)> takesAllInput;

    // The left mouse button and the pointer, at window point (x, y). NOW in seconds.
    void MouseMove(InputFeed& feed, float x, float y);
    void MouseDown(InputFeed& feed, float x, float y, double now);
    void MouseUp(InputFeed& feed, float x, float y);
    // A touch-screen finger by the platform's id, at window point (x, y).
    void FingerDown(InputFeed& feed, std::int64_t finger, float x, float y);
    void FingerMove(InputFeed& feed, std::int64_t finger, float x, float y);
    void FingerUp(InputFeed& feed, std::int64_t finger, float x, float y);
    // Wheel notches (DY > 0 away from the player) with the pointer at window point (x, y).
    void Wheel(InputFeed& feed, float dx, float dy, float x, float y, bool ctrl, double now);

    // Per frame, before the runtime's frame: lifts the pinch fingers once the wheel rests.
    void Update(InputFeed& feed, double now);
    // Every finger lets go without a click (focus lost, window hidden).
    void CancelAll(InputFeed& feed);
    // A quick tap at a surface point (the Space key's tap).
    void Tap(InputFeed& feed, Vector2 surfacePoint);

    // The surface point under window point (x, y).
    Vector2 ToSurface(float x, float y) const;
    // The window point over a surface point (the browser tests aim real clicks with it).
    Vector2 ToWindow(Vector2 surfacePoint) const;
    Vector2 window() const { return window_; }
    int activeFingers() const { return static_cast<int>(fingers_.size()) + (mouseFinger_ >= 0 ? 1 : 0); }
    bool pinching() const { return pinch_.active; }

  private:
    int AllocateFinger() const;
    void PinchStep(InputFeed& feed, Vector2 centre, float notches, double now);

    Vector2 window_{1, 1};
    Rect viewport_{0, 0, 1, 1};
    Vector2 surface_{1, 1};
    int mouseFinger_ = -1;                 // the game finger the left button holds, -1 none
    std::map<std::int64_t, int> fingers_;  // touch-screen fingers to game fingers
    struct Pinch {
        bool active = false;
        int fingers[2] = {-1, -1};
        Vector2 centre;
        float spread = 0;  // distance of each finger from the centre, pixels
        double lastWheel = 0;
    } pinch_;
};

}  // namespace bq
