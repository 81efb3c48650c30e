#include "scene/character_template.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "character/anim_finish_event.h"
#include "character/lift_event.h"
#include "character/lift_pose.h"
#include "character/username.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/math/material.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/math/texture2d.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/transform.h"
#include "ui/hud_feedback.h"

namespace bq {

namespace {

namespace names = CharacterTemplateNames;

// The materials and pictures every copy of one template shares. The character makes its own
// copies of the dress and face materials when it is prepared, so sharing them here is safe.
struct SharedAssets {
    std::shared_ptr<const AnimatorController> controller;
    std::shared_ptr<Material> dress;
    std::shared_ptr<Material> face;
    std::shared_ptr<Material> skin;
    std::shared_ptr<Material> pants;
    std::shared_ptr<Material> maleHair;
    std::shared_ptr<Material> femaleHair;
    std::shared_ptr<Texture2D> maleFace;
    std::shared_ptr<Texture2D> femaleFace;
    std::shared_ptr<const Model> model;  // none: the built-in shapes
};

std::shared_ptr<Material> MakeMaterial(std::string name, Color color) {
    auto material = std::make_shared<Material>(std::move(name));
    material->color = color;
    return material;
}

// A small face picture: skin, two eyes with brows, a mouth; the female face adds lashes.
std::shared_ptr<Texture2D> MakeFaceTexture(const CharacterTemplateData::Look& look, bool female) {
    constexpr int kSize = 32;
    auto texture = std::make_shared<Texture2D>(kSize, kSize);
    texture->name = female ? "FaceFemale" : "FaceMale";
    const Color eye{0.1f, 0.1f, 0.12f};
    const Color brow = look.hairColor;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) texture->SetPixel(x, y, look.skinColor);
    }
    auto fill = [&](int x0, int y0, int x1, int y1, Color c) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) texture->SetPixel(x, y, c);
        }
    };
    // Row 0 is the bottom of the picture.
    fill(10, 17, 12, 19, eye);
    fill(19, 17, 21, 19, eye);
    fill(9, female ? 22 : 21, 13, 22, brow);
    fill(18, female ? 22 : 21, 22, 22, brow);
    if (female) {
        fill(9, 20, 9, 20, eye);
        fill(22, 20, 22, 20, eye);
    }
    fill(13, 9, 18, female ? 11 : 10, look.lipColor);
    texture->Apply();
    return texture;
}

// The face picture of the model's head, which maps it as a decal seen from the front: 0.34 m
// across, centred 1.82 m above the feet, the character's right on the picture's left. Drawn at
// 128 pixels with smooth edges: big eyes with a highlight, brows, a smile and blushed cheeks;
// the female face adds lashes and fuller lips. The skin is the body's, so the neck meets it.
std::shared_ptr<Texture2D> MakeModelFaceTexture(const CharacterTemplateData::Look& look, Color skin,
                                                bool female) {
    constexpr int kSize = 128;
    constexpr float kSpan = 0.34f;
    constexpr float kCentreY = 1.82f;
    auto texture = std::make_shared<Texture2D>(kSize, kSize);
    texture->name = female ? "FaceFemale" : "FaceMale";
    const float pixel = kSpan / kSize;
    auto cover = [pixel](float d) { return Mathf::Clamp01(0.5f - d / (pixel * 1.2f)); };
    auto ellipse = [](float x, float y, float cx, float cy, float rx, float ry) {
        const float dx = (x - cx) / rx;
        const float dy = (y - cy) / ry;
        return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
    };
    auto arc = [](float x, float y, float cx, float cy, float radius, float halfWidth, float thickness) {
        // A band along the lower or upper part of a circle, between -halfWidth..halfWidth in x.
        const float dx = x - cx;
        const float dy = y - cy;
        const float ring = std::fabs(std::sqrt(dx * dx + dy * dy) - radius) - thickness;
        const float side = std::fabs(dx) - halfWidth;
        return std::max(ring, side);
    };
    const Color white{0.98f, 0.98f, 0.97f};
    const Color iris = female ? Color{0.32f, 0.2f, 0.12f} : Color{0.2f, 0.32f, 0.55f};
    const Color dark{0.08f, 0.07f, 0.09f};
    const Color blush{0.95f, 0.45f, 0.45f};
    for (int py = 0; py < kSize; ++py) {
        for (int px = 0; px < kSize; ++px) {
            const float u = (static_cast<float>(px) + 0.5f) / kSize;
            const float v = (static_cast<float>(py) + 0.5f) / kSize;
            const float x = std::fabs((0.5f - u) * kSpan);  // the face is mirrored about its middle
            const float y = kCentreY + (v - 0.5f) * kSpan;
            Color c = skin;
            c = Color::Lerp(c, blush, 0.22f * cover(ellipse(x, y, 0.088f, 1.785f, 0.028f, 0.02f)));
            const float eyeY = 1.848f;
            const float eyeX = 0.056f;
            const float eyeR = female ? 0.029f : 0.026f;
            const float eye = ellipse(x, y, eyeX, eyeY, eyeR * 0.9f, eyeR);
            c = Color::Lerp(c, white, cover(eye));
            const float irisD =
                std::max(ellipse(x, y, eyeX - 0.003f, eyeY - 0.003f, eyeR * 0.62f, eyeR * 0.7f), eye);
            c = Color::Lerp(c, iris, cover(irisD));
            c = Color::Lerp(
                c, dark, cover(std::max(ellipse(x, y, eyeX - 0.003f, eyeY - 0.004f, 0.009f, 0.011f), eye)));
            c = Color::Lerp(c, white, cover(ellipse(x, y, eyeX - 0.012f, eyeY + 0.009f, 0.0055f, 0.0055f)));
            // The upper lid, a dark line over the eye.
            c = Color::Lerp(c, dark,
                            cover(arc(x, y, eyeX, eyeY - 0.006f, eyeR + 0.005f, eyeR * 0.95f, 0.0035f)) *
                                (y > eyeY + 0.004f ? 1.0f : 0.0f));
            if (female) {
                for (int lash = 0; lash < 2; ++lash) {
                    const float lx = eyeX + eyeR * (0.75f + 0.25f * static_cast<float>(lash));
                    const float ly = eyeY + eyeR * (0.75f - 0.25f * static_cast<float>(lash));
                    c = Color::Lerp(c, dark, cover(ellipse(x, y, lx + 0.004f, ly + 0.004f, 0.007f, 0.0028f)));
                }
            }
            // Brows: a slanted bar in the hair's colour.
            const float browY = 1.897f + (x - 0.056f) * (female ? -0.12f : -0.25f);
            const float brow =
                std::max(std::fabs(y - browY) - (female ? 0.0035f : 0.0055f), std::fabs(x - 0.058f) - 0.03f);
            c = Color::Lerp(c, look.hairColor, cover(brow));
            // The smile.
            const float smile = arc(x, y, 0.0f, 1.772f, 0.036f, 0.034f, female ? 0.0055f : 0.0042f);
            c = Color::Lerp(c, female ? look.lipColor : look.lipColor * 0.8f,
                            cover(smile) * (y < 1.772f ? 1.0f : 0.0f));
            texture->SetPixel(px, py, c);
        }
    }
    texture->Apply();
    return texture;
}

std::shared_ptr<SharedAssets> MakeSharedAssets(const CharacterTemplateData& data) {
    auto assets = std::make_shared<SharedAssets>();
    assets->controller = MakeCharacterAnimatorController(data.liftSeconds);
    assets->dress = MakeMaterial("Dress", data.male.dressColor);
    assets->face = MakeMaterial("Face", Color::white());
    assets->skin = MakeMaterial("Skin", data.male.skinColor);
    assets->pants = MakeMaterial("Pants", data.pantsColor);
    assets->maleHair = MakeMaterial("HairMale", data.male.hairColor);
    assets->femaleHair = MakeMaterial("HairFemale", data.female.hairColor);
    assets->model = data.model;
    if (data.model) {
        assets->maleFace = MakeModelFaceTexture(data.male, data.male.skinColor, false);
        assets->femaleFace = MakeModelFaceTexture(data.female, data.male.skinColor, true);
    } else {
        assets->maleFace = MakeFaceTexture(data.male, false);
        assets->femaleFace = MakeFaceTexture(data.female, true);
    }
    assets->face->mainTexture = assets->maleFace;
    return assets;
}

// Lays out the pieces of one character.
class CharacterMaker {
  public:
    explicit CharacterMaker(Scene& scene) : scene_(scene) {}

    Transform& Point(std::string name, Transform& parent, Vector3 position) {
        GameObject* object = scene_.CreateObject(std::move(name), &parent);
        object->transform().SetLocalPosition(position);
        return object->transform();
    }

    MeshRenderer& Mesh(std::string name, Transform& parent, std::string_view mesh, Vector3 position,
                       Vector3 size, const std::shared_ptr<Material>& material) {
        Transform& t = Point(std::move(name), parent, position);
        t.SetLocalScale(size);
        auto* renderer = t.gameObject().AddComponent<MeshRenderer>();
        renderer->mesh = std::string(mesh);
        renderer->sharedMaterials = {material};
        return *renderer;
    }

    // A body piece with the three shapes the growth drives: 0 thin at weight 100 (the body at
    // zero muscle sits at 120), 1 the female build, 2 the female muscle build.
    SkinnedMeshRenderer& Skinned(std::string name, Transform& parent, std::string_view mesh, Vector3 position,
                                 Vector3 size, std::vector<std::shared_ptr<Material>> materials, Vector3 thin,
                                 Vector3 femaleBuild, Vector3 femaleMuscle) {
        Transform& t = Point(std::move(name), parent, position);
        t.SetLocalScale(size);
        auto* renderer = t.gameObject().AddComponent<SkinnedMeshRenderer>();
        renderer->mesh = std::string(mesh);
        renderer->sharedMaterials = std::move(materials);
        renderer->blendShapes = {{"Thin", thin}, {"Female", femaleBuild}, {"FemaleMuscle", femaleMuscle}};
        return *renderer;
    }

    // A limb's skinned mesh: arms and legs thin out more than the torso.
    SkinnedMeshRenderer& Limb(std::string name, Transform& parent, Vector3 position, Vector3 size,
                              const std::shared_ptr<Material>& material) {
        return Skinned(std::move(name), parent, MeshKind::Capsule, position, size, {material},
                       {0.72f, 1.0f, 0.72f}, {0.9f, 1.0f, 0.9f}, {1.08f, 1.0f, 1.08f});
    }

  private:
    Scene& scene_;
};

struct ArmParts {
    Transform* elbow = nullptr;
    CharacterController::Hand hand;
};

// One arm hanging from the shoulder at `shoulder`; side is +1 for the right arm (+X when the
// character faces +Z), -1 for the left.
ArmParts MakeArm(CharacterMaker& maker, Transform& model, const SharedAssets& assets, float side,
                 std::vector<Ref<SkinnedMeshRenderer>>& grown) {
    const std::string suffix = side > 0 ? "Right" : "Left";
    Transform& shoulder = maker.Point("Shoulder" + suffix, model, {side * 0.33f, 1.55f, 0});
    grown.emplace_back(
        &maker.Limb("UpperArm" + suffix, shoulder, {0, -0.17f, 0}, {0.15f, 0.4f, 0.15f}, assets.skin));
    Transform& elbow = maker.Point("Elbow" + suffix, shoulder, {0, -0.34f, 0});
    grown.emplace_back(
        &maker.Limb("Forearm" + suffix, elbow, {0, -0.15f, 0}, {0.14f, 0.36f, 0.14f}, assets.skin));

    ArmParts parts;
    parts.elbow = &elbow;
    Transform& handPoint = maker.Point("HandPoint" + suffix, elbow, {0, -0.33f, 0});
    maker.Mesh("Fist" + suffix, handPoint, MeshKind::Sphere, {0, 0.02f, 0}, {0.11f, 0.12f, 0.11f},
               assets.skin);
    // The thin arm's fist sits close in; the bulky arm's lower and further out.
    Transform& lower = maker.Point("HandPointLower" + suffix, elbow, {0, -0.33f, 0});
    Transform& upper = maker.Point("HandPointUpper" + suffix, elbow, {side * 0.04f, -0.36f, 0.02f});
    parts.hand.HandPoint = &handPoint;
    parts.hand.HandPointLower = &lower;
    parts.hand.HandPointUpper = &upper;
    return parts;
}

// What the look and the growth work on, from either body.
struct BodyParts {
    SkinnedMeshRenderer* body = nullptr;
    SkinnedMeshRenderer* face = nullptr;
    std::vector<Ref<SkinnedMeshRenderer>> grown;
    std::vector<Ref<Transform>> maleParts;
    std::vector<Ref<Transform>> femaleParts;
    ArmParts right;
    ArmParts left;
    Transform* headTop = nullptr;
    Transform* rig = nullptr;  // the model's copy; none for the built-in body
};

// The built-in body: basic shapes, stretched by their blend shapes.
BodyParts BuildShapesBody(CharacterMaker& maker, Transform& modelT, const SharedAssets& assets) {
    BodyParts parts;
    std::vector<Ref<SkinnedMeshRenderer>>& grown = parts.grown;
    // Body and face: the two meshes the look colours.
    SkinnedMeshRenderer& body =
        maker.Skinned("Torso", modelT, MeshKind::Capsule, {0, 1.28f, 0}, {0.5f, 0.72f, 0.3f}, {assets.dress},
                      {0.8f, 1.0f, 0.8f}, {0.88f, 0.97f, 0.92f}, {1.06f, 1.0f, 1.06f});
    SkinnedMeshRenderer& face =
        maker.Skinned("Head", modelT, MeshKind::Sphere, {0, 1.84f, 0}, {0.3f, 0.34f, 0.3f}, {assets.face},
                      {0.94f, 1.0f, 0.94f}, {0.95f, 1.02f, 0.95f}, {1.02f, 1.0f, 1.02f});
    grown.emplace_back(&body);
    grown.emplace_back(&face);
    grown.emplace_back(&maker.Skinned("Hips", modelT, MeshKind::Capsule, {0, 0.93f, 0}, {0.42f, 0.24f, 0.27f},
                                      {assets.pants}, {0.85f, 1.0f, 0.85f}, {1.04f, 1.0f, 1.0f},
                                      {1.06f, 1.0f, 1.06f}));
    grown.emplace_back(
        &maker.Limb("LegLeft", modelT, {-0.12f, 0.46f, 0}, {0.19f, 0.92f, 0.19f}, assets.pants));
    grown.emplace_back(
        &maker.Limb("LegRight", modelT, {0.12f, 0.46f, 0}, {0.19f, 0.92f, 0.19f}, assets.pants));
    maker.Mesh("Neck", modelT, MeshKind::Cylinder, {0, 1.66f, 0}, {0.13f, 0.1f, 0.13f}, assets.skin);

    // The looks' own parts: short hair, or long hair with a ponytail.
    Transform& shortHair = maker
                               .Mesh("HairShort", modelT, MeshKind::Sphere, {0, 1.94f, -0.02f},
                                     {0.31f, 0.18f, 0.31f}, assets.maleHair)
                               .transform();
    Transform& longHair = maker
                              .Mesh("HairLong", modelT, MeshKind::Sphere, {0, 1.92f, -0.03f},
                                    {0.33f, 0.24f, 0.33f}, assets.femaleHair)
                              .transform();
    Transform& ponytail = maker
                              .Mesh("Ponytail", modelT, MeshKind::Capsule, {0, 1.72f, -0.17f},
                                    {0.11f, 0.32f, 0.11f}, assets.femaleHair)
                              .transform();
    shortHair.gameObject().SetActive(false);
    longHair.gameObject().SetActive(false);
    ponytail.gameObject().SetActive(false);

    // Arms: the main hand is the right one and plays on layer 1, the second on layer 0.
    parts.right = MakeArm(maker, modelT, assets, 1.0f, grown);
    parts.left = MakeArm(maker, modelT, assets, -1.0f, grown);

    parts.headTop = &maker.Point("HeadTop", modelT, {0, 2.02f, 0});

    parts.body = &body;
    parts.face = &face;
    parts.maleParts = {&shortHair};
    parts.femaleParts = {&longHair, &ponytail};
    return parts;
}

Transform* FindDeep(Transform& t, std::string_view name) {
    if (t.name() == name) return &t;
    for (Transform* child : t.children()) {
        if (Transform* found = FindDeep(*child, name)) return found;
    }
    return nullptr;
}

// Puts a point found in the model directly under `parent`, keeping its place relative to it:
// the camera and money points then hang from the character as the built-in ones do, whatever
// the model's own tree. Walking the local poses up to an ancestor keeps them exact.
void MoveUnder(Transform& t, Transform& parent) {
    if (t.parent() == &parent) return;
    if (!t.IsChildOf(parent)) {
        t.SetParent(&parent, true);
        return;
    }
    Vector3 position = t.localPosition();
    Quaternion rotation = t.localRotation();
    Vector3 scale = t.localScale();
    for (Transform* up = t.parent(); up != nullptr && up != &parent; up = up->parent()) {
        position = up->localPosition() + up->localRotation() * Vector3::Scale(up->localScale(), position);
        rotation = up->localRotation() * rotation;
        scale = Vector3::Scale(up->localScale(), scale);
    }
    t.SetParent(&parent, false);
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    t.SetLocalScale(scale);
}

// The body of the character's model, or nothing when the model lacks a part the character
// needs (logged, naming the part; the caller then builds the built-in body).
std::optional<BodyParts> BuildModelBody(Scene& scene, Transform& modelT, const SharedAssets& assets) {
    namespace model = CharacterModelNames;
    const auto resolve = [&assets](const ModelMaterial& m) -> std::shared_ptr<Material> {
        // The designer colours of character.json win over the model's own.
        if (m.name == "Dress") return assets.dress;
        if (m.name == "Skin") return assets.skin;
        if (m.name == "Pants") return assets.pants;
        if (m.name == "Face") return assets.face;
        if (m.name == "HairMale") return assets.maleHair;
        if (m.name == "HairFemale") return assets.femaleHair;
        return nullptr;
    };
    GameObject* rig = InstantiateModel(scene, &modelT, *assets.model, "Rig", resolve);
    Transform& root = rig->transform();
    std::string missing;
    auto find = [&](std::string_view name, bool required) {
        Transform* t = FindDeep(root, name);
        if (!t && required && missing.empty()) missing = std::string(name);
        return t;
    };
    auto skinned = [&](std::string_view name) -> SkinnedMeshRenderer* {
        Transform* t = find(name, true);
        SkinnedMeshRenderer* r = t ? t->gameObject().GetComponent<SkinnedMeshRenderer>() : nullptr;
        if (t && !r && missing.empty()) missing = std::string(name) + " (a skinned mesh)";
        return r;
    };
    BodyParts parts;
    parts.body = skinned(model::Body);
    parts.face = skinned(model::Head);
    for (int side = 0; side < 2; ++side) {
        const std::string suffix = side == 0 ? "Right" : "Left";
        ArmParts& arm = side == 0 ? parts.right : parts.left;
        arm.elbow = find("Elbow" + suffix, true);
        arm.hand.HandPoint = find("HandPoint" + suffix, true);
        arm.hand.HandPointLower = find("HandPointLower" + suffix, true);
        arm.hand.HandPointUpper = find("HandPointUpper" + suffix, true);
    }
    if (!missing.empty()) {
        Log::Error("character",
                   assets.model->source + ": the model has no " + missing + "; the built-in body is used");
        scene.DestroyImmediate(rig);
        return std::nullopt;
    }
    for (SkinnedMeshRenderer* r : rig->GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
        if (r->blendShapeCount() > 0) parts.grown.emplace_back(r);
    }
    for (std::string_view name : {model::MaleHair, model::FemaleHair, model::Ponytail}) {
        Transform* t = find(name, false);
        if (!t) continue;
        (name == model::MaleHair ? parts.maleParts : parts.femaleParts).emplace_back(t);
        t->gameObject().SetActive(false);
    }
    parts.rig = &root;
    parts.headTop = find(model::HeadTop, false);
    if (!parts.headTop) {
        parts.headTop = &scene.CreateObject(std::string(model::HeadTop), &modelT)->transform();
        parts.headTop->SetLocalPosition({0, 2.02f, 0});
    }
    return parts;
}

GameObject* BuildCharacter(Scene& scene, Transform* parent, const CharacterTemplateData& data,
                           const SharedAssets& assets) {
    CharacterMaker maker(scene);
    GameObject* root = scene.CreateObject("Character", parent);
    auto* character = root->AddComponent<CharacterController>();
    Transform& rootT = root->transform();

    GameObject* model = scene.CreateObject("Model", &rootT);
    Transform& modelT = model->transform();

    BodyParts parts;
    if (std::optional<BodyParts> fromModel =
            assets.model ? BuildModelBody(scene, modelT, assets) : std::nullopt) {
        parts = std::move(*fromModel);
    } else {
        parts = BuildShapesBody(maker, modelT, assets);
    }
    ArmParts& right = parts.right;
    ArmParts& left = parts.left;
    right.hand.AnimatorIndex = names::MainHandLayer;
    right.hand.TriggerName = std::string(names::MainHandTrigger);
    left.hand.AnimatorIndex = names::SecondHandLayer;
    left.hand.TriggerName = std::string(names::SecondHandTrigger);
    // The second hand lifts only while the double-hand powerup runs.
    left.hand.avaible = false;
    Transform& headTop = *parts.headTop;

    // The character's points: the model's where it has them, else the built-in places. All
    // are looked up before any moves, as CameraPosition hangs below CameraCenter in the model.
    namespace named = CharacterModelNames;
    std::vector<std::pair<std::string_view, Transform*>> fromModel;
    for (std::string_view name : {named::CameraCenter, named::CameraPosition, named::MoneySpawnLeft,
                                  named::MoneySpawnRight, named::NameLabel}) {
        fromModel.emplace_back(name, parts.rig ? FindDeep(*parts.rig, name) : nullptr);
    }
    std::string missing;
    auto point = [&](std::string_view name, Transform& under, Vector3 builtIn) -> Transform& {
        Transform* found = std::find_if(fromModel.begin(), fromModel.end(), [&](const auto& entry) {
                               return entry.first == name;
                           })->second;
        if (found) {
            MoveUnder(*found, under);
            return *found;
        }
        if (parts.rig) missing += (missing.empty() ? "" : ", ") + std::string(name);
        return maker.Point(std::string(name), under, builtIn);
    };
    // The camera orbits CameraCenter; CameraPosition sits above it as much as CameraCenter
    // stands above the feet, so camDirection (taken between the two local positions) points
    // straight back along the view and a pinch moves the camera only nearer or farther.
    Transform& cameraCenter = point(named::CameraCenter, rootT, {0, 1.2f, 0});
    Transform& cameraPosition = point(named::CameraPosition, cameraCenter, {0, 1.2f, 4.6f});

    Transform& moneyLeft = point(named::MoneySpawnLeft, rootT, {-0.45f, 1.3f, 0.35f});
    Transform& moneyRight = point(named::MoneySpawnRight, rootT, {0.45f, 1.3f, 0.35f});

    Transform& label = point(named::NameLabel, rootT, {0, 2.3f, 0});
    if (!missing.empty()) {
        Log::Error("character",
                   assets.model->source + ": the model has no " + missing + "; the built-in places are used");
    }
    auto* labelText = label.gameObject().AddComponent<TextMesh>();
    labelText->topClearance = 0.14f;  // the HUD's top bar and button row
    auto* username = label.gameObject().AddComponent<Username>();
    username->Text = labelText;

    // The animated model: the animator and the two relays of its events.
    auto* animator = model->AddComponent<Animator>();
    animator->controller = assets.controller;
    auto* liftEvent = model->AddComponent<LiftEvent>();
    auto* finishEvent = model->AddComponent<AnimFinishEvent>();
    Ref<LiftEvent> liftRef(liftEvent);
    Ref<AnimFinishEvent> finishRef(finishEvent);
    animator->AddEventHandler(std::string(names::LiftEventName), [liftRef](const AnimationEvent&) {
        if (LiftEvent* relay = liftRef.Get()) relay->Lift();
    });
    animator->AddEventHandler(std::string(names::AnimFinishEventName), [finishRef](const AnimationEvent& e) {
        if (AnimFinishEvent* relay = finishRef.Get()) relay->AnimFinish(e.intParameter);
    });
    Ref<CharacterController> self(character);
    liftEvent->Action += [self] {
        if (CharacterController* c = self.Get()) c->Bicep();
    };
    finishEvent->OnAnimFinish += [self](int index) {
        if (CharacterController* c = self.Get()) c->AnimFinishEvent(index);
    };
    // What the character does shows on the HUD of the moment.
    HudFeedback::Follow(*character);
    auto* pose = model->AddComponent<LiftPose>();
    pose->animator = animator;
    pose->resultLayer = 2;
    pose->arms = {{right.elbow, right.hand.AnimatorIndex, right.hand.TriggerName + "_Avaible"},
                  {left.elbow, left.hand.AnimatorIndex, left.hand.TriggerName + "_Avaible"}};

    // The character's designer fields, in declaration order.
    character->Body = parts.body;
    character->Face = parts.face;
    character->UsernameHeader = username;
    for (const CharacterTemplateData::UpgradeEntry& entry : data.upgrades) {
        auto upgrade = std::make_shared<CharacterController::Upgrade>();
        static_cast<UpgradeRecord&>(*upgrade) = entry.record;
        upgrade->Icon = entry.icon;
        character->upgrades.push_back(std::move(upgrade));
    }
    character->MoneySpawnPoints = {&moneyLeft, &moneyRight};
    character->BlendShapeSkinnedMeshRenderers = parts.grown;
    character->CharacterHeadTopPoint = &headTop;
    character->animator = animator;
    character->MuscleScaleBound = data.growthTable;
    character->CameraPosition = &cameraPosition;
    character->CameraCenter = &cameraCenter;
    character->Male = std::make_shared<CharacterController::Gender>(
        CharacterController::Gender{parts.maleParts, data.male.dressColor, assets.maleFace});
    character->Female = std::make_shared<CharacterController::Gender>(
        CharacterController::Gender{parts.femaleParts, data.female.dressColor, assets.femaleFace});
    character->CameraRotationSpeed = data.cameraRotationSpeed;
    character->CameraZoomSpeed = data.cameraZoomSpeed;
    character->Hands = {right.hand, left.hand};
    character->IdleClickEnabled = true;
    character->MaxSizeOfObject = data.maxSizeOfObject;
    character->ObjectSizeMultiplier = data.objectSizeMultiplier;
    return root;
}

void AddHandLayer(AnimatorController& controller, std::string layerName, std::string_view trigger,
                  int handIndex, float liftSeconds) {
    AnimatorControllerLayer& layer = controller.AddLayer(std::move(layerName));
    AnimatorState& idle = layer.AddState(std::string(names::IdleState), 2.0f);
    idle.loop = true;
    AnimatorState& lift = layer.AddState(std::string(names::LiftState), liftSeconds);
    lift.tag = "Bicep";
    lift.speedParameter = std::string(names::BicepSpeed);
    lift.AddEvent(std::string(names::LiftEventName), 0.5f);
    lift.AddEvent(std::string(names::AnimFinishEventName), 1.0f, handIndex);
    lift.AddTransition(std::string(names::IdleState)).SetExitTime(1.0f);
    // From any state, the lift included: a tap near the end of a lift starts the next one.
    AnimatorStateTransition& start = layer.AddAnyStateTransition(std::string(names::LiftState));
    start.AddCondition(AnimatorConditionMode::If, std::string(trigger));
    start.canTransitionToSelf = true;
    layer.defaultState = std::string(names::IdleState);
}

}  // namespace

CharacterTemplateData CharacterTemplateData::Defaults() {
    CharacterTemplateData data;
    data.growthTable = {
        {50, 1.04f, 105},       {250, 1.1f, 85},        {1000, 1.2f, 60},     {5000, 1.33f, 35},
        {20000, 1.48f, 10},     {100000, 1.68f, -15},   {500000, 1.92f, -40}, {2000000, 2.2f, -60},
        {10000000, 2.55f, -80}, {100000000, 3.0f, -80},
    };
    auto upgrade = [](std::string name, std::int32_t maxLevel, float defaultValue, float maxValue,
                      std::int32_t startCost) {
        UpgradeEntry entry;
        entry.record.UpgradeName = std::move(name);
        entry.record.MaxLevel = maxLevel;
        entry.record.DefaultValue = defaultValue;
        entry.record.MaxValue = maxValue;
        entry.record.StartCost = startCost;
        return entry;
    };
    data.upgrades = {
        upgrade("Lift Speed", 20, 1.0f, 0.35f, 50),         // seconds per lift
        upgrade("Earning", 20, 1.0f, 3.0f, 100),            // muscle multiplier
        upgrade("Offline Income", 20, 30.0f, 240.0f, 150),  // minutes away that earn
    };
    data.male = {{0.2f, 0.45f, 0.85f}, {0.93f, 0.75f, 0.6f}, {0.25f, 0.16f, 0.1f}, {0.7f, 0.4f, 0.35f}};
    data.female = {{0.9f, 0.32f, 0.55f}, {0.95f, 0.78f, 0.66f}, {0.55f, 0.3f, 0.12f}, {0.85f, 0.2f, 0.3f}};
    return data;
}

std::shared_ptr<AnimatorController> MakeCharacterAnimatorController(float liftSeconds) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Character";
    controller->AddFloat(std::string(names::BicepSpeed), 1.0f);
    for (std::string_view trigger : {names::SecondHandTrigger, names::MainHandTrigger}) {
        controller->AddTrigger(std::string(trigger));
        controller->AddBool(std::string(trigger) + "_Avaible", true);
    }
    // Layer order is the hands' AnimatorIndex: 0 the second hand (Hands[1]), 1 the main hand.
    AddHandLayer(*controller, "SecondHand", names::SecondHandTrigger, 1, liftSeconds);
    AddHandLayer(*controller, "MainHand", names::MainHandTrigger, 0, liftSeconds);
    // The versus result: the winner flexes five times, the loser stands still; both then go
    // back to nothing, as the player's character returns to the gym.
    AnimatorControllerLayer& result = controller->AddLayer("Result");
    result.AddState("None", 1.0f).loop = true;
    for (const char* outcome : {"Victory", "Lose"}) {
        controller->AddTrigger(outcome);
        AnimatorState& state = result.AddState(outcome, 4.5f);
        state.tag = outcome;
        state.AddTransition("None").SetExitTime(1.0f);
        result.AddAnyStateTransition(outcome).AddCondition(AnimatorConditionMode::If, outcome);
    }
    result.defaultState = "None";
    return controller;
}

Template MakeCharacterTemplate(CharacterTemplateData data) {
    auto shared = std::make_shared<const CharacterTemplateData>(std::move(data));
    std::shared_ptr<const SharedAssets> assets = MakeSharedAssets(*shared);
    return [shared, assets](Scene& scene, Transform* parent) {
        return BuildCharacter(scene, parent, *shared, *assets);
    };
}

}  // namespace bq
