#pragma once
// Where content sits inside a rect: text in its box, children in a layout group.

namespace bq {

// Nine placements: vertical position first (upper, middle, lower), then horizontal.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 left, 0.5 centre, 1 right.
constexpr float HorizontalFraction(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// 0 top, 0.5 middle, 1 bottom (measured downwards, as layouts fill from the top).
constexpr float VerticalFractionFromTop(TextAnchor a) {
    const int row = static_cast<int>(a) / 3;
    return static_cast<float>(row) * 0.5f;
}

}  // namespace bq
