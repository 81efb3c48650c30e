#pragma once
// A stand-in store review flow for the driver and the tests.

#include <functional>
#include <string>
#include <vector>

#include "platform/services/store_review_client.h"

namespace bq {

// Answers like a store would, a moment later: a request completes kRequestSeconds after it
// was made, a launch kLaunchSeconds after (the review screen "shown and dismissed"), each
// with the outcome set for it when it completes (`review request ok|error`, `review launch
// ok|error`; ok until told). Time is the run's, read through the function given.
class SimulatedReviewClient : public StoreReviewClient {
  public:
    static constexpr double kRequestSeconds = 0.5;
    static constexpr double kLaunchSeconds = 1.0;

    explicit SimulatedReviewClient(std::function<double()> now);

    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::optional<ReviewInfo>& ticket) override;

    bool requestSucceeds = true;
    bool launchSucceeds = true;
    int requests() const { return requests_; }
    int launches() const { return launches_; }

  private:
    std::function<double()> now_;
    int requests_ = 0;
    int launches_ = 0;
};

// The driver's `review request ok|error` and `review launch ok|error`; false with `error`
// set for anything else.
bool RunSimulatedReviewCommand(SimulatedReviewClient& client, const std::vector<std::string>& args,
                               std::string& error);

}  // namespace bq
