#pragma once
// What a widget is told about a press, a drag or a wheel turn.

#include "platform/math/vector2.h"

namespace bq {

class EventSystem;

// Pointer ids: touches use their finger id (0 and up); the mouse uses this one.
inline constexpr int kMousePointerId = -1;

// One pointer event, handed to widgets by the EventSystem. Positions are screen pixels,
// origin bottom-left.
struct PointerEvent {
    EventSystem* eventSystem = nullptr;
    int pointerId = 0;
    Vector2 position;       // where the pointer is now
    Vector2 delta;          // movement since the previous event of this pointer
    Vector2 pressPosition;  // where it went down
    Vector2 scrollDelta;    // wheel notches (scroll events only)
};

}  // namespace bq
