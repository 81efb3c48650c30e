#include "platform/desktop/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace bq {
namespace {

// A clock in microseconds that only moves when the code sleeps, spins, or the test says the
// frame's work took time.
struct FakeClock {
    uint64_t now = 1'000'000;
    std::vector<uint32_t> sleeps;
    FramePacer::Clock clock() {
        return {[this] { return now += 5; },  // each read costs a little, as a spin does
                1'000'000,
                [this](uint32_t ms) {
                    sleeps.push_back(ms);
                    now += static_cast<uint64_t>(ms) * 1000 + 300;  // sleeps overshoot
                }};
    }
};

TEST(FramePacerTest, HoldsQuickFramesToTheCap) {
    FakeClock fake;
    FramePacer pacer(fake.clock());
    double total = 0;
    for (int i = 0; i < 60; ++i) {
        fake.now += 2000;  // 2 ms of work
        total += pacer.Wait(60);
    }
    EXPECT_NEAR(total, 1.0, 0.01);
    EXPECT_FALSE(fake.sleeps.empty());
    // Sleeps never overshoot the deadline: the last stretch is spun.
    for (uint32_t ms : fake.sleeps) EXPECT_LE(ms, 16u);
}

TEST(FramePacerTest, AStallMovesTheDeadlineInsteadOfRushing) {
    FakeClock fake;
    FramePacer pacer(fake.clock());
    pacer.Wait(60);
    fake.now += 500'000;  // half a second lost (a breakpoint, a busy machine)
    EXPECT_NEAR(pacer.Wait(60), 0.5, 0.01);
    // The frames after it are paced normally, not squeezed to catch up.
    fake.now += 1000;
    EXPECT_NEAR(pacer.Wait(60), 1.0 / 60, 0.002);
    fake.now += 1000;
    EXPECT_NEAR(pacer.Wait(60), 1.0 / 60, 0.002);
}

TEST(FramePacerTest, NoCapWaitsForNothing) {
    FakeClock fake;
    FramePacer pacer(fake.clock());
    fake.now += 3000;
    EXPECT_NEAR(pacer.Wait(-1), 0.003, 0.0001);
    EXPECT_NEAR(pacer.Wait(0), 0.0, 0.0001);
    EXPECT_TRUE(fake.sleeps.empty());
}

}  // namespace
}  // namespace bq
