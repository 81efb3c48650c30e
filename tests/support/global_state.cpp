// The process-wide state tests touch (the log's listener and levels, the remote settings, the
// analytics sinks, the installed services, the number culture) goes back to its start after
// every test, passed or failed: a test that stops at a failed ASSERT between setting something
// and putting it back leaves nothing behind for the tests after it in the same run. CTest runs
// each test in its own process; a whole-binary run (--gtest_filter, a debugger) relies on this.

#include <gtest/gtest.h>

#include "platform/runtime/log.h"
#include "platform/services/ad_service_client.h"
#include "platform/services/analytics_client.h"
#include "platform/services/audio_volume.h"
#include "platform/services/haptics.h"
#include "platform/services/remote_config.h"
#include "platform/services/social_sdk.h"
#include "platform/text/number_culture.h"

namespace bq::testing_support {
namespace {

class GlobalStateReset : public ::testing::EmptyTestEventListener {
  public:
    // The culture at the start of the run (from the environment), once the program runs.
    void OnTestProgramStart(const ::testing::UnitTest& /*unit*/) override {
        culture_ = NumberCulture::Current();
    }

    void OnTestEnd(const ::testing::TestInfo& /*test*/) override {
        Log::SetListener({});
        Log::SetThreshold(LogLevel::Info);
        Log::SetStderrThreshold(LogLevel::Info);
        Log::CloseFile();
        Log::SetFileSizeLimit(Log::kDefaultFileSizeLimit);
        Log::ClearRecent();
        RemoteConfig::Reset();
        AnalyticsClient::ClearSinks();
        AudioVolume::Reset();
        AdServiceClient::Install(nullptr);
        Haptics::Install(nullptr);
        SocialSdk::Instance().Reset();
        NumberCulture::SetCurrent(culture_);
    }

  private:
    NumberCulture culture_;
};

// Registered before gtest_main runs the tests; gtest owns the listener from here on.
const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new GlobalStateReset);
    return true;
}();

}  // namespace
}  // namespace bq::testing_support
