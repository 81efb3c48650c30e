/*
 * Runs driver commands, given as lists of words, against a simulated ad network and checks what
 * they change. The rewarded cases build a ready network that can load nothing, run one command,
 * request an ad and collect the answers, so the command decides the outcome. The init cases run
 * the command before init, and the last test checks that malformed commands return false with a
 * usage text.
 */
#include "platform/services/simulated_ad_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/services/simulated_ad_network.h"

namespace bq {
namespace {

class SimulatedAdCommandsTest : public ::testing::Test {
  protected:
    void TearDown() override { AdServiceClient::Install(nullptr); }

    // The network's answer to one rewarded request after COMMAND, on a service that is ready
    // with nothing loaded.
    std::vector<RewardedAdOutcome> OutcomeAfter(const std::vector<std::string>& command) {
        Runtime run;
        SimulatedAdSettings s;
        s.initDelay = 0;
        // With a fill rate of zero no ad loads by itself, so a plain request would be answered
        // Failed.
        s.fillRate = 0;
        SimulatedAdNetwork& network = SimulatedAdNetwork::Install(run, s);
        std::vector<RewardedAdOutcome> seen;
        network.rewardedAdResultCallback = [&](RewardedAdOutcome o) { seen.push_back(o); };
        network.init("000000000");
        // With no init delay, one frame is enough to bring the service up before the command runs.
        run.Frame(0.1f);
        std::string error;
        EXPECT_TRUE(RunSimulatedAdCommand(network, command, error)) << error;
        network.showRewardedVideo();
        // A scripted outcome arrives within these frames. An ad that was merely forced available
        // is still open after 0.3 s, so the close below answers it with Skipped.
        for (int i = 0; i < 3; ++i) run.Frame(0.1f);
        network.CloseOverlay();
        return seen;
    }
};

TEST_F(SimulatedAdCommandsTest, NextAndAvailableSteerTheNextRewardedAd) {
    using O = RewardedAdOutcome;
    EXPECT_EQ(OutcomeAfter({"next", "success"}), std::vector<O>{O::Finished});
    EXPECT_EQ(OutcomeAfter({"next", "failed"}), std::vector<O>{O::Failed});
    EXPECT_EQ(OutcomeAfter({"next", "skipped"}), std::vector<O>{O::Skipped});
    EXPECT_EQ(OutcomeAfter({"available", "on"}), std::vector<O>{O::Skipped}) << "shown, closed early";
    EXPECT_EQ(OutcomeAfter({"available", "off"}), std::vector<O>{O::Failed});
    EXPECT_EQ(OutcomeAfter({"available", "auto"}), std::vector<O>{O::Failed}) << "nothing loaded";
}

TEST_F(SimulatedAdCommandsTest, InitDecidesWhetherTheServiceComesUp) {
    for (const auto& [word, ready] :
         std::vector<std::pair<std::string, bool>>{{"on", true}, {"off", false}}) {
        Runtime run;
        SimulatedAdNetwork& network = SimulatedAdNetwork::Install(run);
        std::string error;
        ASSERT_TRUE(RunSimulatedAdCommand(network, {"init", word}, error)) << error;
        // The key argues against the command: an empty one with "on", a well-formed one with
        // "off". The result can therefore come from the command alone.
        network.init(word == "on" ? "" : "000000000");
        for (int i = 0; i < 120; ++i) run.Frame(1 / 60.0f);
        EXPECT_EQ(network.initialised(), ready) << word;
    }
}

TEST_F(SimulatedAdCommandsTest, AnythingElseIsAUsageError) {
    Runtime run;
    SimulatedAdNetwork& network = SimulatedAdNetwork::Install(run);
    // The cases are no words, a missing value, two unknown values, one word too many and an
    // unknown command. "finished" is refused because the accepted word for that outcome is
    // "success".
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{},
                                                                                     {"next"},
                                                                                     {"next", "finished"},
                                                                                     {"available", "yes"},
                                                                                     {"init", "on", "now"},
                                                                                     {"banner", "on"}}) {
        std::string error;
        EXPECT_FALSE(RunSimulatedAdCommand(network, bad, error));
        EXPECT_NE(error.find("usage: ad"), std::string::npos);
    }
}

}  // namespace
}  // namespace bq
