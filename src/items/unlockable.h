#pragma once
// The buyable items: the `Unlockable` base and its two kinds, as data assets.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ads/rewarded_result.h"
#include "platform/runtime/action.h"

namespace bq {

class GameObject;
class ItemGroup;
class JsonObjectReader;
class JsonObjectWriter;
class Scene;
class Texture2D;
class Transform;

// Type tags of item records in JSON ("$type" members). A remote item-group value marks each
// weight entry with kLiftObjectDataTypeTag, which designers paste in as it stands:
//     {"$type": "LiftObjectData, Assembly-CSharp", "Id": "Dumbbell", "Cost": 50, "MuscleGain": 2}
// A reader takes the part before the first comma as the type name (exact letter case) and the
// part after it as the assembly name (any letter case); white space around them and further
// comma-separated parts (version, culture, key) are allowed.
inline constexpr std::string_view kUnlockableTypeTag = "Unlockable, Assembly-CSharp";
inline constexpr std::string_view kLiftObjectDataTypeTag = "LiftObjectData, Assembly-CSharp";
inline constexpr std::string_view kGeneticItemDataTypeTag = "GeneticItemData, Assembly-CSharp";

// A buyable item's data asset, the base of both kinds. Fields in declaration order; in JSON an
// entry holds `Id`, `Unlocked`, `Cost`, the kind's own members, then the data-asset members
// `name` and `hideFlags` (written, never used on reading). Run-time items are shared
// (std::shared_ptr) between their group, the windows that show them and pending rewarded
// purchases, so a purchase can hand the group the item itself.
class Unlockable : public std::enable_shared_from_this<Unlockable> {
  public:
    Unlockable() = default;
    // A copy is a new asset: enable_shared_from_this copies no ownership.
    Unlockable(const Unlockable&) = default;
    Unlockable& operator=(const Unlockable&) = default;
    virtual ~Unlockable() = default;

    // Data-asset members.
    std::string name;            // object name of the asset (of its run-time copy)
    std::int32_t hideFlags = 0;  // asset flags; carried only

    std::string Id;                   // identity, display name, rewarded placement
    bool Unlocked = false;            // the player owns it
    std::int32_t index = 0;           // not stored: position in its group's authored list
    std::shared_ptr<Texture2D> Icon;  // not stored: flat picture, may be empty
    std::function<GameObject*(Scene&, Transform*)> Prefab;  // not stored: template of its 3D model
    std::int32_t Cost = 0;                                  // base price in money
    ItemGroup* ConnectedGroup = nullptr;                    // not stored: the group that owns it

    // The price actually asked: the game manager's `ItemCostMultiplier` times `Cost`, as a
    // 32-bit float product truncated toward zero.
    std::int32_t GetCost() const;
    // The shop's line about the item; empty for a plain item.
    virtual std::string ShopDescription() const { return {}; }

    // Buys the item for "Ingame", "Shop", ... (`from` ends up in the "ItemBought_" event).
    // Paid: takes GetCost() from the money when it is covered and selects the item in its
    // group; otherwise does nothing. Rewarded: asks for a rewarded advertisement placed as
    // `Id` and selects the item on success; no money is taken.
    void BuyObject(bool rewarded, const std::string& from);
    // The same; on the rewarded path the caller's handlers in `onReward` receive the result
    // first, then the item is selected and "ItemBought_" + from is sent on success. The paid
    // path empties `onReward`.
    void BuyObject(bool rewarded, const std::string& from, Action<RewardedResult::Result>& onReward);

    // A copy of the same kind: the run-time copy of the data asset.
    virtual std::unique_ptr<Unlockable> Clone() const { return std::make_unique<Unlockable>(*this); }
    // The "$type" value naming this kind.
    virtual std::string_view JsonTypeTag() const { return kUnlockableTypeTag; }
    // The stored members of the kind ahead of `name` and `hideFlags`.
    virtual void WriteItemMembers(JsonObjectWriter& writer) const;
    virtual void ReadItemMembers(JsonObjectReader& reader);
};

// A lift object: a weight the character holds and lifts.
class LiftObjectData : public Unlockable {
  public:
    std::int32_t MuscleGain = 0;  // base muscle per lift

    // Muscle per lift: the player character's `MuscleMultiplier` times `MuscleGain` (also when
    // the versus opponent lifts); 1 times `MuscleGain` before the player has a character.
    std::int32_t GetMuscleGain() const;
    // Muscle per lift for a given multiplier: multiplier times `MuscleGain` as a 32-bit float
    // product truncated toward zero, kept inside the int32 range.
    std::int32_t GetMuscleGain(float multiplier) const;
    // "Muscle Gain " and GetMuscleGain().
    std::string ShopDescription() const override;

    std::unique_ptr<Unlockable> Clone() const override { return std::make_unique<LiftObjectData>(*this); }
    std::string_view JsonTypeTag() const override { return kLiftObjectDataTypeTag; }
    void WriteItemMembers(JsonObjectWriter& writer) const override;
    void ReadItemMembers(JsonObjectReader& reader) override;
};

// A genetic item: bought and shown with a muscle capacity, no further effect.
class GeneticItemData : public Unlockable {
  public:
    std::int32_t MaxMuscleCapacity = 0;  // shown in the shop description

    // "Max Muscle : " and `MaxMuscleCapacity`.
    std::string ShopDescription() const override;

    std::unique_ptr<Unlockable> Clone() const override { return std::make_unique<GeneticItemData>(*this); }
    std::string_view JsonTypeTag() const override { return kGeneticItemDataTypeTag; }
    void WriteItemMembers(JsonObjectWriter& writer) const override;
    void ReadItemMembers(JsonObjectReader& reader) override;
};

// The whole entry of any kind, without a type tag.
void WriteJsonMembers(JsonObjectWriter& writer, const Unlockable& item);
void ReadJsonMembers(JsonObjectReader& reader, Unlockable& item);

// The kind a "$type" value names: a new default item of it, or nullptr for a tag that names
// no item record.
std::unique_ptr<Unlockable> MakeItemForTypeTag(std::string_view tag);

}  // namespace bq
