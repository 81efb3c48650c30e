/*
 * Turns anchors, pivot, anchored position and size delta into a rect and into the local x and y of
 * the Transform. Setters store fields and call Apply, which looks up the parent's rect for
 * ApplyWith; the driven setters only store and leave the write to the layout pass. Position flows
 * both ways: written_ holds what was last written, and Adopt turns a difference from it into a
 * change of anchoredPosition_. Code that replaces the anchored position therefore calls Adopt
 * first.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/game_object.h"
#include "platform/runtime/layout_changes.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_layout.h"

namespace bq {

RectTransform* RectTransform::Create(Scene& scene, std::string name, Transform* parent) {
    GameObject* object = scene.CreateObject(std::move(name), parent);
    return object->AddComponent<RectTransform>();
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (RectTransform* existing = object.GetComponent<RectTransform>()) return *existing;
    return *object.AddComponent<RectTransform>();
}

Vector2 RectTransform::anchoredPosition() const {
    Adopt();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Store(anchorMin_, v);
    Apply();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Store(anchorMax_, v);
    Apply();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Store(anchorMin_, min);
    Store(anchorMax_, max);
    Apply();
}

void RectTransform::SetPivot(Vector2 v) {
    Store(pivot_, v);
    Apply();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Without this, a pending outside move would be added on top of v when ApplyWith adopts.
    Adopt();
    Store(anchoredPosition_, v);
    Apply();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Store(sizeDelta_, v);
    Apply();
}

void RectTransform::Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                          Vector2 sizeDelta) {
    Adopt();
    Store(anchorMin_, anchorMin);
    Store(anchorMax_, anchorMax);
    Store(pivot_, pivot);
    Store(anchoredPosition_, anchoredPosition);
    Store(sizeDelta_, sizeDelta);
    Apply();
}

// Across a parent 200 wide, insets 10 and 30 with pivot 0.5 give a size delta of -40 and an
// anchored x of 5 - 15 = -10, so the rect runs from 10 to 170.
void RectTransform::Stretch(Vector2 insetMin, Vector2 insetMax) {
    // With anchors at the parent's corners the rect is the parent's plus sizeDelta; the
    // anchored position then moves the centre by half the difference of the insets.
    Place({0, 0}, {1, 1}, pivot_,
          Vector2::Scale(insetMin, Vector2::one() - pivot_) - Vector2::Scale(insetMax, pivot_),
          -(insetMin + insetMax));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect parent = ParentRectOf(gameObject());
    if (axis == Axis::Horizontal) {
        // The anchors' span already supplies part of the length: for 150 in a parent 200 wide with
        // anchors 0 and 0.5, the delta is 50.
        Store(sizeDelta_.x, size - parent.width * (anchorMax_.x - anchorMin_.x));
    } else {
        Store(sizeDelta_.y, size - parent.height * (anchorMax_.y - anchorMin_.y));
    }
    Apply();
}

Rect RectTransform::rect() const {
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
        return canvas->rootRect();
    // Recurses up the parents until a root canvas, an object without a RectTransform or the top of
    // the hierarchy; nothing is cached.
    return RectFor(ParentRectOf(gameObject()));
}

Rect RectTransform::RectFor(const Rect& parent) const {
    const Vector2 size = Vector2::Scale(parent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::LocalPositionFor(const Rect& parent) const {
    // The parent's rect is relative to its own pivot, hence parent.min(). The pivot also picks the
    // point between the anchors: anchors 0.2 and 0.6 with pivot 0.5 refer to 0.4 of the parent.
    const Vector2 reference =
        parent.min() +
        Vector2::Scale(parent.size(), anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_));
    return reference + anchoredPosition_;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Matrix4x4 world = transform().localToWorldMatrix();
    return {world.MultiplyPoint3x4({r.xMin(), r.yMin(), 0}), world.MultiplyPoint3x4({r.xMin(), r.yMax(), 0}),
            world.MultiplyPoint3x4({r.xMax(), r.yMax(), 0}), world.MultiplyPoint3x4({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::screenRect() const {
    return UILayout::ScreenBox(transform().localToWorldMatrix(), rect());
}

Rect RectTransform::LocalRectOf(const GameObject& object) {
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        return canvas->rootRect();
    }
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) return rt->rect();
    return {};
}

Rect RectTransform::ParentRectOf(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    return parent ? LocalRectOf(parent->gameObject()) : Rect{};
}

void RectTransform::Adopt() const {
    if (!hasWritten_) return;
    const Vector3 local = transform().localPosition();
    if (local.x != written_.x || local.y != written_.y) {
        // Written x 10, found at 25: the anchored x grows by 15. Moving written_ along keeps the
        // same move from being counted twice.
        anchoredPosition_ += Vector2(local.x - written_.x, local.y - written_.y);
        written_ = {local.x, local.y};
    }
}

void RectTransform::Apply() {
    // A root canvas places itself; its rect is not anchored to anything.
    if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        canvas->PlaceOnScreen();
        return;
    }
    ApplyWith(ParentRectOf(gameObject()));
}

void RectTransform::ApplyWith(const Rect& parent) {
    // Must precede LocalPositionFor, or an outside move would be overwritten instead of kept.
    Adopt();
    const Vector2 p = LocalPositionFor(parent);
    const Vector3 local = transform().localPosition();
    // Writes only on a real difference, and leaves z as it was.
    if (local.x != p.x || local.y != p.y) transform().SetLocalPosition({p.x, p.y, local.z});
    // Read back what the Transform holds, so float noise never reads as a move.
    const Vector3 stored = transform().localPosition();
    written_ = {stored.x, stored.y};
    hasWritten_ = true;
}

void RectTransform::SetDriven(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition,
                              Vector2 sizeDelta) {
    // Settles any outside move against the old position, so it cannot shift the driven one later.
    Adopt();
    Store(anchorMin_, anchorMin);
    Store(anchorMax_, anchorMax);
    Store(anchoredPosition_, anchoredPosition);
    Store(sizeDelta_, sizeDelta);
}

void RectTransform::SetDrivenSizeDelta(Vector2 sizeDelta) {
    Store(sizeDelta_, sizeDelta);
}

}  // namespace bq
