#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/services/remote_config.h"

namespace bq {

template <class T>
struct RemoteKeyBound {
    static constexpr T lowest{};
    static constexpr T highest{};
};
template <class T>
requires std::is_arithmetic_v<T>
struct RemoteKeyBound<T> {
    static constexpr T lowest = std::numeric_limits<T>::lowest();
    static constexpr T highest = std::numeric_limits<T>::max();
};

// One remote setting: its key and the default the game uses when the key is absent. T is int,
// float, bool or std::string_view (text and JSON-record settings).
template <class T>
struct RemoteKey {
    std::string_view name;
    T fallback;
    // For numbers, the values the game can run with: outside them the default is used and the
    // key is logged once. A price multiplier of -1 would pay the player for every purchase.
    T min = RemoteKeyBound<T>::lowest;
    T max = RemoteKeyBound<T>::highest;
};

// Every remote setting the game reads, with its type, default and (for numbers) range, in one
// place. Read a key
// with Read(RemoteKeys::X) at the moment its owner reads it (mostly at creation or when shown);
// nothing caches them here.
namespace RemoteKeys {
inline constexpr RemoteKey<int> AndroidResolution{"AndroidResolution", 720, 1, 16384};  // pixels, max width
inline constexpr RemoteKey<float> ItemCostMultiplier{"ItemCostMultiplier", 1.0f, 0.01f,
                                                     100.0f};                         // on every item cost
inline constexpr RemoteKey<std::string_view> ObjectSkipOffer{"ObjectSkipOffer", ""};  // skip offer list JSON
inline constexpr RemoteKey<std::string_view> Upgrades{"Upgrades", ""};                // upgrade tables JSON
inline constexpr RemoteKey<float> idleClickTime{"idleClickTime", 3.0f, 0.05f,
                                                3600.0f};               // seconds per auto lift
inline constexpr RemoteKey<std::string_view> Powerups{"Powerups", ""};  // powerup list JSON
inline constexpr RemoteKey<float> PowerupButtonReactiveTime{"PowerupButtonReactiveTime", 45.0f, 0.0f,
                                                            86400.0f};             // seconds
inline constexpr RemoteKey<int> OfferSpawnCycleDelay{"OfferSpawnCycleDelay", 60};  // seconds; -1 = off
inline constexpr RemoteKey<int> DelayBetweenOfferLoops{"DelayBetweenOfferLoops", 120, 0, 86400};   // seconds
inline constexpr RemoteKey<float> NoThanksButtonDelay{"NoThanksButtonDelay", 2.0f, 0.0f, 600.0f};  // seconds
inline constexpr RemoteKey<int> MaxOfflineMuscle{"MaxOfflineMuscle", 1000000, 0};  // muscle cap
inline constexpr RemoteKey<int> ReviewLevel{"ReviewLevel", 2};
inline constexpr RemoteKey<int> ShowRewardedButtonsAfterLevel{"ShowRewardedButtonsAfterLevel", 3};
inline constexpr RemoteKey<float> interstialPerSecond{"interstialPerSecond", 45.0f, 0.0f,
                                                      86400.0f};  // seconds
inline constexpr RemoteKey<bool> ShowIntersitialAfterNewItem{"ShowIntersitialAfterNewItem", false};
inline constexpr RemoteKey<bool> ShowIntersitialAfterTimeout{"ShowIntersitialAfterTimeout", true};
inline constexpr RemoteKey<bool> ShowIntersitialAfterSell{"ShowIntersitialAfterSell", false};
inline constexpr RemoteKey<int> ShowIntersitialsAfterLevel{"ShowIntersitialsAfterLevel", 2};
inline constexpr RemoteKey<int> ShowBannerAfterLevel{"ShowBannerAfterLevel", 2};
inline constexpr RemoteKey<int> ShowBattleButtonAfter{"ShowBattleButtonAfter", 2};
inline constexpr RemoteKey<int> battle_unlock_level{"battle_unlock_level", 5};
inline constexpr RemoteKey<bool> CharacterCreationEnabled{"Character Creation Enabled", true};
inline constexpr RemoteKey<int> HardPlayerPerXLevel{"HardPlayerPerXLevel", 3};  // win streak
inline constexpr RemoteKey<int> EasyPlayersInRow{"EasyPlayersInRow", 2};
inline constexpr RemoteKey<int> VersusMatchTime{"VersusMatchTime", 45, 1, 3600};  // seconds

// The weight group's values live under the group's name followed by this suffix
// ("Weight_ItemGroupValues"); default empty text, meaning no override.
inline constexpr std::string_view ItemGroupValuesSuffix = "_ItemGroupValues";
inline std::string ItemGroupValuesKey(std::string_view itemGroupName) {
    return std::string(itemGroupName) + std::string(ItemGroupValuesSuffix);
}
}  // namespace RemoteKeys

// The key's current remote value, or FALLBACK where it is missing or unusable (a designer's
// value standing in for the key's own default).
inline int Read(const RemoteKey<int>& key, int fallback) {
    return RemoteConfig::GetInstance().GetInt(key.name, fallback, key.min, key.max);
}

// The key's current remote value, or its default.
template <class T>
auto Read(const RemoteKey<T>& key) {
    const RemoteConfig& config = RemoteConfig::GetInstance();
    if constexpr (std::is_same_v<T, int>) {
        return config.GetInt(key.name, key.fallback, key.min, key.max);
    } else if constexpr (std::is_same_v<T, float>) {
        return config.GetFloat(key.name, key.fallback, key.min, key.max);
    } else if constexpr (std::is_same_v<T, bool>) {
        return config.GetBool(key.name, key.fallback);
    } else {
        static_assert(std::is_same_v<T, std::string_view>, "remote keys are int, float, bool or text");
        return config.Get(key.name, key.fallback);
    }
}

}  // namespace bq
