#pragma once
// The basic shapes the renderer draws every scene piece with, built on the CPU.
//
// Depends only on the maths layer; knows nothing of OpenGL, so the shapes are tested headless.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace bq {

// One corner of a mesh: where it is, which way the surface faces there, and its picture point.
struct MeshVertex {
    Vector3 position;
    Vector3 normal;  // unit length, pointing out of the shape
    Vector2 uv;
};

// A triangle list. Every shape fills the unit box centred on the origin (-0.5..0.5 on each
// axis), the convention MeshRenderer's kinds promise; triangles wind so that the cross product
// of (b - a) and (c - a) points out of the shape.
//
// UVs: the sphere is mapped as a decal seen from +Z (u across -X to +X as a viewer facing the
// shape sees it, v up), with the back half pinned to the picture's border, so a face picture
// sits on the front of a head; the other shapes wrap u around the Y axis and run v up.
struct ProceduralMesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    // The smallest box around the vertices, as min and max corners.
    void Bounds(Vector3& min, Vector3& max) const;
};

// Level of detail for the round shapes: segments around, rings along.
struct MeshDetail {
    int segments = 32;
    int rings = 16;
};

ProceduralMesh MakeBoxMesh(float bevel = 0.08f);  // rounded edges, bevel as a fraction of the side
ProceduralMesh MakeSphereMesh(MeshDetail detail = {});
ProceduralMesh MakeCylinderMesh(MeshDetail detail = {});  // along Y, with a small rounded rim
ProceduralMesh MakeCapsuleMesh(MeshDetail detail = {});   // along Y; the caps take a quarter each
ProceduralMesh MakeConeMesh(MeshDetail detail = {});      // base at -0.5, tip at +0.5 on Y
ProceduralMesh MakeTorusMesh(float tubeFraction = 0.2f, MeshDetail detail = {});  // in XZ
// A flat disc in XZ facing +Y, radius 0.5 (the shadow blob and the floor).
ProceduralMesh MakeDiscMesh(int segments = 48);
// The mesh for a MeshRenderer kind name; an unknown name gives the box.
ProceduralMesh MakeMeshForKind(std::string_view kind);

}  // namespace bq
