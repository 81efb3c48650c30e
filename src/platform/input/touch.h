#pragma once
// One finger on the screen, as game code reads it for a frame.

#include "platform/math/vector2.h"

namespace bq {

// Where a finger is in its life, as seen in one frame. Every touch shows Began in exactly one
// frame and Ended or Canceled in exactly one later frame, even when the finger went down and
// up between two frames; in between it is Moved (it moved this frame) or Stationary.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger on the screen during one frame. Positions are screen pixels with the origin at the
// bottom-left and +Y up, the convention of the camera's screen points and of the UI.
struct Touch {
    int fingerId = 0;       // stable for the finger's whole life; reused after it lifts
    Vector2 position;       // where it is now, pixels
    Vector2 deltaPosition;  // how far it moved since the previous frame (zero when it began)
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace bq
