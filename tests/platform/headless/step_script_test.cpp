#include <gtest/gtest.h>

#include <sstream>

#include "platform/headless/driver_host.h"
#include "platform/headless/headless_driver.h"
#include "platform/runtime/runtime.h"

namespace bq {
namespace {

// A run with nothing in it: the driver's own commands are all the script needs here. A window
// front end steps scripts this way, one drawn frame per step.
class EmptyHost : public DriverHost {
  public:
    Runtime& runtime() override { return runtime_; }
    void Restart() override {}
    nlohmann::ordered_json Dump() override { return nlohmann::ordered_json::object(); }

  private:
    Runtime runtime_;
};

class StepScriptTest : public ::testing::Test {
  protected:
    EmptyHost host;
    std::ostringstream out;
    std::ostringstream err;
    HeadlessDriver driver{host, 1.0f / 60.0f, out, err};
};

TEST_F(StepScriptTest, OneCommandPerWindowFrameSkippingCommentsAndBlanks) {
    std::istringstream script("# a comment\nframes 3\n\nframes 2\n");
    EXPECT_TRUE(driver.StepScript(script));
    EXPECT_EQ(host.runtime().time().frameCount, 3);
    EXPECT_TRUE(driver.StepScript(script));
    EXPECT_EQ(host.runtime().time().frameCount, 5);
    EXPECT_FALSE(driver.StepScript(script));
    EXPECT_EQ(driver.scriptExitCode(), 0);
}

TEST_F(StepScriptTest, BadLinesAreReportedWithTheirNumberAndTheScriptGoesOn) {
    std::istringstream script("frames 1\nfly away\nframes x\nframes 1\n");
    while (driver.StepScript(script)) {
    }
    EXPECT_EQ(driver.scriptExitCode(), 1);
    EXPECT_NE(err.str().find("error: line 2:"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("error: line 3:"), std::string::npos) << err.str();
    EXPECT_EQ(host.runtime().time().frameCount, 2);
}

TEST_F(StepScriptTest, QuitEndsTheScript) {
    std::istringstream script("frames 1\nquit\nframes 5\n");
    EXPECT_TRUE(driver.StepScript(script));
    EXPECT_FALSE(driver.StepScript(script));
    EXPECT_TRUE(host.runtime().quitRequested());
    EXPECT_FALSE(driver.StepScript(script));
    EXPECT_EQ(host.runtime().time().frameCount, 1);
}

}  // namespace
}  // namespace bq
