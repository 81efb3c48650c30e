/*
 * Builds the basic shapes on the CPU as vertex and index lists, with no graphics calls. The round
 * shapes describe a profile that Revolve sweeps around Y, and Cap closes flat ends; the box and
 * torus lay out their own grids. All of them append through Add, whose returned or computed
 * indices go into triangles without regard to winding. FixWinding therefore has to run last in
 * each builder, once positions and normals are final. MakeMeshForKind picks a builder by name, and
 * nothing is shared between calls.
 */
#include "platform/gl/procedural_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/mesh_renderer.h"

namespace bq {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Every builder adds triangles in whichever order is natural to it; this turns each one so
// its face normal agrees with its vertices' normals, which is what "outward" means here.
void FixWinding(ProceduralMesh& mesh) {
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
        // The plain sum is enough: only the sign of the dot product counts, so there is no need to
        // average or normalise.
        Vector3 normal = a.normal + b.normal + c.normal;
        if (Vector3::Dot(face, normal) < 0) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    }
}

// Returns the new vertex's index. The normal may come in at any non-zero length, because it is
// normalised here.
uint32_t Add(ProceduralMesh& mesh, Vector3 position, Vector3 normal, Vector2 uv) {
    mesh.vertices.push_back({position, normal.Normalized(), uv});
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

void Quad(ProceduralMesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // a-b-c-d around the quad.
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// A surface of revolution around Y from a profile of (radius, y, normal radius, normal y)
// points, bottom to top. Rows with radius 0 collapse to a point (poles, tips).
struct ProfilePoint {
    float radius;
    float y;
    // The normal's outward and upward parts; Revolve turns the outward part around Y together with
    // the radius.
    float normalRadius;
    float normalY;
};

void Revolve(ProceduralMesh& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    // Indices count from here, so a surface can be appended to a mesh that already holds vertices.
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    const int columns = segments + 1;  // the seam is doubled for its UVs
    float length = 0;
    std::vector<float> along(profile.size(), 0.0f);
    for (std::size_t i = 1; i < profile.size(); ++i) {
        // Distance along the profile, so v advances in proportion to real length: a short rounded
        // rim takes a small slice of the picture, not an equal share per row.
        length += std::hypot(profile[i].radius - profile[i - 1].radius, profile[i].y - profile[i - 1].y);
        along[i] = length;
    }
    for (std::size_t r = 0; r < profile.size(); ++r) {
        const ProfilePoint& p = profile[r];
        for (int s = 0; s < columns; ++s) {
            // The last column lands on the first one's position but with u = 1. Sharing the
            // vertices would make the final strip run u backwards across the whole picture.
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float angle = u * 2.0f * kPi;
            const float cx = std::cos(angle);
            const float cz = std::sin(angle);
            Add(mesh, {p.radius * cx, p.y, p.radius * cz},
                {p.normalRadius * cx, p.normalY, p.normalRadius * cz},
                {u, length > 0 ? along[r] / length : 0.0f});
        }
    }
    for (std::size_t r = 0; r + 1 < profile.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            // Rows lie one after another, columns apart. With 32 segments a row is 33 vertices, so
            // r = 1, s = 0 gives a = base + 33, b = base + 34, c = base + 67 and d = base + 66.
            const uint32_t a = base + static_cast<uint32_t>(r * columns + s);
            const uint32_t b = a + 1;
            const uint32_t c = a + static_cast<uint32_t>(columns) + 1;
            const uint32_t d = a + static_cast<uint32_t>(columns);
            Quad(mesh, a, b, c, d);
        }
    }
}

// A flat disc of radius r at height y facing up (+1) or down (-1).
void Cap(ProceduralMesh& mesh, float radius, float y, float facing, int segments) {
    const uint32_t centre = Add(mesh, {0, y, 0}, {0, facing, 0}, {0.5f, 0.5f});
    // Read after the centre is added, so it names the first rim vertex. The rim's end point is
    // stored twice, which lets s + 1 run to the end without wrapping round.
    const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float angle = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * kPi;
        const float cx = std::cos(angle);
        const float cz = std::sin(angle);
        Add(mesh, {radius * cx, y, radius * cz}, {0, facing, 0}, {0.5f + 0.5f * cx, 0.5f + 0.5f * cz});
    }
    for (int s = 0; s < segments; ++s) {
        mesh.indices.insert(mesh.indices.end(),
                            {centre, first + static_cast<uint32_t>(s), first + static_cast<uint32_t>(s + 1)});
    }
}

}  // namespace

void ProceduralMesh::Bounds(Vector3& min, Vector3& max) const {
    if (vertices.empty()) {
        min = max = Vector3::zero();
        return;
    }
    // Starts from a real vertex rather than zero, so a mesh lying away from the origin does not
    // get the origin in its box.
    min = max = vertices.front().position;
    for (const MeshVertex& v : vertices) {
        min = {std::min(min.x, v.position.x), std::min(min.y, v.position.y), std::min(min.z, v.position.z)};
        max = {std::max(max.x, v.position.x), std::max(max.y, v.position.y), std::max(max.z, v.position.z)};
    }
}

ProceduralMesh MakeBoxMesh(float bevel) {
    ProceduralMesh mesh;
    // The upper limit leaves a flat middle on each face: at 0.45 the inner box still reaches 0.05
    // from the centre.
    bevel = std::clamp(bevel, 0.0f, 0.45f);
    // Grid lines per face axis: the flat middle and a few steps around each rounded edge.
    std::vector<float> lines;
    constexpr int kArcSteps = 3;
    if (bevel <= 0) {
        lines = {-0.5f, 0.5f};
    } else {
        // Equal angle steps bunch the lines towards the edge. A bevel of 0.08 gives about -0.5,
        // -0.489, -0.46 and -0.42; the second loop mirrors them, for 8 lines and 64 vertices per
        // face.
        for (int k = 0; k <= kArcSteps; ++k) {
            const float a = static_cast<float>(k) / kArcSteps * kPi * 0.5f;
            lines.push_back(-0.5f + bevel * (1.0f - std::cos(a)));
        }
        for (int k = kArcSteps; k >= 0; --k) {
            const float a = static_cast<float>(k) / kArcSteps * kPi * 0.5f;
            lines.push_back(0.5f - bevel * (1.0f - std::cos(a)));
        }
    }
    const int n = static_cast<int>(lines.size());
    const float inner = 0.5f - bevel;
    // Each face: a normal axis and the two axes across it.
    struct Face {
        Vector3 normal, u, v;
    };
    // In each row u cross v equals the normal, so the quads below already wind outward.
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                Vector3 p = f.normal * 0.5f + f.u * lines[i] + f.v * lines[j];
                // Rounds the box by pulling each grid point to the nearest point of an inner box,
                // then going out again by the bevel. With bevel 0.08, p = (0.5, 0.5, 0) has core
                // (0.42, 0.42, 0), a normal at 45 degrees and ends near (0.477, 0.477, 0). The
                // neighbouring face computes the same point and normal, so the edge closes
                // smoothly though no vertices are shared.
                Vector3 core{std::clamp(p.x, -inner, inner), std::clamp(p.y, -inner, inner),
                             std::clamp(p.z, -inner, inner)};
                Vector3 offset = p - core;
                // With no bevel the core is the point itself and the offset is zero, which has no
                // direction; the face's own normal stands in and the edges stay sharp.
                Vector3 normal = offset.SqrMagnitude() > 1e-12f ? offset.Normalized() : f.normal;
                Vector3 position = bevel > 0 ? core + normal * bevel : p;
                Add(mesh, position, normal, {lines[i] + 0.5f, lines[j] + 0.5f});
            }
        }
        for (int j = 0; j + 1 < n; ++j) {
            for (int i = 0; i + 1 < n; ++i) {
                const uint32_t a = base + static_cast<uint32_t>(j * n + i);
                Quad(mesh, a, a + 1, a + 1 + static_cast<uint32_t>(n), a + static_cast<uint32_t>(n));
            }
        }
    }
    FixWinding(mesh);
    return mesh;
}

ProceduralMesh MakeSphereMesh(MeshDetail detail) {
    ProceduralMesh mesh;
    std::vector<ProfilePoint> profile;
    const int rings = std::max(detail.rings, 3);
    for (int r = 0; r <= rings; ++r) {
        // From the south pole to the north, giving rings + 1 rows; at least 3 rings and 3 segments
        // keep it a solid.
        const float phi = -kPi * 0.5f + kPi * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    Revolve(mesh, profile, std::max(detail.segments, 3));
    // The decal mapping: the picture faces +Z; the back half reads the picture's rim.
    for (MeshVertex& v : mesh.vertices) {
        const Vector3& p = v.position;
        // Overwrites the UVs Revolve made. Both branches agree where the halves meet: (0.3, 0.4,
        // 0) gives (0.2, 0.9) from either one, so the picture has no jump there.
        if (p.z >= 0) {
            v.uv = {0.5f - p.x, 0.5f + p.y};
        } else {
            Vector2 dir{-p.x, p.y};
            const float len = dir.Magnitude();
            // Straight behind the centre there is no direction towards the rim, so the bottom of
            // the picture is used.
            dir = len > 1e-6f ? dir / len : Vector2{0, -1};
            v.uv = {0.5f + 0.5f * dir.x, 0.5f + 0.5f * dir.y};
        }
    }
    FixWinding(mesh);
    return mesh;
}

ProceduralMesh MakeCylinderMesh(MeshDetail detail) {
    ProceduralMesh mesh;
    // A narrow rounded rim keeps highlights on the edges instead of a hard cut.
    constexpr float kRim = 0.03f;
    // The two quarter arcs need no wall points between them: Revolve joins the last point of the
    // lower arc to the first of the upper, both at radius 0.5 with level normals.
    constexpr int kRimSteps = 3;
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= kRimSteps; ++k) {
        const float a = -kPi * 0.5f + static_cast<float>(k) / kRimSteps * kPi * 0.5f;
        profile.push_back(
            {0.5f - kRim + kRim * std::cos(a), -0.5f + kRim + kRim * std::sin(a), std::cos(a), std::sin(a)});
    }
    for (int k = 0; k <= kRimSteps; ++k) {
        const float a = static_cast<float>(k) / kRimSteps * kPi * 0.5f;
        profile.push_back(
            {0.5f - kRim + kRim * std::cos(a), 0.5f - kRim + kRim * std::sin(a), std::cos(a), std::sin(a)});
    }
    const int segments = std::max(detail.segments, 3);
    Revolve(mesh, profile, segments);
    // The discs stop at radius 0.47, where the arcs end with vertical normals, so shading runs on
    // across the join.
    Cap(mesh, 0.5f - kRim, -0.5f, -1.0f, segments);
    Cap(mesh, 0.5f - kRim, 0.5f, 1.0f, segments);
    FixWinding(mesh);
    return mesh;
}

ProceduralMesh MakeCapsuleMesh(MeshDetail detail) {
    ProceduralMesh mesh;
    // Built as the usual capsule (radius 0.5, height 2), squeezed to height 1: the caps are
    // half-ellipsoids, and their normals follow the squeeze.
    constexpr float kSqueeze = 0.5f;
    const int capRings = std::max(detail.rings / 2, 2);
    std::vector<ProfilePoint> profile;
    auto point = [&](float phi, float centreY) {
        const float r = 0.5f * std::cos(phi);
        const float y = (centreY + 0.5f * std::sin(phi)) * kSqueeze;
        // Normals scale by the inverse of the squeeze, or they would no longer be perpendicular to
        // the surface. At 45 degrees (0.707, 0.707) becomes (0.707, 1.414), then about (0.447,
        // 0.894).
        Vector2 n{std::cos(phi), std::sin(phi) / kSqueeze};
        n = n.Normalized();
        profile.push_back({r, y, n.x, n.y});
    };
    // The lower cap runs from y = -0.5 to -0.25 and the upper from 0.25 to 0.5; the strip between
    // them is the straight wall.
    for (int k = 0; k <= capRings; ++k)
        point(-kPi * 0.5f + static_cast<float>(k) / capRings * kPi * 0.5f, -0.5f);
    for (int k = 0; k <= capRings; ++k) point(static_cast<float>(k) / capRings * kPi * 0.5f, 0.5f);
    Revolve(mesh, profile, std::max(detail.segments, 3));
    FixWinding(mesh);
    return mesh;
}

ProceduralMesh MakeConeMesh(MeshDetail detail) {
    ProceduralMesh mesh;
    // Side normals lean up by the slope: radius 0.5 over height 1.
    Vector2 n = Vector2{1.0f, 0.5f}.Normalized();
    // The tip is a whole row of vertices at one point, each with its own column's normal, so the
    // shading there follows the side instead of one upward normal.
    std::vector<ProfilePoint> profile{{0.5f, -0.5f, n.x, n.y}, {0.0f, 0.5f, n.x, n.y}};
    const int segments = std::max(detail.segments, 3);
    Revolve(mesh, profile, segments);
    Cap(mesh, 0.5f, -0.5f, -1.0f, segments);
    FixWinding(mesh);
    return mesh;
}

ProceduralMesh MakeTorusMesh(float tubeFraction, MeshDetail detail) {
    ProceduralMesh mesh;
    // The default 0.2 gives a tube radius of 0.1 around a ring of 0.4, reaching 0.5 outwards and
    // 0.1 up and down. The upper limit keeps the ring radius at 0.05, so the hole never closes.
    const float tube = std::clamp(tubeFraction, 0.02f, 0.9f) * 0.5f;  // tube radius
    const float ring = 0.5f - tube;                                   // centre line radius
    const int segments = std::max(detail.segments, 3);
    // Here rings counts the steps around the tube, not rows along an axis.
    const int sides = std::max(detail.rings, 3);
    for (int s = 0; s <= segments; ++s) {
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        const float a = u * 2.0f * kPi;
        const Vector3 out{std::cos(a), 0, std::sin(a)};
        for (int t = 0; t <= sides; ++t) {
            const float v = static_cast<float>(t) / static_cast<float>(sides);
            const float b = v * 2.0f * kPi;
            const Vector3 normal = out * std::cos(b) + Vector3{0, std::sin(b), 0};
            Add(mesh, out * ring + normal * tube, normal, {u, v});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(sides + 1);
    for (int s = 0; s < segments; ++s) {
        for (int t = 0; t < sides; ++t) {
            // Counts from zero with no base offset, so this grid has to be the first thing in the
            // mesh.
            const uint32_t a = static_cast<uint32_t>(s) * stride + static_cast<uint32_t>(t);
            Quad(mesh, a, a + 1, a + 1 + stride, a + stride);
        }
    }
    FixWinding(mesh);
    return mesh;
}

ProceduralMesh MakeDiscMesh(int segments) {
    ProceduralMesh mesh;
    Cap(mesh, 0.5f, 0.0f, 1.0f, std::max(segments, 3));
    FixWinding(mesh);
    return mesh;
}

// Uses the default detail, bevel and tube. The name "disc" is not known here and would give a box;
// SceneRenderer handles it before calling.
ProceduralMesh MakeMeshForKind(std::string_view kind) {
    if (kind == MeshKind::Sphere) return MakeSphereMesh();
    if (kind == MeshKind::Cylinder) return MakeCylinderMesh();
    if (kind == MeshKind::Capsule) return MakeCapsuleMesh();
    if (kind == MeshKind::Cone) return MakeConeMesh();
    if (kind == MeshKind::Torus) return MakeTorusMesh();
    return MakeBoxMesh();
}

}  // namespace bq
