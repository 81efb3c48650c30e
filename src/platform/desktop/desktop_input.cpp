#include "platform/desktop/desktop_input.h"

#include <algorithm>
#include <cmath>

namespace bq {

void DesktopInput::SetView(Vector2 window, const Rect& viewport, Vector2 surface) {
    window_ = {std::max(window.x, 1.0f), std::max(window.y, 1.0f)};
    viewport_ = viewport;
    if (viewport_.width <= 0) viewport_.width = 1;
    if (viewport_.height <= 0) viewport_.height = 1;
    surface_ = {std::max(surface.x, 1.0f), std::max(surface.y, 1.0f)};
}

Vector2 DesktopInput::ToSurface(float x, float y) const {
    const float sx = (x - viewport_.x) / viewport_.width * surface_.x;
    const float sy = (y - viewport_.y) / viewport_.height * surface_.y;
    return {sx, surface_.y - sy};
}

int DesktopInput::AllocateFinger() const {
    // The lowest id no finger holds, as phones number them.
    for (int id = 0;; ++id) {
        bool used = id == mouseFinger_ || id == pinch_.fingers[0] || id == pinch_.fingers[1];
        for (const auto& [sdl, game] : fingers_) used = used || game == id;
        if (!used) return id;
    }
}

bool DesktopInput::Handle(const SDL_Event& event, InputFeed& feed, double now) {
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;  // made up from a touch
            const Vector2 p =
                ToSurface(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            feed.MouseMove(p);
            if (mouseFinger_ >= 0) feed.TouchMove(mouseFinger_, p);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            if (event.button.button != SDL_BUTTON_LEFT || mouseFinger_ >= 0) return true;
            const Vector2 p =
                ToSurface(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            // A press during a wheel pinch ends the pinch first: one gesture at a time.
            if (pinch_.active) Update(feed, now + kPinchReleaseSeconds * 2);
            feed.MouseMove(p);
            mouseFinger_ = AllocateFinger();
            feed.TouchDown(mouseFinger_, p);
            return true;
        }
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            if (event.button.button != SDL_BUTTON_LEFT || mouseFinger_ < 0) return true;
            const Vector2 p =
                ToSurface(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            feed.TouchUp(mouseFinger_, p);
            mouseFinger_ = -1;
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
            float dy = event.wheel.preciseY;
            float dx = event.wheel.preciseX;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dx = -dx;
                dy = -dy;
            }
            feed.MouseWheel({dx, dy});
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            const Vector2 centre = ToSurface(static_cast<float>(mx), static_cast<float>(my));
            const bool ctrl = (SDL_GetModState() & KMOD_CTRL) != 0;
            const bool overUi = overInterface && overInterface(centre);
            if (dy != 0 && mouseFinger_ < 0 && fingers_.empty() && (ctrl || !overUi))
                PinchStep(feed, centre, dy, now);
            return true;
        }
        case SDL_FINGERDOWN: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // made up from the mouse
            if (fingers_.contains(event.tfinger.fingerId)) return true;
            const int id = AllocateFinger();
            fingers_[event.tfinger.fingerId] = id;
            feed.TouchDown(id, ToSurface(event.tfinger.x * window_.x, event.tfinger.y * window_.y));
            return true;
        }
        case SDL_FINGERMOTION: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            auto it = fingers_.find(event.tfinger.fingerId);
            if (it == fingers_.end()) return true;
            feed.TouchMove(it->second, ToSurface(event.tfinger.x * window_.x, event.tfinger.y * window_.y));
            return true;
        }
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            auto it = fingers_.find(event.tfinger.fingerId);
            if (it == fingers_.end()) return true;
            feed.TouchUp(it->second, ToSurface(event.tfinger.x * window_.x, event.tfinger.y * window_.y));
            fingers_.erase(it);
            return true;
        }
        case SDL_TEXTINPUT:
            feed.Text(event.text.text);
            return true;
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    feed.KeyDown(KeyCode::Backspace);
                    return true;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    feed.KeyDown(KeyCode::Return);
                    return true;
                case SDLK_ESCAPE:
                    feed.KeyDown(KeyCode::Escape);
                    return true;
                case SDLK_TAB:
                    feed.KeyDown(KeyCode::Tab);
                    return true;
                case SDLK_DELETE:
                    feed.KeyDown(KeyCode::Delete);
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

void DesktopInput::PinchStep(InputFeed& feed, Vector2 centre, float notches, double now) {
    const float maxSpread = std::max(surface_.x, surface_.y) * 0.45f;
    if (!pinch_.active) {
        pinch_.active = true;
        pinch_.centre = centre;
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
    pinch_.lastWheel = now;
}

void DesktopInput::Update(InputFeed& feed, double now) {
    if (pinch_.active && now - pinch_.lastWheel >= kPinchReleaseSeconds) {
        feed.TouchUp(pinch_.fingers[0], {pinch_.centre.x - pinch_.spread, pinch_.centre.y});
        feed.TouchUp(pinch_.fingers[1], {pinch_.centre.x + pinch_.spread, pinch_.centre.y});
        pinch_ = Pinch{};
    }
}

void DesktopInput::CancelAll(InputFeed& feed) {
    feed.CancelAll();
    mouseFinger_ = -1;
    fingers_.clear();
    pinch_ = Pinch{};
}

void DesktopInput::Tap(InputFeed& feed, Vector2 surfacePoint) {
    const int id = AllocateFinger();
    feed.TouchDown(id, surfacePoint);
    feed.TouchUp(id, surfacePoint);
}

}  // namespace bq
