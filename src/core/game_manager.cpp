/*
 * Runs the game's main state: money, item groups, the player's character, skip offers and offline
 * earnings. Awake applies remote settings and wires callbacks; Start swaps the authored items for
 * copies, loads the save and starts the skip offer sequence, which holds until CharacterLoaded is
 * true. Money changes made during play go through SetTotalCurrency, which stores the amount and
 * tells listeners. Leaving the game writes an offline record, and the next return, or the next
 * start, consumes it once. Most methods reach the character through PlayerController and must cope
 * with it being null.
 */
#include "core/game_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "ads/sdk_manager.h"
#include "character/lift_object.h"
#include "core/game_services.h"
#include "core/remote_keys.h"
#include "platform/json/json_record.h"
#include "platform/math/material.h"
#include "platform/render/camera_rig.h"
#include "platform/render/render_settings.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/single_instance.h"
#include "platform/store/key_value_store.h"
#include "platform/text/number_text.h"
#include "platform/text/outside_text.h"
#include "powerups/powerup_manager.h"
#include "reengagement/notification_manager.h"
#include "util/gradient_util.h"
#include "versus/versus_match.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "core";
constexpr const char* kOfflineEarnKey = "OfflineEarn";

// The versus mode holds this name in the ad facade's pause list while it is open.
bool VersusModeOpen() {
    const SDKManager* sdk = SDKManager::instance.Get();
    if (sdk == nullptr) return false;
    const auto& jobs = sdk->PauseInterstitialJobs;
    return std::find(jobs.begin(), jobs.end(), "VersusMatch") != jobs.end();
}

// The whole-unit height below y, kept inside the int32 range so a runaway height is no
// undefined behaviour.
std::int32_t FloorToInt32(float y) {
    const float floored = std::floor(y);
    if (std::isnan(floored)) return 0;
    // 2147483648 is exact as a float while the largest int32 is not, so the test uses >= on the
    // power of two; anything that passes both bounds fits the cast.
    if (floored >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (floored <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(floored);
}

}  // namespace

// The field and the store both hold the new amount before MoneyChangedAction runs, so a listener
// that reads either sees the value it was given. Only finiteness is checked here; the sign and the
// balance are checked in TrySpend.
void GameManager::SetTotalCurrency(double value) {
    if (!std::isfinite(value)) {
        Log::Warning(kModule, "money " + std::to_string(value) + " refused; it stays " +
                                  std::to_string(_totalCurrency));
        return;
    }
    _totalCurrency = value;
    // LoadSave parses this text with the same CultureOf, so the two sides have to change together.
    runtime().Get<KeyValueStore>().SetString("TotalCurrency", FormatDouble(value, CultureOf(runtime())));
    MoneyChangedAction(value);
}

// Spending the exact balance is allowed, and an amount of 0 succeeds too, saving and notifying as
// any other. The finiteness test has to come first: NaN compares false with everything, so it
// would slip past the balance test.
bool GameManager::TrySpend(double amount) {
    if (!std::isfinite(amount) || amount < 0) {
        Log::Warning(kModule, "spending " + std::to_string(amount) + " refused: no price");
        return false;
    }
    if (amount > TotalCurrency()) return false;
    SetTotalCurrency(TotalCurrency() - amount);
    return true;
}

CharacterController* GameManager::PlayerController() const {
    return playerCharacter != nullptr ? playerCharacter->characterController.Get() : nullptr;
}

// Gives -1 when there is no weight group.
std::int32_t GameManager::UnlockedItemToLevel() const {
    return WeightGroup ? WeightGroup->LastUnlocked : -1;
}

std::shared_ptr<GameManager::ItemGroup> GameManager::GetItemGroup(const std::string& name) const {
    for (const auto& group : itemGroups) {
        if (group != nullptr && group->ItemGroupName == name) return group;
    }
    return nullptr;
}

void GameManager::Awake() {
    // A second manager removes its object at the end of the frame but still does its
    // creation work meanwhile, as the engines do.
    if (!RegisterSingleInstance(instance, this)) Destroy(&gameObject());

    CapResolution();
    ItemCostMultiplier = Read(RemoteKeys::ItemCostMultiplier);

    WeightGroup = GetItemGroup("Weight");
    GeneticGroup = GetItemGroup("Genetic");
    if (!WeightGroup || !GeneticGroup) {
        Log::Error(kModule, "the scene lacks the \"Weight\" or the \"Genetic\" item group");
    }
    // The groups may outlive this component (a second copy's groups are shared records), so
    // the callbacks hold a handle rather than `this`.
    Ref<GameManager> self(this);
    if (WeightGroup) {
        WeightGroup->SellectItemAction.Set([self] {
            if (self) self->SellectItemActionWeight();
        });
    }
    if (GeneticGroup) {
        GeneticGroup->SellectItemAction.Set([self] {
            if (self) self->SellectItemActionGenetic();
        });
    }

    LoadSkipOffers();

    // The ad facade's rules run after ours; it registers itself before any game manager.
    if (Ref<SDKManager> sdk = SDKManager::instance) {
        // The link is made once, here, but the handle is tested at each call because the ad
        // manager may be destroyed before a later unlock or sale.
        NewItemUnlockedAction += [sdk](const std::shared_ptr<Unlockable>& item) {
            if (sdk) sdk->NewItemUnlockedAction(item);
        };
        SellButtonAction += [sdk] {
            if (sdk) sdk->SellButtonAction();
        };
    } else {
        Log::Error(kModule,
                   "no SDKManager registered before the game manager: no ad rules after unlocks and sales");
    }
}

void GameManager::CapResolution() {
    const int targetWidth = Read(RemoteKeys::AndroidResolution);
    Runtime& run = runtime();
    if (run.platform != RuntimePlatform::Android || run.screenWidth <= targetWidth) return;
    // Past this guard targetWidth is above 0 and screenWidth is larger still, so the division
    // below never meets a zero divisor.
    if (targetWidth <= 0) {
        Log::Warning(kModule, "remote \"AndroidResolution\" " + std::to_string(targetWidth) + " ignored");
        return;
    }
    // Integer arithmetic, truncating: 1080 x 2340 capped at 720 gives 720 x 1560.
    const auto height =
        static_cast<int>(static_cast<std::int64_t>(run.screenHeight) * targetWidth / run.screenWidth);
    run.SetResolution(targetWidth, height, true);
}

// Builds the offer list in two layers. A readable remote list replaces the authored one as a
// whole; the saved list then contributes nothing but its offered flags, matched by OfferNumber.
// Changed triggers or timers therefore take effect for players with an old save. The order
// matters: flags applied before the remote list would be lost with the list it replaces.
void GameManager::LoadSkipOffers() {
    const std::string remote = Read(RemoteKeys::ObjectSkipOffer);
    Log::Info(kModule, Excerpt(remote));
    if (!remote.empty()) {
        if (auto offers = FromJsonOrLog<ObjectSkipOfferRemote>(remote, JsonReadSettings{}, kModule,
                                                               "remote \"ObjectSkipOffer\"")) {
            ObjectSkipOffers = std::move(offers->ObjectSkipOffers);
        }
    }

    const std::string saved = runtime().Get<KeyValueStore>().GetString("ObjectSkipOffers");
    if (saved.empty()) return;
    Log::Info(kModule, Excerpt(saved));
    auto offers =
        FromJsonOrLog<ObjectSkipOfferRemote>(saved, JsonReadSettings{}, kModule, "\"ObjectSkipOffers\"");
    if (!offers) return;
    for (const ObjectSkipOfferData& savedOffer : offers->ObjectSkipOffers) {
        for (ObjectSkipOfferData& offer : ObjectSkipOffers) {
            if (offer.OfferNumber == savedOffer.OfferNumber) {
                // The saved flag wins in both directions, so a remote entry marked as offered
                // becomes open again if the save says it was not.
                offer.offered = savedOffer.offered;
                break;
            }
        }
    }
}

void GameManager::Start() {
    if (Material* sky = SkyMaterial(); sky != nullptr && SkyboxGradients.size() >= 2) {
        sky->SetTexture("_Ramp", GradientUtil::GradientToTexture(SkyboxGradients[0]));
        sky->SetTexture("_Ramp2", GradientUtil::GradientToTexture(SkyboxGradients[1]));
    } else if (SkyboxGradients.size() < 2) {
        Log::Error(kModule, "fewer than two sky gradients: the sky keeps its ramps");
    }

    // Run-time copies, so nothing the game does touches the authored data.
    for (const auto& group : itemGroups) {
        if (group == nullptr) continue;
        for (std::size_t p = 0; p < group->items.size(); ++p) {
            if (group->items[p] == nullptr) continue;
            // Null entries keep their place, so index is still the item's position in the group.
            // ConnectedGroup is a plain pointer and holds only while the group lives.
            std::shared_ptr<Unlockable> copy = group->items[p]->Clone();
            copy->name += "(Clone)";
            copy->ConnectedGroup = group.get();
            copy->index = static_cast<std::int32_t>(p);
            group->items[p] = std::move(copy);
        }
    }

    // Follows the cloning so that LoadGroup finds the run-time copies in the groups rather than
    // the authored items.
    LoadSave();
    StartRoutine(WaitForSkipOffer());
}

namespace {

// The longest money text the game writes is far shorter ("1.79769313486232E+308").
constexpr std::size_t kMaxMoneyTextLength = 64;

// A saved count of muscle: a whole number of at least 0, or 0 (logged and kept aside).
std::int32_t ReadSavedCount(KeyValueStore& store, std::string_view key) {
    if (!store.HasKey(key)) return 0;
    // The number is compared with the integer read of the same key. Neither 12.5 nor 3000000000
    // equals any int32, so both are rejected, and the default of -1 makes a failed integer read
    // fail the sign test. A missing key is simply 0, with nothing logged.
    const std::optional<double> number = store.GetNumber(key);
    const std::int32_t value = store.GetInt(key, -1);
    if (!number || value < 0 || *number != value) {
        store.RejectValue(key, "is no count (a whole number of at least 0)", "0", kModule);
        return 0;
    }
    return value;
}

}  // namespace

// Restores money first, then the character, then the counts that live on the character, and the
// item groups last. Each stored value is checked on its own, so one bad entry is replaced by its
// fallback without costing the player the others.
void GameManager::LoadSave() {
    KeyValueStore& store = runtime().Get<KeyValueStore>();
    if (store.HasKey("TotalCurrency")) {
        // Written as text in the player's number culture; a number of another stored type
        // still counts as that number.
        std::optional<double> money = store.GetNumber("TotalCurrency");
        if (!money) {
            const std::string text = store.GetString("TotalCurrency");
            // No amount of money takes more than a few dozen characters.
            if (text.size() <= kMaxMoneyTextLength) money = ParseDouble(text, CultureOf(runtime()));
        }
        // Sets the field directly: loading neither writes the store again nor raises
        // MoneyChangedAction.
        if (money && std::isfinite(*money) && *money >= 0) {
            _totalCurrency = *money;
        } else {
            store.RejectValue("TotalCurrency", "is no amount of money (a finite number of at least 0)",
                              FormatDouble(_totalCurrency, CultureOf(runtime())), kModule);
        }
    }

    if (store.HasKey("PlayerInfo")) {
        const std::string text = store.GetString("PlayerInfo");
        Log::Info(kModule, Excerpt(text));
        // A profile that does not read still means the player made a character: keep playing
        // with a blank one rather than asking again.
        PlayerInfo profile = FromJsonOrLog<PlayerInfo>(text, JsonReadSettings{}, kModule, "\"PlayerInfo\"")
                                 .value_or(PlayerInfo{});
        SpawnPlayerCharacter(profile);
        // The character exists by the time the listeners run, but its saved muscle and height are
        // applied only further down.
        CharacterLoaded = true;
        ReturningPlayerLoadedAction();
    } else {
        // A new player gets a blank character at once, while CharacterLoaded is left alone. As
        // long as it is false, departures are not recorded and WaitForSkipOffer does not proceed.
        SpawnPlayerCharacter(PlayerInfo{});
        StartRoutine(CharacterCreator());
    }

    CharacterController* character = PlayerController();
    if (character == nullptr) {
        Log::Error(kModule, "the player's character could not be made");
    } else {
        character->isPlayer = true;
        character->SetMuscle(ReadSavedCount(store, "Muscle"));
        character->SetMaxMuscle(ReadSavedCount(store, "MaxMuscle"));
        float height = store.GetFloat("MaxScoreHeight", 0);
        // GetNumber is asked as well because GetFloat can hand back its default 0, which would
        // pass for a real height. The optional counts as true whenever it holds a number, even 0.
        if (store.HasKey("MaxScoreHeight") &&
            !(std::isfinite(height) && height >= 0 && store.GetNumber("MaxScoreHeight"))) {
            store.RejectValue("MaxScoreHeight", "is no height (a finite number of at least 0)", "0", kModule);
            height = 0;
        }
        character->SetMaxScoreHeight(height);
        if (VirtualCamera) {
            VirtualCamera->Follow = character->CameraPosition;
            VirtualCamera->LookAt = character->CameraCenter;
        }
    }

    // SellectItemActionWeight does nothing without a character, so a selection raised while a
    // group loads needs the character to be there already.
    for (const auto& group : itemGroups) {
        if (group != nullptr) group->LoadGroup();
    }
}

// Sets playerCharacter only at the very end. Each failure returns earlier and leaves it as it was,
// which is why LoadSave asks PlayerController again afterwards instead of assuming success.
void GameManager::SpawnPlayerCharacter(const PlayerInfo& profile) {
    if (!CharacterPrefab) {
        Log::Error(kModule, "no character template: the player has no character");
        return;
    }
    // Placed inside the build, so the character's creation work already sees its place.
    Ref<Transform> spawn = CharacterSpawnPoint;
    const Template& prefab = CharacterPrefab;
    GameObject* copy = scene().Instantiate([&prefab, spawn](Scene& s, Transform* parent) {
        GameObject* root = prefab(s, parent);
        if (root != nullptr && spawn)
            root->transform().SetPositionAndRotation(spawn->position(), spawn->rotation());
        return root;
    });
    CharacterController* controller = copy != nullptr ? copy->GetComponent<CharacterController>() : nullptr;
    if (controller == nullptr) {
        Log::Error(kModule, "the character template has no CharacterController on its root");
        return;
    }
    playerCharacter = controller->LoadPlayer(profile);
}

Routine GameManager::CharacterCreator() {
    // Raising the action with no subscriber would lose the request, so this waits until something
    // listens.
    co_await Until([this] { return !OpenCharacterCreatorAction.empty(); });
    OpenCharacterCreatorAction();
}

void GameManager::Update() {
    CharacterController* character = PlayerController();
    if (character == nullptr || !character->CharacterHeadTopPoint) return;
    const float y = character->CharacterHeadTopPoint->position().y;
    const std::int32_t h = FloorToInt32(y);
    // Touch the sky only when the whole-unit height changes.
    if (h == lastHeight) return;
    lastHeight = h;
    // The blend uses the exact height, not the whole one: 750.4 gives about 0.5003, and that stays
    // until the head reaches 751 or drops below 750. A height of 1500 gives 1.
    if (Material* sky = SkyMaterial()) sky->SetFloat("_Lerp", y / 1500.0f);
}

Material* GameManager::SkyMaterial() const {
    return RenderSettings::Of(runtime()).skybox.get();
}

void GameManager::SellectItemActionWeight() {
    CharacterController* character = PlayerController();
    if (character == nullptr || character->Hands.empty() || !WeightGroup) return;
    // Only the first hand takes the selected weight. A selected item of another type casts to null
    // and is passed on as null.
    character->ChangeLiftObject(std::dynamic_pointer_cast<LiftObjectData>(WeightGroup->SellectedItem),
                                character->Hands[0]);
}

void GameManager::SellectItemActionGenetic() {}

// Works through the skip offers one at a time: wait for an offer's trigger weight to unlock, give
// the player some time, then offer the weight two places further on. Each pass searches the list
// afresh, and the sequence ends when no open offer is left.
Routine GameManager::WaitForSkipOffer() {
    co_await Until([this] { return CharacterLoaded; });
    // A game started after the player left (a quit, a killed process) offers the absence once
    // per run, here.
    ShowOfflineEarning();

    for (;;) {
        // Taking the first open entry keeps the offers in list order; one whose trigger is still
        // locked holds back those after it.
        auto pending = std::find_if(ObjectSkipOffers.begin(), ObjectSkipOffers.end(),
                                    [](const ObjectSkipOfferData& offer) { return !offer.offered; });
        if (pending == ObjectSkipOffers.end()) {
            Log::Info(kModule, "No more offers");
            co_return;
        }
        // The list may change while this sequence waits (an offer dropped): work by number.
        const std::int32_t number = pending->OfferNumber;
        const std::string triggerId = pending->ShowAfterItemUnlocked;
        const float timer = pending->Timer;
        const bool moneyHalved = pending->MoneyHalvedToNextObject;
        Log::Info(kModule, "WaitForSkipOffer");
        // Without a weight group this empty list is used, so t is 0 and the offer is dropped
        // below.
        const std::vector<std::shared_ptr<Unlockable>> none;
        const auto& weights = WeightGroup ? WeightGroup->items : none;
        // Starting at the size marks the trigger as not found and also fails the range test below.
        // With 10 weights, a trigger at index 7 offers index 9, while one at index 8 gives 10 >=
        // 10 and is dropped.
        std::size_t t = weights.size();
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (weights[i] && weights[i]->Id == triggerId) {
                t = i;
                break;
            }
        }
        // A trigger that names no weight, or one too near the end to have a weight two places
        // on, cannot be offered: dropped for this run (not saved), like the authored list says.
        if (t + 2 >= weights.size()) {
            Log::Warning(kModule, "skip offer " + std::to_string(number) + ": \"" + Excerpt(triggerId) +
                                      "\" is no weight with two more after it; dropped");
            // Nothing has suspended since the search, so the iterator is still valid here; after
            // the wait it must not be used again.
            ObjectSkipOffers.erase(pending);
            co_await NextFrame{};
            continue;
        }
        // Held as shared pointers so that the three items outlive the waits below even if the
        // group's list changes.
        const std::shared_ptr<Unlockable> trigger = weights[t];
        const std::shared_ptr<Unlockable> middle = weights[t + 1];
        const std::shared_ptr<Unlockable> offered = weights[t + 2];
        Log::Info(kModule, "WaitForSkipOffer " + trigger->Id + " " + offered->Id);
        // Looks the entry up again at each use, because a pointer into the vector might not
        // survive a wait. Gives null when the entry is gone or already marked.
        auto offer = [this, number]() -> ObjectSkipOfferData* {
            for (ObjectSkipOfferData& o : ObjectSkipOffers) {
                if (o.OfferNumber == number && !o.offered) return &o;
            }
            return nullptr;
        };

        // The player is already past this offer, so it is used up without a window and never comes
        // back.
        if (offered->Unlocked || middle->Unlocked) {
            Log::Info(kModule, (offered->Unlocked ? offered->Id : middle->Id) + " Unlocked");
            if (ObjectSkipOfferData* o = offer()) o->offered = true;
            SaveSkipOffers();
            co_await NextFrame{};
            continue;
        }

        // Capturing trigger by reference works because the local lives in the coroutine's frame
        // for as long as it is suspended.
        co_await Until([&trigger] { return trigger->Unlocked; });
        Log::Info(kModule, trigger->Id + " Unlocked");
        float counter = 0;
        bool usedUp = false;
        // Checks once a second for a reason to stop. Unlocking the offered weight uses the offer
        // up; running out of time, or having half its price when moneyHalved is set, leads to the
        // window. Because the test is counter > timer, a timer of 3 waits four seconds and a timer
        // of 0 waits one. The middle weight is no longer looked at here.
        for (;;) {
            if (offered->Unlocked) {
                usedUp = true;
                break;
            }
            if (counter > timer) break;
            if (moneyHalved && MoneyCoversHalfOf(*offered)) break;
            counter += 1;
            co_await Seconds(1);
        }
        if (usedUp) {
            if (ObjectSkipOfferData* o = offer()) o->offered = true;
            SaveSkipOffers();
            co_await NextFrame{};
            continue;
        }

        // Marked now and saved once shown: a game ended before the window opens makes it again.
        if (ObjectSkipOfferData* o = offer()) o->offered = true;
        // Holds the window back while a powerup offer or the versus screen is showing, so that the
        // two do not overlap.
        co_await Until([this] { return !OtherOfferWindowShown(); });
        if (skipOfferScreen) {
            skipOfferScreen->ShowOffer(std::dynamic_pointer_cast<LiftObjectData>(trigger),
                                       std::dynamic_pointer_cast<LiftObjectData>(offered));
        } else {
            Log::Warning(kModule, "no skip offer window in the scene; the offer is used up unseen");
        }
        SaveSkipOffers();
    }
}

// Unsold muscle counts as money because SellMuscles pays one unit for each. A cost of 101 halves
// to 50, so 30 money with 20 muscle is enough.
bool GameManager::MoneyCoversHalfOf(const Unlockable& item) const {
    const CharacterController* player = PlayerController();
    const double muscle = player != nullptr ? static_cast<double>(player->Muscle()) : 0.0;
    // Halved in whole numbers, as prices are.
    const std::int32_t half = item.GetCost() / 2;
    return TotalCurrency() + muscle >= static_cast<double>(half);
}

bool GameManager::OtherOfferWindowShown() const {
    const PowerupManager* powerups = PowerupManager::instance.Get();
    if (powerups != nullptr && powerups->screens && powerups->screens->OfferShown()) return true;
    return VersusMatch && VersusMatch->gameObject().activeSelf();
}

// Writes the whole list in the shape LoadSkipOffers reads back. An offer dropped during this run
// is absent from the text, but since only flags are taken from the save, it returns with the
// authored or remote list next time.
void GameManager::SaveSkipOffers() {
    ObjectSkipOfferRemote list;
    list.ObjectSkipOffers = ObjectSkipOffers;
    runtime().Get<KeyValueStore>().SetString("ObjectSkipOffers",
                                             ToJson(list, JsonWriteSettings{.indented = true}));
}

void GameManager::ShowOfflineEarning() {
    if (!runtime().Get<KeyValueStore>().HasKey(kOfflineEarnKey)) return;
    const DateTimeOffset now = runtime().wallClock().Now();
    if (!VersusModeOpen()) {
        OfferOfflineEarning(now);
        return;
    }
    // The moment of return is noted now, so time spent in the versus mode does not count as
    // absence. A further return during the same match moves it forward, in step with the record,
    // which each departure overwrites.
    offlineReturnedAt_ = now;
    // One waiting routine is enough; it reads the latest time when it resumes.
    if (offlineOfferWaiting_) return;
    offlineOfferWaiting_ = true;
    StartRoutine(OfferOfflineEarningAfterVersus());
}

Routine GameManager::OfferOfflineEarningAfterVersus() {
    co_await While([] { return VersusModeOpen(); });
    // Cleared before the offer is made, so a return from here on can start a wait of its own.
    offlineOfferWaiting_ = false;
    OfferOfflineEarning(offlineReturnedAt_);
}

void GameManager::OfferOfflineEarning(const DateTimeOffset& returnedAt) {
    KeyValueStore& store = runtime().Get<KeyValueStore>();
    // Asked again because the record may have been consumed during the wait. Start and a focus
    // event can both lead here, and deleting the key leaves nothing for the second.
    if (!store.HasKey(kOfflineEarnKey)) return;
    const std::string text = store.GetString(kOfflineEarnKey);
    // Consumed whether or not it earns anything, and even when it does not read.
    store.DeleteKey(kOfflineEarnKey);
    auto record = FromJsonOrLog<OfflineEarn>(text, JsonReadSettings{}, kModule, "\"OfflineEarn\"");
    if (!record) return;
    *offlineEarn = *record;
    OfflineEarningAction(*offlineEarn, returnedAt);
}

// Notes what the offline income depends on: the time, the gain of the held weight (0 with empty
// hands), the idle lift time and the minutes the upgrade allows (0 without one). A pause followed
// by a quit records twice, and the later one stands.
void GameManager::RecordDeparture() {
    CharacterController* character = PlayerController();
    if (character == nullptr) return;
    // A reference, so the values go straight into the object offlineEarn points to, the one
    // OfferOfflineEarning also fills.
    OfflineEarn& record = *offlineEarn;
    record.closeTime = runtime().wallClock().Now();
    const LiftObject* held = character->InstanciedLiftObject.Get();
    record.closeObjectMuscule = held != nullptr && held->ObjectInfo ? held->ObjectInfo->GetMuscleGain() : 0;
    record.closeIdleLiftTimer = character->idleClickTime;
    record.maxMinute = character->OfflineIncomeUpgrade ? character->OfflineIncomeUpgrade->Value() : 0.0f;
    // The reminders read the record just filled.
    if (NotificationManager::instance) NotificationManager::instance->ScheduleReminderNotifications();
    runtime().Get<KeyValueStore>().SetString(kOfflineEarnKey, ToJson(record));
}

void GameManager::OnApplicationPause(bool paused) {
    // Until CharacterLoaded is true no record is written, so there is no absence to pay for.
    if (paused && CharacterLoaded) RecordDeparture();
}

void GameManager::OnApplicationQuit() {
    if (CharacterLoaded) RecordDeparture();
}

void GameManager::OnApplicationFocus(bool focused) {
    Log::Info(kModule, std::string("Focus ") + (focused ? "True" : "False"));
    // Coming back is handled here and not on the end of a pause. Losing focus alone records
    // nothing, so regaining it without a pause in between normally finds no record.
    if (focused && CharacterLoaded) ShowOfflineEarning();
}

// Turns all muscle into money, one for one: 500 money and 120 muscle become 620 and 0. With no
// muscle the sale is silent but still raises both actions.
void GameManager::SellMuscles() {
    CharacterController* character = PlayerController();
    if (character == nullptr) {
        Log::Warning(kModule, "sale without a player character ignored");
        return;
    }
    // Read once, so the amount paid and the amount reported stay equal whatever the listeners do.
    const std::int32_t muscle = character->Muscle();
    SetTotalCurrency(TotalCurrency() + static_cast<double>(muscle));
    if (muscle > 0) PlaySound(runtime(), "sell");

    MuscleSoldAction(muscle);

    // MuscleSoldAction has run by now with the muscle still on the character; SellButtonAction,
    // and the ad rules behind it, come after it is gone.
    character->SetMuscle(0);
    SellButtonAction();
}

}  // namespace bq
