/*
 * Each call counts itself, fixes a due time from the clock and returns an operation that completes
 * on the first poll at or after that time. Nothing happens between polls, and the operations point
 * back to the client, so it must outlive those still being polled.
 */
#include "platform/services/simulated_review_client.h"

namespace bq {

SimulatedReviewClient::SimulatedReviewClient(std::function<double()> now) : now_(std::move(now)) {}

std::shared_ptr<ReviewOperation> SimulatedReviewClient::RequestReviewFlow() {
    ++requests_;
    // A request made at 10.0 is due at 10.5.
    const double due = now_() + kRequestSeconds;
    return std::make_shared<ReviewOperation>([this, due](ReviewOperation& op) {
        if (now_() < due) return;
        if (requestSucceeds) {
            op.Complete(kNoError, ReviewInfo{"simulated"});
        } else {
            op.Complete(kError);
        }
    });
}

std::shared_ptr<ReviewOperation> SimulatedReviewClient::LaunchReviewFlow(
    const std::optional<ReviewInfo>& ticket) {
    ++launches_;
    const double due = now_() + kLaunchSeconds;
    // Only the ticket's presence is kept, so the caller's reference need not last until the poll.
    const bool hasTicket = ticket.has_value();
    return std::make_shared<ReviewOperation>([this, due, hasTicket](ReviewOperation& op) {
        if (now_() < due) return;
        // Without a ticket the launch fails even when launchSucceeds is true.
        op.Complete(launchSucceeds && hasTicket ? kNoError : kError);
    });
}

bool RunSimulatedReviewCommand(SimulatedReviewClient& client, const std::vector<std::string>& args,
                               std::string& error) {
    // Both words are checked before either flag changes, so a wrong command has no effect.
    if (args.size() != 2 || (args[0] != "request" && args[0] != "launch") ||
        (args[1] != "ok" && args[1] != "error")) {
        error = "usage: review request ok|error | review launch ok|error";
        return false;
    }
    (args[0] == "request" ? client.requestSucceeds : client.launchSucceeds) = args[1] == "ok";
    return true;
}

}  // namespace bq
