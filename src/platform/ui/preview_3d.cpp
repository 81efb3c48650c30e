/*
 * Registers a preview with the EventSystem while it is enabled, asking for a fresh picture each
 * time.
 */
#include "platform/ui/preview_3d.h"

#include <utility>

#include "platform/math/texture2d.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/event_system.h"

namespace bq {

void Preview3D::CompleteRender(std::shared_ptr<Texture2D> picture) {
    texture = std::move(picture);
    // Both flags are cleared before the callback, so a Refresh made inside it is kept.
    needsRender_ = false;
    waitingForRoom_ = false;
    onTargetUpdated();
}

void Preview3D::OnEnable() {
    needsRender_ = true;
    waitingForRoom_ = false;
    EventSystem::Install(runtime()).AddPreview(this);
}

void Preview3D::OnDisable() {
    if (EventSystem* events = runtime().Find<EventSystem>()) events->RemovePreview(this);
}

}  // namespace bq
