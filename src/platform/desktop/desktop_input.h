#pragma once
// Turns SDL's mouse, touch, wheel and text events into the runtime's input feed, as a phone
// player's fingers.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>

#include "platform/input/input_feed.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"

namespace bq {

// The pointer and touch translator. One source feeds the game's touches: the left mouse
// button is one finger (press, drag, release) and real touch-screen fingers are fingers; the
// touches SDL makes up from the mouse and the mouse events it makes up from touches are
// dropped. The wheel scrolls (mouse wheel in the feed) and, away from the interface or with
// Ctrl, also pinches: two made-up fingers either side of the pointer that spread or close with
// each notch and lift a moment after the wheel stops.
//
// Coordinates: SDL gives window units from the top-left; the game wants pixels of its own
// surface from the bottom-left. SetView says where the surface is shown in the window.
class DesktopInput {
  public:
    static constexpr double kPinchReleaseSeconds = 0.3;  // the made-up fingers lift after this
    static constexpr float kPinchStepFactor = 1.12f;     // spread per wheel notch

    // The surface of SURFACE pixels is shown in the window at VIEWPORT (window units), inside a
    // window of WINDOW window units.
    void SetView(Vector2 window, const Rect& viewport, Vector2 surface);
    // Whether a surface point is over an interface element that takes input (wheel there
    // scrolls rather than pinches); empty: never.
    std::function<bool(Vector2)> overInterface;

    // Feeds one event; returns whether it was input this class handles. NOW in seconds.
    bool Handle(const SDL_Event& event, InputFeed& feed, double now);
    // Per frame, before the runtime's frame: lifts the pinch fingers once the wheel rests.
    void Update(InputFeed& feed, double now);
    // Every finger lets go without a click (focus lost, window hidden).
    void CancelAll(InputFeed& feed);
    // A quick tap at a surface point (the Space key's tap).
    void Tap(InputFeed& feed, Vector2 surfacePoint);

    // The surface point under window point (x, y).
    Vector2 ToSurface(float x, float y) const;
    int activeFingers() const { return static_cast<int>(fingers_.size()) + (mouseFinger_ >= 0 ? 1 : 0); }
    bool pinching() const { return pinch_.active; }

  private:
    int AllocateFinger() const;
    void PinchStep(InputFeed& feed, Vector2 centre, float notches, double now);

    Vector2 window_{1, 1};
    Rect viewport_{0, 0, 1, 1};
    Vector2 surface_{1, 1};
    int mouseFinger_ = -1;                 // the game finger the left button holds, -1 none
    std::map<SDL_FingerID, int> fingers_;  // touch-screen fingers to game fingers
    struct Pinch {
        bool active = false;
        int fingers[2] = {-1, -1};
        Vector2 centre;
        float spread = 0;  // distance of each finger from the centre, pixels
        double lastWheel = 0;
    } pinch_;
};

}  // namespace bq
