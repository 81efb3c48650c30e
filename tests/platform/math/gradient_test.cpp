#include "platform/math/gradient.h"

#include <gtest/gtest.h>

namespace bq {
namespace {

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST(GradientTest, EvaluatesUnsortedKeysWithoutReordering) {
    // Keys in the order a blend builds them: not sorted by time.
    Gradient g({{Color::blue(), 1.0f}, {Color::red(), 0.25f}, {Color::green(), 0.75f}},
               {{0.0f, 0.5f}, {1.0f, 0.0f}});
    struct Case {
        float t;
        Color expected;
    };
    const Case cases[] = {
        {-1.0f, {1, 0, 0, 1}},       // before the first key: first key, alpha before its first key too
        {0.25f, {1, 0, 0, 0.5f}},    // on a key
        {0.5f, {0.5f, 0.5f, 0, 0}},  // halfway between red and green; alpha clamps after 0.5
        {0.875f, {0, 0.5f, 0.5f, 0}}, {2.0f, {0, 0, 1, 0}},  // after the last key
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectColor(g.Evaluate(c.t), c.expected);
    }
    ASSERT_EQ(g.colorKeys.size(), 3u);
    EXPECT_EQ(g.colorKeys[0].color, Color::blue());
    EXPECT_FLOAT_EQ(g.colorKeys[1].time, 0.25f);
}

TEST(GradientTest, EmptyKeysAndSingleKeys) {
    Gradient empty;
    ExpectColor(empty.Evaluate(0.3f), Color::white());
    Gradient single({{Color{0.2f, 0.4f, 0.6f, 0.0f}, 0.5f}}, {{0.3f, 0.9f}});
    // The colour key's own alpha is ignored; alpha comes from the alpha keys only.
    ExpectColor(single.Evaluate(0.0f), {0.2f, 0.4f, 0.6f, 0.3f});
    ExpectColor(single.Evaluate(1.0f), {0.2f, 0.4f, 0.6f, 0.3f});
    Gradient noAlpha({{Color::red(), 0}, {Color::blue(), 1}}, {});
    ExpectColor(noAlpha.Evaluate(0.5f), {0.5f, 0, 0.5f, 1});
}

TEST(GradientTest, EqualTimesStepAndFixedModeHolds) {
    Gradient step({{Color::red(), 0}, {Color::black(), 0.5f}, {Color::white(), 0.5f}, {Color::white(), 1}},
                  {});
    ExpectColor(step.Evaluate(0.25f), {0.5f, 0, 0, 1});
    ExpectColor(step.Evaluate(0.5f), Color::white());
    ExpectColor(step.Evaluate(0.75f), Color::white());

    Gradient fixed({{Color::red(), 0.2f}, {Color::blue(), 0.6f}}, {});
    fixed.mode = GradientMode::Fixed;
    ExpectColor(fixed.Evaluate(0.2f), Color::red());
    ExpectColor(fixed.Evaluate(0.4f), Color::blue());
    ExpectColor(fixed.Evaluate(0.9f), Color::blue());
}

}  // namespace
}  // namespace bq
