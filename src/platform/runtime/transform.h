#pragma once
// Positions, rotations and scales in the object hierarchy.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/runtime/layout_changes.h"
#include "platform/runtime/object.h"

namespace bq {

class GameObject;

// Which frame an offset or rotation is given in.
enum class Space { Self, World };

// Where an object is: its pose relative to its parent (local position, rotation and scale)
// and its place among the parent's children. World values come from the chain of parents
// (the world matrix is kept until the pose of this object or one above it changes), so they
// are always current; setting one solves for the local value.
// Owned by its GameObject and removed with it.
class Transform : public Object {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }
    const std::string& name() const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) {
        if (LayoutChanges::SameBits(localPosition_, position)) return;
        localPosition_ = position;
        PoseChanged(false, true);
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation) { SetLocalRotationExactly(rotation.normalized()); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) {
        if (LayoutChanges::SameBits(localScale_, scale)) return;
        localScale_ = scale;
        PoseChanged(false, false);
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotationExactly(Quaternion::Euler(degrees)); }

    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const {
        if (!rotationCurrent_) MakeRotation();
        return worldRotation_;
    }
    void SetRotation(Quaternion rotation);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // World scale as far as a vector can say it: exact unless a rotated parent is scaled
    // unevenly (then the skew is lost).
    Vector3 lossyScale() const;

    // The kept matrix: valid until this object or one above it moves, turns or scales.
    const Matrix4x4& localToWorldMatrix() const {
        if (!worldCurrent_) MakeWorld();
        return world_;
    }
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    // Directions are only rotated; vectors are rotated and scaled.
    Vector3 TransformDirection(Vector3 direction) const;
    Vector3 InverseTransformDirection(Vector3 direction) const;
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    // Turns so forward points at target, keeping up as close to worldUp as it can.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }

    Transform* parent() const { return parent_; }
    // Moves this object under parent (nullptr: to the scene root), as the last child.
    // worldPositionStays keeps the world pose (the local one is solved for); otherwise the
    // local values are kept and the object moves with its new parent. Refused (logged) when
    // parent is this object or one of its descendants.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    bool IsChildOf(const Transform& ancestor) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Relative lookup by child names, "a/b/c"; inactive children included; nullptr if absent.
    Transform* Find(std::string_view path) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // The UI layout has read this object's pose: from now on a change to it counts in
    // LayoutChanges (the poses of the rest, the 3D scene's, move every frame unseen by it).
    void MarkLaidOut() const { laidOut_ = true; }
    // Something here the layout reads changed: counted in LayoutChanges, and stamped on this
    // transform and every one above it up to the first inactive one or one the layout stops at,
    // so that a walk can tell a subtree nothing in which changed since it was last laid out by
    // its layoutStamp().
    // shape false: only this object's own scale or rotation changed, which moves and turns what
    // is drawn here and below but no rect, size or place the layout works out or writes.
    void LayoutChanged(bool shape = true) const;
    // The layout's last walk here read nothing below this object (a switched-off canvas no group
    // measures through): a change below is nothing to the walks above. Each walk that reaches it
    // says so again; a change on the object itself (a canvas switched on) still stamps above.
    void SetLayoutStopsHere(bool stops) const { layoutStops_ = stops; }
    // The count at the last change the layout reads in this subtree (0: none since it was made).
    std::uint64_t layoutStamp() const { return layoutStamp_; }
    // The same without the changes that are only a scale or a turn (see LayoutChanged).
    std::uint64_t layoutShapeStamp() const { return layoutShapeStamp_; }
    // The count at this object's own last scale or turn the layout reads (0: none).
    std::uint64_t layoutTurnStamp() const { return layoutTurnStamp_; }

  private:
    friend class Scene;

    std::vector<Transform*>& Siblings() const;
    // The pose or the parent changed: this subtree's world matrices are stale, and its world
    // rotations too when `turned` (a rotation or the parent changed; a move or a scale leaves
    // them). A value is only ever made after its parent's, so below a transform whose matrix
    // (and, when turned, rotation) is already stale everything is stale too: the walk stops there.
    void Moved(bool turned = true) {
        if (Keeps(turned)) Forget(turned);
    }
    // Whether Moved(turned) has anything to clear here (otherwise nothing below has either).
    bool Keeps(bool turned) const { return worldCurrent_ || (turned && rotationCurrent_); }
    // Clears what Moved(turned) clears here and below.
    void Forget(bool turned);
    // Makes world_ (and local_ if it is stale) from the parent's matrix.
    void MakeWorld() const;
    // Makes worldRotation_ from the parent's. The kept rotations are read where they lie: passed
    // up the chain as return values, each level joined the two halves of its parent's answer
    // through memory, a stall at every bone.
    void MakeRotation() const;
    // A local value changed: Moved(), and counted when the layout reads this pose (a shape
    // change unless it is a scale or a rotation).
    void PoseChanged(bool turned, bool shape) {
        if (laidOut_) LayoutChanged(shape);
        localCurrent_ = false;
        Moved(turned);
    }
    void SetLocalRotationExactly(Quaternion rotation) {
        if (LayoutChanges::SameBits(localRotation_, rotation)) return;
        localRotation_ = rotation;
        PoseChanged(true, false);
    }

    GameObject* owner_;
    Transform* parent_ = nullptr;
    // What is kept (the values below), beside the hierarchy: the dirty walk reads the flags
    // and the children of every transform it visits, and each child is a cache line of its
    // own when they lie apart.
    mutable bool worldCurrent_ = false;
    mutable bool localCurrent_ = false;
    mutable bool rotationCurrent_ = false;
    mutable bool inverseCurrent_ = false;
    mutable bool laidOut_ = false;      // see MarkLaidOut()
    mutable bool layoutStops_ = false;  // see SetLayoutStopsHere()
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    // localToWorldMatrix, kept: the UI and the renderer ask for it many times a frame.
    mutable Matrix4x4 world_;
    // The matrix of the local values alone, kept until one of them changes: when the body
    // grows every frame, each bone below it only multiplies its parent's new matrix by this.
    mutable Matrix4x4 local_;
    // The world rotation, kept on its own: a skeleton's hand asks for it every frame through a
    // dozen parents, and it outlives the matrices when only positions and scales above change
    // (the body grows every frame; the bones turn at the elbows only).
    mutable Quaternion worldRotation_;
    // The inverse of world_, kept the same way: SetPosition on a child of a still parent (a
    // HUD marker under its canvas) inverts the parent's matrix every frame otherwise.
    mutable Matrix4x4 worldInverse_;
    mutable std::uint64_t layoutStamp_ = 0;
    mutable std::uint64_t layoutShapeStamp_ = 0;
    mutable std::uint64_t layoutTurnStamp_ = 0;
};

}  // namespace bq
