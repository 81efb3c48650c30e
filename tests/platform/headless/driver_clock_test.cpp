#include <gtest/gtest.h>

#include <sstream>

#include "platform/headless/driver_host.h"
#include "platform/headless/headless_driver.h"
#include "platform/runtime/runtime.h"

namespace bq {
namespace {

class ClockHost : public DriverHost {
  public:
    Runtime& runtime() override { return runtime_; }
    void Restart() override {}
    nlohmann::ordered_json Dump() override { return nlohmann::ordered_json::object(); }

  private:
    Runtime runtime_;
};

// Scripts read the wall clock as game time passes, whatever the machine's speed: a set clock
// moves with every frame the driver runs, and `clock` still moves or sets it.
TEST(DriverClockTest, ASetClockMovesWithGameTimeAndWithClockCommands) {
    ClockHost host;
    std::ostringstream out, err;
    HeadlessDriver driver(host, 1.0f / 60.0f, out, err);
    const DateTimeOffset start = *DateTimeOffset::FromParts(2026, 3, 29, 0, 30, 0, 0, 60);
    host.runtime().wallClock().Set(start);

    std::istringstream script("advance 60\n");
    ASSERT_EQ(driver.RunScript(script), 0) << err.str();
    EXPECT_NEAR(host.runtime().wallClock().Now().SecondsSince(start), 60.0, 1e-3);

    std::string error;
    ASSERT_TRUE(driver.Run(DriverCommand{0, "clock", {"+7200"}}, error)) << error;
    EXPECT_NEAR(host.runtime().wallClock().Now().SecondsSince(start), 7260.0, 1e-3);
    // A paused game runs no frames, so only `clock` moves its time.
    ASSERT_TRUE(driver.Run(DriverCommand{0, "pause", {}}, error)) << error;
    EXPECT_FALSE(driver.Run(DriverCommand{0, "advance", {"5"}}, error));
    EXPECT_NEAR(host.runtime().wallClock().Now().SecondsSince(start), 7260.0, 1e-3);
}

TEST(DriverClockTest, TheSystemClockIsLeftToTheSystem) {
    ClockHost host;
    std::ostringstream out, err;
    HeadlessDriver driver(host, 1.0f, out, err);
    const DateTimeOffset before = host.runtime().wallClock().Now();
    driver.Frames(100);  // a hundred seconds of game time, in far less real time
    EXPECT_LT(host.runtime().wallClock().Now().SecondsSince(before), 50.0);
}

}  // namespace
}  // namespace bq
