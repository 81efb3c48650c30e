#pragma once
// The re-engagement part of the headless driver's state dump.

#include <nlohmann/json.hpp>

namespace bq {

class Runtime;

// "offline": {"shown", "claim", "multiplied"}: the offline window (claim and multiplied are
// what it offers, or offered last).
nlohmann::ordered_json OfflineDump();
// "notifications": [{"title", "body", "due"}]: the device scheduler's pending list, due as
// ISO 8601 local time with offset (null for "at once").
nlohmann::ordered_json NotificationsDump(const Runtime& runtime);
// "rate": {"voted", "rated", "open", "reviewLaunched"}: the rating prompt (voted in an earlier
// run, a star pressed in this one, the window shown, the store's review flow launched).
nlohmann::ordered_json RateDump();

}  // namespace bq
