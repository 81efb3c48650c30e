#pragma once
// The character template: the object tree every character (the player's and the versus
// opponent's) is copied from.

#include <memory>
#include <string_view>
#include <vector>

#include "character/character_controller.h"
#include "character/upgrade_record.h"
#include "platform/math/color.h"
#include "platform/runtime/object_template.h"

namespace bq {

class AnimatorController;
class GameObject;
struct Model;
class Scene;
class Texture2D;
class Transform;

// The designer values of the character template. The scene assembly fills it from
// assets/growth.json and assets/upgrades.json; Defaults() holds the shipped values, used
// when an asset cannot be read.
struct CharacterTemplateData {
    // One upgrade of the template's list: its tables and formula parameters, and its picture.
    struct UpgradeEntry {
        UpgradeRecord record;  // UpgradeLevel is normally 0; the save sets the level
        std::shared_ptr<Texture2D> icon;
    };
    // One look's colours; the face picture is drawn from them.
    struct Look {
        Color dressColor;
        Color skinColor;
        Color hairColor;
        Color lipColor;
    };

    std::vector<CharacterController::MuscleScaleBounds>
        growthTable;                     // ascending MaxMuscleLimit, first above 0
    std::vector<UpgradeEntry> upgrades;  // must hold "Lift Speed", "Earning" and "Offline Income"
    Look male;
    Look female;
    Color pantsColor{0.16f, 0.18f, 0.24f};
    float liftSeconds = 1.0f;           // one lift at "BicepSpeed" 1, before the Lift Speed upgrade
    float cameraRotationSpeed = 15.0f;  // CameraRotationSpeed
    float cameraZoomSpeed = 0.002f;     // CameraZoomSpeed
    float maxSizeOfObject = 3.0f;       // MaxSizeOfObject
    float objectSizeMultiplier = 1.0f;  // ObjectSizeMultiplier
    // The character's model (assets/models/character.glb); none: the built-in shapes. A model
    // without the parts the character needs (see CharacterModelNames) also gives the built-in.
    std::shared_ptr<const Model> model;

    // The shipped values.
    static CharacterTemplateData Defaults();
};

// Names the template gives its parts, for the game's code and for tests.
namespace CharacterTemplateNames {
inline constexpr std::string_view MainHandTrigger = "BicepRight";   // Hands[0], animator layer 1
inline constexpr std::string_view SecondHandTrigger = "BicepLeft";  // Hands[1], animator layer 0
inline constexpr std::string_view BicepSpeed = "BicepSpeed";
inline constexpr std::string_view LiftState = "Lift";  // each hand layer's lift, tagged "Bicep"
inline constexpr std::string_view IdleState = "Idle";
inline constexpr std::string_view LiftEventName = "Lift";  // raised half way through a lift
inline constexpr std::string_view AnimFinishEventName =
    "AnimFinish";  // raised at its end with the hand index
inline constexpr int SecondHandLayer = 0;
inline constexpr int MainHandLayer = 1;
}  // namespace CharacterTemplateNames

// The names the character looks for in its model. Required: the skinned "Body" (its
// sub-mesh 0 drawn in the "Dress" material, which the look colours), the skinned "Head" (the
// "Face" material, which takes the look's face picture), and per side the "Elbow" joint and
// the "HandPoint" the weight is held at, with "HandPointLower" / "HandPointUpper" where the
// grip sits at shape weight 120 and -80. Optional: "HairShort" (the male look's),
// "HairLong" and "Ponytail" (the female look's), "HeadTop", "CameraCenter" with
// "CameraPosition" below it, "MoneySpawnLeft" / "MoneySpawnRight" and "NameLabel"; a point the
// model lacks is logged and takes the built-in body's place. Every mesh with blend shapes
// grows with the body, so they must share the growth's shapes by index.
namespace CharacterModelNames {
inline constexpr std::string_view Body = "Body";
inline constexpr std::string_view Head = "Head";
inline constexpr std::string_view MaleHair = "HairShort";
inline constexpr std::string_view FemaleHair = "HairLong";
inline constexpr std::string_view Ponytail = "Ponytail";
inline constexpr std::string_view HeadTop = "HeadTop";
inline constexpr std::string_view CameraCenter = "CameraCenter";
inline constexpr std::string_view CameraPosition = "CameraPosition";  // below CameraCenter
inline constexpr std::string_view MoneySpawnLeft = "MoneySpawnLeft";
inline constexpr std::string_view MoneySpawnRight = "MoneySpawnRight";
inline constexpr std::string_view NameLabel = "NameLabel";
}  // namespace CharacterModelNames

// The character's animation controller: per hand a layer with a looping "Idle" state and a
// "Lift" state tagged "Bicep" of `liftSeconds` at speed "BicepSpeed". The hand's trigger starts
// (or restarts) the lift from any state; the lift returns to idle at its end. Events: "Lift"
// at half way and "AnimFinish" with the hand's index at the end. Each hand also has the bool
// TriggerName + "_Avaible" (default true). Layer 0 plays the second hand, layer 1 the main
// hand.
std::shared_ptr<AnimatorController> MakeCharacterAnimatorController(float liftSeconds);

// The template of every character, for `GameManager::CharacterPrefab`. A copy's root carries
// the CharacterController with every designer field wired: body and face skinned meshes (three
// blend shapes each: growth, female shape, female muscle) and the limb meshes that grow with
// them, the hands (main hand on the right) with their points, the camera points
// (CameraPosition below CameraCenter, so the drag turn orbits), the head-top point, two money
// spawn points, the name label, the upgrade list (fresh records per copy), the growth table,
// the two looks and the animator with the lift relays. The materials, the face pictures and
// the animation controller are made once here and shared by every copy.
Template MakeCharacterTemplate(CharacterTemplateData data = CharacterTemplateData::Defaults());

}  // namespace bq
