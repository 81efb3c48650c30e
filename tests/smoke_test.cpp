/*
 * Checks that a warning below the stderr threshold still enters the recent lines, with level,
 * module and text.
 */
#include <gtest/gtest.h>

#include "platform/runtime/log.h"

TEST(LogTest, KeepsRecentLinesWithModule) {
    bq::Log::ClearRecent();
    bq::Log::SetStderrThreshold(bq::LogLevel::Error);
    bq::Log::Warning("store", "disk full");
    ASSERT_EQ(bq::Log::Recent().size(), 1u);
    EXPECT_EQ(bq::Log::Recent().back(), "WARNING store: disk full");
}
