#pragma once

#include <memory>
#include <string_view>

#include "platform/services/analytics_sink.h"
#include "platform/services/params.h"

namespace bq {

// The game's analytics facade: fire-and-forget events with the level at the moment of the
// call. Every event goes to each installed sink in the order they were added; with no sink
// installed events are dropped. Calls never fail from the game's point of view.
// The sinks are process-wide like the publisher client they stand for; the app installs the
// local log sink and, for the headless driver, a recorder; tests install a recorder and clear
// the sinks afterwards.
class AnalyticsClient {
  public:
    static void LevelStarted(int level, const Params& params = Params());
    static void LevelCompleted(int level, const Params& params = Params());
    static void Event(std::string_view name, int level, const Params& params = Params());

    static void AddSink(std::shared_ptr<AnalyticsSink> sink);
    static void RemoveSink(const AnalyticsSink* sink);
    static void ClearSinks();

  private:
    static void Dispatch(const AnalyticsEvent& event);
};

}  // namespace bq
