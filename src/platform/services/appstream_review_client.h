#pragma once
// The review flow on a Linux desktop: the game's page in the software centre.

#include <string>

#include "platform/services/store_review_client.h"

namespace bq {

// The desktop's store is the software centre: the request answers at once with the game's
// AppStream id, and the launch opens `appstream://ID` through xdg-open, completing when
// xdg-open (and a handler it waits for) ends. Where no program handles `appstream://` links
// (or a request failed and there is no ticket) it logs that and completes at once.
class AppStreamReviewClient : public StoreReviewClient {
  public:
    explicit AppStreamReviewClient(std::string appStreamId);

    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::optional<ReviewInfo>& ticket) override;

    // The program registered for appstream:// links, empty when none (asks xdg-mime).
    static std::string SchemeHandler();

  private:
    std::string appStreamId_;
};

}  // namespace bq
