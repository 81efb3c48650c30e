/*
 * Checks the limits put on text that comes from outside: shortening it for messages, reading a
 * file up to a size, and reading a line up to a length. The file test builds its own folder under
 * the temp directory and removes it at the end; the others work in memory.
 */
#include "platform/text/outside_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace bq {
namespace {

TEST(OutsideText, ExcerptsAreShortPrintableAndSayHowLongTheTextWas) {
    EXPECT_EQ(Excerpt("short"), "short");
    EXPECT_EQ(Excerpt("tab\there\nnul", 80), "tab?here?nul");
    EXPECT_EQ(Excerpt(std::string(1000, 'a'), 10), "aaaaaaaaaa... (1000 bytes)");
    // A cut never splits a character: "é" is two bytes, the cut at 2 falls inside the second.
    EXPECT_EQ(Excerpt("a\xc3\xa9z", 2), "a... (4 bytes)");
}

TEST(OutsideText, FilesAreReadOnlyWhenTheyAreRegularAndSmallEnough) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("bq_outside_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    // The unnamed stream closes at the end of the statement, so the text is written out before it
    // is read back.
    std::ofstream(dir / "ok.txt") << "hello";
    std::ofstream(dir / "big.txt") << std::string(2000, 'b');
    std::error_code ec;
    std::filesystem::create_symlink("/dev/zero", dir / "zero.json", ec);

    std::string error;
    EXPECT_EQ(ReadOutsideFile(dir / "ok.txt", error, 1000).value_or("?"), "hello");
    struct Case {
        std::filesystem::path path;
        const char* why;
    };
    for (const Case& c :
         {Case{dir / "big.txt", "is larger than"}, Case{dir, "is a folder"},
          Case{"/dev/zero", "is not a regular file"}, Case{dir / "zero.json", "is not a regular file"},
          Case{dir / "absent", "does not exist"}}) {
        // Cleared so that the message of one case can't satisfy the search of the next.
        error.clear();
        EXPECT_FALSE(ReadOutsideFile(c.path, error, 1000).has_value()) << c.path;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.path << ": " << error;
    }
    std::filesystem::remove_all(dir);
}

TEST(OutsideText, BoundedLinesStopAtTheLimit) {
    std::istringstream in("one\n" + std::string(50, 'x') + "\nlast");
    std::string line;
    bool tooLong = false;
    ASSERT_TRUE(ReadBoundedLine(in, line, tooLong, 10));
    EXPECT_EQ(line, "one");
    EXPECT_FALSE(tooLong);
    // The 50 x's exceed the limit of 10: the call still succeeds, but hands over 10 and sets the
    // flag.
    ASSERT_TRUE(ReadBoundedLine(in, line, tooLong, 10));
    EXPECT_TRUE(tooLong);
    EXPECT_EQ(line, std::string(10, 'x'));
    // A last line without a newline still counts; the call after it reports the end.
    std::istringstream tail("last");
    ASSERT_TRUE(ReadBoundedLine(tail, line, tooLong, 10));
    EXPECT_EQ(line, "last");
    EXPECT_FALSE(ReadBoundedLine(tail, line, tooLong, 10));
}

}  // namespace
}  // namespace bq
