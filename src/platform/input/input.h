#pragma once
// Touches, the pointer and typed text, as game code sees them during a frame.

#include <array>
#include <string>
#include <vector>

#include "platform/input/input_feed.h"
#include "platform/input/key_code.h"
#include "platform/input/touch.h"
#include "platform/math/vector2.h"

namespace bq {

class Runtime;

// The frame's input state, latched once per frame from the InputFeed at the start of the
// frame (frame stage 1), so every component sees the same touches for the whole frame.
//
// Each finger and each mouse button changes phase at most once per frame: the events that
// follow a Began, an Ended or a Canceled wait for the next frame. A touch that went down and up
// between two frames therefore shows Began in one frame and Ended in the next, and a mouse
// click between frames is down in one frame and up in the next. Moves are merged: a touch's
// deltaPosition is its whole movement since the previous frame.
//
// Positions are screen pixels, origin bottom-left, +Y up (as the camera's screen points).
// Provided as a service: `runtime.Get<Input>()`; front ends reach the feed through feed().
class Input {
  public:
    static constexpr int kMouseButtons = 3;

    Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    ~Input();

    // The run's Input: provided and hooked to frame stage 1 on the first call, found after.
    static Input& Install(Runtime& runtime);

    InputFeed& feed() { return feed_; }
    // Turns the queued events into this frame's state (the runtime calls it once per frame).
    void Latch();

    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Touches in the order they began. i outside 0..touchCount-1 is a programming mistake.
    const Touch& GetTouch(int i) const;
    const std::vector<Touch>& touches() const { return touches_; }
    // The touch of this finger in this frame, nullptr if there is none.
    const Touch* FindTouch(int fingerId) const;

    // Button went down this frame / is held / went up this frame (0 primary, 1, 2).
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    // The buttons that went up this frame were let go by the system (InputFeed::CancelAll),
    // not by the player: the UI clicks nothing.
    bool mouseCanceled() const { return mouseCanceled_; }
    Vector2 mousePosition() const { return mousePosition_; }
    // A mouse has reported anything in this run (a phone, or the driver's taps, never does).
    bool mousePresent() const { return mousePresent_; }
    // Wheel notches turned this frame; +Y away from the player.
    Vector2 mouseScrollDelta() const { return scrollDelta_; }

    // Text typed this frame, UTF-8, with '\b' for each Backspace and '\n' for each Return in
    // the order they came.
    const std::string& inputString() const { return inputString_; }
    bool GetKeyDown(KeyCode key) const;

  private:
    struct FrameStart {
        int fingerId;
        Vector2 position;
    };

    Touch* Find(int fingerId);
    Vector2 StartOf(int fingerId) const;
    bool Blocked(int fingerId) const;
    // Applies one event; false when it has to wait for the next frame.
    bool Apply(const InputFeed::Event& event);

    InputFeed feed_;
    std::vector<InputFeed::Event> pending_;   // events held back for the next frame, in order
    std::vector<InputFeed::Event> latching_;  // the events Latch is applying
    std::vector<Touch> touches_;
    std::vector<FrameStart> starts_;  // touch positions at the start of the frame
    std::vector<int> blockedFingers_;
    bool mouseBlocked_ = false;
    std::array<bool, kMouseButtons> held_{};
    std::array<bool, kMouseButtons> down_{};
    std::array<bool, kMouseButtons> up_{};
    Vector2 mousePosition_;
    bool mousePresent_ = false;
    bool mouseCanceled_ = false;
    Vector2 scrollDelta_;
    std::string inputString_;
    std::array<bool, 5> keysDown_{};

    Runtime* runtime_ = nullptr;
    int stageHandler_ = 0;
};

}  // namespace bq
