/*
 * Checks that the static volume is clamped to 0..1, and that its history and listener get the
 * clamped values; Reset brings it back to 1.
 */
#include "platform/services/audio_volume.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/runtime/log.h"

namespace bq {
namespace {

TEST(AudioVolumeTest, ClampsRecordsAndTellsTheListener) {
    AudioVolume::Reset();
    Log::SetStderrThreshold(LogLevel::Error);
    EXPECT_FLOAT_EQ(AudioVolume::Get(), 1.0f);
    std::vector<float> heard;
    AudioVolume::SetListener([&heard](float v) { heard.push_back(v); });

    AudioVolume::Set(0.0f);
    AudioVolume::Set(1.5f);
    AudioVolume::Set(-2.0f);
    AudioVolume::Set(std::nanf(""));  // refused, volume unchanged
    AudioVolume::Set(0.25f);

    EXPECT_FLOAT_EQ(AudioVolume::Get(), 0.25f);
    // Five calls leave four entries: 1.5 becomes 1, -2 becomes 0, and the NaN is not recorded. The
    // starting volume is not an entry either.
    EXPECT_EQ(AudioVolume::History(), (std::vector<float>{0.0f, 1.0f, 0.0f, 0.25f}));
    EXPECT_EQ(heard, AudioVolume::History());

    AudioVolume::ClearHistory();
    EXPECT_TRUE(AudioVolume::History().empty());
    EXPECT_FLOAT_EQ(AudioVolume::Get(), 0.25f);
    AudioVolume::Reset();
    EXPECT_FLOAT_EQ(AudioVolume::Get(), 1.0f);
}

}  // namespace
}  // namespace bq
