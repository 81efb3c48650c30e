// The weights as sculpted models, in the same frame as the game's built-in shapes for them:
// metres, the grip at the origin and the bulk hanging below it (hand-held kinds), so the
// character holds either the same way. The part that tells items of one kind apart is in the
// material "Accent", which the game colours per item; the rest keeps the file's colours.

#include "lift_object_models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "sdf.h"

namespace bq::modelgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// A piece of a model: its distance field and its material.
struct Piece {
    // Negative inside, zero on the surface and positive outside.
    Sdf field;
    // An index into the palette the model is built with, as returned by Palette::Add.
    int material;
};

struct Palette {
    std::vector<OutMaterial> materials;
    // Materials are only ever appended, so an index handed out earlier stays valid. Adding the
    // same name twice makes two materials.
    int Add(std::string name, Color color) {
        materials.push_back({std::move(name), color});
        return static_cast<int>(materials.size()) - 1;
    }
};

// Smooth hash noise in 0..1, for bark, rock and continents.
float Hash(int x, int y, int z) {
    // The arithmetic is unsigned so that negative cells and overflow wrap in a defined way. The
    // same cell gives the same value on every run, so the models come out the same each time.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(z) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Sixteen bits are kept and divided by their largest value, so both 0 and 1 can occur.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}
float Noise(Vector3 p) {
    // floor, not a plain cast, picks the cell: a cast would send both -0.5 and 0.5 to cell 0 and
    // break the pattern at the origin.
    const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y)),
              z = static_cast<int>(std::floor(p.z));
    // The curve is flat at 0 and 1, so slopes meet without a crease at cell borders. It maps 0.25
    // to about 0.156 and leaves 0.5 alone.
    auto fade = [](float t) { return t * t * (3 - 2 * t); };
    const float fx = fade(p.x - static_cast<float>(x)), fy = fade(p.y - static_cast<float>(y)),
                fz = fade(p.z - static_cast<float>(z));
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    // The eight corner values are blended along X, then Y, then Z. The result never leaves the
    // range of the corners, which callers rely on when they scale it.
    const float c00 = lerp(Hash(x, y, z), Hash(x + 1, y, z), fx);
    const float c10 = lerp(Hash(x, y + 1, z), Hash(x + 1, y + 1, z), fx);
    const float c01 = lerp(Hash(x, y, z + 1), Hash(x + 1, y, z + 1), fx);
    const float c11 = lerp(Hash(x, y + 1, z + 1), Hash(x + 1, y + 1, z + 1), fx);
    return lerp(lerp(c00, c10, fy), lerp(c01, c11, fy), fz);
}

// A cylinder along X through C: radius R, half-length H, edges rounded by E.
float CylinderX(Vector3 p, Vector3 c, float r, float h, float e = 0.004f) {
    const Vector3 d = p - c;
    // The shape is first shrunk by e in both directions, and taking e off the distance at the end
    // grows it back with round edges. The outer size stays r and h: at radius r in the middle of
    // the length, radial is e and the result is e - e = 0. e should be smaller than both r and h.
    const float radial = std::sqrt(d.y * d.y + d.z * d.z) - r + e;
    const float axial = std::fabs(d.x) - h + e;
    // The first term is the distance inside, where both parts are negative; the second is the
    // distance outside, measured to the corner when both are positive.
    return std::min(std::max(radial, axial), 0.0f) +
           std::sqrt(std::max(radial, 0.0f) * std::max(radial, 0.0f) +
                     std::max(axial, 0.0f) * std::max(axial, 0.0f)) -
           e;
}
// The same along Z.
float CylinderZ(Vector3 p, Vector3 c, float r, float h, float e = 0.004f) {
    // X and Z are exchanged about the centre, so that subtracting c inside CylinderX leaves the Z
    // offset as the axial one.
    return CylinderX({p.z - c.z + c.x, p.y, p.x - c.x + c.z}, c, r, h, e);
}
// A hexagonal prism along X (a hex dumbbell's head), across-flats radius R.
float HexX(Vector3 p, Vector3 c, float r, float h, float e) {
    const Vector3 d = p - c;
    // Symmetry folds the point into one sector: the absolute values cover the four quadrants, and
    // the reflection below brings the slanted faces onto the flat one at the top. Only that face
    // then has to be measured. Flats therefore face up and down.
    float y = std::fabs(d.y), z = std::fabs(d.z);
    const float kx = -0.8660254f, ky = 0.5f;
    const float dot = std::min(kx * z + ky * y, 0.0f);
    z -= 2 * dot * kx;
    y -= 2 * dot * ky;
    // Half a hexagon's side is its flat radius times tan 30 degrees, 0.57735. For a radius of
    // 0.075 with e = 0.012 that is 0.063 * 0.57735, about 0.036.
    const float along = std::clamp(z, -0.57735f * (r - e), 0.57735f * (r - e));
    const float radial = std::sqrt((z - along) * (z - along) + (y - (r - e)) * (y - (r - e))) *
                         (y - (r - e) < 0 ? -1.0f : 1.0f);
    const float axial = std::fabs(d.x) - h + e;
    return std::min(std::max(radial, axial), 0.0f) +
           std::sqrt(std::max(radial, 0.0f) * std::max(radial, 0.0f) +
                     std::max(axial, 0.0f) * std::max(axial, 0.0f)) -
           e;
}

Color Shade(Color c, float ao) {
    // Alpha is set to 1 whatever came in; only the colour is darkened.
    return {c.r * ao, c.g * ao, c.b * ao, 1};
}

// The pieces meshed together as one rigid mesh, a sub-mesh per material; each vertex takes
// the nearest piece's material and a little occlusion in its colour. TINT (may be empty)
// colours vertices further, by position.
OutModel Build(const std::string& name, const std::vector<Piece>& pieces, const Palette& palette, Vector3 lo,
               Vector3 hi, float cell, float blend, const std::function<Color(Vector3, int)>& tint = {}) {
    const Sdf field = [&](Vector3 p) {
        // There must be at least one piece. The pieces melt together over the blend distance, and
        // with a single piece the blend is not used at all.
        float d = pieces[0].field(p);
        for (std::size_t i = 1; i < pieces.size(); ++i) d = SmoothMin(d, pieces[i].field(p), blend);
        return d;
    };
    SurfaceMesh s = MeshSurface(field, lo, hi, cell);
    OutMesh mesh;
    mesh.name = name;
    mesh.positions = s.vertices;
    std::vector<int> material(s.vertices.size(), 0);
    for (std::size_t i = 0; i < s.vertices.size(); ++i) {
        const Vector3 p = s.vertices[i];
        // The normal comes from the blended field, not from the triangles, so shading stays smooth
        // across the joins between pieces.
        const Vector3 n = Gradient(field, p);
        mesh.normals.push_back(n);
        float best = 1e30f;
        for (const Piece& piece : pieces) {
            const float d = piece.field(p);
            // Each piece is asked on its own, without blending. On a tie the earlier piece wins,
            // so the order of the list matters where two surfaces coincide.
            if (d < best) {
                best = d;
                material[i] = piece.material;
            }
        }
        float occluded = 0, scale = 1;
        // Three samples are taken outward along the normal. Over open flat ground the field at a
        // step equals the step and adds nothing; in a crease another surface is nearer and the
        // shortfall counts, with weights 1, 0.6 and 0.36. If all three samples read 0 the sum is
        // 1.96, giving 1 - 0.588 = 0.412, which is held at 0.55.
        for (float step : {cell, cell * 2.5f, cell * 5}) {
            occluded += (step - field(p + n * step)) * scale / step;
            scale *= 0.6f;
        }
        const float ao = std::clamp(1.0f - occluded * 0.3f, 0.55f, 1.0f);
        // glTF multiplies vertex colour by the material's colour, so white leaves the material as
        // it is and the tint and shading only scale it.
        mesh.colors.push_back(Shade(tint ? tint(p, material[i]) : Color::white(), ao));
    }
    std::vector<std::vector<unsigned>> bySlot(palette.materials.size());
    for (std::size_t i = 0; i + 2 < s.triangles.size(); i += 3) {
        unsigned a = s.triangles[i], b = s.triangles[i + 1], c = s.triangles[i + 2];
        const Vector3 n = Vector3::Cross(s.vertices[b] - s.vertices[a], s.vertices[c] - s.vertices[a]);
        // Slivers with practically no area have no usable direction for the test below, so they
        // are dropped.
        if (n.SqrMagnitude() < 1e-18f) continue;
        // The corners are ordered so that their cross product points the way the field grows,
        // which is outward. The mirror and the corner swap in WriteGlb together keep this true in
        // the file.
        if (Vector3::Dot(n, Gradient(field, (s.vertices[a] + s.vertices[b] + s.vertices[c]) / 3.0f)) < 0)
            std::swap(b, c);
        const int ma = material[a], mb = material[b], mc = material[c];
        // The majority of the three corners decides: materials 0, 1, 1 give 1, and 0, 1, 0 give 0.
        // If all three differ the first corner's is used. Borders between materials thus follow
        // triangle edges.
        const int slot = mb == mc ? mb : ma;
        bySlot[static_cast<std::size_t>(slot)].insert(bySlot[static_cast<std::size_t>(slot)].end(),
                                                      {a, b, c});
    }
    for (std::size_t m = 0; m < bySlot.size(); ++m) {
        // A material that won no triangle gets no part, but it stays in the material list, so the
        // indices of the others still hold.
        if (!bySlot[m].empty()) mesh.parts.push_back({bySlot[m], static_cast<int>(m)});
    }
    OutModel model;
    model.materials = palette.materials;
    model.meshes.push_back(mesh);
    // The one node keeps the default transform, so the field's origin is the model's origin.
    OutNode node;
    node.name = name;
    node.mesh = 0;
    model.AddNode(node);
    return model;
}

const Color kSteel{0.74f, 0.76f, 0.8f, 1};
const Color kIron{0.22f, 0.23f, 0.25f, 1};
const Color kRubber{0.1f, 0.1f, 0.11f, 1};
const Color kGold{0.93f, 0.72f, 0.2f, 1};
const Color kWhite{0.95f, 0.95f, 0.93f, 1};
const Color kGlass{0.55f, 0.8f, 0.95f, 1};
const Color kOrange{1.0f, 0.55f, 0.12f, 1};

OutModel Dumbbell() {
    Palette pal;
    const int accent = pal.Add("Accent", {0.8f, 0.16f, 0.14f, 1});
    const int steel = pal.Add("Steel", kSteel);
    std::vector<Piece> pieces;
    pieces.push_back({[](Vector3 p) { return CylinderX(p, {0, 0, 0}, 0.021f, 0.12f); }, steel});
    // The lambdas capture side by value because they run later, in Build, when the loop variable
    // is gone.
    for (float side : {-1.0f, 1.0f}) {
        // The head covers x from 0.105 to 0.195, so the bar, which ends at 0.12, stops inside it,
        // and the collar at 0.088 to 0.112 closes the joint.
        pieces.push_back({[side](Vector3 p) {
                              return HexX(p, {side * 0.15f, 0, 0}, 0.075f, 0.045f, 0.012f);
                          },
                          accent});
        pieces.push_back({[side](Vector3 p) {
                              return CylinderX(p, {side * 0.1f, 0, 0}, 0.032f, 0.012f);
                          },
                          steel});
    }
    // The box must enclose the shape with some room, as only what lies within it is meshed: the
    // heads end at 0.195 and the box at 0.22.
    return Build("Dumbbell", pieces, pal, {-0.22f, -0.1f, -0.1f}, {0.22f, 0.1f, 0.1f}, 0.009f, 0.006f);
}

OutModel Kettlebell() {
    Palette pal;
    const int accent = pal.Add("Accent", kIron);
    std::vector<Piece> pieces;
    pieces.push_back({[](Vector3 p) {
                          const float bell = Ellipsoid(p, {0, -0.17f, 0}, {0.13f, 0.12f, 0.13f});
                          // The ellipsoid would reach down to -0.29; the cut at -0.275 takes off
                          // the last 0.015 so that it has a base to stand on.
                          return SmoothMax(bell, -(p.y + 0.275f), 0.01f);  // flat base
                      },
                      accent});
    pieces.push_back({[](Vector3 p) {
                          // The handle: a ring standing up over the bell, thick where it joins.
                          const Vector3 d = p - Vector3{0, -0.05f, 0};
                          // Distance to a circle of radius 0.07 in the XY plane, then to a tube of
                          // 0.019 around it. The tube's centre line tops out at y = 0.02 and its
                          // lowest part lies within the bell, where the blend of 0.03 fills the
                          // joint.
                          const float ring = std::sqrt(d.x * d.x + d.y * d.y) - 0.07f;
                          return std::sqrt(ring * ring + d.z * d.z) - 0.019f;
                      },
                      accent});
    return Build("Kettlebell", pieces, pal, {-0.16f, -0.3f, -0.16f}, {0.16f, 0.06f, 0.16f}, 0.01f, 0.03f);
}

OutModel Plate() {
    Palette pal;
    const int accent = pal.Add("Accent", {0.2f, 0.42f, 0.78f, 1});
    const int iron = pal.Add("Iron", kIron);
    const int steel = pal.Add("Steel", kSteel);
    std::vector<Piece> pieces;
    const Vector3 c{0, -0.22f, 0};
    pieces.push_back({[c](Vector3 p) {
                          const float disc = CylinderZ(p, c, 0.25f, 0.022f, 0.008f);
                          const Vector3 d = p - c;
                          const float r = std::sqrt(d.x * d.x + d.y * d.y);
                          // A raised rim and a recessed ring, as cast plates have.
                          const float groove =
                              std::max(std::fabs(r - 0.15f) - 0.05f, -(std::fabs(d.z) - 0.012f));
                          // Taking the maximum with the negated groove subtracts it. The groove
                          // covers radii 0.10 to 0.20 wherever |z| is above 0.012, so each face,
                          // at 0.022, is sunk by 0.01 and the web between them stays 0.024 thick.
                          return std::max(disc, -groove);
                      },
                      accent});
    pieces.push_back({[c](Vector3 p) { return CylinderZ(p, c, 0.055f, 0.03f); }, iron});
    pieces.push_back({[c](Vector3 p) { return -CylinderZ(p, c, 0.025f, 0.2f); }, steel});
    // The hand-hold cut through the top of the plate.
    Piece top{[](Vector3 p) { return RoundBox(p, {0, -0.02f, 0}, {0.06f, 0.018f, 0.03f}, 0.012f); }, iron};
    pieces.push_back(top);
    std::vector<Piece> shaped;
    shaped.push_back({[pieces](Vector3 p) {
                          const float body = SmoothMin(pieces[0].field(p), pieces[1].field(p), 0.004f);
                          return std::max(body, pieces[2].field(p));
                      },
                      accent});
    shaped.push_back({pieces[1].field, iron});
    shaped.push_back(top);
    return Build("Plate", shaped, pal, {-0.27f, -0.49f, -0.05f}, {0.27f, 0.02f, 0.05f}, 0.011f, 0.006f);
}

OutModel Barbell() {
    Palette pal;
    const int accent = pal.Add("Accent", kIron);
    const int steel = pal.Add("Steel", kSteel);
    std::vector<Piece> pieces;
    pieces.push_back({[](Vector3 p) { return CylinderX(p, {0, 0, 0}, 0.02f, 0.85f); }, steel});
    for (float side : {-1.0f, 1.0f}) {
        pieces.push_back({[side](Vector3 p) {
                              return CylinderX(p, {side * 0.72f, 0, 0}, 0.03f, 0.13f);
                          },
                          steel});
        // Along X the inner plate covers 0.61 to 0.67, the smaller one 0.68 to 0.73 and the collar
        // 0.572 to 0.608. Moving or thickening one means moving its neighbours too.
        pieces.push_back({[side](Vector3 p) {
                              return CylinderX(p, {side * 0.64f, 0, 0}, 0.22f, 0.03f, 0.01f);
                          },
                          accent});
        pieces.push_back({[side](Vector3 p) {
                              return CylinderX(p, {side * 0.705f, 0, 0}, 0.18f, 0.025f, 0.01f);
                          },
                          accent});
        pieces.push_back({[side](Vector3 p) {
                              return CylinderX(p, {side * 0.59f, 0, 0}, 0.045f, 0.018f);
                          },
                          steel});
    }
    return Build("Barbell", pieces, pal, {-0.88f, -0.25f, -0.25f}, {0.88f, 0.25f, 0.25f}, 0.012f, 0.004f);
}

OutModel Tyre() {
    Palette pal;
    const int accent = pal.Add("Accent", kRubber);
    const int steel = pal.Add("Steel", kSteel);
    std::vector<Piece> pieces;
    const Vector3 c{0, -0.34f, 0};
    pieces.push_back({[c](Vector3 p) {
                          const Vector3 d = p - c;
                          const float r = std::sqrt(d.x * d.x + d.y * d.y);
                          // A squared-off tube with tread blocks around it.
                          const float angle = std::atan2(d.y, d.x);
                          // The sine is above 0.2 once in each of its 24 periods, which gives 24
                          // blocks. They stop at |z| = 0.085, short of the side walls at 0.11.
                          const float tread = 0.012f * (std::sin(angle * 24) > 0.2f ? 1.0f : 0.0f) *
                                              (std::fabs(d.z) < 0.085f ? 1.0f : 0.0f);
                          // The tread widens the band on both sides of r = 0.27: it runs from 0.17
                          // to 0.37 between blocks and from 0.158 to 0.382 at a block.
                          const float ring =
                              std::max(std::fabs(r - 0.27f) - 0.1f - tread, std::fabs(d.z) - 0.11f);
                          return ring;
                      },
                      accent});
    // The radius of 0.19 is larger than the tube's inner 0.17, so the disc bites into the rubber
    // and the two form one body.
    pieces.push_back({[c](Vector3 p) { return CylinderZ(p, c, 0.19f, 0.06f, 0.02f); }, steel});
    return Build("Tyre", pieces, pal, {-0.42f, -0.76f, -0.14f}, {0.42f, 0.08f, 0.14f}, 0.015f, 0.02f);
}

OutModel Anvil() {
    Palette pal;
    const int accent = pal.Add("Accent", kIron);
    const int steel = pal.Add("Steel", kSteel);
    std::vector<Piece> pieces;
    pieces.push_back({[](Vector3 p) {
                          return RoundBox(p, {0, -0.36f, 0}, {0.17f, 0.04f, 0.12f}, 0.012f);
                      },
                      accent});
    pieces.push_back({[](Vector3 p) {
                          // The waist narrows upward from the foot.
                          const float w = 0.09f + (-0.3f - p.y) * 0.5f;
                          return RoundBox(p, {0, -0.25f, 0}, {std::max(w, 0.07f), 0.08f, 0.07f}, 0.01f);
                      },
                      accent});
    pieces.push_back({[](Vector3 p) {
                          return RoundBox(p, {0.03f, -0.12f, 0}, {0.21f, 0.055f, 0.09f}, 0.01f);
                      },
                      accent});
    pieces.push_back({[](Vector3 p) {
                          // The horn starts inside the top block, whose left side is at x = -0.18,
                          // so the blend joins them without a seam.
                          return RoundCone(p, {-0.17f, -0.12f, 0}, {-0.36f, -0.1f, 0}, 0.06f, 0.008f);
                      },
                      accent});
    pieces.push_back({[](Vector3 p) {
                          const Vector3 d = p - Vector3{0, -0.03f, 0};
                          // The lifting ring's centre line goes down to y = -0.075, below the
                          // block's top at -0.065, so it is anchored in the block; its upper arc
                          // passes just above the origin.
                          const float ring = std::sqrt(d.x * d.x + d.y * d.y) - 0.045f;
                          return std::sqrt(ring * ring + d.z * d.z) - 0.012f;
                      },
                      steel});
    return Build("Anvil", pieces, pal, {-0.4f, -0.42f, -0.14f}, {0.26f, 0.03f, 0.14f}, 0.012f, 0.02f);
}

OutModel Log() {
    Palette pal;
    const int accent = pal.Add("Accent", {0.52f, 0.34f, 0.18f, 1});
    std::vector<Piece> pieces;
    pieces.push_back({[](Vector3 p) {
                          // Noise runs slower along X, 14 against 40, which draws the ridges out
                          // along the trunk. The radius varies between 0.112 and 0.12.
                          const float bark = 0.008f * Noise({p.x * 14, p.y * 40, p.z * 40});
                          return CylinderX(p, {0, -0.1f, 0}, 0.12f - bark, 0.65f, 0.02f);
                      },
                      accent});
    pieces.push_back({[](Vector3 p) {
                          return RoundCone(p, {0.28f, -0.02f, 0}, {0.36f, 0.1f, 0.02f}, 0.035f, 0.025f);
                      },
                      accent});
    // Dark bark; the sawn ends show the wood's own colour and its rings.
    const auto tint = [](Vector3 p, int) {
        // The limit sits just short of the ends at 0.65, so the rounded rim already counts as sawn
        // wood.
        if (std::fabs(p.x) < 0.635f) return Color{0.62f, 0.6f, 0.58f, 1};
        const float r = std::sqrt((p.y + 0.1f) * (p.y + 0.1f) + p.z * p.z);
        // Brightness swings between 0.76 and 1. One ring takes 2 pi / 160, about 0.039 m of
        // radius.
        const float ring = 0.88f + 0.12f * std::sin(r * 160.0f);
        return Color{ring, ring, ring, 1};
    };
    return Build("Log", pieces, pal, {-0.68f, -0.24f, -0.14f}, {0.68f, 0.16f, 0.14f}, 0.018f, 0.03f, tint);
}

OutModel Boulder() {
    Palette pal;
    const int accent = pal.Add("Accent", {0.5f, 0.47f, 0.43f, 1});
    std::vector<Piece> pieces;
    pieces.push_back(
        {[](Vector3 p) {
             // The three lumps are joined here with a wide radius of 0.08, inside a single piece,
             // so the noise below is laid over the joined shape and the blend passed to Build
             // plays no part.
             float d = Ellipsoid(p, {0, -0.3f, 0}, {0.3f, 0.25f, 0.27f});
             d = SmoothMin(d, Ellipsoid(p, {0.16f, -0.2f, 0.1f}, {0.16f, 0.13f, 0.15f}), 0.08f);
             d = SmoothMin(d, Ellipsoid(p, {-0.15f, -0.4f, -0.08f}, {0.17f, 0.12f, 0.15f}), 0.08f);
             // Chipped facets and grain.
             d += 0.025f * (Noise(p * 7.0f) - 0.5f) + 0.008f * (Noise(p * 25.0f) - 0.5f);
             return d;
         },
         accent});
    return Build("Boulder", pieces, pal, {-0.36f, -0.6f, -0.32f}, {0.36f, -0.02f, 0.32f}, 0.02f, 0.0f);
}

OutModel Rocket() {
    Palette pal;
    const int accent = pal.Add("Accent", {0.8f, 0.16f, 0.14f, 1});
    const int white = pal.Add("Hull", kWhite);
    const int glass = pal.Add("Glass", kGlass);
    const int flame = pal.Add("Flame", kOrange);
    std::vector<Piece> pieces;
    pieces.push_back({[](Vector3 p) {
                          // A body of revolution: wide in the middle, narrowing to the nose.
                          const float r = std::sqrt(p.x * p.x + p.z * p.z);
                          // t runs from 0 at the tail, y = -0.45, to 1 at y = 0.85. The radius is
                          // about 0.083 at t = 0, reaches 0.15 near y = 0.16 and falls to about
                          // 0.059 at t = 1.
                          const float t = std::clamp((p.y + 0.45f) / 1.3f, 0.0f, 1.0f);
                          const float profile =
                              0.15f * std::sqrt(std::max(std::sin(kPi * (0.1f + 0.85f * t)), 0.0f));
                          // r - profile overstates the distance where the side slopes, so it is
                          // scaled down by 0.8. The scale does not move the surface itself, which
                          // is where the value is 0.
                          return std::max((r - profile) * 0.8f, std::max(-0.45f - p.y, p.y - 0.86f));
                      },
                      white});
    pieces.push_back({[](Vector3 p) {
                          const float r = std::sqrt(p.x * p.x + p.z * p.z);
                          // The added term grows with height and so pulls the side inward: the
                          // radius is 0.11 at y = 0.55 and 0.11 - 0.2 * 0.12 / 0.9, about 0.083,
                          // at y = 0.75. It also lowers the flat top from 1.02 to about 0.965.
                          return std::max(std::max(r - 0.11f, 0.55f - p.y), p.y - 1.02f) * 0.9f +
                                 std::max(0.0f, (p.y - 0.55f) * 0.12f - 0.0f);
                      },
                      accent});
    for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / 3;
        pieces.push_back({[a](Vector3 p) {
                              // The point is turned into the fin's own frame, where the fin lies
                              // in the YZ plane and points along +Z. One box thus serves all three
                              // fins, 120 degrees apart.
                              const Vector3 q{p.x * std::cos(a) + p.z * std::sin(a), p.y,
                                              -p.x * std::sin(a) + p.z * std::cos(a)};
                              // The cut slopes down going outward and takes off the upper outer
                              // corner. It meets the box's top, y = -0.22, at z = 0.28 and is down
                              // to about -0.252 at the outer edge, z = 0.32.
                              const float slant = q.y + 0.35f + (q.z - 0.13f) * 0.8f;
                              return std::max(RoundBox(q, {0, -0.38f, 0.2f}, {0.015f, 0.16f, 0.12f}, 0.01f),
                                              slant - 0.25f);
                          },
                          accent});
    }
    pieces.push_back({[](Vector3 p) {
                          // The hull's radius at this height is about 0.137, so the centre lies
                          // almost on the surface and roughly the outer half of the window stands
                          // out.
                          return Ellipsoid(p, {0, 0.45f, 0.135f}, {0.055f, 0.055f, 0.03f});
                      },
                      glass});
    pieces.push_back({[](Vector3 p) {
                          const float flicker = 0.01f * Noise(p * 30.0f);
                          // The upper end reaches y = -0.41, above the hull's floor at -0.45, so
                          // the flame is attached. The noise can only thin its upper radius, from
                          // 0.09 to 0.08 at most.
                          return RoundCone(p, {0, -0.5f, 0}, {0, -0.8f, 0}, 0.09f - flicker, 0.02f);
                      },
                      flame});
    return Build("Rocket", pieces, pal, {-0.38f, -0.85f, -0.38f}, {0.38f, 1.05f, 0.38f}, 0.02f, 0.015f);
}

OutModel Planet() {
    Palette pal;
    const int accent = pal.Add("Accent", {0.2f, 0.42f, 0.78f, 1});
    const int land = pal.Add("Land", {0.3f, 0.62f, 0.3f, 1});
    const int ring = pal.Add("Ring", kGold);
    const Vector3 c{0, -0.7f, 0};
    auto continents = [c](Vector3 p) {
        const Vector3 d = (p - c) * 2.2f;
        // The weights add up to 1, so the result stays in 0..1 and the threshold used for the land
        // keeps its meaning.
        return Noise(d) * 0.65f + Noise(d * 2.3f) * 0.35f;
    };
    std::vector<Piece> pieces;
    pieces.push_back({[c](Vector3 p) { return Length(p - c) - 0.65f; }, accent});
    pieces.push_back({[c, continents](Vector3 p) {
                          // Land stands a little above the sea where the noise says so.
                          const float height = std::clamp((continents(p) - 0.52f) * 0.2f, -0.02f, 0.018f);
                          // Land and sea are told apart by whichever surface is further out. Land
                          // wins where height is above -0.002, that is where the noise exceeds
                          // 0.51; elsewhere it sinks below the sea's 0.65 and Build picks the
                          // sea's material. The highest land is at 0.67.
                          return Length(p - c) - 0.652f - height;
                      },
                      land});
    pieces.push_back({[c](Vector3 p) {
                          // A tilted ring around it.
                          const Vector3 d = p - c;
                          const float tilt = 0.32f;
                          // The point is turned about X by the tilt, so the ring can be measured
                          // as if it lay flat in the XZ plane.
                          const Vector3 q{d.x, d.y * std::cos(tilt) - d.z * std::sin(tilt),
                                          d.y * std::sin(tilt) + d.z * std::cos(tilt)};
                          const float r = std::sqrt(q.x * q.x + q.z * q.z);
                          // A flat band from radius 0.79 to 1.11 and 0.06 thick. It floats clear
                          // of the highest land at 0.67, yet stays part of the same mesh.
                          return std::max(std::fabs(r - 0.95f) - 0.16f, std::fabs(q.y) - 0.03f);
                      },
                      ring});
    return Build("Planet", pieces, pal, {-1.15f, -1.85f, -1.15f}, {1.15f, 0.45f, 1.15f}, 0.03f, 0.0f);
}

}  // namespace

// Each entry pairs a file name with the function that makes its model. Nothing is built until the
// caller runs that function, and each run builds the model afresh. A new model needs an entry here
// to be found.
std::vector<std::pair<std::string, std::function<OutModel()>>> LiftObjectModels() {
    return {{"dumbbell.glb", Dumbbell}, {"kettlebell.glb", Kettlebell},
            {"plate.glb", Plate},       {"barbell.glb", Barbell},
            {"tyre.glb", Tyre},         {"anvil.glb", Anvil},
            {"log.glb", Log},           {"boulder.glb", Boulder},
            {"rocket.glb", Rocket},     {"planet.glb", Planet}};
}

}  // namespace bq::modelgen
