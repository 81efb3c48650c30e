/*
 * Works out how a UI tree maps onto the screen and keeps the run's EventSystem informed of which
 * canvases are enabled. The scale feeds the rest: canvasSize divides the screen by it, rootRect
 * centres that size on the pivot, and PlaceOnScreen writes it to the transform.
 * ForceUpdateCanvases rebuilds layouts from the event system's sorted list.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/runtime/game_object.h"
#include "platform/runtime/layout_changes.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/transform.h"
#include "platform/ui/event_system.h"

namespace bq {

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, float matchWidthOrHeight) {
    // A zero or negative size has no usable logarithm, so the scale falls back to 1.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // Screen 1080x2400 against 1080x1920 at match 0.5: the ratios 1 and 1.25 give sqrt(1.25),
    // about 1.118.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (const Canvas* above = t->gameObject().GetComponent<Canvas>()) root = above;
    }
    return *root;
}

float Canvas::screenScale() const {
    const Canvas& root = rootCanvas();
    // Nested canvases ignore their own scale settings; the root's rootCanvas() is itself, so this
    // recurses only once.
    if (&root != this) return root.screenScale();
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    const Runtime& run = runtime();
    const Vector2 screen{static_cast<float>(run.screenWidth), static_cast<float>(run.screenHeight)};
    KnownScale& known = knownScale_;
    // The initial screen of -1, -1 matches no real size, so the first call computes the scale.
    if (!LayoutChanges::SameBits(known.screen, screen) ||
        !LayoutChanges::SameBits(known.reference, referenceResolution) ||
        !LayoutChanges::SameBits(known.match, matchWidthOrHeight)) {
        known = {screen, referenceResolution, matchWidthOrHeight,
                 ScaleFor(screen, referenceResolution, matchWidthOrHeight)};
    }
    return known.scale;
}

Vector2 Canvas::canvasSize() const {
    const Runtime& run = runtime();
    return Vector2(static_cast<float>(run.screenWidth), static_cast<float>(run.screenHeight)) / screenScale();
}

Rect Canvas::rootRect() const {
    const Vector2 size = canvasSize();
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

bool Canvas::visibleInHierarchy() const {
    if (!enabled() || !gameObject().activeInHierarchy()) return false;
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        // Only the enabled flag needs checking here, since activeInHierarchy() already covers
        // inactive ancestors.
        if (const Canvas* above = t->gameObject().GetComponent<Canvas>(); above && !above->enabled())
            return false;
    }
    return true;
}

void Canvas::PlaceOnScreen() {
    const Runtime& run = runtime();
    const float scale = screenScale();
    Transform& t = transform();
    const Vector3 local = t.localPosition();
    // Depth is kept; only x and y are centred.
    t.SetLocalPosition(
        {static_cast<float>(run.screenWidth) * 0.5f, static_cast<float>(run.screenHeight) * 0.5f, local.z});
    t.SetLocalScale({scale, scale, 1});
}

void Canvas::ForceUpdateCanvases(Runtime& runtime) {
    EventSystem& events = EventSystem::Install(runtime);
    for (const Canvas* canvas : events.SortedCanvases()) events.layout().Rebuild(canvas->gameObject());
}

void Canvas::OnEnable() {
    // A nested canvas keeps its own position and scale but is still registered below.
    if (isRootCanvas()) PlaceOnScreen();
    EventSystem::Install(runtime()).AddCanvas(this);
}

void Canvas::OnDisable() {
    // Find, unlike Install, leaves a run without an event system as it is.
    if (EventSystem* events = runtime().Find<EventSystem>()) events->RemoveCanvas(this);
}

}  // namespace bq
