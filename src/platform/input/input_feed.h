#pragma once
// The queue through which a front end hands raw input to the runtime.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "platform/input/key_code.h"
#include "platform/math/vector2.h"

namespace bq {

// Raw input events in the order they happened between two frames, as the front ends see
// them (SDL events, the headless driver's tap and drag commands). Nothing here is visible to
// game code: Input turns the queue into the frame's state once per frame, at the start of
// the frame. Positions are screen pixels, origin bottom-left, +Y up: a front end whose window
// counts from the top converts with y = height - y before feeding.
class InputFeed {
  public:
    // Fingers. An id is one finger for as long as it touches; ids may be reused afterwards.
    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchUp(int fingerId, Vector2 position);
    // The system took the finger away (a call came in, the window lost focus): no click.
    void TouchCancel(int fingerId);

    // The mouse: button 0 primary, 1 secondary, 2 middle. Feed one source per physical
    // pointer: a front end that turns mouse clicks into touches should not feed them here too.
    void MouseMove(Vector2 position);
    void MouseDown(int button, Vector2 position);
    void MouseUp(int button, Vector2 position);
    // Wheel notches; +Y is the wheel turned away from the player (scroll up).
    void MouseWheel(Vector2 delta);

    // Text typed by the player (UTF-8, already composed by the system), and keys.
    void Text(std::string_view utf8);
    void KeyDown(KeyCode key);

    // Every finger and button is let go without a click (focus lost, application paused).
    void CancelAll();

    bool empty() const { return events_.empty(); }
    std::size_t size() const { return events_.size(); }

  private:
    friend class Input;

    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        Text,
        Key,
        CancelAll,
        MouseCancel,  // a button let go by CancelAll, waiting for the next frame
    };
    struct Event {
        Kind kind;
        int id = 0;  // finger id, mouse button or key
        Vector2 position;
        std::string text;
    };

    std::deque<Event> events_;
};

}  // namespace bq
