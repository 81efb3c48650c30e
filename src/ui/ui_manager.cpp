#include "ui/ui_manager.h"

#include "character/character_controller.h"
#include "core/game_manager.h"
#include "core/game_services.h"
#include "core/remote_keys.h"
#include "platform/runtime/single_instance.h"
#include "platform/ui/text.h"
#include "util/kilo_formatter.h"

namespace bq {

void UIManager::Awake() {
    if (!RegisterSingleInstance(instance, this)) Destroy(&gameObject());
    ShowBattleButtonAfter = Read(RemoteKeys::ShowBattleButtonAfter);
}

void UIManager::Update() {
    GameManager* game = GameManager::instance.Get();
    if (game == nullptr) return;
    if (MuscleText && game->playerCharacter != nullptr && game->playerCharacter->characterController) {
        MuscleText->text = KiloFormatter::numStr(game->playerCharacter->characterController->Muscle());
    }
    if (MoneyText) MoneyText->text = KiloFormatter::numStr(game->TotalCurrency());
}

void UIManager::SellButton() {
    if (GameManager::instance) GameManager::instance->SellMuscles();
}

void UIManager::OpenVersusScreen() {
    const int level = GameManager::instance ? GameManager::instance->UnlockedItemToLevel() : -1;
    if (level < Read(RemoteKeys::battle_unlock_level)) {
        HapticsOf(runtime()).Play(HapticPreset::Failure);
        return;
    }
    // The versus screen opens here once the versus mode exists.
}

}  // namespace bq
