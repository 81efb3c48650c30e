/*
 * Turns mouse, touch and wheel input in window units into touches on the game surface. SetView
 * must supply the mapping before positions mean anything; each press takes a free finger id, holds
 * it through its moves and gives it back on release. The mouse, real fingers and the wheel's
 * two-finger pinch share one pool of ids. A pinch has no release event of its own, so Update has
 * to be called regularly to end it.
 */
#include "platform/front_end/pointer_input.h"

#include <algorithm>
#include <cmath>

namespace bq {

void PointerInput::SetView(Vector2 window, const Rect& viewport, Vector2 surface) {
    // Zero or negative sizes become 1, since the conversions below divide by the viewport and
    // surface sizes.
    window_ = {std::max(window.x, 1.0f), std::max(window.y, 1.0f)};
    viewport_ = viewport;
    if (viewport_.width <= 0) viewport_.width = 1;
    if (viewport_.height <= 0) viewport_.height = 1;
    surface_ = {std::max(surface.x, 1.0f), std::max(surface.y, 1.0f)};
}

Vector2 PointerInput::ToSurface(float x, float y) const {
    const float sx = (x - viewport_.x) / viewport_.width * surface_.x;
    const float sy = (y - viewport_.y) / viewport_.height * surface_.y;
    // Window y grows downwards and surface y upwards. With a 540 by 960 viewport at the origin and
    // a 1080 by 1920 surface, window (270, 240) becomes (540, 1440).
    return {sx, surface_.y - sy};
}

Vector2 PointerInput::ToWindow(Vector2 p) const {
    return {viewport_.x + p.x / surface_.x * viewport_.width,
            viewport_.y + (surface_.y - p.y) / surface_.y * viewport_.height};
}

int PointerInput::AllocateFinger() const {
    // The lowest id no finger holds, as phones number them.
    for (int id = 0;; ++id) {
        bool used = id == mouseFinger_ || id == pinch_.fingers[0] || id == pinch_.fingers[1];
        for (const auto& [platform, game] : fingers_) used = used || game == id;
        if (!used) return id;
    }
}

void PointerInput::MouseMove(InputFeed& feed, float x, float y) {
    const Vector2 p = ToSurface(x, y);
    feed.MouseMove(p);
    if (mouseFinger_ >= 0) feed.TouchMove(mouseFinger_, p);
}

void PointerInput::MouseDown(InputFeed& feed, float x, float y, double now) {
    if (mouseFinger_ >= 0) return;
    const Vector2 p = ToSurface(x, y);
    // A press during a wheel pinch ends the pinch first: one gesture at a time.
    if (pinch_.active) Update(feed, now + kPinchReleaseSeconds * 2);
    feed.MouseMove(p);
    mouseFinger_ = AllocateFinger();
    feed.TouchDown(mouseFinger_, p);
}

void PointerInput::MouseUp(InputFeed& feed, float x, float y) {
    if (mouseFinger_ < 0) return;
    feed.TouchUp(mouseFinger_, ToSurface(x, y));
    mouseFinger_ = -1;
}

void PointerInput::FingerDown(InputFeed& feed, std::int64_t finger, float x, float y) {
    // A second down for a held finger is ignored, or its first id would never be lifted.
    if (fingers_.contains(finger)) return;
    const int id = AllocateFinger();
    fingers_[finger] = id;
    feed.TouchDown(id, ToSurface(x, y));
}

void PointerInput::FingerMove(InputFeed& feed, std::int64_t finger, float x, float y) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    feed.TouchMove(it->second, ToSurface(x, y));
}

void PointerInput::FingerUp(InputFeed& feed, std::int64_t finger, float x, float y) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    feed.TouchUp(it->second, ToSurface(x, y));
    fingers_.erase(it);
}

void PointerInput::Wheel(InputFeed& feed, float dx, float dy, float x, float y, bool ctrl, double now) {
    feed.MouseWheel({dx, dy});
    const Vector2 centre = ToSurface(x, y);
    const bool overUi = overInterface && overInterface(centre);
    // A window that takes all input (an advertisement) takes the wheel too, Ctrl or not.
    const bool taken = takesAllInput && takesAllInput(centre);
    if (dy != 0 && mouseFinger_ < 0 && fingers_.empty() && !taken && (ctrl || !overUi))
        PinchStep(feed, centre, dy, now);
}

void PointerInput::PinchStep(InputFeed& feed, Vector2 centre, float notches, double now) {
    const float maxSpread = std::max(surface_.x, surface_.y) * 0.45f;
    if (!pinch_.active) {
        pinch_.active = true;
        pinch_.centre = centre;
        // A surface 1080 wide starts each finger 129.6 pixels from the centre; below 200 wide the
        // minimum of 24 applies.
        pinch_.spread = std::max(surface_.x * 0.12f, 24.0f);
        pinch_.fingers[0] = AllocateFinger();
        pinch_.fingers[1] = AllocateFinger();
        feed.TouchDown(pinch_.fingers[0], {centre.x - pinch_.spread, centre.y});
        feed.TouchDown(pinch_.fingers[1], {centre.x + pinch_.spread, centre.y});
    }
    // Wheel away from the player spreads the fingers (zooms in), as on a trackpad.
    pinch_.spread = std::clamp(pinch_.spread * std::pow(kPinchStepFactor, notches), 8.0f, maxSpread);
    feed.TouchMove(pinch_.fingers[0], {pinch_.centre.x - pinch_.spread, pinch_.centre.y});
    feed.TouchMove(pinch_.fingers[1], {pinch_.centre.x + pinch_.spread, pinch_.centre.y});
    // Each notch renews the delay, so a run of notches is one long pinch.
    pinch_.lastWheel = now;
}

void PointerInput::Update(InputFeed& feed, double now) {
    if (pinch_.active && now - pinch_.lastWheel >= kPinchReleaseSeconds) {
        feed.TouchUp(pinch_.fingers[0], {pinch_.centre.x - pinch_.spread, pinch_.centre.y});
        feed.TouchUp(pinch_.fingers[1], {pinch_.centre.x + pinch_.spread, pinch_.centre.y});
        pinch_ = Pinch{};
    }
}

void PointerInput::CancelAll(InputFeed& feed) {
    // The feed cancels its touches, then the ids held here are forgotten; a later up for one of
    // those fingers finds nothing and is ignored.
    feed.CancelAll();
    mouseFinger_ = -1;
    fingers_.clear();
    pinch_ = Pinch{};
}

void PointerInput::Tap(InputFeed& feed, Vector2 surfacePoint) {
    // The id is not stored, as the finger is lifted again before anything else here can ask for
    // one.
    const int id = AllocateFinger();
    feed.TouchDown(id, surfacePoint);
    feed.TouchUp(id, surfacePoint);
}

}  // namespace bq
