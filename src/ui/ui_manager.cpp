#include "ui/ui_manager.h"

#include <optional>

#include "ads/sdk_manager.h"
#include "ads/view/rewarded_button.h"
#include "character/character_controller.h"
#include "core/game_manager.h"
#include "core/game_services.h"
#include "core/remote_keys.h"
#include "items/item_group.h"
#include "items/unlockable.h"
#include "platform/render/camera_component.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/single_instance.h"
#include "platform/runtime/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "ui/battle_button.h"
#include "ui/character_creator.h"
#include "ui/hud_feedback.h"
#include "ui/next_item_ui.h"
#include "util/height_formatter.h"
#include "util/kilo_formatter.h"
#include "versus/versus_match.h"

namespace bq {

namespace {

// World height x 20 is the millimetre value the height text takes.
constexpr double kHeightToMillimetres = 20.0;

// The first weight of the list the player does not own and that is not `except`.
std::shared_ptr<Unlockable> FirstUnowned(const ItemGroup& group, const std::shared_ptr<Unlockable>& except) {
    for (const auto& item : group.items) {
        if (item != nullptr && !item->Unlocked && item != except) return item;
    }
    return nullptr;
}

// Shows or hides a panel and hands it the weight.
void Offer(NextItemUI* panel, const std::shared_ptr<Unlockable>& item) {
    if (panel == nullptr) return;
    // Most frames it is the weight the panel already shows: a weight, no cast needed.
    if (const Unlockable* shown = panel->liftObject.get(); shown != nullptr && shown == item.get()) {
        panel->gameObject().SetActive(true);
        return;
    }
    auto weight = std::dynamic_pointer_cast<LiftObjectData>(item);
    panel->gameObject().SetActive(weight != nullptr);
    // The panel keeps what it was given; it is given again only when the weight changes,
    // which spares a new preview picture every frame.
    if (weight != nullptr && panel->liftObject != weight) panel->SetItem(weight);
}

}  // namespace

void UIManager::Awake() {
    if (!RegisterSingleInstance(instance, this)) Destroy(&gameObject());
    ShowBattleButtonAfter = Read(RemoteKeys::ShowBattleButtonAfter);
}

void UIManager::Start() {
    if (GameManager* game = GameManager::instance.Get()) FollowGame(*game);
}

void UIManager::FollowGame(GameManager& game) {
    followed_ = &game;
    Ref<UIManager> self(this);
    soldHandler_ = game.MuscleSoldAction.Add([self](std::int32_t muscle) {
        GameManager* manager = GameManager::instance.Get();
        CharacterController* player = manager != nullptr ? manager->PlayerController() : nullptr;
        if (self && player != nullptr) HudFeedback::FlyMoneyIcons(*self, *player, muscle);
    });
    loadedHandler_ = game.ReturningPlayerLoadedAction.Add([self] {
        if (self && self->IngameCanvas) {
            self->IngameCanvas->SetEnabled(true);
        } else {
            Log::Warning("ui", "no HUD canvas to enable for the returning player");
        }
    });
    creatorHandler_ = game.OpenCharacterCreatorAction.Add([self] {
        if (self && self->CharacterCreator) {
            self->CharacterCreator->Show();
        } else {
            Log::Error("ui", "the HUD has no character creator: the new player cannot start");
        }
    });
}

void UIManager::OnDestroy() {
    if (GameManager* game = followed_.Get()) {
        game->MuscleSoldAction.Remove(soldHandler_);
        game->ReturningPlayerLoadedAction.Remove(loadedHandler_);
        game->OpenCharacterCreatorAction.Remove(creatorHandler_);
    }
}

void UIManager::Update() {
    GameManager* game = GameManager::instance.Get();
    if (game == nullptr) return;
    const int level = game->UnlockedItemToLevel();
    CharacterController* player = game->PlayerController();

    if (BattleButton) BattleButton->gameObject().SetActive(level >= ShowBattleButtonAfter);

    if (MuscleText && player != nullptr) muscleShown_.Show(*MuscleText, player->Muscle());
    if (MoneyText) moneyShown_.Show(*MoneyText, game->TotalCurrency());

    PlaceScoreLines();
    UpdateNextItems();

    const bool allowed = RewardedButtonsAllowed();
    for (const Ref<RewardedButton>& button : RewardedButtons) {
        if (button) button->gameObject().SetActive(allowed && !button->hide);
    }
}

void UIManager::PlaceScoreLines() {
    GameManager* game = GameManager::instance.Get();
    CharacterController* player = game != nullptr ? game->PlayerController() : nullptr;
    if (player == nullptr || !player->CharacterHeadTopPoint) return;
    const Vector3 p = player->transform().position();
    const float best = player->MaxScoreHeight();
    const float head = player->CharacterHeadTopPoint->position().y;

    if (const CameraComponent* camera = CameraComponent::main.Get()) {
        // Depth 0: the markers are screen-space UI, drawn at the character's place on screen.
        // Placing a marker moves no camera: its view is read and set up once for both.
        const Camera::ScreenProjection view(camera->camera());
        auto place = [&view](GameObject* line, Vector3 world) {
            if (line == nullptr) return;
            Vector3 screen = view.WorldToScreenPoint(world);
            screen.z = 0;
            line->transform().SetPosition(screen);
        };
        place(MaxScoreLine.Get(), {p.x, p.y + best, p.z});
        place(CurrentScoreLine.Get(), {p.x, p.y + head, p.z});
    }
    if (CurrentScoreLine) CurrentScoreLine->SetActive(best > head);

    if (MaxScoreText) ShowHeight(*MaxScoreText, bestShown_, best * kHeightToMillimetres);
    if (CurrentScoreText) ShowHeight(*CurrentScoreText, headShown_, head * kHeightToMillimetres);
}

void UIManager::ShowHeight(Text& text, ShownHeight& shown, double millimetres) {
    const NumberCulture& culture = NumberCulture::Current();
    // The same height in the same culture is the same text: most frames the best height, and
    // often the head's, have not moved at all.
    if (shown.millimetres != millimetres || shown.culture != culture.name) {
        const std::optional<long long> tenths = HeightFormatter::ShownTenths(millimetres);
        if (!tenths || *tenths != shown.tenths || shown.culture != culture.name) {
            shown.text = HeightFormatter::MilimeterToImperial(millimetres, culture);
            shown.tenths = tenths.value_or(-1);
            shown.culture = culture.name;
        }
        shown.millimetres = millimetres;
    }
    if (text.text != shown.text) text.text = shown.text;
}

void UIManager::UpdateNextItems() {
    GameManager* game = GameManager::instance.Get();
    if (game == nullptr || !game->WeightGroup) return;
    const ItemGroup& weights = *game->WeightGroup;

    // Searched again only once the shown weight is bought, so the panels keep their weights
    // between purchases: buying the second-next one leaves the next one offered.
    if (NextWeightItem == nullptr || NextWeightItem->Unlocked)
        NextWeightItem = FirstUnowned(weights, nullptr);
    Offer(nextItemUI.Get(), NextWeightItem);

    if (SecondNextWeightItem == nullptr || SecondNextWeightItem->Unlocked ||
        SecondNextWeightItem == NextWeightItem) {
        SecondNextWeightItem = FirstUnowned(weights, NextWeightItem);
    }
    Offer(secondNextItemUI.Get(), SecondNextWeightItem);
}

bool UIManager::RewardedButtonsAllowed() const {
    const GameManager* game = GameManager::instance.Get();
    const SDKManager* sdk = SDKManager::instance.Get();
    if (game == nullptr || !game->WeightGroup) return false;
    const int threshold =
        sdk != nullptr ? sdk->ShowRewardedButtonsAfterLevel : Read(RemoteKeys::ShowRewardedButtonsAfterLevel);
    return game->WeightGroup->LastUnlocked >= threshold;
}

void UIManager::SellButton() {
    if (GameManager::instance) GameManager::instance->SellMuscles();
}

void UIManager::OpenVersusScreen() {
    GameManager* game = GameManager::instance.Get();
    const int level = game != nullptr ? game->UnlockedItemToLevel() : -1;
    if (level < Read(RemoteKeys::battle_unlock_level)) {
        HapticsOf(runtime()).Play(HapticPreset::Failure);
        PlaySound(runtime(), "locked");
        return;
    }
    if (game->VersusMatch) {
        game->VersusMatch->ShowVersusMatch();
    } else {
        Log::Warning("ui", "battle pressed but the scene has no versus mode");
    }
}

}  // namespace bq
