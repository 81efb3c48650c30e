#pragma once
// A rigid piece of a 3D model: a loaded mesh, or a named procedural shape.

#include <memory>
#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/render/renderer.h"

namespace bq {

struct Mesh;

// The shapes the desktop renderer knows how to make. Each fills the unit box centred on the
// object's origin (-0.5..0.5 on every axis) before the object's transform, so a piece's
// size is its local scale. Cylinders, capsules and cones stand along +Y; the torus lies in
// the XZ plane with a tube a fifth of its width; the cone's tip points to +Y. A name the
// renderer does not know is drawn as a cube.
namespace MeshKind {
inline constexpr std::string_view Cube = "cube";
inline constexpr std::string_view Sphere = "sphere";
inline constexpr std::string_view Cylinder = "cylinder";
inline constexpr std::string_view Capsule = "capsule";
inline constexpr std::string_view Cone = "cone";
inline constexpr std::string_view Torus = "torus";
}  // namespace MeshKind

// A mesh that moves with its object only. It is drawn in the main material's colour times
// `color`, with the main material's texture if it has one. A loaded `sharedMesh` is drawn in
// place of the named shape, each sub-mesh with the material of its slot (slot 0 when the
// renderer has fewer).
class MeshRenderer : public Renderer {
  public:
    std::string mesh{MeshKind::Cube};        // shape name, one of MeshKind
    std::shared_ptr<const Mesh> sharedMesh;  // a model's mesh; none: the shape above
    Color color = Color::white();            // tint over the material's colour

    // The colour the renderer draws with.
    Color drawColor() const;
};

}  // namespace bq
