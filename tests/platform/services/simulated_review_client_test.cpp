/*
 * Steps a simulated review client through requesting and launching a review, using a clock the
 * test sets by hand. Each call returns an operation that is polled until enough time has passed,
 * and text commands choose whether it succeeds. A launch needs the ticket that a successful
 * request returned.
 */
#include "platform/services/simulated_review_client.h"

#include <gtest/gtest.h>

namespace bq {
namespace {

// The simulated store answers a moment later, with the outcome the driver set by then.
TEST(SimulatedReviewClientTest, OperationsCompleteLaterWithTheOutcomeSetByThen) {
    double now = 0;
    SimulatedReviewClient client([&now] { return now; });
    auto request = client.RequestReviewFlow();
    std::string error;
    // The command comes after the request was made but before it is done, so the outcome must be
    // read at completion, not at the start.
    ASSERT_TRUE(RunSimulatedReviewCommand(client, {"request", "error"}, error)) << error;
    EXPECT_FALSE(request->IsDone());
    // The clock stands exactly at the request time, so an operation is done on reaching its limit,
    // not just after it.
    now = SimulatedReviewClient::kRequestSeconds;
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), StoreReviewClient::kError);
    EXPECT_FALSE(request->GetResult().has_value());

    ASSERT_TRUE(RunSimulatedReviewCommand(client, {"request", "ok"}, error));
    auto second = client.RequestReviewFlow();
    now += 1;
    ASSERT_TRUE(second->IsDone());
    EXPECT_EQ(second->Error(), StoreReviewClient::kNoError);
    ASSERT_TRUE(second->GetResult().has_value());

    auto launch = client.LaunchReviewFlow(second->GetResult());
    EXPECT_FALSE(launch->IsDone());
    now += SimulatedReviewClient::kLaunchSeconds;
    ASSERT_TRUE(launch->IsDone());
    EXPECT_EQ(launch->Error(), StoreReviewClient::kNoError);
    // Launches are still set to succeed, so the error here comes from the missing ticket. The
    // failed attempt is included in the launch count below.
    auto without = client.LaunchReviewFlow(std::nullopt);
    now += SimulatedReviewClient::kLaunchSeconds;
    ASSERT_TRUE(without->IsDone());
    EXPECT_EQ(without->Error(), StoreReviewClient::kError) << "no ticket, no review";
    EXPECT_EQ(client.launches(), 2);
}

TEST(SimulatedReviewClientTest, BadCommandsSayHowToUseThem) {
    SimulatedReviewClient client([] { return 0.0; });
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"request"},
                                                 {"launch", "maybe"},
                                                 {"rate", "ok"},
                                                 {"launch", "ok", "now"}}) {
        std::string error;
        EXPECT_FALSE(RunSimulatedReviewCommand(client, args, error));
        EXPECT_EQ(error, "usage: review request ok|error | review launch ok|error");
    }
    // The rejected launch commands must leave the setting at its initial true.
    EXPECT_TRUE(client.launchSucceeds);
}

}  // namespace
}  // namespace bq
