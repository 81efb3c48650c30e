#pragma once
// The publisher services of the browser build: analytics to the console and a bounded ring in
// storage, haptics through the Vibration API.

#include <cstddef>
#include <string>

#include "platform/services/analytics_sink.h"
#include "platform/services/haptics.h"

namespace bq {

// Each event as one console line ("analytics {...}") and appended to a ring of the last
// kRingSize events in localStorage ("brawnquest:analytics"), so a tester can read what a
// session sent after the fact; the oldest fall out.
class BrowserAnalyticsSink : public AnalyticsSink {
  public:
    static constexpr std::size_t kRingSize = 200;
    void Send(const AnalyticsEvent& event) override;
};

// The presets as vibration patterns where the browser has navigator.vibrate (Android's
// browsers); nothing where it does not (iOS, desktops).
class BrowserHaptics : public Haptics {
  protected:
    void Emit(HapticPreset preset) override;
};

}  // namespace bq
