/*
 * Fills the held-weight panel at two rates: name and preview when an object is set, gain, tint and
 * lift bar on each update. The bar copies the animator's progress through a lift, and `trigger`
 * carries the fact that a lift was seen into the next frame, where the pulse is decided.
 */
#include "ui/current_item_ui.h"

#include <cmath>
#include <string>

#include "character/character_controller.h"
#include "character/lift_object.h"
#include "core/game_manager.h"
#include "items/unlockable.h"
#include "platform/animation/animator.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/preview_3d.h"
#include "platform/ui/text.h"

namespace bq {

namespace {

// The main hand's lift plays on this layer of the character's animator.
constexpr int kMainHandLayer = 1;
constexpr float kPulseAt = 0.95f;

}  // namespace

void CurrentItemUI::SetItem(const Ref<LiftObject>& item) {
    connectedItem = item;
    // A null item still replaces the old one, which stops Update early; the last name and picture
    // stay in place.
    if (!item) return;
    if (itemName) itemName->text = item->ObjectInfo ? item->ObjectInfo->Id : std::string();
    if (itemPreview) {
        itemPreview->target = &item->gameObject();
        itemPreview->targetRotation = item->ItemUIRot;
        itemPreview->cameraDistance = item->ItemUIScale;
        itemPreview->Refresh();
    }
}

void CurrentItemUI::Update() {
    LiftObject* item = connectedItem.Get();
    if (item == nullptr) return;

    if (itemMuscleGain && item->ObjectInfo)
        gainShown_.Show(*itemMuscleGain, item->ObjectInfo->GetMuscleGain());
    if (itemPreview) itemPreview->color = Color::white();

    if (FillImage == nullptr) return;
    // The fill read here was written by the previous Update, so the pulse lags a frame; a jump
    // from 0.94 to 0.02 gives none.
    if (trigger && FillImage->fillAmount() >= kPulseAt) {
        FillImage->SetFillAmount(0);
        Tween::BlendableScaleBy(transform(), Vector3{0.05f, 0.05f, 0.05f}, 0.025f)
            .SetLoops(2, LoopType::Yoyo);
        trigger = false;
    }

    // Stays 0 outside a "Bicep" state, emptying the bar.
    float fill = 0;
    GameManager* game = GameManager::instance.Get();
    CharacterController* character = game != nullptr ? game->PlayerController() : nullptr;
    if (character != nullptr && character->animator) {
        const AnimatorStateInfo& state = character->animator->GetCurrentAnimatorStateInfo(kMainHandLayer);
        if (state.IsTag("Bicep")) {
            trigger = true;
            // A lift past its end restarts the fill from the fraction, not from full.
            fill = state.normalizedTime - std::floor(state.normalizedTime);
        }
    }
    FillImage->SetFillAmount(fill);
}

}  // namespace bq
