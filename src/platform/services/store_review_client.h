#pragma once
// The store's in-app review flow, as the game calls it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace bq {

// The ticket a successful review request hands back; launching the flow needs it.
struct ReviewInfo {
    std::string appId;  // the store entry the review is for
};

// An operation of the review flow that completes later; the game polls it once per frame.
class ReviewOperation {
  public:
    using Poll = std::function<void(ReviewOperation&)>;

    explicit ReviewOperation(Poll poll = {}) : poll_(std::move(poll)) {}

    // Asks whether it has completed (the poll may complete it now).
    bool IsDone() {
        if (!done_ && poll_) poll_(*this);
        return done_;
    }
    // 0: no error. Meaningful once done.
    int Error() const { return error_; }
    // The ticket of a successful request.
    const std::optional<ReviewInfo>& GetResult() const { return result_; }

    void Complete(int error, std::optional<ReviewInfo> result = std::nullopt) {
        done_ = true;
        error_ = error;
        result_ = std::move(result);
        poll_ = {};
    }

  private:
    Poll poll_;
    bool done_ = false;
    int error_ = 0;
    std::optional<ReviewInfo> result_;
};

// The store's review flow: request a ticket early, launch the review screen with it later.
// The launch completes once the store's screen has been shown and dismissed, or has failed.
class StoreReviewClient {
  public:
    static constexpr int kNoError = 0;
    static constexpr int kError = 1;

    virtual ~StoreReviewClient() = default;
    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::optional<ReviewInfo>& ticket) = 0;
};

}  // namespace bq
