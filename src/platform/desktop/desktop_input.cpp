/*
 * Sorts SDL events by type and passes them to the pointer methods inherited from PointerInput, or
 * straight to the feed for text and editing keys. Mouse positions go on in window units; the base
 * class turns them into surface pixels. The result tells the caller whether the event was taken: a
 * dropped duplicate counts as taken, while unlisted keys and other event types return false.
 */
#include "platform/desktop/desktop_input.h"

namespace bq {

bool DesktopInput::Handle(const SDL_Event& event, InputFeed& feed, double now) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;  // made up from a touch
            MouseMove(feed, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            // Other buttons are swallowed without touching the feed, yet count as handled.
            if (event.button.button != SDL_BUTTON_LEFT) return true;
            MouseDown(feed, static_cast<float>(event.button.x), static_cast<float>(event.button.y), now);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            if (event.button.button != SDL_BUTTON_LEFT) return true;
            MouseUp(feed, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            return true;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
            float dy = event.wheel.preciseY;
            float dx = event.wheel.preciseX;
            // A flipped wheel reports its deltas with the opposite sign, so both axes are negated
            // to give one direction whatever the system's scroll setting.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dx = -dx;
                dy = -dy;
            }
            // The pointer's place is asked from SDL, since a pinch needs a centre to spread its
            // two fingers about.
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            Wheel(feed, dx, dy, static_cast<float>(mx), static_cast<float>(my),
                  (SDL_GetModState() & KMOD_CTRL) != 0, now);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // made up from the mouse
            // Finger positions are fractions of the window: 0.25 across a window 800 wide gives x
            // = 200.
            const float x = event.tfinger.x * window().x;
            const float y = event.tfinger.y * window().y;
            if (event.type == SDL_FINGERDOWN) FingerDown(feed, event.tfinger.fingerId, x, y);
            if (event.type == SDL_FINGERMOTION) FingerMove(feed, event.tfinger.fingerId, x, y);
            if (event.type == SDL_FINGERUP) FingerUp(feed, event.tfinger.fingerId, x, y);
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

}  // namespace bq
