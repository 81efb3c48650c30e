/*
 * Runs a character from preparation to growth. LoadPlayer comes first: it links the profile,
 * measures the camera rig, makes the hand holders that ChangeLiftObject needs and loads the look
 * and upgrades. After that a tap or the idle timer reaches Click, which only starts an animation;
 * the muscle is added later, when the animation calls Bicep, and AnimFinishEvent marks the hand as
 * finished. Update turns the muscle count into scale and body shape, and LateUpdate fits hands and
 * held objects to the result. Muscle and height values stay in memory unless ShouldStore allows
 * the write.
 */
#include "character/character_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "character/camera_gestures.h"
#include "character/lift_object.h"
#include "character/username.h"
#include "core/game_manager.h"
#include "core/game_services.h"
#include "core/remote_keys.h"
#include "items/unlockable.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/json/json_record.h"
#include "platform/math/material.h"
#include "platform/math/mathf.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/transform.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "util/saturating.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "character";
constexpr std::string_view kMuscleKey = "Muscle";
constexpr std::string_view kMaxMuscleKey = "MaxMuscle";
constexpr std::string_view kMaxScoreHeightKey = "MaxScoreHeight";
constexpr std::string_view kUpgradesKey = "Upgrades";
constexpr std::string_view kBicepTag = "Bicep";
constexpr std::string_view kBicepSpeed = "BicepSpeed";
constexpr std::string_view kAvaibleSuffix = "_Avaible";
// Share of the lift clip after which a hand counts as ready even if its end was not reported.
constexpr float kReadyNormalizedTime = 0.95f;
// The HUD prints the best height to a tenth of a foot: head height x 20 mm / 25.4 per tenth
// of a foot, so 0.127 world units. The body's easing raises the best height a little every
// frame while it grows; storing each of those would commit a frame that shows nothing new.
constexpr float kVisibleHeightStep = 0.127f;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Properties

void CharacterController::SetMuscle(std::int32_t value) {
    _muscle = value;
    if (ShouldStore()) runtime().Get<KeyValueStore>().SetInt(kMuscleKey, value);
}

void CharacterController::SetMaxMuscle(std::int32_t value) {
    _maxMuscle = value;
    if (ShouldStore()) runtime().Get<KeyValueStore>().SetInt(kMaxMuscleKey, value);
}

void CharacterController::SetMaxScoreHeight(float value) {
    // Takes any value, lower ones included; the test for a new best is made in Update.
    _maxScoreHeight = value;
    StoreMaxScoreHeight();
}

void CharacterController::RaiseMaxScoreHeight(float height) {
    _maxScoreHeight = height;
    if (!ShouldStore()) return;
    // The comparison is with the stored height, not the previous frame's, so small rises add up:
    // with 10.0 stored, 10.05 and 10.10 stay in memory and 10.13 is written.
    const KeyValueStore& store = runtime().Get<KeyValueStore>();
    // A kill loses less of the best height than the HUD can show; pause and quit store it whole.
    if (!store.HasKey(kMaxScoreHeightKey) ||
        height - store.GetFloat(kMaxScoreHeightKey, 0) >= kVisibleHeightStep) {
        StoreMaxScoreHeight();
    }
}

void CharacterController::StoreMaxScoreHeight() {
    // Checked here as well because the pause, quit and destroy handlers call this directly, for
    // opponents too.
    if (ShouldStore()) runtime().Get<KeyValueStore>().SetFloat(kMaxScoreHeightKey, _maxScoreHeight);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void CharacterController::Awake() {
    idleClickTime = Read(RemoteKeys::idleClickTime);
}

void CharacterController::OnApplicationPause(bool paused) {
    if (paused) StoreMaxScoreHeight();
}

void CharacterController::OnApplicationQuit() {
    StoreMaxScoreHeight();
}

void CharacterController::OnDestroy() {
    StoreMaxScoreHeight();
    // The holders live at the scene root, outside the character; they go with it.
    for (Hand& hand : Hands) {
        if (Transform* holder = hand.HandPointNonParent.Get()) Destroy(&holder->gameObject());
    }
}

// The per-frame step, in this order: name label, best height, blend shapes (from the shape the
// previous frame left), growth; then, only for a loaded character while clicks are not blocked,
// the automatic lift timer, pinch zoom, drag turn and, last, the tap.
void CharacterController::Update() {
    if (UsernameHeader && UsernameHeader->Text && connectedChracter) {
        UsernameHeader->Text->text = connectedChracter->playerInfo.playerName;
    }
    if (Transform* head = CharacterHeadTopPoint.Get()) {
        const float height = head->position().y;
        if (height > MaxScoreHeight()) RaiseMaxScoreHeight(height);
    }
    UpdateBlendShapes();
    Grow();

    GameManager* manager = GameManager::instance.Get();
    // Name, height and growth above go on while clicks are blocked. The idle timer below stops and
    // later resumes from the same value.
    if (!manager || !manager->CharacterLoaded || manager->blockClicks) return;

    // The attempt comes on the frame after the timer has reached the limit, and the excess is
    // dropped. The timer also cycles with IdleClickEnabled off, so switching it on can bring a
    // lift before a full interval has passed. A limit of zero or below gives an attempt every
    // frame.
    if (idleClickTimer < idleClickTime) {
        idleClickTimer += runtime().time().deltaTime;
    } else {
        idleClickTimer = 0;
        if (IdleClickEnabled) Click(false);
    }
    // Has to run before Tap, which reads the `zooming` flag set here.
    PinchZoom();
    DragTurn();
    Tap();
}

void CharacterController::UpdateBlendShapes() {
    // Compares the look objects themselves. The null test is needed because two unset pointers
    // would compare equal and pass for female.
    const bool female = SellectedGender && SellectedGender == Female;
    const BodyBlendWeights weights = CharacterGrowth::BlendWeights(BodyShapeWeight);
    for (const Ref<SkinnedMeshRenderer>& ref : BlendShapeSkinnedMeshRenderers) {
        SkinnedMeshRenderer* mesh = ref.Get();
        if (!mesh) continue;
        mesh->SetBlendShapeWeight(0, weights.shape0);
        if (female) {
            mesh->SetBlendShapeWeight(2, weights.shape2);
            mesh->SetBlendShapeWeight(1, weights.shape1);
        }
    }
}

void CharacterController::Grow() {
    // The scale advances by one ScaleStep from its current value, while the body shape weight is
    // set to the target outright. The new weight reaches the meshes in the next frame's
    // UpdateBlendShapes.
    const GrowthTarget target = CharacterGrowth::EvaluateGrowth(MuscleScaleBound, Muscle());
    transform().SetLocalScale(CharacterGrowth::ScaleStep(transform().localScale(), target.scale));
    BodyShapeWeight = target.bodyShapeWeight;
}

// After all per-frame work: each holder takes its hand's pose, then the hand point moves to its
// rest place for the body shape and the animation learns whether the hand may lift.
void CharacterController::LateUpdate() {
    Animator* anim = animator.Get();
    // Keeps one flag per hand at the same index, so hands added or removed at run time stay
    // matched.
    handFlags_.resize(Hands.size());
    for (std::size_t i = 0; i < Hands.size(); ++i) {
        Hand& hand = Hands[i];
        Transform* point = hand.HandPoint.Get();
        Transform* holder = hand.HandPointNonParent.Get();
        if (point && holder) {
            holder->SetPositionAndRotation(point->position(), point->rotation());
            // The multiplier comes after the clamp, so the final scale can pass MaxSizeOfObject:
            // with a maximum of 3 and a multiplier of 2, a hand scale of 4 is clamped to 3 and
            // gives 6. Hands smaller than 1 count as 1.
            const float s = Mathf::Clamp(point->lossyScale().x, 1.0f, MaxSizeOfObject);
            holder->SetLocalScale(Vector3::one() * s * ObjectSizeMultiplier);
        }
        if (point && hand.HandPointLower && hand.HandPointUpper) {
            const float t = CharacterGrowth::HandRestBlend(BodyShapeWeight);
            point->SetLocalPosition(
                Vector3::Lerp(hand.HandPointLower->localPosition(), hand.HandPointUpper->localPosition(), t));
        }
        if (anim) {
            AnimatorParameter& flag = handFlags_[i];
            const std::string_view name = flag.name();
            // Tests whether the flag's name is TriggerName plus the suffix without building the
            // joined string, which is then made only when the name has changed.
            if (name.size() != hand.TriggerName.size() + kAvaibleSuffix.size() ||
                !name.starts_with(hand.TriggerName) || !name.ends_with(kAvaibleSuffix)) {
                flag.SetName(hand.TriggerName + std::string(kAvaibleSuffix));
            }
            anim->SetBool(flag, hand.avaible);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Camera gestures and taps

CameraGestureRig CharacterController::GestureRig() const {
    // Built anew for each gesture, so changed speeds or targets apply at once. Unset targets
    // arrive as null, which the gestures check for.
    return {CameraPosition.Get(),  CameraCenter.Get(), camDirection,
            DefaultCameraDistance, CameraZoomSpeed,    CameraRotationSpeed};
}

void CharacterController::PinchZoom() {
    const Input* input = runtime().Find<Input>();
    // Assigned on every call, also to false, so a pinch suppresses the tap only in the frame in
    // which it moved the camera.
    zooming = input != nullptr && CameraGestures::PinchZoom(*input, GestureRig());
}

void CharacterController::DragTurn() {
    if (const Input* input = runtime().Find<Input>())
        CameraGestures::DragTurn(*input, GestureRig(), runtime().time().deltaTime);
}

void CharacterController::Tap() {
    // Opponents run the same Update, so without the isPlayer test one tap would lift for them as
    // well.
    if (!isPlayer || zooming) return;
    Input* input = runtime().Find<Input>();
    if (!input) return;
    const bool fingerTap = input->touchCount() == 1 && input->GetTouch(0).phase == TouchPhase::Began;
    // On the desktop build the mouse stands in for the player's finger.
    const bool mouseTap = runtime().platform == RuntimePlatform::Desktop && input->GetMouseButtonDown(0);
    if (!fingerTap && !mouseTap) return;
    // Keeps a press on a button from also starting a lift.
    if (IsPointerOverUI(runtime())) return;
    Click(false);
}

// ---------------------------------------------------------------------------------------------
// Lifting

bool CharacterController::HandIsReady(const Hand& hand) const {
    // An unavailable hand is refused whatever its animation does. The animator check further down
    // covers a hand whose finished flag is false, as it is at the start or when no end was
    // reported: it is ready outside a "Bicep" state or past 95% of one.
    if (!hand.avaible) return false;
    if (hand.animationsFinished) return true;
    Animator* anim = animator.Get();
    if (!anim) return true;
    const AnimatorStateInfo& state = anim->GetCurrentAnimatorStateInfo(hand.AnimatorIndex);
    return !state.IsTag(kBicepTag) || state.normalizedTime > kReadyNormalizedTime;
}

void CharacterController::Click(bool /*byHand*/) {
    Animator* anim = animator.Get();
    if (anim) {
        // Lift Speed is seconds per lift, so its inverse is the playback speed. A value of zero
        // or below (a broken remote table) plays at normal speed rather than at infinity.
        float speed = 1.0f;
        if (LiftUpgrade && LiftUpgrade->Value() > 0.0f) speed = 1.0f / LiftUpgrade->Value();
        // Set before the hands are checked, so even an attempt that finds no ready hand updates
        // the speed. A Lift Speed of 0.5 seconds gives 2, and an ExtraTap of 1 makes it 3.
        anim->SetFloat(kBicepSpeed, speed + ExtraTap);
    }

    std::vector<Hand*> ready;
    for (Hand& hand : Hands) {
        if (HandIsReady(hand)) ready.push_back(&hand);
    }
    if (ready.empty()) return;
    // A random number is drawn only when there is a real choice. The pointers refer into Hands,
    // which must not be resized while they are in use.
    Hand* chosen =
        ready.size() == 1
            ? ready.front()
            : ready[static_cast<std::size_t>(runtime().random().Range(0, static_cast<int>(ready.size())))];
    // From here the hand depends on AnimFinishEvent or the animator check to become ready again.
    chosen->animationsFinished = false;

    GameManager* manager = GameManager::instance.Get();
    if (manager && manager->blockClicks) return;
    if (anim) anim->SetTrigger(chosen->TriggerName);
}

void CharacterController::Bicep() {
    HapticsOf(runtime()).Play(HapticPreset::SoftImpact);
    OnBicep.Invoke();
    LiftObject* held = InstanciedLiftObject.Get();
    // The first hand's object decides the gain, whichever hand made the lift. Haptics and OnBicep
    // have already run, so an empty hand still gives feedback but adds no muscle.
    if (!held || !held->ObjectInfo) {
        Log::Warning(kModule,
                     "'" + gameObject().name + "' lifted with nothing in its first hand; no muscle added");
        return;
    }
    // Heavier weights land louder: from the first dumbbell's gain to a billion a lift.
    if (isPlayer) {
        // The floor of 1 keeps the logarithm from going below zero. A gain of 1 plays at 0.55,
        // 1,000 at 0.55 + 0.45 × 3/9 = 0.70, and a billion or more at 1.0.
        const double gain = std::max(1.0, static_cast<double>(held->ObjectInfo->MuscleGain));
        PlaySound(runtime(), "lift",
                  0.55f + 0.45f * static_cast<float>(std::min(1.0, std::log10(gain) / 9.0)));
    }
    SetMuscle(SaturatingAdd(Muscle(), held->ObjectInfo->GetMuscleGain(LiftMultiplier())));
    // Listeners already see the new muscle count, but MaxMuscle is raised only after they return.
    LiftAction(held->ObjectInfo->GetMuscleGain(LiftMultiplier()));
    if (MaxMuscle() < Muscle()) SetMaxMuscle(Muscle());
}

float CharacterController::LiftMultiplier() const {
    // Opponents look up the player's multiplier at each lift, so a boost affects them at once.
    // Their own MuscleMultiplier plays no part here.
    if (isPlayer) return MuscleMultiplier;
    const GameManager* manager = GameManager::instance.Get();
    const CharacterController* player = manager != nullptr ? manager->PlayerController() : nullptr;
    return player != nullptr ? player->MuscleMultiplier : 1.0f;
}

void CharacterController::AnimFinishEvent(int handIndex) {
    // The index comes from the animation's event, so it is checked before the cast, which would
    // turn a negative value into a huge one.
    if (handIndex < 0 || handIndex >= static_cast<int>(Hands.size())) {
        Log::Warning(kModule, "lift end reported for hand " + std::to_string(handIndex) + ", which '" +
                                  gameObject().name + "' does not have");
        return;
    }
    Hands[static_cast<std::size_t>(handIndex)].animationsFinished = true;
}

void CharacterController::ChangeLiftObject(const std::shared_ptr<LiftObjectData>& liftObject, Hand& hand) {
    Transform* holder = hand.HandPointNonParent.Get();
    if (holder) {
        // Walks a copy of the child list, so the loop does not depend on what Destroy does to the
        // original.
        for (Transform* child : std::vector<Transform*>(holder->children())) Destroy(&child->gameObject());
    }
    // For nullptr the work ends here: this hand is emptied, the other hand is untouched and no
    // event is raised. The old object is already gone at this point, so the failures below also
    // leave the hand empty.
    if (!liftObject) return;
    if (!holder) {
        Log::Warning(kModule,
                     "'" + gameObject().name + "' has a hand without a holder; prepare it with LoadPlayer");
        return;
    }
    if (!liftObject->Prefab) {
        Log::Warning(kModule, "lift object '" + liftObject->Id + "' has no model template");
        return;
    }
    GameObject* copy = Instantiate(liftObject->Prefab, holder);
    LiftObject* component = copy ? copy->GetComponent<LiftObject>() : nullptr;
    if (!component) {
        Log::Warning(kModule,
                     "the model of lift object '" + liftObject->Id + "' has no LiftObject on its root");
        if (copy) Destroy(copy);
        return;
    }
    // Set before the component is published below, because Bicep and the listeners read the gain
    // from it.
    component->ObjectInfo = liftObject;
    Transform& placed = copy->transform();
    placed.SetLocalPosition(Vector3::zero());
    placed.SetLocalRotation(component->HoldRot);
    // Unit scale leaves the size to the holder, which LateUpdate rescales every frame.
    placed.SetLocalScale(Vector3::one());

    // The first hand is recognised by its address, so callers must pass a reference to the element
    // in Hands; a copy would never match.
    if (Hands.empty() || &hand != &Hands.front()) return;
    InstanciedLiftObject = component;
    HeldItemChangedAction(component);
    // The second hand mirrors the first. The nested call goes no deeper, since Hands[1] fails the
    // first-hand test above.
    if (Hands.size() > 1 && Hands[1].avaible) ChangeLiftObject(liftObject, Hands[1]);
}

bool CharacterController::IsPointerOverUI() {
    GameManager* manager = GameManager::instance.Get();
    return manager && IsPointerOverUI(manager->runtime());
}

bool CharacterController::IsPointerOverUI(Runtime& run) {
    EventSystem* events = run.Find<EventSystem>();
    if (!events) return false;
    if (const Input* input = run.Find<Input>()) {
        // Each new touch is tested by its own finger id; fingers already resting on the screen are
        // skipped. The call without an id after the loop covers the mouse pointer.
        for (const Touch& touch : input->touches()) {
            if (touch.phase == TouchPhase::Began && events->IsPointerOverUI(touch.fingerId)) return true;
        }
    }
    return events->IsPointerOverUI();
}

// ---------------------------------------------------------------------------------------------
// Preparation

std::shared_ptr<CharacterController::Character> CharacterController::LoadPlayer(
    const PlayerInfo& playerInfo) {
    if (CameraCenter) CameraCenterDefaultPosition = CameraCenter->localPosition();

    CharacterLooks::MakeOwnMaterials(Body.Get(), Face.Get(), DressMaterial, FaceMaterial);

    auto record = std::make_shared<Character>();
    record->playerInfo = playerInfo;
    record->characterController = this;
    // Both fields share one record. It must be linked before SetCharacterGender below, which reads
    // the gender from it.
    _character = record;
    connectedChracter = record;

    if (CameraCenter && CameraPosition) {
        DefaultCameraDistance =
            Vector3::Distance(CameraCenter->localPosition(), CameraPosition->localPosition());
        // Deliberately keeps its length. With an offset 4 units long, a 6 pixel pinch at a zoom
        // speed of 0.01 moves the camera 6 × 4 × 0.01 = 0.24 units.
        camDirection = CameraPosition->localPosition() - CameraCenter->localPosition();
    }

    for (std::size_t i = 0; i < Hands.size(); ++i) {
        // Each call makes new holders and overwrites the references OnDestroy uses for removal, so
        // a character should be prepared only once.
        GameObject* holder = scene().CreateObject(gameObject().name + " hand holder " + std::to_string(i));
        Hands[i].HandPointNonParent = &holder->transform();
    }

    SetCharacterGender();
    LoadUpgrades();
    // Activation waits until the record, holders, look and upgrades are in place.
    gameObject().SetActive(true);
    return record;
}

void CharacterController::SetCharacterGender() {
    const std::int32_t gender = connectedChracter ? connectedChracter->playerInfo.characterGender : 0;
    CharacterLooks::Apply(gender, Male, Female,
                          {SellectedGender, DressMaterial, FaceMaterial, BlendShapeSkinnedMeshRenderers});
}

// ---------------------------------------------------------------------------------------------
// Upgrades

void CharacterController::LoadUpgrades() {
    LiftUpgrade = Upgrade::Find(upgrades, "Lift Speed");
    EarningUpgrade = Upgrade::Find(upgrades, "Earning");
    OfflineIncomeUpgrade = Upgrade::Find(upgrades, "Offline Income");
    // A missing upgrade is reported but does not stop the load. Later uses test the pointer, and
    // Click and ApplyMuscleMultiplier fall back to a value of 1.
    if (!LiftUpgrade || !EarningUpgrade || !OfflineIncomeUpgrade) {
        Log::Warning(kModule,
                     "'" + gameObject().name +
                         "' lacks one of the upgrades \"Lift Speed\", \"Earning\", \"Offline Income\"");
    }

    // The handler holds a Ref instead of `this`, so an upgrade that outlives the character finds
    // null and does nothing. Handlers are appended, so a second load would add them again.
    Ref<CharacterController> self(this);
    if (LiftUpgrade) LiftUpgrade->OnUpgrade += [] {};
    if (EarningUpgrade) {
        EarningUpgrade->OnUpgrade += [self] {
            if (CharacterController* character = self.Get()) character->ApplyMuscleMultiplier();
        };
    }
    if (OfflineIncomeUpgrade) OfflineIncomeUpgrade->OnUpgrade += [] {};

    // Remote tables: every member of a remote entry replaces the local one, present or not, so
    // a remote entry must carry all six.
    const std::string remote = Read(RemoteKeys::Upgrades);
    // Text that cannot be read is logged and leaves the local tables in use.
    if (!remote.empty()) {
        if (auto data = FromJsonOrLog<UpgradeData>(remote, JsonReadSettings{}, kModule,
                                                   "remote setting \"Upgrades\"")) {
            Upgrade::TakeTables(upgrades, *data);
        }
    }

    // Saved levels only: the designer or remote tables always win over stored ones.
    KeyValueStore* store = runtime().Find<KeyValueStore>();
    // Comes after the remote tables because a saved level is checked against the upgrade's top
    // level, which those tables can change.
    if (store && store->HasKey(kUpgradesKey)) {
        JsonReadSettings settings;
        settings.ignoreNullValues = true;
        if (auto saved = FromJsonOrLog<UpgradeData>(store->GetString(kUpgradesKey), settings, kModule,
                                                    "stored \"Upgrades\"")) {
            if (!Upgrade::TakeLevels(upgrades, *saved)) {
                store->RejectValue(kUpgradesKey, "holds a level outside 0 to the upgrade's top level",
                                   "the nearest level", kModule);
            }
        }
    }
    // Runs once tables and levels are settled, so the multiplier matches the loaded Earning level.
    ApplyMuscleMultiplier();
}

void CharacterController::ApplyMuscleMultiplier() {
    // Computed afresh from both factors, so ending a boost needs no division: an Earning value of
    // 1.5 gives 3 under a boost of 2 and 1.5 again once the boost is back to 1.
    MuscleMultiplier = (EarningUpgrade ? EarningUpgrade->Value() : 1.0f) * MuscleMultiplierBoost;
}

void CharacterController::SaveUpgrades() {
    // Does not consult ShouldStore, unlike the muscle and height setters, so the caller decides
    // whose upgrades are written.
    runtime().Get<KeyValueStore>().SetString(kUpgradesKey, ToJson(Upgrade::Records(upgrades)));
}

}  // namespace bq
