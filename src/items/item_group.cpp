#include "items/item_group.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "core/remote_keys.h"
#include "items/item_group_record.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/services/analytics_client.h"
#include "platform/store/key_value_store.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "items";

// The store of the running game; null (logged) when no game manager runs.
KeyValueStore* Store() {
    if (!GameManager::instance) {
        Log::Error(kModule, "no game manager: item groups are neither saved nor loaded");
        return nullptr;
    }
    KeyValueStore* store = GameManager::instance->runtime().Find<KeyValueStore>();
    if (store == nullptr) Log::Error(kModule, "the runtime provides no key-value store");
    return store;
}

// Holds a flag up for the lifetime of a scope, whichever way it is left.
class Raised {
  public:
    explicit Raised(bool& flag) : flag_(&flag) { *flag_ = true; }
    ~Raised() { *flag_ = false; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

  private:
    bool* flag_;
};

int Level() {
    return GameManager::instance ? GameManager::instance->UnlockedItemToLevel() : -1;
}

}  // namespace

std::shared_ptr<Unlockable> ItemGroup::FindItem(std::string_view id) const {
    for (const auto& item : items) {
        if (item != nullptr && item->Id == id) return item;
    }
    return nullptr;
}

void ItemGroup::SellectItem(const std::shared_ptr<Unlockable>& item) {
    if (item == nullptr) {
        Log::Error(kModule, ItemGroupName + ": selection of no item ignored");
        return;
    }
    if (LastUnlocked < item->index) LastUnlocked = item->index;
    if (!item->Unlocked) {
        if (GameManager::instance) {
            if (!loading_)
                PlaySound(GameManager::instance->runtime(), ItemGroupName == "Weight" ? "unlock" : "buy");
            GameManager::instance->NewItemUnlockedAction(item);
        }
        // The level of every report is the weight level, also for items of other groups.
        AnalyticsClient::Event("UnlockItem", Level(), Params::New().Set("item", item->Id));
        if (ItemGroupName == "Weight") {
            AnalyticsClient::LevelStarted(Level());
            AnalyticsClient::LevelCompleted(Level() - 1);
        }
    }
    item->Unlocked = true;
    SellectedItem = item;
    SellectItemAction();
    SaveGroup();
}

void ItemGroup::SaveGroup() const {
    KeyValueStore* store = Store();
    if (store == nullptr) return;
    store->SetString(SaveKey(), ItemGroupToJson(ItemGroupName, items, SellectedItem.get(),
                                                JsonWriteSettings{.indented = true}));
}

void ItemGroup::LoadGroup() {
    if (items.empty() || items.front() == nullptr) {
        Log::Error(kModule, "item group \"" + ItemGroupName + "\" has no items; nothing to select");
        return;
    }
    // The authored list, before the remote one may drop items: a dropped saved selection
    // still tells the level it was at.
    const std::vector<std::shared_ptr<Unlockable>> authored = items;
    LoadRemote(items.front());
    const Raised loading(loading_);

    KeyValueStore* store = Store();
    const std::string key = SaveKey();
    if (store == nullptr || !store->HasKey(key)) {
        SellectItem(items.front());
        return;
    }
    JsonResult<ItemGroupRecord> saved = ItemGroupFromJson(store->GetString(key), JsonReadSettings{});
    if (!saved) {
        Log::Warning(kModule,
                     "could not read \"" + key + "\" (" + saved.error() + "); the first item is selected");
        SellectItem(items.front());
        return;
    }
    for (const auto& savedItem : saved->items) {
        if (auto item = FindItem(savedItem->Id)) item->Unlocked = savedItem->Unlocked;
    }
    std::shared_ptr<Unlockable> selected =
        saved->SellectedItem ? FindItem(saved->SellectedItem->Id) : nullptr;
    if (selected == nullptr) {
        // The first owned item, so nothing is unlocked for free and no unlock is reported; the
        // level stays where the saved selection had it. Only a group with nothing owned starts
        // over at its first authored item, as a new game would.
        for (const auto& item : items) {
            if (item->Unlocked) {
                selected = item;
                break;
            }
        }
        if (selected == nullptr) {
            selected = *std::min_element(items.begin(), items.end(),
                                         [](const auto& a, const auto& b) { return a->index < b->index; });
        }
        for (const auto& item : authored) {
            if (saved->SellectedItem && item->Id == saved->SellectedItem->Id)
                LastUnlocked = std::max(LastUnlocked, item->index);
        }
        Log::Warning(kModule,
                     "\"" + key + "\" selects " +
                         (saved->SellectedItem ? "\"" + saved->SellectedItem->Id + "\"" : "nothing") +
                         ", which is not in the group; \"" + selected->Id + "\" is selected instead");
    }
    SellectItem(selected);
}

void ItemGroup::LoadRemote(const std::shared_ptr<Unlockable>& item) {
    const std::string key = RemoteKeys::ItemGroupValuesKey(ItemGroupName);
    const std::string text = RemoteConfig::GetInstance().Get(key, "");
    // Only lift objects take remote values, so the genetic group never does.
    if (text.empty() || dynamic_cast<const LiftObjectData*>(item.get()) == nullptr) return;

    JsonResult<ItemGroupRecord> remote = ItemGroupFromJson(text, JsonReadSettings{.honourTypeTags = true});
    if (!remote) {
        Log::Warning(kModule,
                     "could not read remote \"" + key + "\" (" + remote.error() + "); authored items kept");
        return;
    }
    std::vector<std::shared_ptr<Unlockable>> reordered;
    for (const auto& entry : remote->items) {
        const auto* remoteItem = dynamic_cast<const LiftObjectData*>(entry.get());
        if (remoteItem == nullptr) continue;  // no type tag naming a lift object
        for (const auto& candidate : items) {
            auto* liftObject = dynamic_cast<LiftObjectData*>(candidate.get());
            if (liftObject == nullptr || liftObject->Id != remoteItem->Id) continue;
            liftObject->Cost = remoteItem->Cost;
            liftObject->MuscleGain = remoteItem->MuscleGain;
            reordered.push_back(candidate);
            break;
        }
    }
    // A group left empty could select nothing; keep the authored list rather than break the game.
    if (reordered.empty()) {
        Log::Warning(kModule,
                     "remote \"" + key + "\" names no lift object of the group; authored items kept");
        return;
    }
    items = std::move(reordered);
}

}  // namespace bq
