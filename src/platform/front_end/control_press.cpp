/*
 * Finds where a named control or the bare 3D view can be tapped and makes the tap through the
 * game's own input feed. ControlPressPoint picks the point; PressNamedControl and TapGameView move
 * the mouse there and let PointerInput put a finger down and up. Points are in surface pixels.
 */
#include "platform/front_end/control_press.h"

#include <optional>

#include "platform/front_end/pointer_input.h"
#include "platform/input/input.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/transform.h"
#include "platform/ui/control_registry.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_draw_list.h"

namespace bq {

namespace {

// Tries the centre first, then spots around it, and returns the first with no interface on it;
// empty when all six are covered. On a 1000 by 2000 surface the second try is (500, 1200). Without
// an EventSystem the centre is taken unchecked.
std::optional<Vector2> ViewTapPoint(Runtime& runtime) {
    const float w = static_cast<float>(runtime.screenWidth);
    const float h = static_cast<float>(runtime.screenHeight);
    const Vector2 candidates[] = {{0.5f, 0.5f}, {0.5f, 0.6f}, {0.5f, 0.4f},
                                  {0.3f, 0.5f}, {0.7f, 0.5f}, {0.5f, 0.7f}};
    EventSystem* events = runtime.Find<EventSystem>();
    for (const Vector2& c : candidates) {
        const Vector2 p{c.x * w, c.y * h};
        if (!events || !events->IsPointerOverUI(p)) return p;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Vector2> ControlPressPoint(Runtime& runtime, std::string_view name) {
    if (name == "view") return ViewTapPoint(runtime);
    ControlRegistry* registry = runtime.Find<ControlRegistry>();
    if (!registry) return std::nullopt;
    if (name == "close") {
        EventSystem* events = runtime.Find<EventSystem>();
        for (const auto& [control, state] : registry->All()) {
            const bool closes = control == "close" || control.ends_with(".close");
            if (!closes || !state.visible || !state.interactable) continue;
            const Vector2 centre = state.screenRect.center();
            Selectable* selectable = registry->FindSelectable(control);
            GameObject* hit = events ? events->RaycastObject(centre) : nullptr;
            // The raycast gives the object a tap would reach, so a close control lying under
            // another window fails here; a hit on a child of the control counts too.
            if (selectable && hit &&
                (hit == &selectable->gameObject() || hit->transform().IsChildOf(selectable->transform()))) {
                return centre;
            }
        }
        return std::nullopt;
    }
    std::optional<ControlState> found = registry->Find(name);
    // Only visibility is asked here: a disabled control still gives a point, and the tap itself
    // finds it deaf.
    if (!found || !found->visible) return std::nullopt;
    return found->screenRect.center();
}

bool PressNamedControl(Runtime& runtime, PointerInput& pointer, std::string_view name) {
    Input* input = runtime.Find<Input>();
    // The view is tapped through TapGameView, not as a control.
    if (!input || name == "view") return false;
    const std::optional<Vector2> centre = ControlPressPoint(runtime, name);
    if (!centre) return false;
    input->feed().MouseMove(*centre);
    pointer.Tap(input->feed(), *centre);
    return true;
}

bool TakesAllInputAt(Runtime& runtime, Vector2 surfacePoint) {
    EventSystem* events = runtime.Find<EventSystem>();
    if (!events) return false;
    // The front-most target at the point may be one of the window's own buttons: what counts
    // is a backdrop over the whole screen anywhere under it.
    constexpr float kSlack = 1.0f;  // pixels lost to rounding
    const auto w = static_cast<float>(runtime.screenWidth);
    const auto h = static_cast<float>(runtime.screenHeight);
    for (const UIDrawItem& item : events->BuildDrawList().items) {
        if (!item.graphic->raycastTarget) continue;
        // On a surface 1080 wide a right edge at 1079 still counts as covering. A clipped item
        // needs a clip rectangle that covers the screen as well, or only part of its backdrop
        // shows.
        const auto covers = [&](const Rect& r) {
            return r.x <= kSlack && r.y <= kSlack && r.xMax() >= w - kSlack && r.yMax() >= h - kSlack;
        };
        if (covers(item.rect) && (!item.clipped || covers(item.clip)) && item.rect.Contains(surfacePoint))
            return true;
    }
    return false;
}

void TapGameView(Runtime& runtime, PointerInput& pointer) {
    Input* input = runtime.Find<Input>();
    const std::optional<Vector2> p = ViewTapPoint(runtime);
    if (!input || !p) return;
    // The mouse pointer follows, or a pointer resting on a button would veto the tap.
    input->feed().MouseMove(*p);
    pointer.Tap(input->feed(), *p);
}

}  // namespace bq
