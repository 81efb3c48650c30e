#pragma once
// Number culture: the separators a device's locale uses when numbers are written as text.
// Money is saved as text in the device's culture and read back with the same culture, so a
// player on a German phone sees "1234,5" in the store and gets 1234.5 back.

#include <optional>
#include <string>
#include <string_view>

namespace bq {

// The decimal and group separators of one locale, with its name ("de-DE", "invariant").
struct NumberCulture {
    std::string name = "invariant";
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";

    // The culture that ignores the locale: dot decimal, comma group.
    static NumberCulture Invariant();

    // Looks a culture up by name: "de-DE", "de_DE.UTF-8", "de", "fr-FR", "en-US", "invariant",
    // "C", "POSIX" (the last two are the invariant culture). Letter case does not matter.
    // A territory we do not know falls back to its language; nothing known gives nullopt.
    static std::optional<NumberCulture> FromName(std::string_view name);

    // The process's culture from the environment: the first non-empty of LC_ALL, LC_NUMERIC
    // and LANG. Unknown or missing locales give the invariant culture (logged once per call
    // when a locale was named but not known).
    static NumberCulture FromEnvironment();

    // The culture in use by the game's number text: FromEnvironment() until Set is called
    // (the `--culture` option does).
    static const NumberCulture& Current();
    static void SetCurrent(NumberCulture culture);
};

}  // namespace bq
