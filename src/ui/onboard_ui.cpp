#include "ui/onboard_ui.h"

#include "character/character_controller.h"
#include "core/game_manager.h"
#include "items/item_group.h"
#include "items/unlockable.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/transform.h"
#include "platform/store/key_value_store.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_done.h"
#include "platform/ui/button.h"
#include "ui/buy_button.h"
#include "ui/next_item_ui.h"
#include "ui/ui_manager.h"

namespace bq {

namespace {

constexpr float kFingerMoveSeconds = 0.5f;
constexpr double kLiftedRecentlySeconds = 1.0;
constexpr float kKeepAfterLiftSeconds = 2.0f;

CharacterController* Player() {
    return GameManager::instance ? GameManager::instance->PlayerController() : nullptr;
}

// The price of the second weight, the lesson's goal; read each time, as prices may change.
double SecondWeightCost() {
    GameManager* game = GameManager::instance.Get();
    if (game == nullptr || !game->WeightGroup || game->WeightGroup->items.size() < 2 ||
        game->WeightGroup->items[1] == nullptr) {
        return 0;
    }
    return static_cast<double>(game->WeightGroup->items[1]->GetCost());
}

double Money() {
    return GameManager::instance ? GameManager::instance->TotalCurrency() : 0.0;
}

double Muscle() {
    const CharacterController* player = Player();
    return player != nullptr ? static_cast<double>(player->Muscle()) : 0.0;
}

}  // namespace

void OnboardUI::Start() {
    Ref<OnboardUI> self(this);
    if (CharacterController* player = Player()) {
        player->OnBicep.Set([self] {
            if (self) self->LastBicepTime = self->runtime().wallClock().Now();
        });
    } else {
        Log::Warning("ui", "onboarding found no player character: the tap reminder never sees a lift");
    }
    FirstStart = runtime().Get<KeyValueStore>().GetInt("FirstStart", 0) == 1;
    if (GameManager* game = GameManager::instance.Get()) {
        game->StartRoutine(RemindTouch());
    } else {
        Log::Error("ui", "onboarding found no game manager: no hints");
    }
}

Routine OnboardUI::RemindTouch() {
    return RemindTouchFor(Ref<OnboardUI>(this));
}

void OnboardUI::PlaceFingerOnBicep() {
    if (Finger && BicepTouchPosition)
        Finger->transform().SetPosition(BicepTouchPosition->transform().position());
}

void OnboardUI::ShowFinger(bool shown) {
    if (Finger) Finger->SetActive(shown);
}

void OnboardUI::ShowMaxScoreLine(bool shown) {
    if (UIManager::instance && UIManager::instance->MaxScoreLine)
        UIManager::instance->MaxScoreLine->SetActive(shown);
}

double OnboardUI::SecondsSinceLastBicep() const {
    return runtime().wallClock().Now().SecondsSince(LastBicepTime);
}

// Every wait re-checks the game state, not button presses, so any order of play works; each
// step also ends the sequence quietly if the onboarding object is gone. Waits whose condition
// holds a handle are named before they are awaited: GCC 12 destroys a temporary made inside a
// co_await expression twice, which would release the handle's hold one time too many.
Routine OnboardUI::RemindTouchFor(Ref<OnboardUI> self) {
    if (!self) co_return;
    self->ShowMaxScoreLine(false);
    co_await Until([] { return GameManager::instance && GameManager::instance->CharacterLoaded; });
    if (!self) co_return;

    if (self->FirstStart) {
        self->ShowMaxScoreLine(true);
    } else {
        // Tap phase: until selling the muscle would pay for the second weight.
        self->ShowFinger(true);
        self->PlaceFingerOnBicep();
        while (!(Money() + Muscle() > SecondWeightCost() - 1)) {
            self->PlaceFingerOnBicep();
            co_await NextFrame{};
            if (!self) co_return;
        }

        // Sell phase, skipped when the money already covers the price.
        if (!(Money() >= SecondWeightCost())) {
            UIManager* ui = UIManager::instance.Get();
            if (self->Finger && ui != nullptr && ui->SellButtonUI) {
                TweenDone moved(Tween::Move(self->Finger->transform(),
                                            ui->SellButtonUI->transform().position(), kFingerMoveSeconds));
                co_await moved;
            }
            co_await Until([] { return Money() > SecondWeightCost() - 1; });
            if (!self) co_return;
        }

        // Buy phase: the finger points at the next weight's buy button until it is owned.
        if (UIManager* ui = UIManager::instance.Get();
            ui != nullptr && self->Finger && ui->nextItemUI && ui->nextItemUI->BuyButton) {
            Tween::Move(self->Finger->transform(), ui->nextItemUI->BuyButton->transform().position(),
                        kFingerMoveSeconds);
        }
        co_await Until([] {
            UIManager* ui = UIManager::instance.Get();
            return ui != nullptr && ui->nextItemUI && ui->nextItemUI->liftObject != nullptr;
        });
        const std::shared_ptr<LiftObjectData> item = UIManager::instance->nextItemUI->liftObject;
        Until owned([item] { return item->Unlocked; });
        co_await owned;
        if (!self) co_return;

        self->ShowFinger(false);
        self->FirstStart = true;
        self->runtime().Get<KeyValueStore>().SetInt("FirstStart", 1);
        self->ShowMaxScoreLine(true);
    }

    for (;;) {
        Until idle([self] { return !self || self->SecondsSinceLastBicep() > self->RemindBicepClickSeconds; });
        co_await idle;
        if (!self) co_return;
        self->PlaceFingerOnBicep();
        self->ShowFinger(true);
        Until lifted([self] { return !self || self->SecondsSinceLastBicep() < kLiftedRecentlySeconds; });
        co_await lifted;
        co_await Seconds{kKeepAfterLiftSeconds};
        if (!self) co_return;
        self->ShowFinger(false);
    }
}

}  // namespace bq
