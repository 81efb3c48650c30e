/*
 * Turns a weight's look (kind name, accent colour, size, optional model file) into a tree of scene
 * objects. A table holds one row per kind, with its preview framing and a function that lays out
 * its basic shapes. BuildLiftObject picks the row, creates the root with its LiftObject and a
 * scaled "Model" child, then fills that child from the loaded model file or by running the row's
 * function on a ModelMaker. MakeLiftObjectTemplate wraps the same call for later use. A name
 * outside the table falls back to a separate crate row. The table is built once, on first use, and
 * shared from then on.
 */
#include "scene/lift_object_templates.h"

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "character/lift_object.h"
#include "platform/math/material.h"
#include "platform/math/quaternion.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/transform.h"

namespace bq {

namespace {

// Colours of the materials the models share.
constexpr Color kIron{0.22f, 0.23f, 0.25f};
constexpr Color kSteel{0.72f, 0.74f, 0.78f};
constexpr Color kRubber{0.09f, 0.09f, 0.1f};
constexpr Color kWood{0.52f, 0.34f, 0.18f};
constexpr Color kLightWood{0.78f, 0.6f, 0.38f};
constexpr Color kStone{0.5f, 0.47f, 0.43f};
constexpr Color kGlass{0.55f, 0.78f, 0.92f};
constexpr Color kRed{0.8f, 0.16f, 0.14f};
constexpr Color kWhite{0.95f, 0.95f, 0.93f};
constexpr Color kGold{0.93f, 0.72f, 0.2f};
constexpr Color kGreen{0.18f, 0.36f, 0.24f};
constexpr Color kBlue{0.2f, 0.42f, 0.78f};
constexpr Color kOrange{0.93f, 0.5f, 0.13f};

// Lays out the pieces of one model under its "Model" object.
class ModelMaker {
  public:
    // Keeps references to the scene and the model's transform, so a maker must not outlive either;
    // BuildLiftObject uses one for a single model and drops it. The materials survive it, because
    // the renderers share their ownership.
    ModelMaker(Scene& scene, Transform& model, Color accent)
        : scene_(scene), model_(model), accent_(accent) {}

    Color accent() const { return accent_; }

    // A piece in a basic shape: position and size in the model's space, Euler angles in degrees.
    Transform& Piece(std::string name, std::string_view mesh, Vector3 position, Vector3 size, Color color,
                     Vector3 euler = Vector3::zero()) {
        GameObject* piece = scene_.CreateObject(std::move(name), &model_);
        Transform& t = piece->transform();
        t.SetLocalPosition(position);
        t.SetLocalRotation(Quaternion::Euler(euler));
        // The scale works along the piece's own axes, before the rotation, so `size` describes the
        // unturned mesh. A shape turned by 90 degrees therefore needs its length in the component
        // it had before the turn.
        t.SetLocalScale(size);
        auto* renderer = piece->AddComponent<MeshRenderer>();
        renderer->mesh = std::string(mesh);
        renderer->sharedMaterials = {MaterialFor(color)};
        return t;
    }
    // A disc or wheel whose axis runs along X (a cylinder turned on its side).
    Transform& DiscX(std::string name, Vector3 position, float diameter, float thickness, Color color) {
        // The cylinder's length is its Y scale, so the thickness goes in the middle; the 90
        // degrees about Z then bring Y onto the X axis.
        return Piece(std::move(name), MeshKind::Cylinder, position, {diameter, thickness, diameter}, color,
                     {0, 0, 90});
    }
    // The same with its axis along Z.
    Transform& DiscZ(std::string name, Vector3 position, float diameter, float thickness, Color color) {
        return Piece(std::move(name), MeshKind::Cylinder, position, {diameter, thickness, diameter}, color,
                     {90, 0, 0});
    }
    // A bar along X.
    Transform& BarX(std::string name, Vector3 position, float length, float thickness, Color color) {
        // The same turn as in DiscX, but the length comes before the thickness in the arguments:
        // BarX with 0.38, 0.045 gives the shape of DiscX with diameter 0.045 and thickness 0.38.
        return Piece(std::move(name), MeshKind::Cylinder, position, {thickness, length, thickness}, color,
                     {0, 0, 90});
    }

  private:
    // One material per colour and model, so the pieces of a model share them.
    std::shared_ptr<Material> MaterialFor(Color color) {
        // A linear search is enough for the few colours of one model. Pieces of equal colour get
        // the same material even if they play different parts: a kettlebell in its default accent
        // is kIron, as is its base, so changing that material later would recolour both.
        for (const auto& [c, material] : materials_) {
            if (c == color) return material;
        }
        auto material = std::make_shared<Material>("LiftObject");
        material->color = color;
        materials_.emplace_back(color, material);
        return material;
    }

    Scene& scene_;
    Transform& model_;
    Color accent_;
    std::vector<std::pair<Color, std::shared_ptr<Material>>> materials_;
};

// One kind: how it sits in the hand and in previews, its own accent and its pieces.
struct ModelKind {
    // The key FindKind compares exactly, case included; it also becomes the name of the root
    // object.
    std::string name;
    Color accent;
    // Zero in every row, so the hold adds no turn of its own and each model has to be laid out
    // ready for the hand, around the root's origin.
    Vector3 holdEuler;  // degrees
    Vector3 uiEuler;    // degrees
    // Meant for a model of size 1; BuildLiftObject multiplies it by the look's size.
    float uiDistance;   // preview camera distance
    std::function<void(ModelMaker&)> make;
};

void MakeDumbbell(ModelMaker& m) {
    m.BarX("Bar", {0, 0, 0}, 0.38f, 0.045f, kSteel);
    for (float side : {-1.0f, 1.0f}) {
        m.DiscX("Plate", {side * 0.13f, 0, 0}, 0.17f, 0.05f, m.accent());
        m.DiscX("Plate", {side * 0.165f, 0, 0}, 0.13f, 0.03f, m.accent());
        m.DiscX("Collar", {side * 0.095f, 0, 0}, 0.07f, 0.02f, kSteel);
    }
}

void MakeKettlebell(ModelMaker& m) {
    m.Piece("Handle", MeshKind::Torus, {0, -0.03f, 0}, {0.17f, 0.17f, 0.17f}, m.accent(), {0, 0, 90});
    m.Piece("Bell", MeshKind::Sphere, {0, -0.17f, 0}, {0.25f, 0.23f, 0.25f}, m.accent());
    m.Piece("Base", MeshKind::Cylinder, {0, -0.28f, 0}, {0.15f, 0.02f, 0.15f}, kIron);
}

void MakeBarbell(ModelMaker& m) {
    m.BarX("Bar", {0, 0, 0}, 1.7f, 0.04f, kSteel);
    for (float side : {-1.0f, 1.0f}) {
        // Centred at 0.72 and 0.26 long, the sleeve runs from 0.59 to 0.85, which is exactly where
        // the 1.7 long bar ends.
        m.DiscX("Sleeve", {side * 0.72f, 0, 0}, 0.06f, 0.26f, kSteel);
        m.DiscX("Plate", {side * 0.64f, 0, 0}, 0.44f, 0.06f, m.accent());
        m.DiscX("Plate", {side * 0.71f, 0, 0}, 0.36f, 0.05f, m.accent());
        m.DiscX("Collar", {side * 0.59f, 0, 0}, 0.08f, 0.03f, kIron);
    }
}

void MakePlate(ModelMaker& m) {
    // The three discs share a centre and grow thicker as they get smaller (0.06, 0.07, 0.08). Each
    // one thus stands 0.005 proud of the one around it on both faces; with equal thickness the
    // faces would coincide and flicker.
    m.DiscZ("Plate", {0, -0.22f, 0}, 0.5f, 0.06f, m.accent());
    m.DiscZ("Rim", {0, -0.22f, 0}, 0.38f, 0.07f, kIron);
    m.DiscZ("Hole", {0, -0.22f, 0}, 0.07f, 0.08f, kSteel);
    m.Piece("Grip", MeshKind::Cube, {0, -0.02f, 0}, {0.12f, 0.04f, 0.06f}, kIron);
}

void MakeTyre(ModelMaker& m) {
    // Turned by the same 90 degrees about X that DiscZ gives its cylinders, so that the tyre, rim
    // and hub share one axis.
    m.Piece("Tyre", MeshKind::Torus, {0, -0.34f, 0}, {0.75f, 0.75f, 0.75f}, m.accent(), {90, 0, 0});
    m.DiscZ("Rim", {0, -0.34f, 0}, 0.4f, 0.14f, kSteel);
    m.DiscZ("Hub", {0, -0.34f, 0}, 0.12f, 0.18f, kIron);
}

void MakeAnvil(ModelMaker& m) {
    m.Piece("Foot", MeshKind::Cube, {0, -0.36f, 0}, {0.34f, 0.08f, 0.24f}, m.accent());
    m.Piece("Waist", MeshKind::Cube, {0, -0.25f, 0}, {0.18f, 0.16f, 0.14f}, m.accent());
    m.Piece("Face", MeshKind::Cube, {0.03f, -0.12f, 0}, {0.42f, 0.11f, 0.18f}, m.accent());
    // A turn of 90 degrees about Z takes +Y to -X, so the cone's tip points away from the face,
    // towards negative X.
    m.Piece("Horn", MeshKind::Cone, {-0.28f, -0.12f, 0}, {0.12f, 0.18f, 0.12f}, m.accent(), {0, 0, 90});
    m.Piece("Handle", MeshKind::Torus, {0, -0.04f, 0}, {0.1f, 0.1f, 0.1f}, kSteel, {0, 0, 90});
}

void MakeBoulder(ModelMaker& m) {
    m.Piece("Rock", MeshKind::Sphere, {0, -0.3f, 0}, {0.6f, 0.5f, 0.55f}, m.accent());
    m.Piece("Lump", MeshKind::Sphere, {0.18f, -0.2f, 0.1f}, {0.3f, 0.26f, 0.3f}, m.accent());
    m.Piece("Lump", MeshKind::Sphere, {-0.16f, -0.4f, -0.08f}, {0.32f, 0.24f, 0.3f}, m.accent());
}

void MakeLog(ModelMaker& m) {
    m.BarX("Trunk", {0, -0.1f, 0}, 1.3f, 0.24f, m.accent());
    // The trunk ends at 0.65 and this disc spans 0.65 to 0.66, so it sits right on the end. Its
    // diameter is 0.02 less than the trunk's, which leaves a rim of bark around the cut. A new
    // trunk length means moving both cuts.
    m.DiscX("Cut", {0.655f, -0.1f, 0}, 0.22f, 0.01f, kLightWood);
    m.DiscX("Cut", {-0.655f, -0.1f, 0}, 0.22f, 0.01f, kLightWood);
    m.Piece("Branch", MeshKind::Cylinder, {0.3f, 0.02f, 0}, {0.06f, 0.2f, 0.06f}, m.accent(), {0, 0, -30});
}

void MakeSafe(ModelMaker& m) {
    m.Piece("Box", MeshKind::Cube, {0, -0.28f, 0}, {0.42f, 0.46f, 0.4f}, m.accent());
    // The front of the box lies at z = 0.2. The dial spans 0.195 to 0.215, so its back is sunk in
    // the door and its front stays visible.
    m.DiscZ("Dial", {0.06f, -0.26f, 0.205f}, 0.1f, 0.02f, kGold);
    m.Piece("Lever", MeshKind::Cube, {-0.1f, -0.26f, 0.21f}, {0.03f, 0.12f, 0.02f}, kGold);
    m.Piece("Handle", MeshKind::Torus, {0, -0.03f, 0}, {0.12f, 0.12f, 0.12f}, kSteel, {0, 0, 90});
}

// The genetic items: shown in the shop like the weights, never held.
void MakeShake(ModelMaker& m) {
    m.Piece("Bottle", MeshKind::Cylinder, {0, -0.22f, 0}, {0.2f, 0.36f, 0.2f}, m.accent());
    // Slightly wider than the bottle (0.205 against 0.2), or the label would be hidden in its
    // surface.
    m.Piece("Label", MeshKind::Cylinder, {0, -0.24f, 0}, {0.205f, 0.14f, 0.205f}, kWhite);
    m.Piece("Cap", MeshKind::Cylinder, {0, -0.01f, 0}, {0.16f, 0.06f, 0.16f}, kIron);
    m.Piece("Spout", MeshKind::Cylinder, {0, 0.05f, 0}, {0.05f, 0.06f, 0.05f}, kIron);
}

void MakePill(ModelMaker& m) {
    m.Piece("HalfA", MeshKind::Capsule, {0, -0.2f, 0}, {0.16f, 0.4f, 0.16f}, m.accent(), {0, 0, 60});
    m.Piece("HalfB", MeshKind::Capsule, {0.045f, -0.175f, 0}, {0.165f, 0.2f, 0.165f}, kWhite, {0, 0, 60});
}

void MakeDna(ModelMaker& m) {
    // Two strands of beads winding about the same axis, joined by rungs.
    constexpr int kSteps = 9;
    for (int i = 0; i < kSteps; ++i) {
        // Dividing by kSteps - 1 makes the last step land on t = 1, so kSteps must stay above 1.
        // The beads then climb from y = -0.45 to 0.05 while the angle makes 1.2 turns; halfway, at
        // i = 4, y is -0.2.
        const float t = static_cast<float>(i) / (kSteps - 1);
        const float angle = t * 6.2831853f * 1.2f;
        const float y = -0.45f + t * 0.5f;
        const float x = 0.12f * std::cos(angle), z = 0.12f * std::sin(angle);
        m.Piece("BeadA", MeshKind::Sphere, {x, y, z}, {0.07f, 0.07f, 0.07f}, m.accent());
        m.Piece("BeadB", MeshKind::Sphere, {-x, y, -z}, {0.07f, 0.07f, 0.07f}, kWhite);
        // The Z turn lays the cylinder along X, and the yaw then swings it to the beads' angle.
        // The yaw is negated because a positive one carries +X towards -Z, whereas the beads move
        // towards +Z as the angle grows. The length of 0.24 is twice the strand radius of 0.12, so
        // the rung ends in both beads.
        m.Piece("Rung", MeshKind::Cylinder, {0, y, 0}, {0.02f, 0.24f, 0.02f}, kGold,
                {0, -angle * 57.29578f, 90});
    }
}

void MakeCar(ModelMaker& m) {
    m.Piece("Body", MeshKind::Cube, {0, -0.34f, 0}, {1.0f, 0.22f, 0.48f}, m.accent());
    m.Piece("Cabin", MeshKind::Cube, {-0.06f, -0.14f, 0}, {0.54f, 0.2f, 0.44f}, m.accent());
    // Wider than the cabin in Z (0.45 against 0.44) but shorter in X, so the glass shows on the
    // two sides only.
    m.Piece("Windows", MeshKind::Cube, {-0.06f, -0.13f, 0}, {0.5f, 0.15f, 0.45f}, kGlass);
    for (float x : {-0.32f, 0.32f}) {
        // The wheels are centred on the body's sides at z = 0.24, so half of their 0.08 thickness
        // sticks out.
        for (float z : {-0.24f, 0.24f}) m.DiscZ("Wheel", {x, -0.46f, z}, 0.2f, 0.08f, kRubber);
    }
    m.Piece("Light", MeshKind::Cube, {0.5f, -0.32f, 0.15f}, {0.02f, 0.05f, 0.08f}, kWhite);
    m.Piece("Light", MeshKind::Cube, {0.5f, -0.32f, -0.15f}, {0.02f, 0.05f, 0.08f}, kWhite);
}

void MakePiano(ModelMaker& m) {
    m.Piece("Case", MeshKind::Cube, {0, -0.42f, 0}, {0.95f, 0.7f, 0.32f}, m.accent());
    m.Piece("Keys", MeshKind::Cube, {0, -0.5f, 0.21f}, {0.85f, 0.04f, 0.12f}, kWhite);
    m.Piece("Lid", MeshKind::Cube, {0, -0.06f, 0}, {0.97f, 0.03f, 0.34f}, m.accent());
    for (float x : {-0.4f, 0.4f})
        m.Piece("Leg", MeshKind::Cube, {x, -0.8f, 0.2f}, {0.05f, 0.08f, 0.05f}, m.accent());
}

void MakeTruck(ModelMaker& m) {
    m.Piece("Cab", MeshKind::Cube, {0.62f, -0.32f, 0}, {0.4f, 0.42f, 0.5f}, m.accent());
    m.Piece("Windscreen", MeshKind::Cube, {0.8f, -0.24f, 0}, {0.04f, 0.18f, 0.44f}, kGlass);
    m.Piece("Trailer", MeshKind::Cube, {-0.22f, -0.26f, 0}, {1.2f, 0.56f, 0.52f}, kWhite);
    for (float x : {-0.6f, -0.3f, 0.6f}) {
        for (float z : {-0.26f, 0.26f}) m.DiscZ("Wheel", {x, -0.56f, z}, 0.22f, 0.08f, kRubber);
    }
}

void MakeRocket(ModelMaker& m) {
    m.Piece("Hull", MeshKind::Cylinder, {0, 0.2f, 0}, {0.3f, 1.3f, 0.3f}, kWhite);
    m.Piece("Nose", MeshKind::Cone, {0, 0.98f, 0}, {0.3f, 0.28f, 0.3f}, m.accent());
    m.DiscZ("Window", {0, 0.5f, 0.15f}, 0.12f, 0.02f, kGlass);
    // Each box passes through the middle of the hull and is 0.42 deep against a diameter of 0.3,
    // so it shows 0.06 on both sides. Three boxes at 120 degrees therefore look like six fins, 60
    // degrees apart.
    for (float yaw : {0.0f, 120.0f, 240.0f}) {
        Transform& fin = m.Piece("Fin", MeshKind::Cube, {0, -0.35f, 0}, {0.04f, 0.3f, 0.42f}, m.accent());
        fin.SetLocalRotation(Quaternion::Euler(0, yaw, 0));
    }
    // Turned upside down so that the tip points downwards; its wide end, at y = -0.45, meets the
    // bottom of the hull.
    m.Piece("Flame", MeshKind::Cone, {0, -0.6f, 0}, {0.18f, 0.3f, 0.18f}, kOrange, {180, 0, 0});
}

void MakePlanet(ModelMaker& m) {
    m.Piece("Globe", MeshKind::Sphere, {0, -0.7f, 0}, {1.3f, 1.3f, 1.3f}, m.accent());
    m.Piece("Ring", MeshKind::Torus, {0, -0.7f, 0}, {2.0f, 2.0f, 2.0f}, kGold, {18, 0, 8});
    m.Piece("Spot", MeshKind::Sphere, {0.3f, -0.5f, 0.5f}, {0.35f, 0.25f, 0.2f}, kGreen);
}

void MakeCrate(ModelMaker& m) {
    m.Piece("Crate", MeshKind::Cube, {0, -0.22f, 0}, {0.4f, 0.4f, 0.4f}, m.accent());
    // Half sunk in the crate's face at z = 0.2, so the slat stands out by 0.015 without sharing a
    // plane with it.
    m.Piece("Slat", MeshKind::Cube, {0, -0.22f, 0.205f}, {0.42f, 0.06f, 0.02f}, kLightWood);
    m.Piece("Slat", MeshKind::Cube, {0, -0.22f, -0.205f}, {0.42f, 0.06f, 0.02f}, kLightWood);
}

// The row order is the order of LiftObjectModelNames, and FindKind returns the first match, so a
// repeated name would hide its later row. The vector must not change after it is built, since
// FindKind hands out pointers into it.
const std::vector<ModelKind>& Kinds() {
    static const std::vector<ModelKind> kinds = {
        {"dumbbell", kRed, {0, 0, 0}, {20, 35, 0}, 0.9f, MakeDumbbell},
        {"kettlebell", kIron, {0, 0, 0}, {15, 30, 0}, 0.9f, MakeKettlebell},
        {"barbell", kIron, {0, 0, 0}, {20, 25, 0}, 2.4f, MakeBarbell},
        {"plate", kBlue, {0, 0, 0}, {10, 30, 0}, 1.1f, MakePlate},
        {"tyre", kRubber, {0, 0, 0}, {10, 40, 0}, 1.5f, MakeTyre},
        {"anvil", kIron, {0, 0, 0}, {15, 35, 0}, 1.1f, MakeAnvil},
        {"boulder", kStone, {0, 0, 0}, {10, 30, 0}, 1.3f, MakeBoulder},
        {"log", kWood, {0, 0, 0}, {15, 30, 0}, 1.9f, MakeLog},
        {"safe", kGreen, {0, 0, 0}, {15, 30, 0}, 1.2f, MakeSafe},
        {"car", kRed, {0, 0, 0}, {20, 35, 0}, 2.0f, MakeCar},
        {"piano", kRubber, {0, 0, 0}, {15, 25, 0}, 2.0f, MakePiano},
        {"truck", kBlue, {0, 0, 0}, {20, 35, 0}, 2.6f, MakeTruck},
        {"rocket", kRed, {0, 0, 0}, {10, 30, 0}, 2.4f, MakeRocket},
        {"planet", kBlue, {0, 0, 0}, {10, 20, 0}, 3.4f, MakePlanet},
        {"shake", kOrange, {0, 0, 0}, {10, 30, 0}, 1.0f, MakeShake},
        {"pill", kRed, {0, 0, 0}, {10, 30, 0}, 0.9f, MakePill},
        {"dna", kBlue, {0, 0, 0}, {10, 30, 0}, 1.2f, MakeDna},
    };
    return kinds;
}

// Kept out of Kinds so that the fallback is not listed as a model name: IsLiftObjectModel("crate")
// is false.
const ModelKind& CrateKind() {
    static const ModelKind crate{"crate", kWood, {0, 0, 0}, {15, 30, 0}, 1.1f, MakeCrate};
    return crate;
}

// Null for an unknown name; otherwise the pointer stays valid, because the table is a static that
// is never modified.
const ModelKind* FindKind(std::string_view model) {
    for (const ModelKind& kind : Kinds()) {
        if (kind.name == model) return &kind;
    }
    return nullptr;
}

}  // namespace

const std::vector<std::string>& LiftObjectModelNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const ModelKind& kind : Kinds()) all.push_back(kind.name);
        return all;
    }();
    return names;
}

bool IsLiftObjectModel(std::string_view model) {
    return FindKind(model) != nullptr;
}

GameObject* BuildLiftObject(Scene& scene, Transform* parent, const LiftObjectLook& look) {
    const ModelKind* found = FindKind(look.model);
    // From here on `found` is needed only to tell a real kind from the fallback.
    const ModelKind& kind = found ? *found : CrateKind();

    GameObject* root = scene.CreateObject(kind.name, parent);
    auto* liftObject = root->AddComponent<LiftObject>();
    liftObject->HoldRot = Quaternion::Euler(kind.holdEuler);
    // LiftObject takes this rotation as Euler angles in degrees, while the hold rotation above is
    // converted to a quaternion.
    liftObject->ItemUIRot = kind.uiEuler;
    // The preview camera moves back as the model grows: a barbell of size 1.5 gets 2.4 * 1.5 = 3.6
    // and fills about the same part of the picture.
    liftObject->ItemUIScale = kind.uiDistance * look.size;

    GameObject* model = scene.CreateObject("Model", &root->transform());
    // The size goes on this child and not on the root, so the root's own scale is free of it and
    // the grip stays at the origin at any size.
    model->transform().SetLocalScale(Vector3::one() * look.size);
    const std::shared_ptr<const Model> asset = look.asset.Get();
    // Both conditions matter: an unknown kind is drawn as a crate even if its look names a model
    // file, and a known kind without a loaded model uses the built-in shapes.
    if (asset && found) {
        // The accent as the built-in shapes take it: a material of that colour for this copy.
        auto accent = std::make_shared<Material>("LiftObject");
        accent->color = look.accent.value_or(kind.accent);
        // The callback is asked per material of the model and answers only for "Accent"; null
        // means there is no replacement. The asset itself is const and is not recoloured, so
        // copies with different accents can share it.
        InstantiateModel(scene, &model->transform(), *asset, "Sculpted",
                         [accent](const ModelMaterial& m) { return m.name == "Accent" ? accent : nullptr; });
        return root;
    }
    // An accent in the look also applies to the crate, which otherwise takes its own wood colour.
    ModelMaker maker(scene, model->transform(), look.accent.value_or(kind.accent));
    kind.make(maker);
    return root;
}

Template MakeLiftObjectTemplate(LiftObjectLook look) {
    if (!IsLiftObjectModel(look.model)) {
        Log::Warning("scene", "unknown lift object model \"" + look.model + "\"; it is shown as a crate");
    }
    // The look moves into the closure only after the check above has read it. The closure owns it,
    // so the template can be run repeatedly, long after the caller's data is gone, and each run
    // builds a new object.
    return [look = std::move(look)](Scene& scene, Transform* parent) {
        return BuildLiftObject(scene, parent, look);
    };
}

}  // namespace bq
