#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/math/bounds.h"

namespace bq::test {

// The bits of a box: the battle pushes the lifters apart by their boxes' overlap, so a box
// one rounding off moves them elsewhere. Compared as arrays, a failure prints every bit.
inline std::array<std::uint32_t, 6> Bits(const Bounds& box) {
    std::array<std::uint32_t, 6> bits{};
    const float values[6] = {box.center.x, box.center.y, box.center.z, box.size.x, box.size.y, box.size.z};
    std::memcpy(bits.data(), values, sizeof values);
    return bits;
}

}  // namespace bq::test
