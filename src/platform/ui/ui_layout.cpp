#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/game_object.h"
#include "platform/runtime/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_behaviour.h"

namespace bq {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float xmin = std::max(a.xMin(), b.xMin());
    const float ymin = std::max(a.yMin(), b.yMin());
    const float xmax = std::max(xmin, std::min(a.xMax(), b.xMax()));
    const float ymax = std::max(ymin, std::min(a.yMax(), b.yMax()));
    return Rect::MinMaxRect(xmin, ymin, xmax, ymax);
}

}  // namespace

Rect UILayout::ScreenBox(const Matrix4x4& world, const Rect& r) {
    // The rect lies in its object's z = 0 plane, so only the x and y columns and the
    // translation matter (written out: this runs for every widget several times a frame).
    const glm::mat4& m = world.m;
    const float xs[2] = {r.xMin(), r.xMax()};
    const float ys[2] = {r.yMin(), r.yMax()};
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    bool first = true;
    for (float x : xs) {
        for (float y : ys) {
            const float px = m[0][0] * x + m[1][0] * y + m[3][0];
            const float py = m[0][1] * x + m[1][1] * y + m[3][1];
            if (first) {
                xmin = xmax = px;
                ymin = ymax = py;
                first = false;
            } else {
                xmin = std::min(xmin, px);
                xmax = std::max(xmax, px);
                ymin = std::min(ymin, py);
                ymax = std::max(ymax, py);
            }
        }
    }
    return Rect::MinMaxRect(xmin, ymin, xmax, ymax);
}

UILayout::Node UILayout::NodeAbove(const GameObject& object) {
    Node node;
    const Transform* parent = object.transform().parent();
    if (!parent) return node;
    // The root canvas above may still stand where the previous screen size put it.
    Canvas* root = nullptr;
    for (const Transform* t = parent; t; t = t->parent()) {
        if (Canvas* canvas = t->gameObject().GetComponent<Canvas>()) root = canvas;
    }
    if (root) root->PlaceOnScreen();
    node.world = parent->localToWorldMatrix();
    node.rect = RectTransform::LocalRectOf(parent->gameObject());
    for (const Transform* t = parent; t; t = t->parent()) {
        const GameObject& above = t->gameObject();
        if (!node.canvas) {
            if (const Canvas* canvas = above.GetComponent<Canvas>(); canvas && canvas->sortsOnItsOwn())
                node.canvas = canvas;
        }
        if (const RectMask* mask = above.GetComponent<RectMask>(); mask && mask->enabled()) {
            const Rect box = ScreenBox(t->localToWorldMatrix(), RectTransform::LocalRectOf(above));
            node.clip = node.clipped ? Intersect(node.clip, box) : box;
            node.clipped = true;
        }
    }
    return node;
}

void UILayout::Rebuild(GameObject& object) {
    if (++walks_ % 1024 == 0) Sweep();
    Walk(object, NodeAbove(object), true, nullptr);
}

void UILayout::Collect(const Canvas& canvas, std::vector<UIDrawItem>& out) {
    if (++walks_ % 1024 == 0) Sweep();
    GameObject& object = canvas.gameObject();
    Walk(object, NodeAbove(object), true, &out);
}

namespace {

// parent * local for a transform, skipping the quaternion and the full product for the
// common unturned case.
Matrix4x4 ChildWorld(const Matrix4x4& parent, const Transform& t) {
    const Quaternion q = t.localRotation();
    if (q.x != 0 || q.y != 0 || q.z != 0 || q.w != 1) {
        return parent * Matrix4x4::TRS(t.localPosition(), q, t.localScale());
    }
    const Vector3 p = t.localPosition();
    const Vector3 s = t.localScale();
    const glm::mat4& m = parent.m;
    Matrix4x4 world;
    for (int row = 0; row < 4; ++row) {
        world.m[0][row] = m[0][row] * s.x;
        world.m[1][row] = m[1][row] * s.y;
        world.m[2][row] = m[2][row] * s.z;
        world.m[3][row] = m[0][row] * p.x + m[1][row] * p.y + m[2][row] * p.z + m[3][row];
    }
    return world;
}

}  // namespace

const UILayout::Parts& UILayout::PartsOf(const GameObject& object) {
    Parts& parts = parts_[&object];
    parts.seen = walks_;
    const std::size_t count = object.componentCount();
    bool same = parts.components.size() == count;
    for (std::size_t i = 0; same && i < count; ++i) same = parts.components[i].Get() == object.componentAt(i);
    if (same) return parts;

    parts = Parts{};
    parts.seen = walks_;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = object.componentAt(i);
        parts.components.emplace_back(c);
        auto* ui = dynamic_cast<UIBehaviour*>(c);
        if (!ui) continue;
        switch (ui->uiRole()) {
            case UIBehaviour::Role::Rect:
                if (!parts.rect) parts.rect = static_cast<RectTransform*>(ui);
                break;
            case UIBehaviour::Role::Canvas:
                if (!parts.canvas) parts.canvas = static_cast<Canvas*>(ui);
                break;
            case UIBehaviour::Role::Graphic:
                parts.graphics.push_back(static_cast<Graphic*>(ui));
                break;
            case UIBehaviour::Role::LayoutGroup:
                if (!parts.group) parts.group = static_cast<LayoutGroup*>(ui);
                break;
            case UIBehaviour::Role::Mask:
                if (!parts.mask) parts.mask = static_cast<RectMask*>(ui);
                break;
            case UIBehaviour::Role::Selectable:
                if (!parts.selectable) parts.selectable = static_cast<Selectable*>(ui);
                break;
        }
    }
    return parts;
}

void UILayout::Sweep() {
    // Objects not visited for a while are gone or hidden; their entries go (and come back
    // when they are seen again).
    std::erase_if(parts_, [this](const auto& entry) { return entry.second.seen + 256 < walks_; });
}

void UILayout::Walk(GameObject& object, const Node& parent, bool groupRoot, std::vector<UIDrawItem>* out) {
    if (!object.activeInHierarchy()) return;
    const Parts& parts = PartsOf(object);
    Canvas* canvas = parts.canvas;
    if (canvas && !groupRoot) {
        if (!canvas->enabled()) return;
        // Drawn in its own place in the order; a layout-only walk still goes through it.
        if (out && canvas->overrideSorting) return;
    }

    Node node;
    node.clip = parent.clip;
    node.clipped = parent.clipped;
    node.canvas = canvas && canvas->sortsOnItsOwn() ? canvas : parent.canvas;
    LayoutGroup* group = parts.group && parts.group->enabled() ? parts.group : nullptr;
    if (canvas && canvas->isRootCanvas()) {
        canvas->PlaceOnScreen();
        node.rect = canvas->rootRect();
    } else if (RectTransform* rt = parts.rect) {
        if (group && (group->fitWidth || group->fitHeight)) group->FitOwnSize(*rt, parent.rect);
        rt->ApplyWith(parent.rect);
        node.rect = rt->RectFor(parent.rect);
    }
    const Transform& t = object.transform();
    node.world = ChildWorld(parent.world, t);

    if (out) {
        if (parts.selectable) parts.selectable->ClaimTargetGraphic();
        if (!parts.graphics.empty()) {
            const Rect box = ScreenBox(node.world, node.rect);
            const glm::vec4& up = node.world.m[1];
            const float scale = std::sqrt(up.x * up.x + up.y * up.y);
            for (Graphic* graphic : parts.graphics) {
                if (!graphic->enabled()) continue;
                out->push_back(
                    {graphic, box, node.clip, node.clipped, scale, graphic->drawColor(), node.canvas});
            }
        }
    }

    if (group) group->Arrange(node.rect);
    if (parts.mask && parts.mask->enabled()) {
        const Rect box = ScreenBox(node.world, node.rect);
        node.clip = node.clipped ? Intersect(node.clip, box) : box;
        node.clipped = true;
    }
    for (Transform* child : t.children()) Walk(child->gameObject(), node, false, out);
}

}  // namespace bq
