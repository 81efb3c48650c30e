#include "scene/character_template.h"

#include <string>
#include <utility>

#include "character/anim_finish_event.h"
#include "character/lift_event.h"
#include "character/lift_pose.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/math/material.h"
#include "platform/math/quaternion.h"
#include "platform/math/texture2d.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/transform.h"
#include "ui/username.h"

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
    fill(9, female ? 22 : 21, 13, female ? 22 : 22, brow);
    fill(18, female ? 22 : 21, 22, female ? 22 : 22, brow);
    if (female) {
        fill(9, 20, 9, 20, eye);
        fill(22, 20, 22, 20, eye);
    }
    fill(13, 9, 18, female ? 11 : 10, look.lipColor);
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
    assets->maleFace = MakeFaceTexture(data.male, false);
    assets->femaleFace = MakeFaceTexture(data.female, true);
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

GameObject* BuildCharacter(Scene& scene, Transform* parent, const CharacterTemplateData& data,
                           const SharedAssets& assets) {
    CharacterMaker maker(scene);
    GameObject* root = scene.CreateObject("Character", parent);
    auto* character = root->AddComponent<CharacterController>();
    Transform& rootT = root->transform();

    GameObject* model = scene.CreateObject("Model", &rootT);
    Transform& modelT = model->transform();

    // Body and face: the two meshes the look colours.
    std::vector<Ref<SkinnedMeshRenderer>> grown;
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
    ArmParts right = MakeArm(maker, modelT, assets, 1.0f, grown);
    ArmParts left = MakeArm(maker, modelT, assets, -1.0f, grown);
    right.hand.AnimatorIndex = names::MainHandLayer;
    right.hand.TriggerName = std::string(names::MainHandTrigger);
    left.hand.AnimatorIndex = names::SecondHandLayer;
    left.hand.TriggerName = std::string(names::SecondHandTrigger);
    // The second hand lifts only while the double-hand powerup runs.
    left.hand.avaible = false;

    Transform& headTop = maker.Point("HeadTop", modelT, {0, 2.02f, 0});

    // The camera orbits CameraCenter; CameraPosition sits above it as much as CameraCenter
    // stands above the feet, so camDirection (taken between the two local positions) points
    // straight back along the view and a pinch moves the camera only nearer or farther.
    Transform& cameraCenter = maker.Point("CameraCenter", rootT, {0, 1.2f, 0});
    Transform& cameraPosition = maker.Point("CameraPosition", cameraCenter, {0, 1.2f, 4.6f});

    Transform& moneyLeft = maker.Point("MoneySpawnLeft", rootT, {-0.45f, 1.3f, 0.35f});
    Transform& moneyRight = maker.Point("MoneySpawnRight", rootT, {0.45f, 1.3f, 0.35f});

    Transform& label = maker.Point("NameLabel", rootT, {0, 2.3f, 0});
    auto* labelText = label.gameObject().AddComponent<TextMesh>();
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
    auto* pose = model->AddComponent<LiftPose>();
    pose->animator = animator;
    pose->arms = {{right.elbow, right.hand.AnimatorIndex, right.hand.TriggerName + "_Avaible"},
                  {left.elbow, left.hand.AnimatorIndex, left.hand.TriggerName + "_Avaible"}};

    // The character's designer fields, in declaration order.
    character->Body = &body;
    character->Face = &face;
    character->UsernameHeader = username;
    for (const CharacterTemplateData::UpgradeEntry& entry : data.upgrades) {
        auto upgrade = std::make_shared<CharacterController::Upgrade>();
        static_cast<UpgradeRecord&>(*upgrade) = entry.record;
        upgrade->Icon = entry.icon;
        character->upgrades.push_back(std::move(upgrade));
    }
    character->MoneySpawnPoints = {&moneyLeft, &moneyRight};
    character->BlendShapeSkinnedMeshRenderers = grown;
    character->CharacterHeadTopPoint = &headTop;
    character->animator = animator;
    character->MuscleScaleBound = data.growthTable;
    character->CameraPosition = &cameraPosition;
    character->CameraCenter = &cameraCenter;
    character->Male = std::make_shared<CharacterController::Gender>(
        CharacterController::Gender{{&shortHair}, data.male.dressColor, assets.maleFace});
    character->Female = std::make_shared<CharacterController::Gender>(
        CharacterController::Gender{{&longHair, &ponytail}, data.female.dressColor, assets.femaleFace});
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
