#pragma once

#include <vector>

#include "platform/math/vector3.h"

namespace bq {

// Small interpolation helpers over floats and 3D points.
class ExtensionsMethods {
  public:
    ExtensionsMethods() = delete;

    // Maps VALUE from the range from1..to1 onto from2..to2, unclamped (values outside extrapolate).
    // An empty source range (from1 == to1) maps everything to from2 instead of dividing by zero.
    static float Remap(float value, float from1, float to1, float from2, float to2);

    // Blends along the points in order: the running value starts at the first point and moves
    // toward each following point by t (clamped to 0..1). Two points give the plain linear blend;
    // three points A, B, C at t = 0.5 give 0.25 A + 0.25 B + 0.5 C. No points give zero.
    static Vector3 LerpBetweenMultipleVectors(const std::vector<Vector3>& vectors, float t);
};

}  // namespace bq
