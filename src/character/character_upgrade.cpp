#include "character/character_upgrade.h"

#include <algorithm>
#include <string>

#include "platform/runtime/log.h"
#include "platform/text/outside_text.h"

namespace bq {

namespace {
constexpr std::string_view kModule = "character";
}  // namespace

std::int32_t CharacterUpgrade::Cost() const {
    const std::int32_t level = UpgradeLevel;
    if (!Prices.empty()) {
        // A level below 0 only comes from a damaged save; it prices as level 0.
        const auto index = static_cast<std::size_t>(std::max(level, 0));
        return index < Prices.size() ? Prices[index] : Prices.back();
    }
    // Each level adds half the start cost, rounded down; int32 arithmetic wraps as the
    // designers' tools compute it.
    const std::int64_t step = (static_cast<std::int64_t>(StartCost) * 50) / 100;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(StartCost) +
                                     static_cast<std::int64_t>(level) * step);
}

float CharacterUpgrade::Value() const {
    return ValueAtLevel(UpgradeLevel);
}

float CharacterUpgrade::NextValue() const {
    return ValueAtLevel(UpgradeLevel + 1);
}

float CharacterUpgrade::ValueAtLevel(std::int32_t level) const {
    if (!Values.empty()) {
        const auto index = static_cast<std::size_t>(std::max(level, 0));
        return index < Values.size() ? Values[index] : Values.back();
    }
    // With no table and no level count the formula has no slope: the value stays at its
    // default instead of turning into NaN.
    if (MaxLevel == 0) return DefaultValue;
    return DefaultValue +
           (static_cast<float>(level) / static_cast<float>(MaxLevel)) * (MaxValue - DefaultValue);
}

std::shared_ptr<CharacterUpgrade> CharacterUpgrade::Find(const List& list, std::string_view name) {
    for (const auto& upgrade : list) {
        if (upgrade && upgrade->UpgradeName == name) return upgrade;
    }
    return nullptr;
}

void CharacterUpgrade::TakeTables(const List& list, const UpgradeData& remote) {
    for (const UpgradeRecord& entry : remote.upgrades) {
        const std::shared_ptr<CharacterUpgrade> match = Find(list, entry.UpgradeName);
        if (!match) continue;
        if (const std::string problem = CheckUpgradeTables(entry); !problem.empty()) {
            Log::Warning(kModule, "remote \"Upgrades\" entry \"" + Excerpt(entry.UpgradeName) +
                                      "\": " + problem + "; the upgrade keeps its own tables");
            continue;
        }
        match->StartCost = entry.StartCost;
        match->Prices = entry.Prices;
        match->Values = entry.Values;
        match->MaxValue = entry.MaxValue;
        match->MaxLevel = entry.MaxLevel;
        match->DefaultValue = entry.DefaultValue;
    }
}

bool CharacterUpgrade::TakeLevels(const List& list, const UpgradeData& saved) {
    bool inRange = true;
    for (const UpgradeRecord& entry : saved.upgrades) {
        if (const std::shared_ptr<CharacterUpgrade> match = Find(list, entry.UpgradeName)) {
            // Only a damaged save holds a level below 0 or past any table (2^31 - 1 overflows
            // every price); it becomes the nearest level on sale.
            std::int32_t level = entry.UpgradeLevel;
            if (level < 0 || level > kMaxUpgradeLevels) {
                inRange = false;
                level = std::clamp(level, 0, std::max(match->MaxLevel, 0));
            }
            match->UpgradeLevel = level;
        }
    }
    return inRange;
}

UpgradeData CharacterUpgrade::Records(const List& list) {
    UpgradeData data;
    data.upgrades.reserve(list.size());
    for (const std::shared_ptr<CharacterUpgrade>& upgrade : list) {
        if (upgrade) data.upgrades.push_back(static_cast<const UpgradeRecord&>(*upgrade));
    }
    return data;
}

}  // namespace bq
