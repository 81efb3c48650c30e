#pragma once
// Stamps for kept answers: a cache notes the stamp of the state it read, and every change to
// that state takes a new one.

#include <cstdint>

namespace bq {

// A number no earlier call in this process returned (the first is 1), on any thread: no two
// states anywhere share a stamp, so an answer kept from one state is never taken for another's.
std::uint64_t NewUniqueStamp();

}  // namespace bq
