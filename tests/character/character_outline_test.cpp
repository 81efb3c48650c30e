// The body seen from the front as a player sees it: its outline must grow as the growth
// table's shape weight falls, for both looks, on the shipped model.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "character/character_controller.h"
#include "platform/render/model.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/runtime/game_object.h"
#include "support/character_scene.h"

namespace bq {
namespace {

using testing_support::CharacterScene;
using testing_support::CharacterSceneOptions;

// The silhouette on a grid as tall as the body: how much of its square it covers and how
// wide it is across the shoulders (the widest row in the band 70-85 % up), per unit height.
struct Outline {
    // Counted in squares of the body's height: filled cells divided by 160 * 160. The grid is
    // twice as wide as it is tall, so a very broad body could pass 1.
    float covered = 0;
    // The widest row's span over 160 rows: columns 140 to 179 are 40 cells and give 0.25.
    float shoulderWidth = 0;
};

// Joins the character's skinned meshes into one triangle list, drops z and paints the triangles on
// a grid scaled to the body's own height. A body that only grows in proportion therefore gives the
// same numbers. With no triangles both results stay 0.
Outline FrontOutline(const GameObject& character) {
    std::vector<Vector3> points;
    std::vector<std::uint32_t> triangles;
    for (SkinnedMeshRenderer* r : character.GetComponentsInChildren<SkinnedMeshRenderer>()) {
        if (!r->sharedMesh) continue;
        // Taken before the append: each mesh counts its indices from 0, so they are shifted past
        // the vertices gathered so far.
        const auto base = static_cast<std::uint32_t>(points.size());
        const std::vector<Vector3> baked = r->BakeMesh();
        points.insert(points.end(), baked.begin(), baked.end());
        for (std::uint32_t i : r->sharedMesh->triangles) triangles.push_back(base + i);
    }
    float lo = 1e30f, hi = -1e30f, left = 1e30f, right = -1e30f;
    for (const Vector3& p : points) {
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    constexpr int kRows = 160;
    const float height = hi - lo;
    const float cell = height / kRows;
    const float middle = (left + right) * 0.5f;
    constexpr int kCols = kRows * 2;
    std::vector<bool> grid(static_cast<std::size_t>(kRows * kCols), false);
    // Each triangle fills the cells whose centres it covers.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vector3 a = points[triangles[t]], b = points[triangles[t + 1]], c = points[triangles[t + 2]];
        // One cell size serves both axes, so widths come out in units of height. The body's middle
        // lands on column 160 and its lowest point on row 0.
        auto toCell = [&](Vector3 p) {
            return Vector2{(p.x - middle) / cell + kCols / 2.0f, (p.y - lo) / cell};
        };
        const Vector2 pa = toCell(a), pb = toCell(b), pc = toCell(c);
        // Twice the signed area, whose sign depends on the winding. Dividing by it below cancels
        // the sign, so triangles facing either way are filled; a sliver near zero is skipped
        // before that division.
        const float area = (pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y);
        if (std::fabs(area) < 1e-9f) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({pa.x, pb.x, pc.x}))));
        const int x1 = std::min(kCols - 1, static_cast<int>(std::ceil(std::max({pa.x, pb.x, pc.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({pa.y, pb.y, pc.y}))));
        const int y1 = std::min(kRows - 1, static_cast<int>(std::ceil(std::max({pa.y, pb.y, pc.y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const Vector2 p{x + 0.5f, y + 0.5f};
                // The weights of corners a and b; c has the remainder. The centre lies inside when
                // none of the three is negative.
                const float w0 = ((pb.x - p.x) * (pc.y - p.y) - (pc.x - p.x) * (pb.y - p.y)) / area;
                const float w1 = ((pc.x - p.x) * (pa.y - p.y) - (pa.x - p.x) * (pc.y - p.y)) / area;
                if (w0 >= 0 && w1 >= 0 && w0 + w1 <= 1)
                    grid[static_cast<std::size_t>(y) * kCols + static_cast<std::size_t>(x)] = true;
            }
        }
    }
    Outline outline;
    outline.covered = static_cast<float>(std::count(grid.begin(), grid.end(), true)) / (kRows * kRows);
    // Rows 112 to 135 of 160.
    for (int y = kRows * 70 / 100; y < kRows * 85 / 100; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < kCols; ++x) {
            if (!grid[static_cast<std::size_t>(y) * kCols + static_cast<std::size_t>(x)]) continue;
            if (first < 0) first = x;
            last = x;
        }
        // Empty rows are skipped. The span runs from the first to the last filled cell, so gaps
        // between arm and trunk count as width.
        if (first >= 0)
            outline.shoulderWidth =
                std::max(outline.shoulderWidth, static_cast<float>(last - first + 1) / kRows);
    }
    return outline;
}

TEST(CharacterOutline, GrowsAsTheShapeWeightFallsForBothLooks) {
    const ModelLoadResult model =
        LoadModel(std::filesystem::path(BQ_SOURCE_ASSETS_DIR) / "models" / "character.glb");
    ASSERT_TRUE(model.model) << model.error;
    for (int gender : {0, 1}) {
        CharacterSceneOptions options;
        options.characterData.model = model.model;
        // Shape weight 120 at no muscle, 60 at 100, 0 at 200, -80 at 300 and beyond; no scaling.
        options.characterData.growthTable = {{100, 1, 60}, {200, 1, 0}, {300, 1, -80}};
        options.saved = [gender](KeyValueStore& store) {
            store.SetString("PlayerInfo",
                            R"({"playerName":"Ada","characterGender":)" + std::to_string(gender) + "}");
        };
        CharacterScene scene(options);
        ASSERT_TRUE(scene.player);
        // Starts again at zero for each look, so the first muscle value only has to give an
        // outline that is not empty.
        Outline previous;
        for (std::int32_t muscle : {0, 100, 200, 300}) {
            scene.player->SetMuscle(muscle);
            scene.Frame(3);
            const Outline now = FrontOutline(scene.player->gameObject());
            SCOPED_TRACE("look " + std::to_string(gender) + ", muscle " + std::to_string(muscle));
            // The margins compound over the three later steps: at 300 muscle the area must exceed
            // 1.08^3, about 1.26 times, that at 0.
            EXPECT_GT(now.covered, previous.covered * 1.08f);
            EXPECT_GT(now.shoulderWidth, previous.shoulderWidth * 1.04f);
            previous = now;
        }
    }
}

}  // namespace
}  // namespace bq
