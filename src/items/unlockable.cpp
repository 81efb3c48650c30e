/*
 * Prices, buys, describes and stores the shop's items. A purchase ends in the connected group's
 * SellectItem: at once when TrySpend accepts the price, or later from an ad result handler that
 * keeps the item alive through a shared pointer. Prices and muscle gains are float products cut to
 * int32 by one shared helper. For JSON, one member list per kind drives both the writer and the
 * reader, so both directions use the same keys in the same order, and a type tag decides which
 * kind of empty item a read starts from.
 */
#include "items/unlockable.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "ads/sdk_manager.h"
#include "character/character_controller.h"
#include "core/game_manager.h"
#include "items/item_group.h"
#include "platform/json/json_object_reader.h"
#include "platform/json/json_object_writer.h"
#include "platform/runtime/log.h"
#include "platform/services/analytics_client.h"

namespace bq {

namespace {

// The result is a view into the caller's text and lives no longer than that text; blank input
// gives an empty view. The casts matter because isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Type name and assembly name of a tag: "LiftObjectData, Assembly-CSharp, Version=..." gives
// {"LiftObjectData", "Assembly-CSharp"}.
std::pair<std::string_view, std::string_view> SplitTag(std::string_view tag) {
    const std::size_t comma = tag.find(',');
    if (comma == std::string_view::npos) return {Trim(tag), {}};
    std::string_view assembly = tag.substr(comma + 1);
    // Without a second comma, find gives npos and substr keeps the whole rest; with one, the
    // version and later parts are cut off.
    assembly = assembly.substr(0, assembly.find(','));
    return {Trim(tag.substr(0, comma)), Trim(assembly)};
}

// Both sides are split and trimmed the same way, so the space after the comma in the constants
// does not matter. A bare "LiftObjectData" has an empty assembly name and therefore does not
// match.
bool TagNames(std::string_view tag, std::string_view expected) {
    const auto [type, assembly] = SplitTag(tag);
    const auto [expectedType, expectedAssembly] = SplitTag(expected);
    return type == expectedType && EqualsIgnoringCase(assembly, expectedAssembly);
}

// A float truncated toward zero into the int32 range; a remote multiplier that overflows the
// range must not be undefined behaviour.
std::int32_t TruncateToInt32(float value) {
    // NaN fails both range tests below and would otherwise reach the cast.
    if (std::isnan(value)) return 0;
    // The bound is 2^31, which a float holds exactly; the int32 maximum, 2147483647, has no float
    // of its own, so the test is >= against the next value up.
    if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// Analytics events carry -1 as the level when there is no game manager.
int Level() {
    return GameManager::instance ? GameManager::instance->UnlockedItemToLevel() : -1;
}

}  // namespace

// With Cost 50 and a multiplier of 1.25 the product is 62.5 and the price 62. Costs above 16777216
// may already be rounded by the conversion to float.
std::int32_t Unlockable::GetCost() const {
    const float multiplier = GameManager::instance ? GameManager::instance->ItemCostMultiplier : 1.0f;
    return TruncateToInt32(multiplier * static_cast<float>(Cost));
}

void Unlockable::BuyObject(bool rewarded, const std::string& from) {
    Action<RewardedResult::Result> onReward;
    if (!rewarded) {
        BuyObject(false, from, onReward);
        return;
    }
    // The lock gives null for an item that no shared_ptr owns, such as one on the stack or still
    // in the unique_ptr from Clone. The ad handler needs shared ownership because it runs after
    // this call.
    std::shared_ptr<Unlockable> self = weak_from_this().lock();
    if (self == nullptr || ConnectedGroup == nullptr || !GameManager::instance) {
        Log::Error("items", "purchase of \"" + Id + "\" ignored: not a run-time item of a group");
        return;
    }
    if (!SDKManager::instance) {
        Log::Error("items", "rewarded purchase of \"" + Id + "\" ignored: no ad facade");
        return;
    }
    // The handler selects whatever happened to the item meanwhile; it keeps the item alive.
    SDKManager::instance->StartRoutine(
        SDKManager::instance->ShowRewardedAd(Id, [self](RewardedResult::Result result) {
            // The group is tested again because the result arrives later, when the item may have
            // left its group.
            if (result == RewardedResult::Success && self->ConnectedGroup != nullptr) {
                self->ConnectedGroup->SellectItem(self);
            }
        }));
}

void Unlockable::BuyObject(bool rewarded, const std::string& from, Action<RewardedResult::Result>& onReward) {
    std::shared_ptr<Unlockable> self = weak_from_this().lock();
    if (self == nullptr || ConnectedGroup == nullptr || !GameManager::instance) {
        Log::Error("items", "purchase of \"" + Id + "\" ignored: not a run-time item of a group");
        return;
    }
    if (!rewarded) {
        onReward.Clear();
        // The money goes first: when TrySpend refuses, nothing is selected and no event is sent.
        // An int32 price converts to double exactly.
        if (GameManager::instance->TrySpend(static_cast<double>(GetCost()))) {
            ConnectedGroup->SellectItem(self);
            AnalyticsClient::Event("ItemBought_" + from, Level());
        }
        return;
    }
    // Added behind the caller's handlers, so those still see the item as it was before selection.
    // The action itself is changed, so each purchase needs a fresh one; a reused action would
    // select and report twice.
    onReward += [self, from](RewardedResult::Result result) {
        if (result != RewardedResult::Success || self->ConnectedGroup == nullptr) return;
        self->ConnectedGroup->SellectItem(self);
        AnalyticsClient::Event("ItemBought_" + from, Level());
    };
    if (!SDKManager::instance) {
        // Answer as an ad service that is not ready, so the caller re-enables its buttons.
        Log::Error("items", "rewarded purchase of \"" + Id + "\" failed: no ad facade");
        // This also runs the handler added above, which returns at once for any result but
        // Success.
        onReward(RewardedResult::Failed);
        return;
    }
    SDKManager::instance->StartRoutine(SDKManager::instance->ShowRewardedAd(Id, onReward));
}

std::int32_t LiftObjectData::GetMuscleGain() const {
    const CharacterController* player =
        GameManager::instance ? GameManager::instance->PlayerController() : nullptr;
    return GetMuscleGain(player != nullptr ? player->MuscleMultiplier : 1.0f);
}

// A multiplier of 1.5 and a MuscleGain of 3 give 4.5, so 4.
std::int32_t LiftObjectData::GetMuscleGain(float multiplier) const {
    return TruncateToInt32(multiplier * static_cast<float>(MuscleGain));
}

std::string LiftObjectData::ShopDescription() const {
    return "Muscle Gain " + std::to_string(GetMuscleGain());
}

std::string GeneticItemData::ShopDescription() const {
    return "Max Muscle : " + std::to_string(MaxMuscleCapacity);
}

namespace {

// Each kind's stored members, in order: one list for the writer and the reader. An entry holds
// the base item's, then the kind's own, then the data asset's.
template <class Io, class Item>
void UnlockableMembers(Io& io, Item& item) {
    // Item is const when writing and mutable when reading, so one template serves both. The
    // strings are the stored keys: renaming one cuts the link to values saved under the old key.
    io.Field("Id", item.Id);
    io.Field("Unlocked", item.Unlocked);
    io.Field("Cost", item.Cost);
}
template <class Io, class Item>
void LiftObjectDataMembers(Io& io, Item& item) {
    UnlockableMembers(io, item);
    io.Field("MuscleGain", item.MuscleGain);
}
template <class Io, class Item>
void GeneticItemDataMembers(Io& io, Item& item) {
    UnlockableMembers(io, item);
    io.Field("MaxMuscleCapacity", item.MaxMuscleCapacity);
}
template <class Io, class Item>
void DataAssetMembers(Io& io, Item& item) {
    io.Field("name", item.name);
    io.Field("hideFlags", item.hideFlags);
}

}  // namespace

void Unlockable::WriteItemMembers(JsonObjectWriter& writer) const {
    UnlockableMembers(writer, *this);
}
void Unlockable::ReadItemMembers(JsonObjectReader& reader) {
    UnlockableMembers(reader, *this);
}
void LiftObjectData::WriteItemMembers(JsonObjectWriter& writer) const {
    LiftObjectDataMembers(writer, *this);
}
void LiftObjectData::ReadItemMembers(JsonObjectReader& reader) {
    LiftObjectDataMembers(reader, *this);
}
void GeneticItemData::WriteItemMembers(JsonObjectWriter& writer) const {
    GeneticItemDataMembers(writer, *this);
}
void GeneticItemData::ReadItemMembers(JsonObjectReader& reader) {
    GeneticItemDataMembers(reader, *this);
}

// The virtual call picks the list of the item's real kind; the data-asset members are added here,
// outside it, so they come last for each kind.
void WriteJsonMembers(JsonObjectWriter& writer, const Unlockable& item) {
    item.WriteItemMembers(writer);
    DataAssetMembers(writer, item);
}

// The item must already be of the right kind: a plain Unlockable never asks the reader for
// MuscleGain or MaxMuscleCapacity.
void ReadJsonMembers(JsonObjectReader& reader, Unlockable& item) {
    item.ReadItemMembers(reader);
    DataAssetMembers(reader, item);
}

std::unique_ptr<Unlockable> MakeItemForTypeTag(std::string_view tag) {
    if (TagNames(tag, kLiftObjectDataTypeTag)) return std::make_unique<LiftObjectData>();
    if (TagNames(tag, kGeneticItemDataTypeTag)) return std::make_unique<GeneticItemData>();
    if (TagNames(tag, kUnlockableTypeTag)) return std::make_unique<Unlockable>();
    return nullptr;
}

}  // namespace bq
