/*
 * Checks that the static analytics client passes its calls, in order, to the registered sinks, and
 * how event parameters are ordered and written as JSON. A recorder sink installed by the fixture
 * keeps the events for the tests to compare.
 */
#include "platform/services/analytics_client.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/services/analytics_recorder.h"

namespace bq {
namespace {

class AnalyticsClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sink list is static and outlives a test, so it is emptied before and after;
        // otherwise an earlier recorder would go on receiving events.
        AnalyticsClient::ClearSinks();
        AnalyticsClient::AddSink(recorder);
    }
    void TearDown() override { AnalyticsClient::ClearSinks(); }

    std::shared_ptr<AnalyticsRecorder> recorder = std::make_shared<AnalyticsRecorder>();
};

TEST_F(AnalyticsClientTest, RecordsCallsInOrderWithLevelAndParams) {
    AnalyticsClient::Event("UnlockItem", 3, Params::New().Set("item", "Dumbbell"));
    AnalyticsClient::LevelStarted(3);
    AnalyticsClient::LevelCompleted(2);
    AnalyticsClient::Event("Shop_Page_Opened", 3);

    const std::vector<AnalyticsEvent> expected = {
        {AnalyticsCall::Event, "UnlockItem", 3, Params::New().Set("item", "Dumbbell")},
        {AnalyticsCall::LevelStarted, "", 3, {}},
        {AnalyticsCall::LevelCompleted, "", 2, {}},
        {AnalyticsCall::Event, "Shop_Page_Opened", 3, {}},
    };
    EXPECT_EQ(recorder->events(), expected);
    EXPECT_EQ(recorder->Count("UnlockItem"), 1u);

    // Take hands over the recorded events and leaves the recorder empty.
    EXPECT_EQ(recorder->Take().size(), 4u);
    EXPECT_TRUE(recorder->events().empty());
}

TEST_F(AnalyticsClientTest, ParamsKeepFirstSetOrderAndReplaceInPlace) {
    // Setting b again changes its value but not its place, so the entries are b=3, a=2, and the
    // JSON below has the same order.
    Params p = Params::New().Set("b", "1").Set("a", "2").Set("b", "3");
    ASSERT_EQ(p.entries().size(), 2u);
    EXPECT_EQ(p.entries()[0], (Params::Entry{"b", "3"}));
    EXPECT_EQ(p.entries()[1], (Params::Entry{"a", "2"}));
    ASSERT_NE(p.Find("a"), nullptr);
    EXPECT_EQ(p.Find("zz"), nullptr);

    AnalyticsEvent e{AnalyticsCall::LevelCompleted, "", 0, p};
    EXPECT_EQ(e.ToJson().dump(),
              R"({"call":"LevelCompleted","name":"","level":0,"params":{"b":"3","a":"2"}})");
}

// A sink that fails on every event.
class ThrowingSink : public AnalyticsSink {
  public:
    void Send(const AnalyticsEvent&) override { throw std::runtime_error("transport down"); }
};

TEST_F(AnalyticsClientTest, EverySinkGetsTheEventEvenWhenOneFails) {
    auto thrower = std::make_shared<ThrowingSink>();
    auto second = std::make_shared<AnalyticsRecorder>();
    AnalyticsClient::ClearSinks();
    // The failing sink goes first, so an exception that ended the delivery would leave both
    // recorders empty.
    AnalyticsClient::AddSink(thrower);
    AnalyticsClient::AddSink(recorder);
    AnalyticsClient::AddSink(second);

    EXPECT_NO_THROW(AnalyticsClient::Event("VersusWin", 5));
    EXPECT_EQ(recorder->events().size(), 1u);
    EXPECT_EQ(second->events().size(), 1u);

    // Removal goes by address. The test's own shared_ptr keeps the recorder alive, so its count
    // can still be read and must stay at 1.
    AnalyticsClient::RemoveSink(second.get());
    AnalyticsClient::Event("VersusFail", 5);
    EXPECT_EQ(recorder->events().size(), 2u);
    EXPECT_EQ(second->events().size(), 1u);
}

}  // namespace
}  // namespace bq
