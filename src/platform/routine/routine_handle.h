#pragma once
// Names a started routine so it can be stopped later.

#include <cstdint>

namespace bq {

// Identifies one started routine; stays valid (and harmless to stop) after the routine ended.
// A default handle names no routine.
struct RoutineHandle {
    uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace bq
