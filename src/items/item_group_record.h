#pragma once
// The stored form of an item group: the group save ("Weight_Save", "Genetic_Save") and the
// remote item-group value ("Weight_ItemGroupValues").

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "items/unlockable.h"
#include "platform/json/json_result.h"
#include "platform/json/json_settings.h"

namespace bq {

// An item group as it comes back from JSON: its name, its entries and the selected entry.
// The group itself (`GameManager.ItemGroup`) merges it into its live items by `Id`.
struct ItemGroupRecord {
    std::string ItemGroupName;
    // Each entry is a base item, unless the read honours type tags: then an entry tagged as
    // a kind is built as that kind (test with dynamic_cast<const LiftObjectData*>).
    std::vector<std::unique_ptr<Unlockable>> items;
    std::unique_ptr<Unlockable> SellectedItem;  // null when saved as null or missing
};

// Writes `ItemGroupName`, `items` (each entry with its kind's members, in list order) and
// `SellectedItem` (the selected entry, or null). Saves use JsonWriteSettings{.indented = true};
// entries get "$type" tags only when the settings ask for them (remote values).
// `items` is any range of pointers or smart pointers to items.
template <class Items>
std::string ItemGroupToJson(std::string_view itemGroupName, const Items& items,
                            const Unlockable* sellectedItem, const JsonWriteSettings& settings);

// Reads a group save (default settings: entries come back as base items, so only `Id`,
// `Unlocked` and `Cost` of each are known) or a remote value (honourTypeTags: entries tagged
// kLiftObjectDataTypeTag come back as LiftObjectData with their `MuscleGain`; untagged ones as
// base items). A "$type" naming no item record fails the read, so a mistyped remote value
// leaves the authored items alone instead of dropping all of them. Null entries are skipped.
JsonResult<ItemGroupRecord> ItemGroupFromJson(std::string_view text, const JsonReadSettings& settings);

std::string WriteItemGroupJson(std::string_view itemGroupName, const std::vector<const Unlockable*>& items,
                               const Unlockable* sellectedItem, const JsonWriteSettings& settings);

template <class Items>
std::string ItemGroupToJson(std::string_view itemGroupName, const Items& items,
                            const Unlockable* sellectedItem, const JsonWriteSettings& settings) {
    std::vector<const Unlockable*> entries;
    entries.reserve(std::size(items));
    for (const auto& item : items) entries.push_back(item == nullptr ? nullptr : &*item);
    return WriteItemGroupJson(itemGroupName, entries, sellectedItem, settings);
}

}  // namespace bq
