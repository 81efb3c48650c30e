#include "ui/battle_button.h"

#include <string>

#include "core/game_manager.h"
#include "core/remote_keys.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/text.h"

namespace bq {

void BattleButton::Start() {
    lockedLevelUntil = Read(RemoteKeys::battle_unlock_level);
    if (LockLevelText) LockLevelText->text = "OBJ " + std::to_string(lockedLevelUntil);
}

void BattleButton::Update() {
    if (!GameManager::instance || !LockBar) return;
    // Only ever hidden: the level never goes down while the game runs.
    if (GameManager::instance->UnlockedItemToLevel() >= lockedLevelUntil) LockBar->SetActive(false);
}

}  // namespace bq
