#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/runtime/game_object.h"
#include "platform/runtime/layout_changes.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene.h"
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
    // translation matter. Written out corner by corner (this runs for every widget several
    // times a frame), each corner with the same sums in the same order as the full product.
    const glm::mat4& m = world.m;
    const float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
    const float ax = m[0][0], bx = m[1][0], cx = m[3][0];
    const float ay = m[0][1], by = m[1][1], cy = m[3][1];
    const float px00 = ax * x0 + bx * y0 + cx, py00 = ay * x0 + by * y0 + cy;
    const float px01 = ax * x0 + bx * y1 + cx, py01 = ay * x0 + by * y1 + cy;
    const float px10 = ax * x1 + bx * y0 + cx, py10 = ay * x1 + by * y0 + cy;
    const float px11 = ax * x1 + bx * y1 + cx, py11 = ay * x1 + by * y1 + cy;
    const float xmin = std::min(std::min(std::min(px00, px01), px10), px11);
    const float xmax = std::max(std::max(std::max(px00, px01), px10), px11);
    const float ymin = std::min(std::min(std::min(py00, py01), py10), py11);
    const float ymax = std::max(std::max(std::max(py00, py01), py10), py11);
    return Rect::MinMaxRect(xmin, ymin, xmax, ymax);
}

float UILayout::Node::ItemScale() const {
    const glm::vec4& up = world.m[1];
    return std::sqrt(up.x * up.x + up.y * up.y);
}

void UILayout::Node::ClipToBox() {
    const Rect box = ScreenBox(world, rect);
    clip = clipped ? Intersect(clip, box) : box;
    clipped = true;
}

UILayout::Node UILayout::NodeAbove(const GameObject& object) {
    Node node;
    const Transform* parent = object.transform().parent();
    if (!parent) return node;
    // The root canvas above may still stand where the previous screen size put it.
    Canvas* root = nullptr;
    for (const Transform* t = parent; t; t = t->parent()) {
        t->MarkLaidOut();  // its pose is read: the matrix above and the rects
        if (Canvas* canvas = t->gameObject().GetComponent<Canvas>()) {
            root = canvas;
            NoteCanvas(*canvas);
        }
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
    Walk(object, NodeAbove(object), true, false, nullptr);
}

void UILayout::Collect(const Canvas& canvas, std::vector<UIDrawItem>* out, bool withLooks) {
    GameObject& object = canvas.gameObject();
    withLooks_ = withLooks;
    const Node above = NodeAbove(object);
    // A canvas's own visit places it on the screen, so it is taken over whole only on the same
    // screen as its last visit (a canvas in which nothing changed, on the same screen, is placed
    // where it stands).
    const Runtime& run = canvas.runtime();
    const std::array<int, 2> screen{run.screenWidth, run.screenHeight};
    const Parts* kept = KeptParts(object);
    if (noting_ && out && kept && kept->placedOn == screen &&
        Unchanged(*kept, object.transform(), above, false) == Kept::Same) {
        Run whole;
        whole.Open(kept->visit, out->size(), notes_);
        whole.Add(kept->visit, walks_);
        CopyRun(whole, *out);
    } else {
        Walk(object, above, true, true, out);
        if (const auto* walked = static_cast<const Parts*>(object.layoutNotes())) walked->placedOn = screen;
    }
    withLooks_ = true;
}

void UILayout::LayOutChanged(const Canvas& canvas) {
    GameObject& object = canvas.gameObject();
    const Node above = NodeAbove(object);
    const Runtime& run = canvas.runtime();
    const std::array<int, 2> screen{run.screenWidth, run.screenHeight};
    const Parts* kept = KeptParts(object);
    // A root canvas's walk also sets its own scale: a turn or a scale of it is walked.
    if (kept && kept->placedOn == screen && object.transform().layoutStamp() <= kept->visit.changes &&
        Settled(*kept, object.transform(), above.rect)) {
        return;
    }
    LayOut(object, above.rect, true);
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
    // Column by column, each element with the sums in the same order as the full product.
    return Matrix4x4(
        glm::mat4(m[0] * s.x, m[1] * s.y, m[2] * s.z, m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3]));
}

}  // namespace

const UILayout::Parts* UILayout::KeptParts(const GameObject& object) const {
    // Only this class keeps notes on objects.
    const auto* kept = static_cast<const Parts*>(object.layoutNotes());
    return kept && kept->layout == this && kept->componentChanges == object.componentChanges() ? kept
                                                                                               : nullptr;
}

const UILayout::Parts& UILayout::PartsOf(const GameObject& object) {
    if (const Parts* kept = KeptParts(object)) return *kept;

    auto parts = std::make_unique<Parts>();
    parts->layout = this;
    parts->componentChanges = object.componentChanges();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        auto* ui = dynamic_cast<UIBehaviour*>(object.componentAt(i));
        if (!ui) continue;
        switch (ui->uiRole()) {
            case UIBehaviour::Role::Rect:
                if (!parts->rect) parts->rect = static_cast<RectTransform*>(ui);
                break;
            case UIBehaviour::Role::Canvas:
                if (!parts->canvas) parts->canvas = static_cast<Canvas*>(ui);
                break;
            case UIBehaviour::Role::Graphic:
                parts->graphics.push_back(static_cast<Graphic*>(ui));
                break;
            case UIBehaviour::Role::LayoutGroup:
                if (!parts->group) parts->group = static_cast<LayoutGroup*>(ui);
                break;
            case UIBehaviour::Role::Mask:
                if (!parts->mask) parts->mask = static_cast<RectMask*>(ui);
                break;
            case UIBehaviour::Role::Selectable:
                if (!parts->selectable) parts->selectable = static_cast<Selectable*>(ui);
                break;
        }
    }
    const Parts& result = *parts;
    object.SetLayoutNotes(std::move(parts));
    return result;
}

Rect UILayout::OwnRect(const Parts& parts, LayoutGroup* group, const Rect& parentRect) {
    if (Canvas* canvas = parts.canvas; canvas && canvas->isRootCanvas()) {
        canvas->PlaceOnScreen();
        return canvas->rootRect();
    }
    RectTransform* rt = parts.rect;
    if (!rt) return {};
    if (group && (group->fitWidth || group->fitHeight)) group->FitOwnSize(*rt, parentRect);
    rt->ApplyWith(parentRect);
    return rt->RectFor(parentRect);
}

void UILayout::Walk(GameObject& object, const Node& parent, bool groupRoot, bool collecting,
                    std::vector<UIDrawItem>* out) {
    if (!object.activeInHierarchy()) return;
    const Transform& t = object.transform();
    t.MarkLaidOut();
    const Parts& parts = PartsOf(object);
    // A noting walk's visits are remembered for the next one to take over (a root's own visit,
    // one object, is always made: it places the canvas on the screen); its children are taken
    // over in the loop below.
    const bool remembered = noting_ && collecting && out;
    Visit& visit = parts.visit;
    if (remembered) {
        visit.walk = 0;  // not one to take over until it is complete
        visit.changes = object.scene().layoutChanges().count();
        visit.input = parent;
        visit.items = out->size();
        visit.canvases = notes_.canvases.size();
        visit.groups = notes_.groups.size();
        visit.claims = notes_.claims.size();
    }
    Canvas* canvas = parts.canvas;
    const bool groupOn = parts.group && parts.group->enabled();
    if (noting_) {
        if (canvas) NoteCanvas(*canvas);
        if (groupOn) NoteGroup(*parts.group);
    }
    // A switched-off canvas ends the walk; without a group of its own nothing below it is measured
    // either (a parent group reads its rect alone), so changes below it need not stamp above.
    const bool stops = canvas && !groupRoot && !canvas->enabled();
    t.SetLayoutStopsHere(stops && !groupOn);
    if (canvas && !groupRoot) {
        if (stops) {
            if (noting_) NoteMeasuredGroups(object);
            return;
        }
        // Drawn in its own place in the order; a layout-only walk still goes through it.
        if (collecting && canvas->overrideSorting) return;
    }

    LayoutGroup* group = groupOn ? parts.group : nullptr;
    const Rect rect = OwnRect(parts, group, parent.rect);
    // Made whole, once the rect has set the local position: no identity written first.
    Node node{ChildWorld(parent.world, t), rect, parent.clip, parent.clipped,
              canvas && canvas->sortsOnItsOwn() ? canvas : parent.canvas};

    if (collecting && parts.selectable) {
        parts.selectable->ClaimTargetGraphic();
        if (noting_) notes_.claims.push_back(parts.selectable);
    }
    if (out) {
        if (!parts.graphics.empty()) {
            const Rect box = ScreenBox(node.world, node.rect);
            // Always worked out (a taken-over item keeps it, whichever walk it came from).
            const float scale = node.ItemScale();
            for (Graphic* graphic : parts.graphics) {
                if (!graphic->enabled()) continue;
                out->push_back({graphic, box, node.clip, node.clipped, scale,
                                withLooks_ ? graphic->drawColor() : Color{}, node.canvas});
            }
        }
    }

    if (group) group->Arrange(node.rect);
    if (parts.mask && parts.mask->enabled()) node.ClipToBox();
    if (remembered) {
        WalkChildren(parts, t, node, *out);
    } else {
        for (Transform* child : t.children()) Walk(child->gameObject(), node, false, collecting, out);
    }
    if (remembered) {
        visit.walk = walks_;
        visit.itemsEnd = out->size();
        visit.canvasesEnd = notes_.canvases.size();
        visit.groupsEnd = notes_.groups.size();
        visit.claimsEnd = notes_.claims.size();
    }
}

void UILayout::LayOut(GameObject& object, const Rect& parentRect, bool groupRoot) {
    // Walk's steps that write something, in its order; the item boxes, matrices and notes are
    // left to the next noting walk.
    if (!object.activeInHierarchy()) return;
    const Transform& t = object.transform();
    t.MarkLaidOut();
    const Parts& parts = PartsOf(object);
    Canvas* canvas = parts.canvas;
    const bool groupOn = parts.group && parts.group->enabled();
    const bool stops = canvas && !groupRoot && !canvas->enabled();
    t.SetLayoutStopsHere(stops && !groupOn);
    if (canvas && !groupRoot && (stops || canvas->overrideSorting)) return;

    LayoutGroup* group = groupOn ? parts.group : nullptr;
    const Rect rect = OwnRect(parts, group, parentRect);
    if (parts.selectable) parts.selectable->ClaimTargetGraphic();
    if (group) group->Arrange(rect);
    for (Transform* child : t.children()) {
        GameObject& o = child->gameObject();
        if (!o.activeInHierarchy()) continue;
        if (const Parts* childParts = KeptParts(o); childParts && Settled(*childParts, *child, rect))
            continue;
        LayOut(o, rect, false);
    }
}

bool UILayout::Settled(const Parts& parts, const Transform& t, const Rect& parentRect) const {
    // The notes of the last noting walk are this walk's (no noting walk runs meanwhile); a visit
    // from it with nothing changed below since points at objects that are all still there.
    const Visit& last = parts.visit;
    // A scale or a turn below changes nothing a walk writes.
    if (walks_ == 0 || last.walk != walks_ || t.layoutShapeStamp() > last.changes) return false;
    // A canvas that sorts on its own is laid out by its own walk, its visit noted there.
    if (parts.canvas && parts.canvas->overrideSorting) return false;
    if (!LayoutChanges::SameBits(last.input.rect, parentRect)) return false;
    for (std::size_t i = last.canvases; i < last.canvasesEnd; ++i) {
        if (!SameSettings(notes_.canvases[i])) return false;
    }
    for (std::size_t i = last.groups; i < last.groupsEnd; ++i) {
        if (!SameSettings(notes_.groups[i], notes_.words)) return false;
    }
    // A walk of it would claim again, in its place in the order.
    for (std::size_t i = last.claims; i < last.claimsEnd; ++i) notes_.claims[i]->ClaimTargetGraphic();
    return true;
}

void UILayout::Notes::Clear() {
    canvases.clear();
    groups.clear();
    words.clear();
    claims.clear();
}

void UILayout::StartNoting(const std::vector<UIDrawItem>* previous) {
    noting_ = true;
    std::swap(notes_, previousNotes_);
    notes_.Clear();
    previousItems_ = previous;
    previousWalk_ = previous ? walks_ : 0;
    ++walks_;
}

void UILayout::NoteCanvas(const Canvas& canvas) {
    if (!noting_) return;
    notes_.canvases.push_back({&canvas, canvas.scaleMode, canvas.referenceResolution,
                               canvas.matchWidthOrHeight, canvas.scaleFactor, canvas.overrideSorting,
                               canvas.sortingOrder});
}

void UILayout::NoteGroup(const LayoutGroup& group) {
    const std::size_t start = notes_.words.size();
    group.AppendSettings(notes_.words);
    notes_.groups.push_back({&group, start, notes_.words.size() - start});
}

void UILayout::NoteMeasuredGroups(const GameObject& object) {
    // As ChildSize reads them: the object's group when it is on, and through a fitting one the
    // same of its active children with a rect.
    const LayoutGroup* group = object.GetComponent<LayoutGroup>();
    if (!group || !group->enabled()) return;
    NoteGroup(*group);
    if (!group->fitWidth && !group->fitHeight) return;
    for (const Transform* child : object.transform().children()) {
        const GameObject& o = child->gameObject();
        if (o.activeSelf() && o.GetComponent<RectTransform>()) NoteMeasuredGroups(o);
    }
}

bool UILayout::SameSettings(const NotedCanvas& noted) {
    const Canvas& c = *noted.canvas;
    return c.scaleMode == noted.scaleMode &&
           LayoutChanges::SameBits(c.referenceResolution, noted.referenceResolution) &&
           LayoutChanges::SameBits(c.matchWidthOrHeight, noted.matchWidthOrHeight) &&
           LayoutChanges::SameBits(c.scaleFactor, noted.scaleFactor) &&
           c.overrideSorting == noted.overrideSorting && c.sortingOrder == noted.sortingOrder;
}

bool UILayout::SameSettings(const NotedGroup& noted, const std::vector<std::uint32_t>& words) const {
    wordsNow_.clear();
    noted.group->AppendSettings(wordsNow_);
    return wordsNow_.size() == noted.length &&
           std::equal(wordsNow_.begin(), wordsNow_.end(),
                      words.begin() + static_cast<std::ptrdiff_t>(noted.start));
}

bool UILayout::NotedSettingsUnchanged() const {
    for (const NotedCanvas& noted : notes_.canvases) {
        if (!SameSettings(noted)) return false;
    }
    for (const NotedGroup& noted : notes_.groups) {
        if (!SameSettings(noted, notes_.words)) return false;
    }
    return true;
}

void UILayout::RepeatClaims() const {
    for (Selectable* selectable : notes_.claims) selectable->ClaimTargetGraphic();
}

namespace {

// The world matrix, rect and clip of two nodes the same to the bit: one comparison of the
// bytes they lie in.
template <class N>
bool SameRect(const N& a, const N& b) {
    return a.canvas == b.canvas && LayoutChanges::SameBits(a.rect, b.rect);
}

template <class N>
bool SameNode(const N& a, const N& b) {
    static_assert(offsetof(N, rect) == offsetof(N, world) + sizeof(a.world) &&
                      offsetof(N, clip) == offsetof(N, rect) + sizeof(a.rect),
                  "world, rect and clip lie one after another");
    constexpr std::size_t bytes = sizeof(a.world) + sizeof(a.rect) + sizeof(a.clip);
    // The bits are what is compared (-0 is not 0, a NaN is itself), as LayoutChanges::SameBits.
    return a.clipped == b.clipped && a.canvas == b.canvas &&
           std::memcmp(&a.world, &b.world, bytes) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
}

}  // namespace

UILayout::Kept UILayout::Unchanged(const Parts& parts, const Transform& t, const Node& parent,
                                   bool sameParent) const {
    const Visit& last = parts.visit;
    if (!previousItems_ || last.walk != previousWalk_ || t.layoutShapeStamp() > last.changes)
        return Kept::None;
    // A canvas that sorts on its own is listed by its own walk, never inside its parent's part.
    if (parts.canvas && parts.canvas->overrideSorting) return Kept::None;
    // The rects below follow the parent's rect alone (the world matrix only places them on the
    // screen): with the same rect, a walk would write what is there and note the same. A scale
    // or a turn of the object since changes its subtree's world matrices alone, as a parent's
    // move does; one further down is left to the walk, which takes over the rest around it.
    Kept kept = Kept::Same;
    if (t.layoutStamp() > last.changes) {
        if (t.layoutTurnStamp() <= last.changes) return Kept::None;
        kept = Kept::Moved;
    }
    if (!sameParent && !SameNode(last.input, parent)) {
        if (!SameRect(last.input, parent)) return Kept::None;
        kept = Kept::Moved;
    }
    const Notes& before = previousNotes_;
    for (std::size_t i = last.canvases; i < last.canvasesEnd; ++i) {
        if (!SameSettings(before.canvases[i])) return Kept::None;
    }
    for (std::size_t i = last.groups; i < last.groupsEnd; ++i) {
        if (!SameSettings(before.groups[i], before.words)) return Kept::None;
    }
    // A claim that would change a tint source is left to the walk, in its place in the order.
    for (std::size_t i = last.claims; i < last.claimsEnd; ++i) {
        if (!before.claims[i]->HoldsTargetGraphic()) return Kept::None;
    }
    return kept;
}

void UILayout::PlaceMoved(const Parts& parts, const Transform& t, const Node& parent,
                          std::vector<UIDrawItem>& out) {
    Run whole;
    whole.Open(parts.visit, out.size(), notes_);
    whole.Add(parts.visit, walks_);
    std::size_t at = out.size();
    CopyRun(whole, out);
    parts.visit.input = parent;
    // Placed anew from the poses as they are: its part is what a walk now makes.
    parts.visit.changes = t.gameObject().scene().layoutChanges().count();
    Place(parts, t, parent, out, at);
}

void UILayout::Place(const Parts& parts, const Transform& t, const Node& parent, std::vector<UIDrawItem>& out,
                     std::size_t& at) {
    // What Walk works out for the items, in the same order and with the same sums, and nothing
    // else: the rects, the groups' arrangements and the notes are as the last walk left them.
    // (A canvas below the one a walk starts from is never a root.)
    Node node{ChildWorld(parent.world, t), parts.rect ? parts.rect->RectFor(parent.rect) : Rect{},
              parent.clip, parent.clipped,
              parts.canvas && parts.canvas->sortsOnItsOwn() ? parts.canvas : parent.canvas};
    if (!parts.graphics.empty()) {
        const Rect box = ScreenBox(node.world, node.rect);
        const float scale = node.ItemScale();
        for (const Graphic* graphic : parts.graphics) {
            if (!graphic->enabled()) continue;
            UIDrawItem& item = out[at++];
            item.rect = box;
            item.clip = node.clip;
            item.clipped = node.clipped;
            item.scale = scale;
        }
    }
    if (parts.mask && parts.mask->enabled()) node.ClipToBox();
    for (const Transform* child : t.children()) {
        const GameObject& object = child->gameObject();
        if (!object.activeInHierarchy()) continue;
        const Parts& childParts = PartsOf(object);
        // A switched-off canvas, or one listed by its own walk, left no part here.
        if (const Canvas* canvas = childParts.canvas;
            canvas && (!canvas->enabled() || canvas->overrideSorting))
            continue;
        Place(childParts, *child, node, out, at);
    }
}

void UILayout::WalkChildren(const Parts& parts, const Transform& t, const Node& node,
                            std::vector<UIDrawItem>& out) {
    // A child visited in the previous walk (its visit says so) was visited from this object's
    // visit in it: it was given what this object gave then (a reparented child's stamp moved).
    const bool sameParent =
        previousWalk_ != 0 && parts.outputWalk == previousWalk_ && SameNode(parts.output, node);
    parts.output = node;
    parts.outputWalk = walks_;
    // Children taken over one after another whose parts lie one after another in the previous
    // list and notes (the common case: all but the one that moved) are copied as one run.
    Run run;
    for (Transform* child : t.children()) {
        GameObject& object = child->gameObject();
        if (!object.activeInHierarchy()) continue;  // no part, as a walk of it would leave
        // Parts sorted before for its components as they are (else the walk sorts them).
        const Parts* childParts = KeptParts(object);
        const Kept kept = childParts ? Unchanged(*childParts, *child, node, sameParent) : Kept::None;
        if (kept == Kept::Moved) {
            CopyRun(run, out);
            PlaceMoved(*childParts, *child, node, out);
            continue;
        }
        if (kept == Kept::Same) {
            Visit& visit = childParts->visit;
            if (!run.Continues(visit)) {
                CopyRun(run, out);
                run.Open(visit, out.size(), notes_);
            }
            // The visit stays as it was (its count and input) but for where its parts now are.
            run.Add(visit, walks_);
            continue;
        }
        CopyRun(run, out);
        Walk(object, node, false, true, &out);
    }
    CopyRun(run, out);
}

void UILayout::Run::Open(const Visit& visit, std::size_t outItems, const Notes& notes) {
    open = true;
    items = itemsEnd = visit.items;
    canvases = canvasesEnd = visit.canvases;
    groups = groupsEnd = visit.groups;
    claims = claimsEnd = visit.claims;
    // Everything in the run moves by the same amounts (unsigned: a move back wraps, and wraps back).
    movedItems = outItems - items;
    movedCanvases = notes.canvases.size() - canvases;
    movedGroups = notes.groups.size() - groups;
    movedClaims = notes.claims.size() - claims;
}

void UILayout::CopyRun(Run& run, std::vector<UIDrawItem>& out) {
    if (!run.open) return;
    run.open = false;
    const Run& last = run;
    const Notes& before = previousNotes_;
    const auto from = [](const auto& v, std::size_t i) { return v.begin() + static_cast<std::ptrdiff_t>(i); };
    // Most runs have no canvases, groups or claims: nothing is copied for those.
    if (last.items != last.itemsEnd) {
        const std::size_t items = out.size();
        out.insert(out.end(), from(*previousItems_, last.items), from(*previousItems_, last.itemsEnd));
        // The looks are read now, as the walk would (its claims are all held: the same tints). A
        // list without looks leaves them unread.
        if (withLooks_) {
            for (std::size_t i = items; i < out.size(); ++i) out[i].color = out[i].graphic->drawColor();
        }
    }
    if (last.canvases != last.canvasesEnd) {
        notes_.canvases.insert(notes_.canvases.end(), from(before.canvases, last.canvases),
                               from(before.canvases, last.canvasesEnd));
    }
    if (last.groups != last.groupsEnd) {
        // Their words were just found the same as the groups' settings now: copied, not noted again.
        const std::size_t wordsFrom = before.groups[last.groups].start;
        const NotedGroup& lastGroup = before.groups[last.groupsEnd - 1];
        const std::size_t wordsTo = lastGroup.start + lastGroup.length;
        const std::size_t wordsAt = notes_.words.size();
        notes_.words.insert(notes_.words.end(), from(before.words, wordsFrom), from(before.words, wordsTo));
        for (std::size_t i = last.groups; i < last.groupsEnd; ++i) {
            const NotedGroup& noted = before.groups[i];
            notes_.groups.push_back({noted.group, noted.start - wordsFrom + wordsAt, noted.length});
        }
    }
    if (last.claims != last.claimsEnd) {
        notes_.claims.insert(notes_.claims.end(), from(before.claims, last.claims),
                             from(before.claims, last.claimsEnd));
    }
}

}  // namespace bq
