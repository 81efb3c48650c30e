/*
 * Checks a range remap that doesn't clamp and a blend over a list of vectors that does, each with
 * its empty case.
 */
#include "util/extensions_methods.h"

#include <gtest/gtest.h>

namespace bq {
namespace {

TEST(ExtensionsMethodsTest, RemapExtrapolatesAndSurvivesAnEmptyRange) {
    EXPECT_FLOAT_EQ(ExtensionsMethods::Remap(5, 0, 10, 100, 200), 150.0f);
    EXPECT_FLOAT_EQ(ExtensionsMethods::Remap(15, 0, 10, 100, 200), 250.0f);
    EXPECT_FLOAT_EQ(ExtensionsMethods::Remap(-5, 0, 10, 200, 100), 250.0f);
    // An input range of zero width gives the start of the output range instead of a division by
    // zero.
    EXPECT_FLOAT_EQ(ExtensionsMethods::Remap(3, 2, 2, 100, 200), 100.0f);
}

TEST(ExtensionsMethodsTest, LerpBetweenMultipleVectors) {
    const Vector3 a{1, 2, 3}, b{5, 0, -1}, c{-2, 4, 8};
    using E = ExtensionsMethods;
    for (float t : {-1.0f, 0.0f, 0.4f, 1.0f, 9.0f}) {
        EXPECT_EQ(E::LerpBetweenMultipleVectors({a}, t), a) << t;
    }
    EXPECT_EQ(E::LerpBetweenMultipleVectors({a, b}, 0.25f), Vector3::LerpUnclamped(a, b, 0.25f));
    // Each vector is blended into the result so far: halfway from a to b, then halfway to c, gives
    // weights 0.25, 0.25 and 0.5.
    EXPECT_EQ(E::LerpBetweenMultipleVectors({a, b, c}, 0.5f), a * 0.25f + b * 0.25f + c * 0.5f);
    EXPECT_EQ(E::LerpBetweenMultipleVectors({a, b, c}, 2.0f), c);
    EXPECT_EQ(E::LerpBetweenMultipleVectors({a, b, c}, -1.0f), a);
    EXPECT_EQ(E::LerpBetweenMultipleVectors({}, 0.5f), Vector3::zero());
}

}  // namespace
}  // namespace bq
