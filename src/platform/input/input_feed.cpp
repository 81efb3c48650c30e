/*
 * Appends raw input to one queue in call order, without merging or range checks, so the order
 * across fingers, mouse and text is kept until Input::Latch empties it.
 */
#include "platform/input/input_feed.h"

namespace bq {

void InputFeed::TouchDown(int fingerId, Vector2 position) {
    events_.push_back({Kind::TouchDown, fingerId, position, {}});
}

void InputFeed::TouchMove(int fingerId, Vector2 position) {
    events_.push_back({Kind::TouchMove, fingerId, position, {}});
}

void InputFeed::TouchUp(int fingerId, Vector2 position) {
    events_.push_back({Kind::TouchUp, fingerId, position, {}});
}

void InputFeed::TouchCancel(int fingerId) {
    events_.push_back({Kind::TouchCancel, fingerId, {}, {}});
}

void InputFeed::MouseMove(Vector2 position) {
    events_.push_back({Kind::MouseMove, 0, position, {}});
}

void InputFeed::MouseDown(int button, Vector2 position) {
    events_.push_back({Kind::MouseDown, button, position, {}});
}

void InputFeed::MouseUp(int button, Vector2 position) {
    events_.push_back({Kind::MouseUp, button, position, {}});
}

// The delta travels in the event's position field, where Input reads it back.
void InputFeed::MouseWheel(Vector2 delta) {
    events_.push_back({Kind::Wheel, 0, delta, {}});
}

void InputFeed::Text(std::string_view utf8) {
    // The text is copied, so the caller's buffer need not outlive the call.
    if (!utf8.empty()) events_.push_back({Kind::Text, 0, {}, std::string(utf8)});
}

void InputFeed::KeyDown(KeyCode key) {
    events_.push_back({Kind::Key, static_cast<int>(key), {}, {}});
}

// Names no fingers or buttons: Input works out which are down when it applies the event.
void InputFeed::CancelAll() {
    events_.push_back({Kind::CancelAll, 0, {}, {}});
}

}  // namespace bq
