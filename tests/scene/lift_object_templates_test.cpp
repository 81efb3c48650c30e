/*
 * Builds weights from lift object templates in a Runtime scene and examines the result: a
 * LiftObject on the root, renderers beneath it, and the accent and size applied. A look carries a
 * model name, an accent, a size and an optional sculpted asset. MakeLiftObjectTemplate turns it
 * into a Template, and Instantiate makes the objects the tests inspect. The later cases use a
 * copied assets folder with one broken model file, and a name that is not a known model, to pin
 * when files are read and what happens to an unknown name.
 */
#include "scene/lift_object_templates.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "character/lift_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/transform.h"
#include "scene/game_assets.h"

namespace bq {
namespace {

// A mesh name missing here fails the first test, so a template that starts using another primitive
// needs its MeshKind added.
const std::set<std::string> kShapes{std::string(MeshKind::Cube),     std::string(MeshKind::Sphere),
                                    std::string(MeshKind::Cylinder), std::string(MeshKind::Capsule),
                                    std::string(MeshKind::Cone),     std::string(MeshKind::Torus)};

TEST(LiftObjectTemplates, EveryModelIsALiftObjectMadeOfKnownShapes) {
    Runtime rt;
    const auto& models = LiftObjectModelNames();
    EXPECT_GE(models.size(), 10u);
    for (std::string_view model : {"dumbbell", "barbell", "kettlebell", "tyre", "anvil", "car", "boulder"}) {
        EXPECT_TRUE(IsLiftObjectModel(model)) << model;
    }
    for (const std::string& model : models) {
        SCOPED_TRACE(model);
        // The look has no accent, size 1 and no sculpted asset, so the model is built from
        // primitive shapes alone.
        GameObject* root = rt.scene().Instantiate(MakeLiftObjectTemplate({model, {}, 1.0f, {}}));
        const auto* liftObject = root->GetComponent<LiftObject>();
        ASSERT_NE(liftObject, nullptr);
        EXPECT_GT(liftObject->ItemUIScale, 0.0f);
        const auto pieces = root->GetComponentsInChildren<MeshRenderer>();
        EXPECT_GE(pieces.size(), 2u);
        for (const MeshRenderer* piece : pieces) {
            EXPECT_EQ(kShapes.count(piece->mesh), 1u) << piece->mesh;
            ASSERT_TRUE(piece->sharedMaterial());
        }
    }
}

TEST(LiftObjectTemplates, AccentAndSizeChangeTheModel) {
    Runtime rt;
    const Color accent{0.1f, 0.9f, 0.2f};
    GameObject* plain = rt.scene().Instantiate(MakeLiftObjectTemplate({"dumbbell", {}, 1.0f, {}}));
    GameObject* tinted = rt.scene().Instantiate(MakeLiftObjectTemplate({"dumbbell", accent, 2.0f, {}}));
    // Gathers the distinct draw colours under a root as hex text; pieces that share a colour
    // collapse into one entry.
    auto colours = [](GameObject* root) {
        std::set<std::string> hex;
        for (const MeshRenderer* piece : root->GetComponentsInChildren<MeshRenderer>()) {
            hex.insert(piece->drawColor().ToHex());
        }
        return hex;
    };
    EXPECT_EQ(colours(tinted).count(accent.ToHex()), 1u);
    // The untinted dumbbell is the control: if it already had this green, finding it on the tinted
    // one would prove nothing.
    EXPECT_EQ(colours(plain).count(accent.ToHex()), 0u);
    // Size 2 lands on the "Model" child as a scale of (2, 2, 2), and ItemUIScale has to double
    // along with it.
    EXPECT_EQ(tinted->transform().Find("Model")->localScale(), (Vector3{2, 2, 2}));
    EXPECT_FLOAT_EQ(tinted->GetComponent<LiftObject>()->ItemUIScale,
                    2 * plain->GetComponent<LiftObject>()->ItemUIScale);
}

TEST(LiftObjectTemplates, ASculptedModelIsDrawnInPlaceOfTheShapesWithTheAccentOnItsAccentMaterial) {
    const ModelLoadResult dumbbell =
        LoadModel(std::filesystem::path(BQ_SOURCE_ASSETS_DIR) / "models" / "dumbbell.glb");
    ASSERT_TRUE(dumbbell.model) << dumbbell.error;
    Runtime rt;
    const Color accent{0.1f, 0.9f, 0.2f};
    GameObject* root =
        rt.scene().Instantiate(MakeLiftObjectTemplate({"dumbbell", accent, 1.0f, dumbbell.model}));
    ASSERT_NE(root->GetComponent<LiftObject>(), nullptr);
    const auto pieces = root->GetComponentsInChildren<MeshRenderer>();
    // The whole sculpted mesh sits on one renderer with several materials, so the colours are read
    // from sharedMaterials and not piece by piece.
    ASSERT_EQ(pieces.size(), 1u);
    ASSERT_TRUE(pieces[0]->sharedMesh);
    std::set<std::string> colours;
    for (const auto& material : pieces[0]->sharedMaterials) colours.insert(material->color.ToHex());
    EXPECT_EQ(colours.count(accent.ToHex()), 1u);
    EXPECT_EQ(colours.size(), 2u);  // the accent heads and the steel handle
}

TEST(LiftObjectTemplates, TheShippedWeightsReadTheirModelFilesWhenFirstBuiltAndTheCheckReadsThemAll) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run side by side out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("bq_lazy_models_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(BQ_SOURCE_ASSETS_DIR, dir, fs::copy_options::recursive);
    // The file must be broken before Load, so that an empty error list shows it was not read then.
    std::ofstream(dir / "models" / "kettlebell.glb", std::ios::trunc) << "not a model";
    GameAssets assets = GameAssets::Load(dir);
    EXPECT_TRUE(assets.errors.empty()) << "a broken weight model is not read at start";
    const ItemAsset* dumbbell = nullptr;
    for (const ItemGroupAsset& group : assets.itemGroups) {
        for (const ItemAsset& item : group.items) {
            // Keeps the first match only. The pointer leads into assets.itemGroups, so assets must
            // stay alive and its groups unchanged while it is used.
            if (!dumbbell && item.look.model == "dumbbell") dumbbell = &item;
        }
    }
    ASSERT_NE(dumbbell, nullptr);
    ASSERT_NE(dumbbell->look.asset.file(), nullptr);
    // Checked before and after the build: loaded() going from false to true ties the read to
    // building the template or instantiating it.
    EXPECT_FALSE(dumbbell->look.asset.file()->loaded());
    Runtime rt;
    GameObject* built = rt.scene().Instantiate(MakeLiftObjectTemplate(dumbbell->look));
    EXPECT_TRUE(dumbbell->look.asset.file()->loaded());
    EXPECT_NE(built->transform().Find("Model")->Find("Sculpted"), nullptr);

    // Reading the rest reaches the broken kettlebell, which must add exactly one error, naming its
    // file.
    assets.ReadEveryModel();
    ASSERT_EQ(assets.errors.size(), 1u);
    EXPECT_NE(assets.errors[0].find("kettlebell.glb"), std::string::npos) << assets.errors[0];
    fs::remove_all(dir);
}

TEST(LiftObjectTemplates, UnknownModelIsLoggedOnceAndBuildsACrate) {
    Runtime rt;
    int warnings = 0;
    // The listener holds a reference to the local counter, so it is removed before the test
    // returns. Matching the quoted name leaves unrelated warnings uncounted.
    Log::SetListener([&](LogLevel level, std::string_view, std::string_view text) {
        if (level == LogLevel::Warning && text.find("\"fridge\"") != std::string_view::npos) ++warnings;
    });
    Template crate = MakeLiftObjectTemplate({"fridge", {}, 1.0f, {}});
    // Two objects from one template must still give one warning in total, counted from making the
    // template through both builds.
    GameObject* a = rt.scene().Instantiate(crate);
    GameObject* b = rt.scene().Instantiate(crate);
    Log::SetListener(nullptr);
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(IsLiftObjectModel("fridge"));
    for (GameObject* root : {a, b}) {
        ASSERT_NE(root->GetComponent<LiftObject>(), nullptr);
        EXPECT_FALSE(root->GetComponentsInChildren<MeshRenderer>().empty());
    }
}

}  // namespace
}  // namespace bq
