/*
 * Runs the review flow in two steps: the request hands out a ticket with the AppStream id, and the
 * launch opens the page that ticket names. The launch checks the ticket, then the link handler,
 * then whether the child started, and a failure at any of these returns an operation already
 * completed with kError. Past them, the result follows from the exit code of xdg-open.
 */
#include "platform/services/appstream_review_client.h"

#include "platform/runtime/log.h"
#include "platform/services/child_process.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "review";

}  // namespace

AppStreamReviewClient::AppStreamReviewClient(std::string appStreamId)
    : appStreamId_(std::move(appStreamId)) {}

std::shared_ptr<ReviewOperation> AppStreamReviewClient::RequestReviewFlow() {
    auto operation = std::make_shared<ReviewOperation>();
    operation->Complete(kNoError, ReviewInfo{appStreamId_});
    return operation;
}

// Waits for xdg-mime to exit. Trailing newlines and spaces are cut, so output that holds nothing
// else counts as no handler, as does a nonzero exit code.
std::string AppStreamReviewClient::SchemeHandler() {
    if (!ChildProcess::FindOnPath("xdg-mime")) return {};
    std::string output;
    if (ChildProcess::Run({"xdg-mime", "query", "default", "x-scheme-handler/appstream"}, &output) != 0)
        return {};
    while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) output.pop_back();
    return output;
}

std::shared_ptr<ReviewOperation> AppStreamReviewClient::LaunchReviewFlow(
    const std::optional<ReviewInfo>& ticket) {
    auto operation = std::make_shared<ReviewOperation>();
    if (!ticket || ticket->appId.empty()) {
        Log::Info(kModule, "no review ticket: the software centre is not opened");
        operation->Complete(kError);
        return operation;
    }
    if (SchemeHandler().empty() || !ChildProcess::FindOnPath("xdg-open")) {
        Log::Info(kModule,
                  "no program handles appstream:// links here: the game's page in the software centre "
                  "is not opened");
        operation->Complete(kError);
        return operation;
    }
    // Held by a shared pointer because ChildProcess can only be moved, while the std::function
    // below needs a copyable capture.
    auto child =
        std::make_shared<ChildProcess>(ChildProcess::Start({"xdg-open", "appstream://" + ticket->appId}));
    if (!child->started()) {
        Log::Warning(kModule, "xdg-open could not be started");
        operation->Complete(kError);
        return operation;
    }
    Log::Info(kModule, "opened appstream://" + ticket->appId);
    // Polls without blocking: the operation stays open until a call finds that the child has
    // ended.
    return std::make_shared<ReviewOperation>([child](ReviewOperation& op) {
        if (child->Finished()) op.Complete(child->exitCode() == 0 ? kNoError : kError);
    });
}

}  // namespace bq
