/*
 * Checks the sink that appends analytics events to analytics.jsonl, one JSON object per line with
 * a time stamp. The tests send events through the static client or straight to a sink and read the
 * file back. The clock is passed in, which makes the stamps predictable, and a file that can't be
 * opened must cost the caller nothing but one warning.
 */
#include "platform/services/local_analytics_sink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/log.h"
#include "platform/services/analytics_client.h"

namespace bq {
namespace {

// A file that is missing or can't be read gives an empty list, as the first getline fails.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Gives each test its own data directory.
class LocalAnalyticsSinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() /
            ("bq_analytics_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left; since the sink appends, old lines would
        // spoil the comparison.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        AnalyticsClient::ClearSinks();
    }
    void TearDown() override {
        AnalyticsClient::ClearSinks();
        // A test's listener captures a local counter by reference, so it must not outlive the
        // test.
        Log::SetListener({});
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(LocalAnalyticsSinkTest, AppendsOneStampedLinePerEvent) {
    DateTimeOffset now = *DateTimeOffset::FromParts(2025, 3, 4, 10, 20, 30, 5'000'000, 60);
    auto sink = std::make_shared<LocalAnalyticsSink>(dir, [&now] { return now; });
    AnalyticsClient::AddSink(sink);
    AnalyticsClient::Event("UnlockItem", 2, Params::New().Set("item", "Kettlebell"));
    // The clock lambda reads now by reference. It started at 30.5 seconds, so adding 1.5 gives 32,
    // written without a fraction.
    now = now.AddSeconds(1.5);
    AnalyticsClient::LevelCompleted(1);

    // A second sink on the same directory (the next run) appends instead of truncating.
    AnalyticsClient::ClearSinks();
    // The client has let go of the sink already, so this drops the last owner and ends the first
    // run.
    sink.reset();
    LocalAnalyticsSink next(dir, [&now] { return now; });
    // The byte 0xff is never valid UTF-8, so it is written as U+FFFD, the three bytes expected
    // below.
    next.Send({AnalyticsCall::LevelStarted, "", 3, Params::New().Set("bad", "\xff")});

    EXPECT_EQ(
        ReadLines(dir / "analytics.jsonl"),
        (std::vector<std::string>{
            R"({"time":"2025-03-04T10:20:30.5+01:00","call":"Event","name":"UnlockItem","level":2,)"
            R"("params":{"item":"Kettlebell"}})",
            R"({"time":"2025-03-04T10:20:32+01:00","call":"LevelCompleted","name":"","level":1,"params":{}})",
            R"({"time":"2025-03-04T10:20:32+01:00","call":"LevelStarted","name":"","level":3,)"
            R"("params":{"bad":")"
            "\xEF\xBF\xBD"
            R"("}})",  // replaced, not dropped
        }));
}

TEST_F(LocalAnalyticsSinkTest, AnUnwritableFileLogsOnceAndNeverFailsTheCaller) {
    int warnings = 0;
    Log::SetStderrThreshold(LogLevel::Error);
    Log::SetListener([&warnings](LogLevel level, std::string_view module, std::string_view) {
        if (module == "analytics" && level == LogLevel::Warning) ++warnings;
    });
    // The log file's place is taken by a directory.
    std::filesystem::create_directories(dir / "analytics.jsonl");
    AnalyticsClient::AddSink(std::make_shared<LocalAnalyticsSink>(dir));
    for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(AnalyticsClient::Event("rw_TotalClick", i));
    EXPECT_EQ(warnings, 1);

    // Once the place is free again, events are logged.
    std::filesystem::remove(dir / "analytics.jsonl");
    // The same sink tries the file again. The three events sent while it was blocked are lost, so
    // there is one line.
    AnalyticsClient::Event("rw_TotalSuccess", 4);
    ASSERT_EQ(ReadLines(dir / "analytics.jsonl").size(), 1u);
}

}  // namespace
}  // namespace bq
