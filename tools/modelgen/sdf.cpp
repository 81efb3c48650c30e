/*
 * Turns a signed distance function into a triangle mesh by surface nets. The function is sampled
 * once at each grid point. One pass then puts a vertex in each cell whose corners have both signs
 * and records it in a map under the cell's lowest corner; a second pass walks the grid edges and
 * joins the four cells around each sign change with a quad. The vertex pass has to finish first,
 * since the quads look up their corners in that map.
 */
#include "sdf.h"

#include <array>
#include <unordered_map>

namespace bq::modelgen {

SurfaceMesh MeshSurface(const Sdf& f, Vector3 lo, Vector3 hi, float cell) {
    // The + 1 turns cells into grid points, and rounding up lets the last point reach hi or pass
    // it: 1.0 m in cells of 0.3 m gives 4 cells and 5 points.
    const int nx = static_cast<int>(std::ceil((hi.x - lo.x) / cell)) + 1;
    const int ny = static_cast<int>(std::ceil((hi.y - lo.y) / cell)) + 1;
    const int nz = static_cast<int>(std::ceil((hi.z - lo.z) / cell)) + 1;
    auto at = [&](int x, int y, int z) { return lo + Vector3{x * cell, y * cell, z * cell}; };
    // Numbers a grid point, x fastest. The same number names the cell whose lowest corner is that
    // point, so values and cellVertex share it.
    auto id = [&](int x, int y, int z) {
        return (static_cast<std::size_t>(z) * static_cast<std::size_t>(ny) + static_cast<std::size_t>(y)) *
                   static_cast<std::size_t>(nx) +
               static_cast<std::size_t>(x);
    };
    std::vector<float> values(static_cast<std::size_t>(nx) * ny * nz);
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x) values[id(x, y, z)] = f(at(x, y, z));

    SurfaceMesh mesh;
    std::unordered_map<std::size_t, unsigned> cellVertex;
    // A vertex in each cell the surface crosses: the mean of its edges' crossings, then on the surface.
    for (int z = 0; z + 1 < nz; ++z) {
        for (int y = 0; y + 1 < ny; ++y) {
            for (int x = 0; x + 1 < nx; ++x) {
                std::array<float, 8> v{};
                int inside = 0;
                // Bits 0, 1 and 2 of c are the x, y and z offsets: c = 5 is (x + 1, y, z + 1).
                for (int c = 0; c < 8; ++c) {
                    v[static_cast<std::size_t>(c)] =
                        values[id(x + (c & 1), y + ((c >> 1) & 1), z + ((c >> 2) & 1))];
                    if (v[static_cast<std::size_t>(c)] < 0) ++inside;
                }
                // Past this line at least one edge changes sign, so crossings can't be zero in the
                // division below.
                if (inside == 0 || inside == 8) continue;
                Vector3 sum = Vector3::zero();
                int crossings = 0;
                for (int a = 0; a < 8; ++a) {
                    for (int axis = 0; axis < 3; ++axis) {
                        const int b = a | (1 << axis);
                        // An edge is taken only from its end with the axis bit clear, so each of
                        // the 12 counts once.
                        if (b == a) continue;
                        const float va = v[static_cast<std::size_t>(a)];
                        const float vb = v[static_cast<std::size_t>(b)];
                        if ((va < 0) == (vb < 0)) continue;
                        // Linear estimate of the zero: va = -0.01 and vb = 0.03 give t = 0.25. The
                        // signs differ, so the divisor isn't zero.
                        const float t = va / (va - vb);
                        const Vector3 pa = at(x + (a & 1), y + ((a >> 1) & 1), z + ((a >> 2) & 1));
                        const Vector3 pb = at(x + (b & 1), y + ((b >> 1) & 1), z + ((b >> 2) & 1));
                        sum += pa + (pb - pa) * t;
                        ++crossings;
                    }
                }
                cellVertex[id(x, y, z)] = static_cast<unsigned>(mesh.vertices.size());
                mesh.vertices.push_back(Project(f, sum / static_cast<float>(crossings), 3));
            }
        }
    }
    // A quad around each crossed grid edge, joining the four cells that share it.
    auto emit = [&](std::size_t c0, std::size_t c1, std::size_t c2, std::size_t c3, bool flip) {
        const auto i0 = cellVertex.find(c0), i1 = cellVertex.find(c1), i2 = cellVertex.find(c2),
                   i3 = cellVertex.find(c3);
        if (i0 == cellVertex.end() || i1 == cellVertex.end() || i2 == cellVertex.end() ||
            i3 == cellVertex.end())
            return;
        std::array<unsigned, 4> q{i0->second, i1->second, i2->second, i3->second};
        // Swapping opposite corners reverses the winding and leaves both diagonals as they were.
        if (flip) std::swap(q[1], q[3]);
        // Split along the shorter diagonal.
        const float d02 = Length(mesh.vertices[q[0]] - mesh.vertices[q[2]]);
        const float d13 = Length(mesh.vertices[q[1]] - mesh.vertices[q[3]]);
        if (d02 <= d13) {
            mesh.triangles.insert(mesh.triangles.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
        } else {
            mesh.triangles.insert(mesh.triangles.end(), {q[0], q[1], q[3], q[1], q[2], q[3]});
        }
    };
    // Starting at 1 keeps the - 1 neighbours on the grid. A surface within a cell of lo is left
    // open there, so the box needs a margin.
    for (int z = 1; z + 1 < nz; ++z) {
        for (int y = 1; y + 1 < ny; ++y) {
            for (int x = 1; x + 1 < nx; ++x) {
                const bool in = values[id(x, y, z)] < 0;
                // Edge along +X from (x,y,z): cells around it share x.
                if (in != (values[id(x + 1, y, z)] < 0)) {
                    // The cells are listed so that the quad faces +X, which is right when (x,y,z)
                    // is inside; otherwise it is flipped. The Y and Z edges follow the same rule.
                    emit(id(x, y - 1, z - 1), id(x, y, z - 1), id(x, y, z), id(x, y - 1, z), !in);
                }
                if (in != (values[id(x, y + 1, z)] < 0)) {
                    emit(id(x - 1, y, z - 1), id(x - 1, y, z), id(x, y, z), id(x, y, z - 1), !in);
                }
                if (in != (values[id(x, y, z + 1)] < 0)) {
                    emit(id(x - 1, y - 1, z), id(x, y - 1, z), id(x, y, z), id(x - 1, y, z), !in);
                }
            }
        }
    }
    return mesh;
}

}  // namespace bq::modelgen
