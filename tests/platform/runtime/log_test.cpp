#include "platform/runtime/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace bq {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Log::SetStderrThreshold(LogLevel::Error);
    }
    void TearDown() override {
        Log::CloseFile();
        Log::SetFileSizeLimit(Log::kDefaultFileSizeLimit);
        Log::SetStderrThreshold(LogLevel::Info);
        std::filesystem::remove_all(dir);
    }
    // One folder per test: CTest runs them side by side.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        (std::string("bq_log_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path file = dir / "brawnquest.log";
};

TEST_F(LogFileTest, LinesInTheFileCarryTheirUtcTimeAndReopeningKeepsAppending) {
    ASSERT_TRUE(Log::OpenFile(file));
    Log::Info("test", "first");
    ASSERT_TRUE(Log::OpenFile(file)) << "a restart opens the same file again";
    Log::Warning("test", "second");
    Log::CloseFile();
    const std::regex line(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z (INFO|WARNING) test: (first|second)\n)");
    const std::string text = Read(file);
    const auto first = text.find('\n') + 1;
    EXPECT_TRUE(std::regex_match(text.substr(0, first), line)) << text;
    EXPECT_TRUE(std::regex_match(text.substr(first), line)) << text;
    EXPECT_EQ(Log::Recent().back(), "WARNING test: second") << "the dump's lines stay without time";
}

// Past the cap the file moves aside to .1, replacing the older one: never more than two caps.
TEST_F(LogFileTest, TheFileIsCappedWithOneRotatedFile) {
    { std::ofstream(dir / "brawnquest.log.1") << "the oldest lines\n"; }
    Log::SetFileSizeLimit(200);
    ASSERT_TRUE(Log::OpenFile(file));
    for (int i = 0; i < 20; ++i) Log::Info("test", "line " + std::to_string(i) + " of the run");
    Log::CloseFile();
    const std::string current = Read(file), aside = Read(dir / "brawnquest.log.1");
    EXPECT_LE(current.size(), 200u);
    EXPECT_LE(aside.size(), 200u);
    EXPECT_NE(current.find("line 19 of"), std::string::npos) << current;
    EXPECT_EQ(aside.find("the oldest"), std::string::npos) << aside;
    EXPECT_NE(aside.find("line"), std::string::npos) << aside;

    // A file already over the cap when opened rotates at its first line.
    { std::ofstream(file) << std::string(300, 'x') << '\n'; }
    ASSERT_TRUE(Log::OpenFile(file));
    Log::Info("test", "after");
    Log::CloseFile();
    EXPECT_EQ(Read(file).find('x'), std::string::npos);
    EXPECT_EQ(Read(dir / "brawnquest.log.1").size(), 301u);
}

// The window's assets load on a thread of their own and log while the main thread does: every
// line reaches the file whole and once, and the recent lines stay within their bound.
TEST_F(LogFileTest, LinesFromTwoThreadsAtOnceAllReachTheFileWhole) {
    ASSERT_TRUE(Log::OpenFile(file));
    constexpr int kLines = 5000;
    auto write = [](const std::string& who) {
        for (int i = 0; i < kLines; ++i) Log::Info(who, "line " + std::to_string(i) + " of many words");
    };
    std::thread loader(write, "loader");
    write("window");
    loader.join();
    Log::CloseFile();
    const std::regex whole(R"(\S+ INFO (loader|window): line \d+ of many words)");
    std::istringstream lines(Read(file));
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        ASSERT_TRUE(std::regex_match(line, whole)) << "line " << count << ": " << line;
    }
    EXPECT_EQ(count, 2 * kLines);
    EXPECT_EQ(Log::Recent().size(), 200u);
}

}  // namespace
}  // namespace bq
