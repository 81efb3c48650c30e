/*
 * Sends far more items than the recording window holds into an analytics recorder and a haptics
 * recorder, then checks what is left. The count ends seven past a multiple of the window, so the
 * last item does not land on a window boundary.
 */
#include "platform/services/recording_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/services/analytics_recorder.h"
#include "platform/services/recording_haptics.h"

namespace bq {
namespace {

// A bot run of game days with no dump keeps the newest events only, and the newest is never lost.
TEST(RecordingWindow, TheDriversRecordersKeepTheNewestEventsOnly) {
    constexpr int kSent = 3 * static_cast<int>(kRecordingWindow) + 7;
    AnalyticsRecorder analytics;
    for (int i = 0; i < kSent; ++i) {
        AnalyticsEvent event;
        event.name = std::to_string(i);
        analytics.Send(event);
    }
    ASSERT_LE(analytics.events().size(), kRecordingWindow);
    EXPECT_GE(analytics.events().size(), kRecordingWindow / 2);
    EXPECT_EQ(analytics.events().back().name, std::to_string(kSent - 1));
    // Each name is the event's send index, so the first kept index plus the number kept must equal
    // the number sent. If 10 were sent and 4 kept, the front would be "6", and 6 + 4 = 10.
    EXPECT_EQ(std::stoi(analytics.events().front().name) + static_cast<int>(analytics.events().size()), kSent)
        << "the window is the newest events, in order";

    auto haptics = std::make_shared<RecordingHaptics>();
    Haptics::Install(haptics);
    for (int i = 0; i < kSent; ++i)
        Haptics::Current().Play(i + 1 == kSent ? HapticPreset::Failure : HapticPreset::SoftImpact);
    Haptics::Install(nullptr);
    ASSERT_LE(haptics->played().size(), kRecordingWindow);
    EXPECT_EQ(haptics->played().back(), "failure");
}

}  // namespace
}  // namespace bq
