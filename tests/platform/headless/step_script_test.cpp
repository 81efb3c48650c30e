#include <gtest/gtest.h>

#include <memory>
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
    Runtime& runtime() override { return *runtime_; }
    void Restart() override {
        ++restarts;
        runtime_ = std::make_unique<Runtime>();
    }
    int restarts = 0;
    nlohmann::ordered_json Dump() override { return nlohmann::ordered_json::object(); }

  private:
    std::unique_ptr<Runtime> runtime_ = std::make_unique<Runtime>();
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

// A quit ends the run, not the script: a restart after it runs, and any line that would act
// on the ended run is an error naming its line and the quit's.
TEST_F(StepScriptTest, QuitEndsTheRunAndOnlyRestartBringsItBack) {
    std::istringstream script("frames 1\nquit\nframes 5\ntap\nclock +60\ndump\nrestart\nframes 2\n");
    while (driver.StepScript(script)) {
    }
    EXPECT_EQ(host.restarts, 1);
    EXPECT_EQ(driver.scriptExitCode(), 1);
    EXPECT_NE(err.str().find("error: line 3: frames: the run has ended (quit on line 2)"), std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("error: line 4: tap:"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("line 5"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("line 6"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("line 8"), std::string::npos) << err.str();
    EXPECT_EQ(host.runtime().time().frameCount, 2) << "the new run's frames";
}

// A kill ends the process, so the lines after it in a file are reported before it does.
TEST_F(StepScriptTest, LinesCutOffByKillAreReported) {
    bool killed = false;
    driver.kill = [&killed] { killed = true; };
    driver.reportLinesAfterKill = true;
    std::istringstream script("frames 1\nkill\n# a comment\n\nexpect money == 1\n");
    while (driver.StepScript(script)) {
    }
    EXPECT_TRUE(killed);
    EXPECT_EQ(driver.scriptExitCode(), 1);
    EXPECT_NE(err.str().find("error: line 5: comes after kill on line 2"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("line 3"), std::string::npos) << err.str();
}

// Mistakes a tester makes: a mistyped command names the nearest ones, a tap off the screen
// is refused rather than landing nowhere.
TEST_F(StepScriptTest, MistakesAreErrorsWithTheirRemedy) {
    host.runtime().screenWidth = 100;
    host.runtime().screenHeight = 200;
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"advnce 1", "unknown command \"advnce\" (did you mean \"advance\"?)"},
        {"restat", "did you mean \"restart\"?"},
        {"tap 101 5", "tap: 101 5 is outside the 100x200 screen"},
        {"tap -1 5", "outside the 100x200 screen"},
        {"touch down 1 5 201", "touch: 5 201 is outside"},
    };
    for (const auto& c : cases) {
        std::istringstream script(c.line);
        err.str("");
        driver.StepScript(script);
        EXPECT_NE(err.str().find(c.error), std::string::npos) << c.line << ": " << err.str();
    }
    EXPECT_EQ(host.runtime().time().frameCount, 0);
    std::istringstream edges("tap 0 0\ntap 100 200\n");
    err.str("");
    while (driver.StepScript(edges)) {
    }
    EXPECT_EQ(err.str(), "");
}

TEST_F(StepScriptTest, HostileLinesFailWithoutCrashingOrEchoingThemWhole) {
    // An expect value nested 60,000 levels, an advance of more frames than an int holds, and a
    // control name of ten kilobytes: each fails its line; the errors stay short.
    std::string text = "expect frame == " + std::string(60'000, '[') + "\n";
    text += "advance 1e7\n";
    text += "press " + std::string(10'000, 'x') + "\n";
    text += "frames 1\n";
    std::istringstream script(text);
    HeadlessDriver tiny{host, 1e-4f, out, err};
    EXPECT_EQ(tiny.RunScript(script), 1);
    const std::string errors = err.str();
    EXPECT_NE(errors.find("error: line 1: expect: VALUE is nested deeper"), std::string::npos) << errors;
    EXPECT_NE(errors.find("error: line 2: advance:"), std::string::npos) << errors;
    EXPECT_NE(errors.find("error: line 3: "), std::string::npos);
    EXPECT_LT(errors.size(), 2000u);
    EXPECT_EQ(host.runtime().time().frameCount, 1);
}

TEST_F(StepScriptTest, AnEndlessLineEndsTheScript) {
    std::istringstream script("frames 1\n" + std::string(200'000, 'z') + "\nframes 1\n");
    EXPECT_EQ(driver.RunScript(script), 1);
    EXPECT_NE(err.str().find("error: line 2: longer than 64 KiB"), std::string::npos) << err.str();
    EXPECT_LT(err.str().size(), 400u);
    EXPECT_EQ(host.runtime().time().frameCount, 1);
}

// Scripts read the wall clock as game time passes, whatever the machine's speed: a set clock
// moves with every frame the driver runs, and `clock` still moves or sets it.
TEST_F(StepScriptTest, ASetClockMovesWithGameTimeAndWithClockCommands) {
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

TEST_F(StepScriptTest, TheSystemClockIsLeftToTheSystem) {
    const DateTimeOffset before = host.runtime().wallClock().Now();
    driver.Frames(6000);  // a hundred seconds of game time, in far less real time
    EXPECT_LT(host.runtime().wallClock().Now().SecondsSince(before), 50.0);
}

}  // namespace
}  // namespace bq
