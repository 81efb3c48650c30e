/*
 * Checks how a locale name, given directly or taken from the environment, selects the decimal and
 * group separators for numbers. Direct lookup reports an unknown name as no result, while the
 * environment lookup falls back to the invariant culture. The environment tests change variables
 * of the whole process, so their fixture clears them first and restores them afterwards.
 */
#include "platform/text/number_culture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace bq {
namespace {

TEST(NumberCulture, FromNameKnowsLocalesByLanguageAndTerritory) {
    struct Case {
        const char* name;
        const char* canonical;
        const char* decimal;
        const char* group;
    };
    // Encoding and modifier suffixes are dropped and the case is normalised, so "de_de@euro"
    // becomes de-DE. The territory matters: German uses a comma in de-DE but a point in de-CH.
    const Case cases[] = {
        {"de-DE", "de-DE", ",", "."},         {"de_DE.UTF-8", "de-DE", ",", "."},
        {"de_de@euro", "de-DE", ",", "."},    {"de-CH", "de-CH", ".", "\u2019"},
        {"fr-FR", "fr-FR", ",", "\u202F"},    {"en-US", "en-US", ".", ","},
        {"en_GB.UTF-8", "en-GB", ".", ","},   {"pt-BR", "pt-BR", ",", "."},
        {"pt-PT", "pt-PT", ",", "\u00A0"},    {"ru", "ru", ",", "\u00A0"},
        {"invariant", "invariant", ".", ","}, {"C", "invariant", ".", ","},
        {"C.UTF-8", "invariant", ".", ","},   {"POSIX", "invariant", ".", ","},
    };
    for (const Case& c : cases) {
        const std::optional<NumberCulture> culture = NumberCulture::FromName(c.name);
        ASSERT_TRUE(culture.has_value()) << c.name;
        EXPECT_EQ(culture->name, c.canonical) << c.name;
        EXPECT_EQ(culture->decimalSeparator, c.decimal) << c.name;
        EXPECT_EQ(culture->groupSeparator, c.group) << c.name;
    }
    EXPECT_FALSE(NumberCulture::FromName("xx-YY").has_value());
    EXPECT_FALSE(NumberCulture::FromName("").has_value());
}

// Restores the locale variables a test changes.
class LocaleEnvironment : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The optional keeps "not set" apart from "set to an empty string", so that TearDown
            // can restore either state.
            saved_[Index(name)] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (const char* name : kNames) {
            const auto& value = saved_[Index(name)];
            value ? setenv(name, value->c_str(), 1) : unsetenv(name);
        }
    }

  private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    // Compares the text, not the pointers. A name outside the list would share slot 0, so callers
    // pass only entries of kNames.
    static int Index(const char* name) {
        for (int i = 0; i < 3; ++i) {
            if (std::string(kNames[i]) == name) return i;
        }
        return 0;
    }
    std::optional<std::string> saved_[3];
};

TEST_F(LocaleEnvironment, FirstNonEmptyOfLcAllLcNumericLang) {
    EXPECT_EQ(NumberCulture::FromEnvironment().name, "invariant");
    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(NumberCulture::FromEnvironment().name, "fr-FR");
    setenv("LC_NUMERIC", "de_DE.UTF-8", 1);
    EXPECT_EQ(NumberCulture::FromEnvironment().name, "de-DE");
    // An empty variable counts as not set, so LC_NUMERIC still decides.
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(NumberCulture::FromEnvironment().name, "de-DE");
    setenv("LC_ALL", "en_US.UTF-8", 1);
    EXPECT_EQ(NumberCulture::FromEnvironment().name, "en-US");
    // The first variable that is not empty decides even when its locale is unknown: the result is
    // invariant, not the de-DE that LC_NUMERIC still names.
    setenv("LC_ALL", "tlh_QO", 1);
    EXPECT_EQ(NumberCulture::FromEnvironment().name, "invariant");
}

}  // namespace
}  // namespace bq
