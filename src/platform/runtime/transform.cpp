/*
 * Keeps an object's pose as local position, rotation and scale, and derives world values from the
 * parent chain when they are asked for. Derived matrices and rotations stay cached behind flags: a
 * pose change clears the flags downward through the subtree, and a later read rebuilds the needed
 * ancestors first. World setters convert their argument into the parent's frame and go through the
 * local setters. Changes the layout reads travel the other way, as stamps written on ancestors.
 * Reparenting joins these parts, so its steps depend on their order.
 */
#include "platform/runtime/transform.h"

#include <algorithm>

#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"

namespace bq {

namespace {

// Component-wise division that leaves an axis alone when the divisor is (nearly) zero.
Vector3 SafeDivide(Vector3 a, Vector3 b) {
    // With a parent flattened to 0 on x, a child of world scale 2 keeps 2 there instead of
    // becoming infinite.
    auto div = [](float x, float y) { return std::abs(y) > 1e-8f ? x / y : x; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

}  // namespace

const std::string& Transform::name() const {
    return owner_->name;
}

Vector3 Transform::position() const {
    // Needs only the parent's matrix, so reading a position doesn't build this transform's own.
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 position) {
    // Example: under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) is stored as
    // local (2, 0, 0).
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::MakeRotation() const {
    if (parent_) {
        // The recursion climbs to the nearest ancestor whose rotation is current. Making parents
        // first keeps the rule Forget relies on: nothing below a stale transform is current.
        if (!parent_->rotationCurrent_) parent_->MakeRotation();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
    } else {
        worldRotation_ = localRotation_;
    }
    rotationCurrent_ = true;
}

void Transform::SetRotation(Quaternion rotation) {
    // World is parent * local, so the parent's inverse goes on the left. The result is normalized
    // here because the exact setter stores what it is given.
    SetLocalRotationExactly(
        (parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation).normalized());
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::lossyScale() const {
    // Undo the world rotation; what is left on the diagonal is the scale along each axis. Only
    // the diagonal of the product is made, each term summed in the order a full product takes.
    // The undoing matrix is Matrix4x4::Rotate's: its 3x3 part is the quaternion's (times 1,
    // which changes no bit) and its last column is (0, 0, 0, 1).
    const glm::mat3 undo = glm::mat3_cast(Quaternion::Normalize(Quaternion::Inverse(rotation())).ToGlm());
    const Matrix4x4& world = localToWorldMatrix();
    const auto diagonal = [&](int i) {
        return undo[0][i] * world(0, i) + undo[1][i] * world(1, i) + undo[2][i] * world(2, i) +
               0.0f * world(3, i);
    };
    return {diagonal(0), diagonal(1), diagonal(2)};
}

void Transform::MakeWorld() const {
    // A parent's movement leaves local_ valid; only a change to this transform's own local values
    // makes it stale.
    if (!localCurrent_) {
        local_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        localCurrent_ = true;
    }
    if (parent_) {
        world_.m = parent_->localToWorldMatrix().m * local_.m;
    } else {
        world_ = local_;
    }
    worldCurrent_ = true;
}

void Transform::LayoutChanged(bool shape) const {
    LayoutChanges& changes = owner_->scene().layoutChanges();
    changes.Bump();
    const std::uint64_t now = changes.count();
    // Only this object gets the turn stamp; ancestors learn of the change through layoutStamp_.
    if (!shape) layoutTurnStamp_ = now;
    // A walk never goes into an inactive object, nor past one it stops at: a change below one is
    // nothing to the walks of those above it (showing it again, or switching its canvas on,
    // stamps it and every one above).
    for (const Transform* t = this; t; t = t->parent_) {
        t->layoutStamp_ = now;
        if (shape) t->layoutShapeStamp_ = now;
        // The test comes after stamping, so the stopping ancestor is stamped too. If C changes
        // under inactive B under A, C and B are stamped and A is not. A stop on the changed object
        // itself doesn't end the climb.
        if (t != this && (t->layoutStops_ || !t->owner_->activeSelf())) break;
    }
}

void Transform::Forget(bool turned) {
    worldCurrent_ = false;
    inverseCurrent_ = false;
    // A move or scale leaves world rotations valid, so they survive it.
    if (turned) rotationCurrent_ = false;
    // Most children of a skeleton's bone were not read since the last change: they are told
    // nothing, without a call each.
    for (Transform* child : children_) {
        if (child->Keeps(turned)) child->Forget(turned);
    }
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    if (inverseCurrent_ && worldCurrent_) return worldInverse_;
    worldInverse_ = Matrix4x4::Inverse(localToWorldMatrix());
    inverseCurrent_ = true;
    return worldInverse_;
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformDirection(Vector3 direction) const {
    return rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    return localToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    return worldToLocalMatrix().MultiplyVector(vector);
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    // A Self offset is turned but not scaled: its length is in world units whatever the object's
    // scale.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Turn on the right rotates about the object's own axes; on the left, as below, about the
        // world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    const Vector3 direction = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

std::vector<Transform*>& Transform::Siblings() const {
    return parent_ ? parent_->children_ : owner_->scene().rootList();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as its own child; SetParent relies on that to refuse
    // itself as parent.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("runtime",
                   "cannot put '" + name() + "' under '" + parent->name() + "': it is its own descendant");
        return;
    }
    if (parent && (!parent->alive() || parent->owner_->dying_)) {
        Log::Error("runtime", "cannot put '" + name() + "' under a destroyed object");
        return;
    }
    // World values are taken while the old parent chain still applies.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    // The later LayoutChanged climbs only the new chain, so the old parent must be stamped before
    // the link is cut.
    if (parent_) parent_->LayoutChanged();  // it loses a child
    // Siblings() follows parent_, so the erase must precede the assignment and the push_back must
    // follow it.
    std::erase(Siblings(), this);
    parent_ = parent;
    Siblings().push_back(this);
    LayoutChanged();
    Moved();

    if (worldPositionStays) {
        // World scale 2 under a parent of scale 4 becomes 0.5. This writes the field directly, so
        // the local matrix flag is cleared by hand.
        localScale_ = parent_ ? SafeDivide(worldScale, parent_->lossyScale()) : worldScale;
        localCurrent_ = false;
        Moved();
        SetRotation(worldRotation);
        SetPosition(worldPosition);
    }
    // Comes last because enable and disable hooks may run here, and they should see the final pose
    // and lists.
    owner_->scene().RefreshActive(*owner_);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // "a//b/" yields "a", an empty part that is skipped, then "b". An empty path returns this
        // transform.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        // The first child with the name is followed without backtracking, even if only a later
        // namesake holds the rest of the path.
        for (const Transform* child : current->children_) {
            if (child->name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = Siblings();
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    const auto at = std::find(siblings.begin(), siblings.end(), this);
    // The index is the final place, counted without this transform. Moving B to 2 in A, B, C, D
    // erases it, leaving A, C, D, and inserts it to give A, C, B, D.
    const int others = static_cast<int>(siblings.size()) - (at != siblings.end() ? 1 : 0);
    const int clamped = std::clamp(index, 0, others);
    // Already there: the order stays as it is, and nothing the layout reads changed.
    if (at != siblings.end() && at - siblings.begin() == clamped) return;
    std::erase(siblings, this);
    siblings.insert(siblings.begin() + clamped, this);
    LayoutChanged();
}

void Transform::SetAsLastSibling() {
    // One past the end, which the clamp brings back to the last place.
    SetSiblingIndex(static_cast<int>(Siblings().size()));
}

}  // namespace bq
