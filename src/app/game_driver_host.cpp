/*
 * Runs one game session for a driver: it describes the game's state as JSON, carries out the
 * game's own commands and plays the game as a bot. The live objects are reached through the
 * managers' static instances, which may be null, so they are looked up again for each dump,
 * command and bot turn. The bot's loop answers whatever covers the screen first, then shops, uses
 * powerups and taps. Its presses, taps and waits go through the driver, which advances the frames;
 * a driver must therefore be set before the bot can play.
 */
#include "app/game_driver_host.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "ads/ads_dump.h"
#include "ads/sdk_manager.h"
#include "character/character_controller.h"
#include "character/lift_object.h"
#include "core/game_manager.h"
#include "core/remote_keys.h"
#include "items/item_group.h"
#include "items/unlockable.h"
#include "items/view/object_skip_offer.h"
#include "platform/audio/recording_audio.h"
#include "platform/headless/driver_command.h"
#include "platform/headless/headless_driver.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/transform.h"
#include "platform/services/analytics_recorder.h"
#include "platform/services/debug_panel_registry.h"
#include "platform/services/recording_haptics.h"
#include "platform/services/simulated_ad_commands.h"
#include "platform/services/simulated_ad_network.h"
#include "platform/services/simulated_review_client.h"
#include "platform/text/outside_text.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/control_registry.h"
#include "platform/ui/text.h"
#include "powerups/powerup_manager.h"
#include "powerups/view/active_powerup_identicator.h"
#include "powerups/view/powerup_button.h"
#include "powerups/view/powerup_offer.h"
#include "powerups/view/powerups_dump.h"
#include "reengagement/view/offline_muscle_ui.h"
#include "reengagement/view/rate_screen.h"
#include "reengagement/view/reengagement_dump.h"
#include "scene/game_assets.h"
#include "ui/battle_button.h"
#include "ui/buy_button.h"
#include "ui/character_creator.h"
#include "ui/current_item_ui.h"
#include "ui/next_item_ui.h"
#include "ui/onboard_ui.h"
#include "ui/settings.h"
#include "ui/shop.h"
#include "ui/shop_item_description_box_ui.h"
#include "ui/ui_manager.h"
#include "ui/upgrade.h"
#include "ui/upgrades_open_button.h"
#include "ui/upgrades_page.h"
#include "versus/versus_dump.h"
#include "versus/versus_match.h"

namespace bq {

namespace {

using Json = nlohmann::ordered_json;

// The id of the lift object in a hand's holder, or null for an empty hand.
Json HeldIn(const CharacterController::Hand& hand) {
    // The first child that carries a lift object with its data gives the id; other children of the
    // holder are passed over.
    const Transform* holder = hand.HandPointNonParent.Get();
    if (!holder) return nullptr;
    for (const Transform* child : holder->children()) {
        const LiftObject* object = child->gameObject().GetComponent<LiftObject>();
        if (object && object->ObjectInfo) return object->ObjectInfo->Id;
    }
    return nullptr;
}

// One item group as the dump shows it. The items keep the group's own order, which is also the
// order the bot buys weights in.
Json GroupDump(const ItemGroup& group) {
    Json out;
    out["selected"] = group.SellectedItem ? Json(group.SellectedItem->Id) : Json(nullptr);
    out["lastUnlocked"] = group.LastUnlocked;
    Json items = Json::array();
    for (const auto& item : group.items) {
        Json entry;
        entry["id"] = item->Id;
        entry["owned"] = item->Unlocked;
        entry["cost"] = item->GetCost();
        // "gain" and "capacity" exist just for the item types that have them, so a reader of the
        // dump must expect the keys to be missing elsewhere.
        if (auto* weight = dynamic_cast<const LiftObjectData*>(item.get()))
            entry["gain"] = weight->GetMuscleGain();
        if (auto* genetic = dynamic_cast<const GeneticItemData*>(item.get())) {
            entry["capacity"] = genetic->MaxMuscleCapacity;
        }
        items.push_back(std::move(entry));
    }
    out["items"] = std::move(items);
    return out;
}

// A shown text under its field name; hidden texts (a hidden panel's, the badge at zero) are
// left out, so the dump says what the player reads.
void AddText(Json& texts, const char* name, const Ref<Text>& text) {
    // A text that was never connected is treated like a hidden one: the key is missing, not null
    // or empty.
    if (text && text->gameObject().activeInHierarchy()) texts[name] = text->text;
}

// The caller has checked that the panel is showing; the buy button is optional, and without it
// there is no CostText.
Json PanelTexts(const NextItemUI& panel) {
    Json texts = Json::object();
    AddText(texts, "itemName", panel.itemName);
    AddText(texts, "itemMuscleGain", panel.itemMuscleGain);
    if (panel.BuyButton) AddText(texts, "CostText", panel.BuyButton->CostText);
    return texts;
}

// Every HUD text by its field name; a window's or panel's texts under its field name.
Json HudTexts(const UIManager& ui, Scene& scene) {
    Json texts = Json::object();
    AddText(texts, "MuscleText", ui.MuscleText);
    AddText(texts, "MoneyText", ui.MoneyText);
    AddText(texts, "MaxScoreText", ui.MaxScoreText);
    AddText(texts, "CurrentScoreText", ui.CurrentScoreText);
    // A hidden panel leaves no key at all, so the key's presence tells that the panel is up.
    if (ui.nextItemUI && ui.nextItemUI->gameObject().activeInHierarchy())
        texts["nextItemUI"] = PanelTexts(*ui.nextItemUI);
    if (ui.secondNextItemUI && ui.secondNextItemUI->gameObject().activeInHierarchy())
        texts["secondNextItemUI"] = PanelTexts(*ui.secondNextItemUI);
    // Unlike the panels above, this entry is made whenever the object exists; with its texts
    // hidden it is an empty object. The upgrades badge below works the same way.
    if (ui.currentItemUI) {
        Json current = Json::object();
        AddText(current, "itemName", ui.currentItemUI->itemName);
        AddText(current, "itemMuscleGain", ui.currentItemUI->itemMuscleGain);
        texts["currentItemUI"] = std::move(current);
    }
    if (ui.BattleButton && ui.BattleButton->gameObject().activeInHierarchy()) {
        Json battle = Json::object();
        AddText(battle, "LockLevelText", ui.BattleButton->LockLevelText);
        texts["BattleButton"] = std::move(battle);
    }
    if (const UpgradesOpenButton* badge = scene.FindObjectOfType<UpgradesOpenButton>(true)) {
        Json button = Json::object();
        AddText(button, "NotifierText", badge->NotifierText);
        texts["UpgradesOpenButton"] = std::move(button);
    }
    if (ui.Shop && ui.Shop->DescriptionBox && ui.Shop->DescriptionBox->gameObject().activeInHierarchy()) {
        const ShopItemDescriptionBoxUI& box = *ui.Shop->DescriptionBox;
        Json detail = Json::object();
        AddText(detail, "itemName", box.itemName);
        AddText(detail, "itemDescription", box.itemDescription);
        if (box.BuyButton) AddText(detail, "CostText", box.BuyButton->CostText);
        texts["DescriptionBox"] = std::move(detail);
    }
    // The rows in panel order, as an array: upgrade names hold spaces, which dump paths cannot.
    Json rows = Json::array();
    for (const Upgrade* row : scene.FindObjectsOfType<Upgrade>(true)) {
        // The search also hands back rows of a closed page. Without this test they would fill the
        // array with empty objects.
        if (!row->gameObject().activeInHierarchy()) continue;
        Json entry = Json::object();
        AddText(entry, "UpgradeNameText", row->UpgradeNameText);
        AddText(entry, "UgradeValue", row->UgradeValue);
        AddText(entry, "UpgradeValueNext", row->UpgradeValueNext);
        if (row->BuyButton) AddText(entry, "CostText", row->BuyButton->CostText);
        rows.push_back(std::move(entry));
    }
    // With no row showing the key is left out, so a reader sees either a filled array or nothing.
    if (!rows.empty()) texts["Upgrade"] = std::move(rows);
    if (ui.offlineMuscleUI && ui.offlineMuscleUI->gameObject().activeInHierarchy()) {
        Json offline = Json::object();
        AddText(offline, "muscleText", ui.offlineMuscleUI->muscleText);
        AddText(offline, "multipliedMuscleText", ui.offlineMuscleUI->multipliedMuscleText);
        texts["OfflineMuscleUI"] = std::move(offline);
    }
    if (ui.powerupOffer && ui.powerupOffer->gameObject().activeInHierarchy()) {
        Json offer = Json::object();
        AddText(offer, "PowerupName", ui.powerupOffer->PowerupName);
        AddText(offer, "Description", ui.powerupOffer->Description);
        AddText(offer, "Timer", ui.powerupOffer->Timer);
        texts["PowerupOffer"] = std::move(offer);
    }
    // The running powerups' seconds, top to bottom.
    Json seconds = Json::array();
    for (const ActivePowerupIdenticator* indicator : scene.FindObjectsOfType<ActivePowerupIdenticator>()) {
        if (indicator->Time && indicator->Time->gameObject().activeInHierarchy())
            seconds.push_back(indicator->Time->text);
    }
    if (!seconds.empty()) texts["ActivePowerupIdenticator"] = std::move(seconds);
    return texts;
}

// Every option of the debug panel's options objects with its current value.
Json DebugDump() {
    // The properties of all the sets share one flat object: if two sets use the same name, the
    // later value replaces the earlier one. Visiting the value keeps its own type in the JSON, so
    // a number stays a number.
    Json out = Json::object();
    for (const DebugOptionSet* set : DebugPanelRegistry::Current().sets()) {
        for (const DebugProperty& property : set->properties()) {
            // An option that cannot be read has no value to show.
            if (!property.get) continue;
            std::visit([&](auto value) { out[property.name] = value; }, property.get());
        }
    }
    return out;
}

// The open windows, in a fixed order: the creator, the powerup offer, the pages, the settings
// panel and the onboarding finger.
Json OpenWindows(const UIManager& ui, Scene& scene) {
    // A window counts as open when its object and its parents are active. The list follows the
    // order of the calls below, not which window lies on top.
    Json windows = Json::array();
    auto add = [&windows](const char* name, const GameObject* object) {
        if (object != nullptr && object->activeInHierarchy()) windows.push_back(name);
    };
    if (ui.CharacterCreator) add("CharacterCreator", &ui.CharacterCreator->gameObject());
    if (ui.powerupOffer) add("PowerupOffer", &ui.powerupOffer->gameObject());
    if (ui.Shop) add("Shop", &ui.Shop->gameObject());
    if (const UpgradesPage* page = scene.FindObjectOfType<UpgradesPage>(true))
        add("UpgradesPage", &page->gameObject());
    // The object tested is the menu the component controls, not the component's own object. The
    // finger, the rating screen and the four versus screens are handled the same way.
    if (Settings::instance) add("Settings", Settings::instance->SettingsMenu.Get());
    if (ui.OnboardUI) add("Finger", ui.OnboardUI->Finger.Get());
    if (ui.offlineMuscleUI) add("OfflineMuscleUI", &ui.offlineMuscleUI->gameObject());
    if (ui.objectSkipOffer) add("ObjectSkipOffer", &ui.objectSkipOffer->gameObject());
    if (RateScreen::instance) add("RateUI", RateScreen::instance->RateUI.Get());
    if (const GameManager* manager = GameManager::instance.Get(); manager && manager->VersusMatch) {
        const VersusMatch& versus = *manager->VersusMatch;
        add("MatchScreen", versus.MatchScreen.Get());
        add("BattleScreen", versus.BattleScreen.Get());
        add("WinScreen", versus.WinScreen.Get());
        add("LoseScreen", versus.LoseScreen.Get());
    }
    return windows;
}

// The bot's shopping: the cheapest thing it could buy next (the next unowned weight or an
// upgrade below its maximum), bought with the game's own operations.
struct BotPurchase {
    // Infinity stands for "nothing found yet": when every weight is owned, the first upgrade below
    // its maximum still beats it.
    double cost = std::numeric_limits<double>::infinity();
    std::shared_ptr<Unlockable> item;                       // a weight, or
    std::shared_ptr<CharacterController::Upgrade> upgrade;  // an upgrade; neither: nothing
    bool any() const { return item != nullptr || upgrade != nullptr; }
};

// Finds the next purchase without making it. With the next weight at 100 and upgrades at 100 and
// 80, the weight is kept against the first upgrade, since a tie does not replace it, and the
// second upgrade then wins at 80.
BotPurchase CheapestPurchase(GameManager& manager, CharacterController& player) {
    BotPurchase best;
    if (manager.WeightGroup) {
        for (const auto& item : manager.WeightGroup->items) {
            if (item->Unlocked) continue;
            best = {static_cast<double>(item->GetCost()), item, nullptr};
            // Weights are bought in the group's order, so the first unowned one is the sole
            // candidate, even if a later one were cheaper.
            break;
        }
    }
    for (const auto& upgrade : player.upgrades) {
        // An upgrade at its maximum is out, and the others must be strictly cheaper than the best
        // so far.
        if (upgrade->UpgradeLevel >= upgrade->MaxLevel || upgrade->Cost() >= best.cost) continue;
        best = {static_cast<double>(upgrade->Cost()), nullptr, upgrade};
    }
    return best;
}

// A weight goes through its own buying operation. An upgrade is paid for here, and nothing changes
// when the money is refused.
void Buy(const BotPurchase& purchase, GameManager& manager, CharacterController& player) {
    if (purchase.item) {
        purchase.item->BuyObject(false, "Ingame");
        return;
    }
    const auto& u = purchase.upgrade;
    if (!u || !manager.TrySpend(static_cast<double>(u->Cost()))) return;
    // The level rises after the payment, so the price asked was that of the level being bought. It
    // rises before the listeners are told and the upgrades are saved, so both work from the new
    // level.
    u->UpgradeLevel += 1;
    u->OnUpgrade.Invoke();
    player.SaveUpgrades();
}

// Sells only when the money after the sale pays for the cheapest next thing, then buys
// everything affordable, cheapest first.
void BotShop(GameManager& manager, CharacterController& player) {
    BotPurchase next = CheapestPurchase(manager, player);
    // One muscle is counted as one unit of money. With a price of 100 and 40 in hand, 70 muscle is
    // enough (110) and is sold below, while 50 (90) is kept and the bot goes on lifting.
    if (!next.any() || manager.TotalCurrency() + player.Muscle() < next.cost) return;
    if (manager.TotalCurrency() < next.cost) manager.SellMuscles();
    // No frame passes inside this loop, so a purchase that changed nothing would be tried forever;
    // the guard ends it after 100 rounds.
    for (int guard = 0; guard < 100; ++guard) {
        // Chosen anew each round, because a purchase changes the money and what comes next.
        next = CheapestPurchase(manager, player);
        if (!next.any() || manager.TotalCurrency() < next.cost) break;
        Buy(next, manager, player);
    }
}

// Either sign is enough: an overlay on the screen, or a rewarded ad's entry in the list of jobs
// that hold interstitials back. RunBot asks this before it ends a visit, so the player does not
// leave in the middle of an ad.
bool AdUnderWay(Runtime& run) {
    const SimulatedAdNetwork* network = SimulatedAdNetwork::Of(run);
    if (network && network->overlay() != SimulatedAdNetwork::Overlay::None) return true;
    const SDKManager* sdk = SDKManager::instance.Get();
    return sdk && std::find(sdk->PauseInterstitialJobs.begin(), sdk->PauseInterstitialJobs.end(),
                            "RewardedAds") != sdk->PauseInterstitialJobs.end();
}

// Anything but the closed state counts, so searching for an opponent and the win and lose screens
// keep the bot from leaving too.
bool BattleOpen() {
    const GameManager* manager = GameManager::instance.Get();
    const VersusMatch* versus = manager ? manager->VersusMatch.Get() : nullptr;
    return versus != nullptr && versus->state() != VersusMatch::State::Closed;
}

// The bot's versus battles: it opens one whenever the battle button lets it in and a minute of
// play has passed since the last, fights by tapping, doubles a win when a rewarded ad is ready
// (watching it to the end) and goes home; after a loss it leaves. True when it played a step
// of the mode this time round, so the main game's turn is skipped.
bool BotVersus(HeadlessDriver& driver, Runtime& run, float& nextBattleAt) {
    // One step of the battle mode per call, chosen by the match's state. The time of the next
    // battle belongs to RunBot and is passed in by reference, so it lasts from one call to the
    // next.
    GameManager* manager = GameManager::instance.Get();
    VersusMatch* versus = manager ? manager->VersusMatch.Get() : nullptr;
    if (versus == nullptr || !manager->CharacterLoaded) return false;
    const float now = run.time().time;
    std::string ignored;
    auto ready = [&run](const char* control) { return ControlRegistry::Of(run).Pressable(control); };
    switch (versus->state()) {
        case VersusMatch::State::Closed:
            // The level is tested as well as the button, and the clock before both, so the bot
            // does not go from one battle straight into the next.
            if (now < nextBattleAt ||
                manager->UnlockedItemToLevel() < Read(RemoteKeys::battle_unlock_level) || !ready("battle")) {
                return false;
            }
            // A refused press returns false, and the main game gets the turn instead.
            return driver.Press("battle", ignored);
        case VersusMatch::State::Searching:
            driver.Frames(1);
            return true;
        case VersusMatch::State::Card:
            // Waiting means running a frame. Returning true without one would leave the loop in
            // RunBot turning on the same frame for good.
            if (!driver.Press("versus.fight", ignored)) driver.Frames(1);
            return true;
        case VersusMatch::State::Ready:
        case VersusMatch::State::Battle:
            driver.Tap(driver.screenCentre());
            return true;
        case VersusMatch::State::Won: {
            // Set again on each turn spent on this screen, so the minute counts from the last of
            // them: seen at 300 seconds, the next battle may open at 360.
            nextBattleAt = now + 60;
            SimulatedAdNetwork* network = SimulatedAdNetwork::Of(run);
            if (network && ready("versus.double")) {
                std::string error;
                // Tells the simulated network how the next ad ends before the press that asks for
                // it. If that press is refused, the bot falls through to the home button.
                RunSimulatedAdCommand(*network, {"next", "success"}, error);
                if (driver.Press("versus.double", ignored)) return true;
            }
            // An ad under way keeps both buttons off until it ends.
            if (!driver.Press("versus.home", ignored)) driver.Frames(1);
            return true;
        }
        case VersusMatch::State::Lost:
            nextBattleAt = now + 60;
            if (!driver.Press("versus.close", ignored)) driver.Frames(1);
            return true;
    }
    // Reached only with a state outside the cases above, since each of them returns.
    return false;
}

// The bot's answer to the skip offer window: it takes the offer when an ad is ready and
// declines once the decline button shows. True when it answered or is waiting for the window.
bool BotSkipOffer(HeadlessDriver& driver, Runtime& run) {
    // The offer is answered in the same way for each player: no profile is passed in, so
    // takeOffers has no say here.
    const UIManager* ui = UIManager::instance.Get();
    if (ui == nullptr || !ui->objectSkipOffer || !ui->objectSkipOffer->Showing()) return false;
    std::string ignored;
    const auto watch = ControlRegistry::Of(run).Find("skip.watch");
    SimulatedAdNetwork* network = SimulatedAdNetwork::Of(run);
    // An offer whose button is hidden or disabled is treated as one without an ad, which leads to
    // the decline button below.
    if (network && watch && watch->visible && watch->interactable) {
        std::string error;
        RunSimulatedAdCommand(*network, {"next", "success"}, error);
        if (driver.Press("skip.watch", ignored)) return true;
    }
    // Until the decline button can be pressed, a frame is run so that the window can get on.
    if (!driver.Press("skip.nothanks", ignored)) driver.Frames(1);
    return true;
}

}  // namespace

// The arguments are moved into members, and the session is built from those members, not from the
// emptied arguments. Members are initialised in the order the class declares them, so session_ has
// to stay declared after options_ and assets_.
GameDriverHost::GameDriverHost(SessionOptions options, std::shared_ptr<const GameAssets> assets,
                               std::shared_ptr<AnalyticsRecorder> analytics,
                               std::shared_ptr<RecordingHaptics> haptics,
                               std::shared_ptr<RecordingAudio> sounds)
    : options_(std::move(options)),
      assets_(std::move(assets)),
      analytics_(std::move(analytics)),
      haptics_(std::move(haptics)),
      sounds_(std::move(sounds)),
      session_(std::make_unique<GameSession>(options_, assets_)) {}

GameDriverHost::~GameDriverHost() = default;

void GameDriverHost::Restart() {
    // The wall clock carries over: a restart is a new process on the same device, not a trip
    // back in time.
    if (session_) {
        // Read before the reset, because the clock belongs to the session's runtime.
        options_.clock = session_->runtime().wallClock().Now();
        // The old session is gone before the new one starts, so the two never share the static
        // instances or the data folder. References to the old runtime are dead from here on;
        // callers must ask for runtime() again.
        session_.reset();
    }
    // Apart from the clock the options are unchanged, so the new session uses the same data folder
    // and seed as the first.
    session_ = std::make_unique<GameSession>(options_, assets_);
}

// The main keys are written even before the game has its objects, with stand-by values: 0 for
// amounts, 1 for the multiplier, -1 for the level and null for the held weight. Reading is not
// without effect, because the recorders at the end hand over what they hold.
Json GameDriverHost::Dump() {
    Json dump;
    GameManager* manager = GameManager::instance.Get();
    CharacterController* player = manager ? manager->PlayerController() : nullptr;
    dump["money"] = manager ? manager->TotalCurrency() : 0.0;
    dump["muscle"] = player ? player->Muscle() : 0;
    dump["maxMuscle"] = player ? player->MaxMuscle() : 0;
    dump["level"] = manager ? manager->UnlockedItemToLevel() : -1;
    dump["characterLoaded"] = manager ? manager->CharacterLoaded : false;
    dump["maxScoreHeight"] = player ? player->MaxScoreHeight() : 0.0f;
    dump["headHeight"] =
        player && player->CharacterHeadTopPoint ? player->CharacterHeadTopPoint->position().y : 0.0f;
    dump["bodyScale"] = player ? player->transform().localScale().x : 0.0f;
    dump["bodyShapeWeight"] = player ? player->BodyShapeWeight : 0.0f;
    dump["muscleMultiplier"] = player ? player->MuscleMultiplier : 1.0f;
    dump["extraTap"] = player ? player->ExtraTap : 0.0f;
    Json hands = Json::array();
    if (player) {
        for (const CharacterController::Hand& hand : player->Hands) {
            hands.push_back({{"available", hand.avaible}, {"held", HeldIn(hand)}});
        }
    }
    dump["hands"] = std::move(hands);
    dump["held"] = player && player->InstanciedLiftObject && player->InstanciedLiftObject->ObjectInfo
                       ? Json(player->InstanciedLiftObject->ObjectInfo->Id)
                       : Json(nullptr);
    Json groups = Json::object();
    if (manager) {
        // Groups are keyed by name, so two groups with the same name would leave one entry.
        for (const auto& group : manager->itemGroups) groups[group->ItemGroupName] = GroupDump(*group);
    }
    dump["groups"] = std::move(groups);
    Json upgrades = Json::array();
    if (player) {
        for (const auto& upgrade : player->upgrades) {
            Json entry;
            entry["name"] = upgrade->UpgradeName;
            entry["level"] = upgrade->UpgradeLevel;
            entry["maxLevel"] = upgrade->MaxLevel;
            entry["cost"] = upgrade->Cost();
            entry["value"] = upgrade->Value();
            entry["nextValue"] = upgrade->NextValue();
            upgrades.push_back(std::move(entry));
        }
    }
    dump["upgrades"] = std::move(upgrades);

    Json controls = Json::object();
    // Hidden and disabled controls are listed too; the flags tell whether a press would be taken.
    for (const auto& [name, state] : ControlRegistry::Of(runtime()).All()) {
        controls[name] =
            Json{{"visible", state.visible}, {"interactable", state.interactable}, {"text", state.text}};
    }
    dump["controls"] = std::move(controls);

    Json texts = Json::object();
    Json windows = Json::array();
    // Without a UI manager both stay empty, but the keys are still written below.
    if (UIManager* ui = UIManager::instance.Get()) {
        texts = HudTexts(*ui, runtime().scene());
        windows = OpenWindows(*ui, runtime().scene());
    }
    for (const auto& [object, window] :
         {std::pair{"SecondCopyNotice", "SecondCopy"}, std::pair{"ReadOnlySaveNotice", "ReadOnlySave"}}) {
        // These notices are looked up in the scene by object name, not through the UI manager, so
        // they are reported without one as well. They come after the other windows, under the
        // shorter name of the pair.
        if (GameObject* notice = runtime().scene().Find(object); notice && notice->activeInHierarchy())
            windows.push_back(window);
    }
    dump["texts"] = std::move(texts);
    dump["windows"] = std::move(windows);
    Json pauseJobs = Json::array();
    if (SDKManager* sdk = SDKManager::instance.Get()) {
        for (const auto& job : sdk->PauseInterstitialJobs) pauseJobs.push_back(job);
    }
    dump["pauseJobs"] = std::move(pauseJobs);
    dump["ads"] = AdsDump(runtime());
    dump["offline"] = OfflineDump();
    dump["notifications"] = NotificationsDump(runtime());
    // What a long run must not pile up: the scene's objects and the running tweens.
    dump["objects"] = runtime().scene().objectCount();
    dump["tweens"] = TweenEngine::Of(runtime()).activeCount();
    dump["rate"] = RateDump();
    dump["versus"] = VersusDump(manager ? manager->VersusMatch.Get() : nullptr);
    dump["powerups"] = PowerupsDump();
    Json skipOffers = Json::array();
    if (manager) {
        for (const auto& offer : manager->ObjectSkipOffers) {
            skipOffers.push_back(Json{{"OfferNumber", offer.OfferNumber},
                                      {"ShowAfterItemUnlocked", offer.ShowAfterItemUnlocked},
                                      {"offered", offer.offered}});
        }
    }
    dump["skipOffers"] = std::move(skipOffers);
    dump["debug"] = DebugDump();
    const UIManager* hudManager = UIManager::instance.Get();
    const auto showing =
        hudManager && hudManager->objectSkipOffer ? hudManager->objectSkipOffer->Showing() : nullptr;
    // The id of the item on offer, or null while no offer is showing.
    dump["skipOfferShowing"] = showing ? Json(showing->Id) : Json(nullptr);

    Json events = Json::array();
    // A run without a recorder still gets the key, with an empty array; the haptics and sounds
    // below do the same.
    if (analytics_) {
        for (const auto& event : analytics_->Take()) events.push_back(event.ToJson());
    }
    dump["events"] = std::move(events);
    Json haptics = Json::array();
    if (haptics_) {
        for (const auto& name : haptics_->Take()) haptics.push_back(name);
    }
    dump["haptics"] = std::move(haptics);
    // The clips heard since the last dump, oldest first, at most RecordingAudio::kWindow.
    Json sounds = Json::array();
    if (sounds_) {
        for (const auto& name : sounds_->Take()) sounds.push_back(name);
    }
    dump["sounds"] = std::move(sounds);
    return dump;
}

// The return value says whether the command is one of the game's, not whether it worked: a bad
// argument returns true with the error set. False leaves the name to the caller.
bool GameDriverHost::RunGameCommand(const DriverCommand& command, std::string& error) {
    if (command.name == "ad") {
        SimulatedAdNetwork* network = SimulatedAdNetwork::Of(runtime());
        if (!network) {
            error = "ad: this run has no ad network";
            return true;
        }
        RunSimulatedAdCommand(*network, command.args, error);
        return true;
    }
    if (command.name == "muscle") {
        // A tester's shortcut to any stage of the growth: the player's muscle (and best) set.
        GameManager* manager = GameManager::instance.Get();
        CharacterController* player = manager ? manager->PlayerController() : nullptr;
        const auto value = command.args.size() == 1 ? ParseDriverNumber(command.args[0]) : std::nullopt;
        // Checked as a double before the cast, since converting a value outside the 32-bit range
        // is undefined. 2147483647 is the largest value that fits; 2.5 fails because it differs
        // from its floor, and so does a NaN, which equals nothing.
        if (!value || *value < 0 || *value > 2147483647.0 || *value != std::floor(*value)) {
            error = "usage: muscle N (a whole number from 0 to 2147483647)";
        } else if (!player) {
            error = "muscle: there is no player character yet";
        } else {
            player->SetMuscle(static_cast<std::int32_t>(*value));
            // The best is raised but not lowered: with a best of 500, "muscle 200" leaves it at
            // 500 and "muscle 900" makes it 900. The muscle is read back from the player instead
            // of being taken from the argument.
            player->SetMaxMuscle(std::max(player->MaxMuscle(), player->Muscle()));
        }
        return true;
    }
    if (command.name == "set" || command.name == "call") {
        // The debug panel's options, through the same registry and setters as the panel.
        DebugPanelRegistry& registry = DebugPanelRegistry::Current();
        if (command.name == "set") {
            if (command.args.size() != 2) {
                error = "usage: set OPTION VALUE";
            } else {
                // The registry's answer becomes the command's error text as it is.
                error = registry.SetFromText(command.args[0], command.args[1]);
            }
        } else if (command.args.size() != 1) {
            error = "usage: call ACTION";
        } else if (!registry.Invoke(command.args[0])) {
            error = "call: no debug action named \"" + command.args[0] + "\"";
        }
        return true;
    }
    if (command.name == "review") {
        // The cast gives null both when there is no review client and when it is of another kind,
        // so one test covers both.
        auto* review = dynamic_cast<SimulatedReviewClient*>(runtime().Find<StoreReviewClient>());
        if (!review) {
            error = "review: this run has no simulated store";
            return true;
        }
        RunSimulatedReviewCommand(*review, command.args, error);
        return true;
    }
    if (command.name == "bot") {
        if (command.args.empty() || command.args.size() > 2) {
            error = "usage: bot MINUTES [PLAYER]";
            return true;
        }
        // The default applies when no name is given; a name that is not in players.json is an
        // error and does not fall back to it.
        const PlayerProfileAsset* player = &DefaultPlayer();
        if (command.args.size() == 2) {
            player = assets_->FindPlayer(command.args[1]);
            if (!player) {
                error = "bot: no player \"" + Excerpt(command.args[1], 40) + "\" in players.json";
                return true;
            }
        }
        auto minutes = ParseDriverNumber(command.args[0]);
        if (!minutes || *minutes <= 0 || *minutes > 100000) {
            error = "bot: MINUTES must be a positive number of game minutes";
            return true;
        }
        // Progress goes to the driver's error stream, apart from its normal output. Without a
        // driver RunBot returns at once, so std::cerr just fills the argument.
        RunBot(*minutes, driver_ ? driver_->errorStream() : std::cerr, player);
        return true;
    }
    return false;
}

// Looks for "greedy" in the assets, then takes the first player listed, and builds a profile from
// the default values when there are none. That profile is static, so the returned reference stays
// valid.
const PlayerProfileAsset& GameDriverHost::DefaultPlayer() const {
    if (const PlayerProfileAsset* greedy = assets_->FindPlayer("greedy")) return *greedy;
    static const PlayerProfileAsset kGreedy = [] {
        PlayerProfileAsset greedy;
        greedy.name = "greedy";
        return greedy;
    }();
    return assets_->players.empty() ? kGreedy : assets_->players.front();
}

// True while an ad covers the screen, with at least one step already taken; the caller must then
// skip the rest of its turn. The time the close button was first seen is kept between calls, with
// -1 for "not seen yet".
bool GameDriverHost::BotAdOverlay(const PlayerProfileAsset& player) {
    SimulatedAdNetwork* network = SimulatedAdNetwork::Of(runtime());
    if (!network || network->overlay() == SimulatedAdNetwork::Overlay::None) {
        // Cleared with the overlay, so an ad that went away by itself does not pass its time on to
        // the next one.
        botCloseSeenAt_ = -1;
        return false;
    }
    // A rewarded one is watched to its end, an interstitial closed once its close button has
    // been there for the player's reaction time.
    const float now = runtime().time().time;
    if (network->countdownSeconds() <= 0 && network->overlayClosable()) {
        if (botCloseSeenAt_ < 0) botCloseSeenAt_ = now;
        // With a reaction time of 1.5 seconds, a close button first seen at 12.0 is pressed on the
        // first turn at 13.5 or later.
        if (now - botCloseSeenAt_ >= player.adReactionSeconds) {
            // Cleared before the press: if the press is refused, the reaction time starts over.
            botCloseSeenAt_ = -1;
            std::string ignored;
            if (driver_->Press("ad.close", ignored)) return true;
        }
    }
    driver_->Frames(1);
    return true;
}

// Keeps one control name per powerup, because the bot asks for them turn after turn and would
// otherwise build the same text each time. Use the reference at once; a later call may add an
// entry.
ControlName& GameDriverHost::PowerupControlOf(const std::string& powerup) {
    for (PowerupControl& known : powerupControls_) {
        if (known.powerup == powerup) return known.control;
    }
    return powerupControls_.emplace_back(PowerupControl{powerup, ControlName("powerup.button:" + powerup)})
        .control;
}

bool GameDriverHost::BotPowerups(const PlayerProfileAsset& player) {
    // A press the game does not take is no failure of the bot's: it simply plays on.
    std::string ignored;
    const ControlRegistry& controls = ControlRegistry::Of(runtime());
    const SDKManager* sdk = SDKManager::instance.Get();
    // Without an ad manager no ad counts as ready, which leaves the free choices below.
    const bool adReady = sdk && sdk->IsRewardedAvaible;
    // Back from an absence: the offline muscle, tripled for an ad by players who take one.
    if (player.tripleOffline && adReady && controls.Pressable(offlineTriple_))
        return driver_->Press(offlineTriple_.name(), ignored);
    // Also the way out for a player who would triple the muscle when no ad is ready.
    if (controls.Pressable(offlineCollect_)) return driver_->Press(offlineCollect_.name(), ignored);
    const bool take = player.takeOffers && adReady;
    const PowerupManager* powerups = PowerupManager::instance.Get();
    if (!powerups) return false;
    for (const Ref<GameObject>& object : powerups->PowerupButtons) {
        const PowerupButton* button = object ? object->GetComponent<PowerupButton>() : nullptr;
        if (!button || !button->ConnectedPowerup) continue;
        // A free use is taken by each player; one that costs an ad needs both a player who takes
        // offers and an ad that is ready.
        const bool free = button->ConnectedPowerup->freeUsedAmount > 0;
        if (!free && !take) continue;
        ControlName& control = PowerupControlOf(button->ConnectedPowerup->powerupName);
        // The first button that can be pressed ends the search, so one call starts at most one
        // powerup. A refused press returns false, and the turn goes on to the tap.
        if (button->canInteract && controls.Pressable(control))
            return driver_->Press(control.name(), ignored);
    }
    return false;
}

bool GameDriverHost::BotOfferPopup(const PlayerProfileAsset& player) {
    std::string ignored;
    const ControlRegistry& controls = ControlRegistry::Of(runtime());
    // The rating prompt covers everything, the popup too, until a star is pressed: the bot
    // gives five.
    if (controls.Pressable(rateStar_)) return driver_->Press(rateStar_.name(), ignored);
    const SDKManager* sdk = SDKManager::instance.Get();
    // A player who takes offers declines while no ad is ready, instead of waiting for one with the
    // popup open.
    const bool take = player.takeOffers && sdk && sdk->IsRewardedAvaible;
    if (take && controls.Pressable(offerWatch_)) return driver_->Press(offerWatch_.name(), ignored);
    // When neither button fits the choice yet, nothing is pressed and false lets the rest of the
    // turn run, which moves the game on.
    if (!take && controls.Pressable(offerNoThanks_)) return driver_->Press(offerNoThanks_.name(), ignored);
    return false;
}

// Spreads the visits evenly over the day. With 4 visits of 10 minutes, a day of 86400 seconds
// gives 21600 per visit; less the 600 played, the player is away for 21000. The profile has to
// keep sessionsPerDay above zero and its visits shorter than a day in total.
void GameDriverHost::BotAway(const PlayerProfileAsset& player) {
    const double day = 24.0 * 60.0 * 60.0;
    const double away = day / player.sessionsPerDay - player.sessionMinutes * 60.0;
    std::string ignored;
    // Goes through the same parser and driver as a script line, so an absence here is the one a
    // script can write.
    auto run = [&](const std::string& line) {
        DriverParseResult parsed = ParseDriverLine(line, 0);
        if (parsed.command) driver_->Run(*parsed.command, ignored);
    };
    // The clock moves while the game is paused, so it meets the whole absence when it resumes.
    run("pause");
    run("clock +" + std::to_string(static_cast<long long>(away)));
    run("resume");
    run("focus on");
    // Lets the game react to the return before the bot looks at its screens.
    driver_->Frames(1);
}

// Plays for the given game minutes, or until the game asks to quit or afterStep returns false.
// Each turn takes the first thing that applies and starts over; shopping is the exception, as it
// runs no frames and leaves the turn open. afterStep may be empty, and a null profile means the
// default player.
void GameDriverHost::RunBot(double minutes, std::ostream& out, const PlayerProfileAsset* profile,
                            const std::function<bool()>& afterStep) {
    if (!driver_) return;
    const PlayerProfileAsset& player = profile ? *profile : DefaultPlayer();
    const double dt = driver_->dt();
    // Play is measured in frames, not in wall-clock time, so absences do not use it up. Two
    // minutes at 1/60 second are 7200 frames.
    const long long frames = std::llround(minutes * 60.0 / dt);
    // At least 1, because the report divides by it and a very long frame would round it to 0.
    const long long framesPerMinute = std::max<long long>(1, std::llround(60.0 / dt));
    // 0 marks a player without visits, who plays straight through.
    const long long framesPerSession =
        player.sessionMinutes > 0 ? std::max<long long>(1, std::llround(player.sessionMinutes * 60.0 / dt))
                                  : 0;
    // Counted from here, so frames run by earlier commands do not shorten the bot's play.
    const long long start = runtime().time().frameCount;
    long long nextReport = framesPerMinute;
    float nextBattleAt = 0;
    long long nextLeave = framesPerSession;
    double nextTapAt = 0;
    // Tested between turns, so the last turn may run past the limit by the frames it needs.
    while (runtime().time().frameCount - start < frames && !runtime().quitRequested()) {
        // The end of a visit; a battle or an advertisement under way is seen to its end first.
        if (framesPerSession > 0 && runtime().time().frameCount - start >= nextLeave && !BattleOpen() &&
            !AdUnderWay(runtime())) {
            // Moves by a fixed step from the planned time. With visits of 36000 frames, one held
            // up by a battle until 36500 is still followed by an end at 72000.
            nextLeave += framesPerSession;
            BotAway(player);
        }
        // Fetched each turn, because either may not exist yet in the first frames. The steps that
        // need them are then skipped, and the tap below still moves the game on.
        GameManager* manager = GameManager::instance.Get();
        CharacterController* character = manager ? manager->PlayerController() : nullptr;
        if (manager && !manager->CharacterLoaded) {
            // A new player: accept the character creator as it stands (the press runs frames).
            std::string ignored;
            // A refused press falls through to the steps below, which run frames until the creator
            // is ready.
            if (driver_->Press("creator.accept", ignored)) continue;
        }
        // An advertisement covers everything, the battle button and the skip offer too: a tap
        // meant for them would only land on the advertisement.
        if (BotAdOverlay(player)) {
            // A step that used up the turn reports here before the loop starts over, so the
            // callback sees the game after it.
            if (afterStep && !afterStep()) break;
            continue;
        }
        // Asked before the skip offer and the battle, since the rating prompt answered in it lies
        // over everything else.
        if (manager && manager->CharacterLoaded && BotOfferPopup(player)) {
            if (afterStep && !afterStep()) break;
            continue;
        }
        // The skip offer window covers the rest of the screen: it is answered first.
        if (BotSkipOffer(*driver_, runtime())) {
            if (afterStep && !afterStep()) break;
            continue;
        }
        // A battle is fought through its own screens; the rest of the game waits for it.
        if (player.battles && BotVersus(*driver_, runtime(), nextBattleAt)) {
            if (afterStep && !afterStep()) break;
            continue;
        }
        // Done before powerups and the tap, so a weight or upgrade bought now already counts for
        // the next lift.
        if (manager && character && manager->CharacterLoaded) BotShop(*manager, *character);
        if (manager && manager->CharacterLoaded && BotPowerups(player)) {
            if (afterStep && !afterStep()) break;
            continue;
        }
        // A tap whenever a hand may be ready, or at the player's own pace: the touch begins in
        // one frame and ends in the next.
        const double now = runtime().time().time;
        // A pace of 0 or less means a tap on each turn that gets this far.
        if (player.tapsPerSecond <= 0 || now >= nextTapAt) {
            driver_->Tap(driver_->screenCentre());
            // Counted from the planned time, so small delays do not slow the pace: at 4 taps a
            // second, a tap due at 10.00 and made at 10.02 is followed by one due at 10.25. After
            // a long gap the current time wins, so missed taps are not made up in a burst.
            if (player.tapsPerSecond > 0) nextTapAt = std::max(nextTapAt + 1.0 / player.tapsPerSecond, now);
        } else {
            driver_->Frames(1);
        }
        if (afterStep && !afterStep()) break;
        const long long played = runtime().time().frameCount - start;
        // The second test gives a closing line when the run ends between two minutes.
        if (played >= nextReport || played >= frames) {
            nextReport += framesPerMinute;
            // Whole minutes: 9000 frames at 3600 a minute print as minute 2.
            out << "bot: minute " << played / framesPerMinute;
            if (manager) {
                out << " level " << manager->UnlockedItemToLevel() << " money " << manager->TotalCurrency()
                    << " muscle " << (character ? character->Muscle() : 0);
            }
            if (character) {
                for (const auto& upgrade : character->upgrades) {
                    out << " " << upgrade->UpgradeName << " " << upgrade->UpgradeLevel;
                }
            }
            out << '\n';
        }
    }
    out.flush();
}

}  // namespace bq
