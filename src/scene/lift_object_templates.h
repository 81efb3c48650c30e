#pragma once
// The 3D models of the weights, one builder per model kind.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/model.h"
#include "platform/runtime/object_template.h"

namespace bq {

class GameObject;
class Scene;
class Transform;

// How an item's asset entry describes its model: the kind by name ("dumbbell", "car", ...),
// an optional accent colour for the part that tells items of one kind apart (a dumbbell's
// plates, a car's body) and a size factor on the whole model.
struct LiftObjectLook {
    std::string model;            // one of LiftObjectModelNames()
    std::optional<Color> accent;  // none: the kind's own colour
    float size = 1.0f;            // uniform factor on the model
    // The kind's sculpted model (assets/models/KIND.glb) when there is one; none: the
    // built-in shapes. Its "Accent" material takes the accent colour. A model file is read
    // when the first copy is built.
    ModelRef asset;
};

// Every model kind a builder exists for, in a stable order.
const std::vector<std::string>& LiftObjectModelNames();
bool IsLiftObjectModel(std::string_view model);

// Builds a weight's model under `parent`: a root carrying `LiftObject` (with the kind's hold
// rotation and preview framing) and, below it, a "Model" object (scaled by `look.size`) whose
// children are the sculpted model's meshes, or MeshRenderers in the renderer's basic shapes. The model hangs
// from the root, which the character puts in its fist: for hand-held kinds the grip is at the root and the
// bulk below it. An unknown kind builds a plain crate.
GameObject* BuildLiftObject(Scene& scene, Transform* parent, const LiftObjectLook& look);

// The template of an item's model, for `Unlockable::Prefab`. An unknown kind is logged once
// here, naming it, and builds the crate.
Template MakeLiftObjectTemplate(LiftObjectLook look);

}  // namespace bq
