#pragma once
// An upgrade as the character holds it: the stored record plus its picture, its purchase
// callback and the price and value rules. `CharacterController.Upgrade`.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "character/upgrade_record.h"
#include "platform/runtime/action.h"

namespace bq {

class Texture2D;

// The price and the value come from the tables, or from the formulas when a table is empty.
class CharacterUpgrade : public UpgradeRecord {
  public:
    using List = std::vector<std::shared_ptr<CharacterUpgrade>>;

    std::shared_ptr<Texture2D> Icon;  // designer: the upgrade's picture
    Action<> OnUpgrade;               // after each level bought

    // Price of the next level.
    std::int32_t Cost() const;
    // Value at the current level.
    float Value() const;
    // Value at the next level.
    float NextValue() const;
    // Value at any level, by the same rule.
    float ValueAtLevel(std::int32_t level) const;

    // The first upgrade of `list` named `name`, or nullptr.
    static std::shared_ptr<CharacterUpgrade> Find(const List& list, std::string_view name);
    // Every member of a remote entry but the level replaces the local one, present or not, so
    // a remote entry must carry all six; entries naming no upgrade of the list are skipped, and
    // so are (logged) entries whose tables leave the ranges of CheckUpgradeTables.
    static void TakeTables(const List& list, const UpgradeData& remote);
    // Saved levels only: the designer or remote tables always win over stored ones. A level
    // the game never writes (below 0, or past kMaxUpgradeLevels) becomes the nearest of 0 and
    // MaxLevel, and the result is false so the caller can report the save as damaged.
    static bool TakeLevels(const List& list, const UpgradeData& saved);
    // The stored records of the list, in its order.
    static UpgradeData Records(const List& list);
};

}  // namespace bq
