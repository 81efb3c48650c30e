#pragma once
// How a UI preview frames an item's 3D model.

#include "platform/math/vector3.h"
#include "platform/runtime/object_template.h"

namespace bq {

class Preview3D;
class Scene;

// The framing the lift-object component on a model template's root asks for: the preview's
// target rotation (Euler degrees) and camera distance.
struct PreviewFraming {
    Vector3 rotation;
    float distance = 3;
};

// Reads the framing of `model` by making a copy and reading its LiftObject; the copy is hidden
// at once and removed at the end of the frame. A template without a LiftObject on its root
// keeps the defaults.
PreviewFraming ReadPreviewFraming(Scene& scene, const Template& model);

// Points `preview` at a fresh copy of `model` with the template's framing and asks for a new
// picture.
void ShowModelInPreview(Preview3D& preview, const Template& model);

}  // namespace bq
