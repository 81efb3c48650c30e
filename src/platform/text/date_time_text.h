#pragma once
// Date-time text of the saved records: ISO 8601 local time with its UTC offset, the way
// phones' class libraries write a local date-time ("2026-12-23T14:00:00.1234567+01:00").

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/date_time_offset.h"

namespace bq {

// Date, "T", hours, minutes and seconds, a fraction of up to seven digits with trailing zeros
// dropped (none at all when it is zero), then the offset as "+HH:MM" or "-HH:MM". Times outside
// the years 1 to 9999 are clamped into them.
std::string FormatIso8601(const DateTimeOffset& value);

// The form above; the fraction may have any number of digits (beyond seven they are cut off),
// and "Z" stands for "+00:00". The offset is required, as a local time without one is
// ambiguous. Returns nullopt for anything else, an impossible date or time included.
std::optional<DateTimeOffset> ParseIso8601(std::string_view text);

}  // namespace bq
