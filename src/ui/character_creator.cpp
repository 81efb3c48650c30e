/*
 * Finishes the player's profile, with or without showing a panel for it. Show and Accept both lead
 * to Complete, which puts the name into the profile, saves it as JSON, marks the character as
 * loaded and swaps this panel for the in-game canvas. The player's character holds the shared
 * profile that ChangeGender edits beforehand.
 */
#include "ui/character_creator.h"

#include "character/character_controller.h"
#include "core/game_manager.h"
#include "core/remote_keys.h"
#include "platform/json/json_record.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/store/key_value_store.h"
#include "platform/text/outside_text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "ui/ui_manager.h"

namespace bq {

namespace {
constexpr std::string_view kModule = "ui";
}

void CharacterCreator::Show() {
    characterCreationEnabled = Read(RemoteKeys::CharacterCreationEnabled);
    if (characterCreationEnabled) {
        gameObject().SetActive(true);
        return;
    }
    // With creation switched off the panel is skipped and the name is taken as it stands, even if
    // empty; the "Player" fallback belongs to Accept.
    Complete(TypedName());
}

void CharacterCreator::Accept() {
    const std::string typed = TypedName();
    Complete(typed.empty() ? "Player" : typed);
}

void CharacterCreator::ChangeGender(std::int32_t gender) {
    if (!GameManager::instance || GameManager::instance->playerCharacter == nullptr) return;
    // Written first because SetCharacterGender takes no argument. It is saved only when Complete
    // runs.
    GameManager::instance->playerCharacter->playerInfo.characterGender = gender;
    if (CharacterController* player = GameManager::instance->PlayerController()) player->SetCharacterGender();
}

std::string CharacterCreator::TypedName() const {
    return UsernameField ? UsernameField->text() : std::string();
}

void CharacterCreator::Complete(const std::string& playerName) {
    if (!GameManager::instance) {
        Log::Error(kModule, "no game manager: character creation cannot complete");
        return;
    }
    GameManager& game = *GameManager::instance;
    PlayerInfo profile;
    if (game.playerCharacter != nullptr) {
        game.playerCharacter->playerInfo.playerName = playerName;
        // Copied after the name is set, so the saved text includes it and any chosen gender.
        // Without a character, a default profile with just the name is saved.
        profile = game.playerCharacter->playerInfo;
    } else {
        profile.playerName = playerName;
    }
    const std::string text = ToJson(profile);
    Log::Info(kModule, Excerpt(text));
    runtime().Get<KeyValueStore>().SetString("PlayerInfo", text);
    game.CharacterLoaded = true;
    gameObject().SetActive(false);
    if (UIManager::instance && UIManager::instance->IngameCanvas)
        UIManager::instance->IngameCanvas->SetEnabled(true);
}

}  // namespace bq
