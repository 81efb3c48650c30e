/*
 * Keeps one row of the upgrades panel in step with the player's upgrade and carries out the
 * presses on its buttons. OnEnable looks the upgrade up by name and shares its record with the
 * player, so a level raised through the row is raised for the character too. Update reads that
 * record afresh, which is why nothing here redraws the row after a purchase. UpgradeNow takes the
 * money path or the advertisement path; a paid success and the advertisement's outcome both end in
 * ResultCallback.
 */
#include "ui/upgrade.h"

#include "ads/sdk_manager.h"
#include "ads/view/rewarded_button.h"
#include "core/game_manager.h"
#include "core/game_services.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/transform.h"
#include "platform/services/analytics_client.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/buy_button.h"
#include "ui/ui_manager.h"
#include "util/kilo_formatter.h"
#include "util/number_pattern.h"

namespace bq {

namespace {

// Null while there is no game manager, so callers test the result before use.
CharacterController* Player() {
    return GameManager::instance ? GameManager::instance->PlayerController() : nullptr;
}

// The level attached to analytics events; -1 stands in when there is no game manager.
int Level() {
    return GameManager::instance ? GameManager::instance->UnlockedItemToLevel() : -1;
}

// "F2": two decimals, always.
std::string TwoDecimals(float value, const NumberCulture& culture) {
    return FormatNumberPattern(static_cast<double>(value), NumberPattern{1, 2, 2}, culture);
}

}  // namespace

void Upgrade::OnEnable() {
    // Dropped first, so a row whose name no longer matches does not go on showing the upgrade it
    // had before.
    connectedUpgrade.reset();
    if (CharacterController* player = Player()) {
        for (const auto& upgrade : player->upgrades) {
            // Null entries are skipped, and the first match wins if two upgrades share a name.
            if (upgrade != nullptr && upgrade->UpgradeName == UpgradeName) {
                connectedUpgrade = upgrade;
                break;
            }
        }
    }
    if (!connectedUpgrade) {
        Log::Warning("ui", "upgrade row \"" + UpgradeName + "\" finds no upgrade of that name");
        return;
    }
    if (UpgradeNameText) UpgradeNameText->text = connectedUpgrade->UpgradeName;
}

void Upgrade::Update() {
    // Without a bound upgrade the row's widgets keep whatever they last showed.
    if (!connectedUpgrade) return;
    const CharacterController::Upgrade& upgrade = *connectedUpgrade;
    const NumberCulture& culture = CultureOf(runtime());
    if (UgradeValue) UgradeValue->text = TwoDecimals(upgrade.Value(), culture);
    if (BuyButton && BuyButton->CostText) BuyButton->CostText->text = KiloFormatter::numStr(upgrade.Cost());

    // Below the top level the row offers the next one; this branch returns, so the maximum layout
    // further down is reached only at or above MaxLevel.
    if (upgrade.UpgradeLevel < upgrade.MaxLevel) {
        if (RewardedButton) RewardedButton->hide = false;
        if (Max) Max->SetActive(false);
        if (UpgradeValueNext) UpgradeValueNext->text = TwoDecimals(upgrade.NextValue(), culture);
        if (BuyButton) {
            BuyButton->gameObject().SetActive(true);
            const double money = GameManager::instance ? GameManager::instance->TotalCurrency() : 0.0;
            // Money equal to the price is enough. Without a game manager the money counts as 0, so
            // only a free level could be bought.
            if (BuyButton->button)
                BuyButton->button->interactable = money >= static_cast<double>(upgrade.Cost());
        }
        if (RewardedButton) {
            // A level-gated button stays under the HUD's rule, which thus prevails over the row.
            const bool gated = RewardedButton->EffectedByMinLevel && UIManager::instance &&
                               !UIManager::instance->RewardedButtonsAllowed();
            RewardedButton->gameObject().SetActive(!gated);
        }
        return;
    }

    if (Max) Max->SetActive(true);
    if (RewardedButton) {
        RewardedButton->hide = true;
        RewardedButton->gameObject().SetActive(false);
    }
    if (BuyButton) BuyButton->gameObject().SetActive(false);
    // This copies a local position, so the two holders line up only if their parents share the
    // same frame.
    if (CurrentValueHolder && CurrentValueMaxHolder) {
        CurrentValueHolder->transform().SetLocalPosition(CurrentValueMaxHolder->transform().localPosition());
    }
}

void Upgrade::UpgradeNow(bool isRewarded) {
    // The buttons are locked before the outcome is asked for; ResultCallback unlocks them.
    if (RewardedButton && RewardedButton->button) RewardedButton->button->interactable = false;
    if (BuyButton && BuyButton->button) BuyButton->button->interactable = false;

    // The advertisement may end after the row is gone, so the callback holds a Ref and tests it
    // instead of using a bare this.
    Ref<Upgrade> self(this);
    if (isRewarded) {
        if (SDKManager* sdk = SDKManager::instance.Get()) {
            // The routine is started on the ad facade, not on the row.
            sdk->StartRoutine(sdk->ShowRewardedAd(UpgradeName, [self](RewardedResult::Result result) {
                if (self) self->ResultCallback(result);
            }));
        } else {
            Log::Warning("ui", "rewarded upgrade \"" + UpgradeName + "\" without an ad facade fails");
            ResultCallback(RewardedResult::Failed);
        }
    } else if (GameManager* game = GameManager::instance.Get(); game != nullptr && connectedUpgrade) {
        // The money is checked again at the press, whatever the button showed; the level goes up
        // only if TrySpend agrees.
        if (game->TrySpend(static_cast<double>(connectedUpgrade->Cost())))
            ResultCallback(RewardedResult::Success);
    }
    // Sent for every press, before a rewarded outcome is known and also when the money is short.
    AnalyticsClient::Event("Upgrade_" + UpgradeName, Level());
}

void Upgrade::ResultCallback(RewardedResult::Result result) {
    Haptics& haptics = HapticsOf(runtime());
    if (result != RewardedResult::Success) {
        haptics.Play(HapticPreset::Failure);
        PlaySound(runtime(), "locked");
    } else {
        haptics.Play(HapticPreset::Success);
        PlaySound(runtime(), "upgrade");
        if (connectedUpgrade) {
            // The level is raised before OnUpgrade, so that the hook already sees the new one.
            connectedUpgrade->UpgradeLevel += 1;
            connectedUpgrade->OnUpgrade();
        }
    }
    if (RewardedButton && RewardedButton->button) RewardedButton->button->interactable = true;
    if (BuyButton && BuyButton->button) BuyButton->button->interactable = true;
    // Saving comes last, so that it includes the level just gained.
    if (CharacterController* player = Player()) player->SaveUpgrades();
}

}  // namespace bq
