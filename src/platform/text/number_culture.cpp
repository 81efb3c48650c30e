/*
 * Chooses the decimal and group separators for numbers from a locale name. FromName normalises the
 * name and searches a fixed table, first for language and territory together and then for the
 * language alone. Current() holds one culture for the whole process: it is taken from the
 * environment on first use unless SetCurrent() has already supplied one. An unknown name gives no
 * culture from FromName, but the environment path turns that into the invariant culture with a
 * warning.
 */
#include "platform/text/number_culture.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "platform/runtime/log.h"

namespace bq {

namespace {

// Separators are strings rather than single characters because these two take two and three bytes
// in UTF-8.
constexpr std::string_view kNoBreakSpace = "\u00A0";
constexpr std::string_view kNarrowNoBreakSpace = "\u202F";

struct CultureEntry {
    std::string_view name;  // "de" for a whole language, "de-CH" for one territory
    std::string_view decimalSeparator;
    std::string_view groupSeparator;
};

// Territory entries come first so they win over their language's entry. The separators follow
// the common locale data of phones (CLDR).
constexpr std::array kCultures = {
    CultureEntry{"de-CH", ".", "\u2019"},
    CultureEntry{"de-LI", ".", "\u2019"},
    CultureEntry{"de-AT", ",", kNoBreakSpace},
    CultureEntry{"es-MX", ".", ","},
    CultureEntry{"es-US", ".", ","},
    CultureEntry{"pt-PT", ",", kNoBreakSpace},
    CultureEntry{"fr-CH", ",", kNarrowNoBreakSpace},
    CultureEntry{"en", ".", ","},
    CultureEntry{"ja", ".", ","},
    CultureEntry{"zh", ".", ","},
    CultureEntry{"ko", ".", ","},
    CultureEntry{"he", ".", ","},
    CultureEntry{"th", ".", ","},
    CultureEntry{"hi", ".", ","},
    CultureEntry{"ar", ".", ","},
    CultureEntry{"ms", ".", ","},
    CultureEntry{"de", ",", "."},
    CultureEntry{"es", ",", "."},
    CultureEntry{"it", ",", "."},
    CultureEntry{"nl", ",", "."},
    CultureEntry{"pt", ",", "."},
    CultureEntry{"tr", ",", "."},
    CultureEntry{"id", ",", "."},
    CultureEntry{"da", ",", "."},
    CultureEntry{"el", ",", "."},
    CultureEntry{"ro", ",", "."},
    CultureEntry{"vi", ",", "."},
    CultureEntry{"hr", ",", "."},
    CultureEntry{"sl", ",", "."},
    CultureEntry{"fr", ",", kNarrowNoBreakSpace},
    CultureEntry{"ru", ",", kNoBreakSpace},
    CultureEntry{"uk", ",", kNoBreakSpace},
    CultureEntry{"pl", ",", kNoBreakSpace},
    CultureEntry{"cs", ",", kNoBreakSpace},
    CultureEntry{"sk", ",", kNoBreakSpace},
    CultureEntry{"sv", ",", kNoBreakSpace},
    CultureEntry{"fi", ",", kNoBreakSpace},
    CultureEntry{"nb", ",", kNoBreakSpace},
    CultureEntry{"no", ",", kNoBreakSpace},
    CultureEntry{"hu", ",", kNoBreakSpace},
    CultureEntry{"bg", ",", kNoBreakSpace},
    CultureEntry{"lt", ",", kNoBreakSpace},
    CultureEntry{"lv", ",", kNoBreakSpace},
    CultureEntry{"et", ",", kNoBreakSpace},
};

// The cast to unsigned char is required, since tolower is undefined for the negative values that
// bytes above 127 can have as plain char.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// "de_DE.UTF-8@euro" and "de-de" both become language "de", territory "DE".
std::pair<std::string, std::string> SplitLocaleName(std::string_view name) {
    const std::size_t end = name.find_first_of(".@");
    if (end != std::string_view::npos) name = name.substr(0, end);
    const std::size_t dash = name.find_first_of("-_");
    if (dash == std::string_view::npos) return {Lower(name), ""};
    // Everything after the first dash counts as territory, so "zh-Hant-TW" gives "HANT-TW", which
    // matches no territory entry and falls back to "zh".
    return {Lower(name.substr(0, dash)), Upper(name.substr(dash + 1))};
}

NumberCulture FromEntry(const CultureEntry& entry, std::string name) {
    return NumberCulture{std::move(name), std::string(entry.decimalSeparator),
                         std::string(entry.groupSeparator)};
}

// A function-local static, so it exists by the first call even during the start-up of other
// globals. Current() returns a reference into it, so a later SetCurrent() changes what that
// reference shows.
std::optional<NumberCulture>& CurrentOverride() {
    static std::optional<NumberCulture> current;
    return current;
}

}  // namespace

NumberCulture NumberCulture::Invariant() {
    return NumberCulture{};
}

std::optional<NumberCulture> NumberCulture::FromName(std::string_view name) {
    const std::string lowered = Lower(name);
    // Tested before the name is split, because "C.UTF-8" would otherwise become the language "c",
    // which the table does not have.
    if (lowered == "invariant" || lowered == "c" || lowered == "posix" || lowered.rfind("c.", 0) == 0) {
        return Invariant();
    }
    const auto [language, territory] = SplitLocaleName(name);
    if (language.empty()) return std::nullopt;
    const std::string full = territory.empty() ? language : language + "-" + territory;
    // A bare language such as "de" is already found in this pass, as its full name is the language
    // itself.
    for (const CultureEntry& entry : kCultures) {
        if (entry.name == full) return FromEntry(entry, full);
    }
    for (const CultureEntry& entry : kCultures) {
        // The result keeps the requested name: "de-DE" has no entry of its own and takes the
        // separators of "de", but is still called "de-DE".
        if (entry.name == language) return FromEntry(entry, full);
    }
    return std::nullopt;
}

NumberCulture NumberCulture::FromEnvironment() {
    // In the order POSIX gives them, LC_ALL overriding the rest. The first variable that is set
    // and not empty decides; if its locale is unknown, the later ones are not tried.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        if (std::optional<NumberCulture> culture = FromName(value)) return *culture;
        Log::Warning("text", std::string("unknown locale \"") + value + "\" in " + variable +
                                 "; numbers use the invariant culture");
        return Invariant();
    }
    return Invariant();
}

const NumberCulture& NumberCulture::Current() {
    std::optional<NumberCulture>& current = CurrentOverride();
    // The environment is read once, so changing the variables afterwards has no effect.
    if (!current) current = FromEnvironment();
    return *current;
}

// Called before the first Current(), this also keeps the environment from being read, along with
// its possible warning.
void NumberCulture::SetCurrent(NumberCulture culture) {
    CurrentOverride() = std::move(culture);
}

}  // namespace bq
