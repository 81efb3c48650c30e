#pragma once
// The growth rules: how muscle shapes the body. Pure functions of muscle and body shape, so the
// balancing (tests, the bot, benchmarks) can ask them without a character in a scene.

#include <cstdint>
#include <vector>

#include "platform/math/vector3.h"

namespace bq {

// One row of the growth table: at MaxMuscleLimit muscle the body has this scale and body shape
// in full; between rows both are blended. `CharacterController.MuscleScaleBounds`.
struct MuscleScaleBounds {
    std::int32_t MaxMuscleLimit = 0;      // muscle count where the row applies in full
    float Scale = 0;                      // uniform body scale there
    std::int32_t MuscleBodyShapeMax = 0;  // BodyShapeWeight there
};

// The growth table's target for a muscle count.
struct GrowthTarget {
    float scale = 1;              // target uniform scale
    float bodyShapeWeight = 120;  // BodyShapeWeight at once
};

// The blend shape weights a body shape gives a mesh; the female look also moves shapes 1 and 2.
struct BodyBlendWeights {
    float shape0 = 0;
    float shape1 = 0;  // female look only
    float shape2 = 0;  // female look only
};

class CharacterGrowth {
  public:
    CharacterGrowth() = delete;

    // The growth table's target for muscle count m: the first row at or above m blended with the
    // row below it (a fixed row of no muscle, scale 1 and shape 120 below the first).
    static GrowthTarget EvaluateGrowth(const std::vector<MuscleScaleBounds>& table, std::int32_t m);
    // One frame's step of the body scale toward the target: a tenth of the way.
    static Vector3 ScaleStep(const Vector3& current, float target);
    // The mesh weights of a body shape (-80..120).
    static BodyBlendWeights BlendWeights(float bodyShapeWeight);
    // Where a hand point rests between its lower (0, shape 120) and upper (1, shape -80) place.
    static float HandRestBlend(float bodyShapeWeight);
};

}  // namespace bq
