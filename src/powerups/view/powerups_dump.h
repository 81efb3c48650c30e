#pragma once
// The powerup part of the headless driver's state dump.

#include <nlohmann/json.hpp>

namespace bq {

// {"active": [{"name", "timer", "paused"}], "catalogue": [{"name", "timer", "level",
//  "usedAmount", "freeUsedAmount", "popupShowed"}], "buttons": [{"name", "visible",
//  "interactable", "free"}], "offer": NAME or null}: the running powerups in activation order,
// the catalogue in its order, the side buttons in the order they were made (interactable: a
// press now would be taken) and the entry the open popup offers. Empty lists and null without
// a manager.
nlohmann::ordered_json PowerupsDump();

}  // namespace bq
