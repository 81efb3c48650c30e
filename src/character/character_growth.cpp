#include "character/character_growth.h"

#include "platform/math/mathf.h"

namespace bq {

namespace {

// The row the growth table starts from: no muscle, normal size, the thin body shape.
constexpr MuscleScaleBounds kZeroMuscleRow{0, 1.0f, 120};

}  // namespace

GrowthTarget CharacterGrowth::EvaluateGrowth(const std::vector<MuscleScaleBounds>& table, std::int32_t m) {
    const MuscleScaleBounds* upper = nullptr;
    const MuscleScaleBounds* lower = nullptr;
    for (const MuscleScaleBounds& row : table) {
        if (!upper && row.MaxMuscleLimit >= m) upper = &row;
        if (row.MaxMuscleLimit < m) lower = &row;
    }
    // Past the last row the body keeps the last row's look.
    if (!upper) {
        if (table.empty())
            return {kZeroMuscleRow.Scale, static_cast<float>(kZeroMuscleRow.MuscleBodyShapeMax)};
        return {table.back().Scale, static_cast<float>(table.back().MuscleBodyShapeMax)};
    }
    if (upper == &table.front() || !lower) lower = &kZeroMuscleRow;
    const std::int64_t span = static_cast<std::int64_t>(upper->MaxMuscleLimit) - lower->MaxMuscleLimit;
    // Two rows at the same count would divide by zero; the upper row then applies in full.
    const float f = span == 0 ? 1.0f
                              : static_cast<float>(static_cast<std::int64_t>(m) - lower->MaxMuscleLimit) /
                                    static_cast<float>(span);
    GrowthTarget target;
    target.scale = lower->Scale + f * (upper->Scale - lower->Scale);
    target.bodyShapeWeight = static_cast<float>(lower->MuscleBodyShapeMax) +
                             f * static_cast<float>(upper->MuscleBodyShapeMax - lower->MuscleBodyShapeMax);
    return target;
}

Vector3 CharacterGrowth::ScaleStep(const Vector3& c, float s) {
    return {c.x + (s - c.x) * 0.1f, c.y + (s - c.y) * 0.1f, c.z + (s - c.z) * 0.1f};
}

BodyBlendWeights CharacterGrowth::BlendWeights(float bodyShapeWeight) {
    return {bodyShapeWeight, (bodyShapeWeight - 120.0f) / 170.0f * 100.0f + 100.0f,
            (bodyShapeWeight - 120.0f) / -170.0f * 100.0f};
}

float CharacterGrowth::HandRestBlend(float bodyShapeWeight) {
    return Mathf::Clamp01((bodyShapeWeight - 120.0f) / -200.0f);
}

}  // namespace bq
