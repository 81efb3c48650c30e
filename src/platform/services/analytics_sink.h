#pragma once

#include "platform/services/analytics_event.h"

namespace bq {

// Where analytics events go: the local log file, the in-memory recorder, or a real publisher
// client on a phone build. Send must not throw; a sink handles its own failures.
class AnalyticsSink {
  public:
    virtual ~AnalyticsSink() = default;
    virtual void Send(const AnalyticsEvent& event) = 0;
};

}  // namespace bq
