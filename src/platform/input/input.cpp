/*
 * Turns queued raw events into one frame's touches, mouse buttons, wheel and text. Install hooks
 * Latch to the input stage; Latch clears what lasts a single frame, then hands the held-back
 * events and the new ones to Apply in order. Apply returns false when the finger or the mouse has
 * already changed phase, and Latch keeps that event in pending_. The block lasts until the next
 * Latch, so later events of that finger, or later mouse moves and buttons, wait as well and stay
 * in order. The getters only read what the last Latch left.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <utility>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace bq {

// The stage handler holds a raw pointer to this object, so it has to be removed before the object
// goes. An Input not made by Install has no runtime and nothing to remove.
Input::~Input() {
    if (runtime_ && stageHandler_) runtime_->RemoveStageHandler(stageHandler_);
}

Input& Input::Install(Runtime& runtime) {
    if (Input* existing = runtime.Find<Input>()) return *existing;
    auto input = std::make_shared<Input>();
    Input* raw = input.get();
    raw->runtime_ = &runtime;
    raw->stageHandler_ = runtime.AddStageHandler(FrameStage::Input, [raw] { raw->Latch(); });
    runtime.Provide<Input>(std::move(input));
    return *raw;
}

const Touch& Input::GetTouch(int i) const {
    assert(i >= 0 && i < touchCount() && "Input::GetTouch: index outside 0..touchCount-1");
    // With asserts compiled out, a bad index gets a shared default Touch, static so that the
    // returned reference stays valid.
    if (i < 0 || i >= touchCount()) {
        static const Touch none{};
        return none;
    }
    return touches_[static_cast<std::size_t>(i)];
}

const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& t : touches_) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

Touch* Input::Find(int fingerId) {
    return const_cast<Touch*>(std::as_const(*this).FindTouch(fingerId));
}

Vector2 Input::StartOf(int fingerId) const {
    for (const FrameStart& s : starts_) {
        if (s.fingerId == fingerId) return s.position;
    }
    // Apply asks only for touches that are not blocked; those were on the screen when the frame
    // started and so have an entry in starts_.
    return {};
}

bool Input::Blocked(int fingerId) const {
    return std::find(blockedFingers_.begin(), blockedFingers_.end(), fingerId) != blockedFingers_.end();
}

bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && down_[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && held_[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && up_[static_cast<std::size_t>(button)];
}

bool Input::GetKeyDown(KeyCode key) const {
    const auto index = static_cast<std::size_t>(key);
    return index < keysDown_.size() && keysDown_[index];
}

void Input::Latch() {
    // Touches that ended last frame are gone; the others start this frame standing still.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    starts_.clear();
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        starts_.push_back({t.fingerId, t.position});
    }
    blockedFingers_.clear();
    mouseBlocked_ = false;
    down_ = {};
    up_ = {};
    mouseCanceled_ = false;
    scrollDelta_ = {};
    inputString_.clear();
    keysDown_ = {};

    // Held-back events come first, then what arrived since; whatever cannot happen in this
    // frame waits, still in order, for the next one.
    // The two lists trade places and keep their room: a frame allocates nothing for them (what
    // the last frame applied is dropped here).
    latching_.swap(pending_);
    // After the swap pending_ holds the events of the last frame, which must go before the loop
    // below adds new ones.
    pending_.clear();
    for (auto& e : feed_.events_) latching_.push_back(std::move(e));
    feed_.events_.clear();
    for (auto& e : latching_) {
        // CancelAll appends to pending_ from inside Apply; the loop walks latching_, so its
        // iterators are not disturbed.
        if (!Apply(e)) pending_.push_back(std::move(e));
    }
}

bool Input::Apply(const InputFeed::Event& e) {
    using Kind = InputFeed::Kind;
    switch (e.kind) {
        case Kind::TouchDown: {
            if (Blocked(e.id)) return false;
            if (Touch* t = Find(e.id)) {
                // A second down for a finger already on the screen: the front end lost an up.
                // Keep the touch and read it as a move.
                t->position = e.position;
                t->deltaPosition = e.position - StartOf(e.id);
                t->phase = t->deltaPosition == Vector2::zero() ? TouchPhase::Stationary : TouchPhase::Moved;
                return true;
            }
            touches_.push_back(Touch{e.id, e.position, {}, TouchPhase::Began});
            blockedFingers_.push_back(e.id);
            return true;
        }
        case Kind::TouchMove: {
            if (Blocked(e.id)) return false;
            Touch* t = Find(e.id);
            if (!t) return true;  // a move of a finger we never saw go down
            t->position = e.position;
            // Measured from the start of the frame, not from the last event: a finger at x 10 that
            // moves to 14 and then 19 has a delta of 9. Back at 10, it reads as Stationary.
            t->deltaPosition = e.position - StartOf(e.id);
            t->phase = t->deltaPosition == Vector2::zero() ? TouchPhase::Stationary : TouchPhase::Moved;
            return true;
        }
        case Kind::TouchUp:
        case Kind::TouchCancel: {
            if (Blocked(e.id)) return false;
            Touch* t = Find(e.id);
            // Dropped without blocking the finger, so a down that follows can still begin in this
            // frame.
            if (!t) return true;
            if (e.kind == Kind::TouchUp) {
                t->position = e.position;
                t->deltaPosition = e.position - StartOf(e.id);
                t->phase = TouchPhase::Ended;
            } else {
                t->phase = TouchPhase::Canceled;
            }
            // The finished touch stays in the list until the next Latch, so a new down with this
            // id has to wait or it would be read as a move.
            blockedFingers_.push_back(e.id);
            return true;
        }
        case Kind::MouseMove:
            // Once a button has changed, moves wait too, so mousePosition_ stays where the press
            // or release happened.
            if (mouseBlocked_) return false;
            mousePosition_ = e.position;
            mousePresent_ = true;
            return true;
        case Kind::MouseDown:
        case Kind::MouseUp: {
            if (e.id < 0 || e.id >= kMouseButtons) return true;
            if (mouseBlocked_) return false;
            const auto b = static_cast<std::size_t>(e.id);
            const bool press = e.kind == Kind::MouseDown;
            mousePresent_ = true;
            mousePosition_ = e.position;
            if (held_[b] == press) return true;  // a repeated down or an up without a down
            held_[b] = press;
            (press ? down_ : up_)[b] = true;
            // One change blocks the whole mouse, not just this button: presses of 0 and 1 between
            // two frames show up in successive frames.
            mouseBlocked_ = true;
            return true;
        }
        case Kind::Wheel:
            scrollDelta_ += e.position;
            mousePresent_ = true;
            return true;
        case Kind::Text:
            inputString_ += e.text;
            return true;
        case Kind::Key: {
            const auto key = static_cast<std::size_t>(e.id);
            if (key < keysDown_.size()) keysDown_[key] = true;
            if (e.id == static_cast<int>(KeyCode::Backspace)) inputString_ += '\b';
            if (e.id == static_cast<int>(KeyCode::Return)) inputString_ += '\n';
            return true;
        }
        case Kind::CancelAll: {
            // Fingers that already changed phase this frame are cancelled in the next one.
            for (Touch& t : touches_) {
                if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
                if (Blocked(t.fingerId)) {
                    // Queued behind events of this finger that already wait. If one of them is an
                    // up, the touch ends by it, and this cancel later finds no touch and is
                    // dropped.
                    pending_.push_back({Kind::TouchCancel, t.fingerId, {}, {}});
                    continue;
                }
                t.phase = TouchPhase::Canceled;
                blockedFingers_.push_back(t.fingerId);
            }
            for (int b = 0; b < kMouseButtons; ++b) {
                if (!held_[static_cast<std::size_t>(b)]) continue;
                if (mouseBlocked_) {
                    // Kept as MouseCancel, not MouseUp, so that mouseCanceled_ is set in the frame
                    // where the button does go up.
                    pending_.push_back({Kind::MouseCancel, b, mousePosition_, {}});
                    continue;
                }
                held_[static_cast<std::size_t>(b)] = false;
                up_[static_cast<std::size_t>(b)] = true;
                mouseCanceled_ = true;
            }
            // Set after the loop, so that all held buttons can be released in the same frame.
            mouseBlocked_ = true;
            return true;
        }
        case Kind::MouseCancel: {
            const auto b = static_cast<std::size_t>(e.id);
            if (mouseBlocked_) return false;
            // An up that waited ahead of this cancel may have released the button already.
            if (b >= held_.size() || !held_[b]) return true;
            held_[b] = false;
            up_[b] = true;
            mouseCanceled_ = true;
            mouseBlocked_ = true;
            return true;
        }
    }
    return true;
}

}  // namespace bq
