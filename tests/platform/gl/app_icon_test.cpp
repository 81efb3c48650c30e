/*
 * Checks that DrawAppIcon returns a square RGBA picture of the asked size, clear at the corner and
 * opaque within.
 */
#include "platform/gl/app_icon.h"

#include <gtest/gtest.h>

namespace bq {
namespace {

TEST(AppIconTest, ATileOnATransparentGround) {
    for (int size : {16, 64, 256}) {
        const Picture icon = DrawAppIcon(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(size * size * 4));
        auto alpha = [&](int x, int y) {
            // Alpha is the last of four bytes: at size 16, pixel (8, 2) has it at (2 * 16 + 8) * 4
            // + 3 = 163.
            return icon.rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3];
        };
        EXPECT_EQ(alpha(0, 0), 0) << size;                  // rounded corner
        EXPECT_EQ(alpha(size / 2, size / 2), 255) << size;  // the tile
        EXPECT_EQ(alpha(size / 2, size / 8), 255) << size;
    }
}

}  // namespace
}  // namespace bq
