#pragma once
// The character: taps into lifts, lifts into muscle, muscle into body growth; its best height.
// The growth rules, the camera gestures, the looks and the upgrades' rules live beside it
// (character_growth, camera_gestures, character_looks, character_upgrade); this component
// holds their fields and runs them in its frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "character/character_growth.h"
#include "character/character_looks.h"
#include "character/character_upgrade.h"
#include "character/player_info.h"
#include "character/upgrade_record.h"
#include "platform/animation/animator_state_machine.h"
#include "platform/math/vector3.h"
#include "platform/runtime/action.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

namespace bq {

class Animator;
struct CameraGestureRig;
class LiftObject;
class LiftObjectData;
class Material;
class Runtime;
class SkinnedMeshRenderer;
class Transform;
class Username;

// The character component on the root of the character template. Every character, the
// player's and the versus opponent's, is a copy of that template prepared by LoadPlayer.
//
// Only the player's character (`isPlayer`) writes "Muscle", "MaxMuscle" and "MaxScoreHeight"
// to the store, and not while the versus mode holds them (`holdSavedProgress`): the versus
// opponent is a character too and runs the same setters, but its values must never replace
// the player's saved ones, so it keeps them in memory only.
class CharacterController : public Component {
  public:
    using PlayerInfo = bq::PlayerInfo;
    using UpgradeData = bq::UpgradeData;

    // One hand: the animator layer that plays its lift, the points the animation and the
    // body shape move, the holder of its lift object and its readiness.
    struct Hand {
        std::int32_t AnimatorIndex = 0;     // layer of `animator` playing this hand's lift
        Ref<Transform> HandPoint;           // the point in the hand, moved by the animation
        Ref<Transform> HandPointLower;      // HandPoint's local rest position at body shape 120
        Ref<Transform> HandPointUpper;      // HandPoint's local rest position at body shape -80
        Ref<Transform> HandPointNonParent;  // holder of the lift object, at the scene root
        std::string TriggerName;            // lift trigger; TriggerName + "_Avaible" is its flag
        bool avaible = true;                // the hand may lift
        bool animationsFinished = false;    // the last lift has reported its end
    };

    // An upgrade, the growth table's row and a look have their own files; the names stay.
    using Upgrade = CharacterUpgrade;
    using MuscleScaleBounds = bq::MuscleScaleBounds;
    using GrowthTarget = bq::GrowthTarget;
    using Gender = bq::Gender;

    // A character record: the profile and the component it belongs to.
    struct Character {
        PlayerInfo playerInfo;
        Ref<CharacterController> characterController;
    };

    std::shared_ptr<Character> _character;           // the record this component belongs to
    Ref<SkinnedMeshRenderer> Body;                   // designer: the body mesh
    Ref<SkinnedMeshRenderer> Face;                   // designer: the face mesh
    Ref<Username> UsernameHeader;                    // designer: the name label
    std::vector<std::shared_ptr<Upgrade>> upgrades;  // designer: the upgrade list
    std::shared_ptr<Upgrade> LiftUpgrade;            // "Lift Speed", found at load
    std::shared_ptr<Upgrade> EarningUpgrade;         // "Earning", found at load
    std::shared_ptr<Upgrade> OfflineIncomeUpgrade;   // "Offline Income", found at load
    std::shared_ptr<Character> connectedChracter;    // same record as _character
    std::vector<Ref<Transform>> MoneySpawnPoints;    // designer: sold money starts between these two
    std::vector<Ref<SkinnedMeshRenderer>> BlendShapeSkinnedMeshRenderers;  // designer: follow growth
    Ref<Transform> CharacterHeadTopPoint;             // designer: top of the head; the height
    float MuscleMultiplier = 1;                       // factor on muscle per lift
    std::int32_t _muscle = 0;                         // behind Muscle
    float BodyShapeWeight = 100;                      // current body shape, -80..120
    Ref<Animator> animator;                           // designer: plays the lifts
    float _maxScoreHeight = 0;                        // behind MaxScoreHeight, world units
    float idleClickTimer = 0;                         // seconds since the last automatic attempt
    float idleClickTime = 3;                          // seconds between automatic attempts; remote
    Ref<LiftObject> InstanciedLiftObject;             // the lift object in the first hand
    std::vector<MuscleScaleBounds> MuscleScaleBound;  // designer: the growth table
    Action<> OnBicep;                                 // at every lift, before the muscle is added
    Ref<Transform> CameraPosition;                    // designer: the rig's follow target
    Ref<Transform> CameraCenter;                      // designer: the rig's look-at target and pivot
    Vector3 CameraCenterDefaultPosition;              // CameraCenter's starting local position
    std::shared_ptr<Gender> SellectedGender;          // the look in use
    std::shared_ptr<Material> DressMaterial;          // this character's own dress material
    std::shared_ptr<Material> FaceMaterial;           // this character's own face material
    std::shared_ptr<Gender> Male;                     // designer
    std::shared_ptr<Gender> Female;                   // designer
    std::int32_t _maxMuscle = 0;                      // behind MaxMuscle; designer initial value
    float DefaultCameraDistance = 0;                  // camera distance at preparation
    float CameraRotationSpeed = 1;                    // degrees per pixel per second of drag
    float CameraZoomSpeed = 1;                        // camDirection lengths per pixel of pinch
    Vector3 camDirection;                             // camera offset from CameraCenter at preparation
    bool zooming = false;                             // a pinch moved the camera this frame
    float ExtraTap = 0;                               // added to the lift speed (auto-click powerup)
    std::vector<Hand> Hands;                          // designer: [0] main hand, [1] second hand
    bool IdleClickEnabled = false;                    // designer: automatic lifting is on
    float MaxSizeOfObject = 3;                        // upper bound of the held object's scale
    float ObjectSizeMultiplier = 1;                   // factor on the held object's scale
    bool isPlayer = false;                            // the player's character (set by the load)
    float MuscleMultiplierBoost = 1;                  // factor on the Earning value (double muscle: 2)
    // The versus mode is open: its battle counters are not the player's progress, so the store
    // keeps the values banked at the opening until the mode gives them back.
    bool holdSavedProgress = false;

    // For the screens: a lift with its gain (after the muscle is added), and the first hand's
    // lift object changed. Raised for every character; the HUD follows the player's.
    Action<std::int32_t> LiftAction;
    Action<LiftObject*> HeldItemChangedAction;

    // The muscle count. The setter stores "Muscle" at once, for the player's character only.
    std::int32_t Muscle() const { return _muscle; }
    void SetMuscle(std::int32_t value);
    // The highest muscle count held. The setter stores "MaxMuscle" at once, player only.
    std::int32_t MaxMuscle() const { return _maxMuscle; }
    void SetMaxMuscle(std::int32_t value);
    // The best head height. The setter stores "MaxScoreHeight" at once, player only; a new
    // best reached in the per-frame step is stored once it has risen by a step the HUD shows,
    // and exactly at pause, quit and removal.
    float MaxScoreHeight() const { return _maxScoreHeight; }
    void SetMaxScoreHeight(float value);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // A lift attempt: picks a ready hand and starts its lift. `byHand` is not used.
    void Click(bool byHand);
    // The lift moment, raised by the animation through LiftEvent.
    void Bicep();
    // The end of a hand's lift, raised by the animation through AnimFinishEvent.
    void AnimFinishEvent(int handIndex);
    // Puts a copy of `liftObject` into `hand` (one of Hands), or empties it for nullptr.
    void ChangeLiftObject(const std::shared_ptr<LiftObjectData>& liftObject, Hand& hand);

    // A touch that began this frame, or the mouse pointer, is over a UI element. Asks the
    // runtime of the game manager; false when there is none.
    static bool IsPointerOverUI();
    static bool IsPointerOverUI(Runtime& runtime);

    // Prepares a freshly made copy of the template for a profile and makes it active.
    std::shared_ptr<Character> LoadPlayer(const PlayerInfo& playerInfo);
    // Applies the look of the profile's characterGender.
    void SetCharacterGender();
    // Finds the three upgrades, adds their handlers, applies the remote tables and the saved
    // levels.
    void LoadUpgrades();
    // Stores the upgrade list as "Upgrades".
    void SaveUpgrades();
    // MuscleMultiplier = the Earning upgrade's value (1 without one) × MuscleMultiplierBoost.
    // Runs when the upgrades load, after each Earning level and when a boost starts or ends,
    // so a bought Earning level holds after a restart and under a double muscle.
    void ApplyMuscleMultiplier();

    // The growth table's target for muscle count m (first row with the fixed row below it).
    static GrowthTarget EvaluateGrowth(const std::vector<MuscleScaleBounds>& table, std::int32_t m) {
        return CharacterGrowth::EvaluateGrowth(table, m);
    }

  private:
    void UpdateBlendShapes();
    void Grow();
    void PinchZoom();
    void DragTurn();
    void Tap();
    bool HandIsReady(const Hand& hand) const;
    // The multiplier of a lift's gain: the player's, for the versus opponent too.
    float LiftMultiplier() const;
    CameraGestureRig GestureRig() const;
    bool ShouldStore() const { return isPlayer && !holdSavedProgress; }
    // A new best height from the per-frame step: kept at once, stored in visible steps.
    void RaiseMaxScoreHeight(float height);
    void StoreMaxScoreHeight();

    // The hands' "_Avaible" flags, looked up once per controller rather than by name every
    // frame; renamed when a hand's TriggerName changes.
    std::vector<AnimatorParameter> handFlags_;
};

}  // namespace bq
