#include "platform/front_end/control_press.h"

#include <optional>

#include "platform/front_end/pointer_input.h"
#include "platform/input/input.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/transform.h"
#include "platform/ui/control_registry.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"

namespace bq {

bool PressNamedControl(Runtime& runtime, PointerInput& pointer, std::string_view name) {
    ControlRegistry* registry = runtime.Find<ControlRegistry>();
    Input* input = runtime.Find<Input>();
    if (!registry || !input) return false;
    EventSystem* events = runtime.Find<EventSystem>();
    std::optional<ControlState> found;
    if (name == "close") {
        for (const auto& [control, state] : registry->All()) {
            const bool closes = control == "close" || control.ends_with(".close");
            if (!closes || !state.visible || !state.interactable) continue;
            const Vector2 centre = state.screenRect.center();
            Selectable* selectable = registry->FindSelectable(control);
            GameObject* hit = events ? events->RaycastObject(centre) : nullptr;
            if (selectable && hit &&
                (hit == &selectable->gameObject() || hit->transform().IsChildOf(selectable->transform()))) {
                found = state;
                break;
            }
        }
    } else {
        found = registry->Find(name);
    }
    if (!found || !found->visible) return false;
    const Vector2 centre = found->screenRect.center();
    input->feed().MouseMove(centre);
    pointer.Tap(input->feed(), centre);
    return true;
}

void TapGameView(Runtime& runtime, PointerInput& pointer) {
    Input* input = runtime.Find<Input>();
    if (!input) return;
    const float w = static_cast<float>(runtime.screenWidth);
    const float h = static_cast<float>(runtime.screenHeight);
    const Vector2 candidates[] = {{0.5f, 0.5f}, {0.5f, 0.6f}, {0.5f, 0.4f},
                                  {0.3f, 0.5f}, {0.7f, 0.5f}, {0.5f, 0.7f}};
    EventSystem* events = runtime.Find<EventSystem>();
    for (const Vector2& c : candidates) {
        const Vector2 p{c.x * w, c.y * h};
        if (events && events->IsPointerOverUI(p)) continue;
        // The mouse pointer follows, or a pointer resting on a button would veto the tap.
        input->feed().MouseMove(p);
        pointer.Tap(input->feed(), p);
        return;
    }
}

}  // namespace bq
