// A save holding whatever the input says, played for a few seconds: every line is
// KEY<tab>TYPE<tab>VALUE with TYPE i (int), f (float) or anything else (text), so the fuzzer
// reaches NaN, infinities, huge levels, records of the wrong shape and values of the wrong type
// under the game's own keys. Whatever the save holds, the game starts and keeps its numbers sane.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bq::fuzz::QuietLog();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    bq::fuzz::PlaySave(
        [input](bq::KeyValueStore& store) {
            std::size_t at = 0;
            while (at < input.size()) {
                std::size_t end = input.find('\n', at);
                if (end == std::string_view::npos) end = input.size();
                const std::string_view line = input.substr(at, end - at);
                at = end + 1;
                const std::size_t tab1 = line.find('\t');
                const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
                if (tab2 == std::string_view::npos) continue;
                const std::string key(line.substr(0, tab1));
                const std::string value(line.substr(tab2 + 1));
                switch (line[tab1 + 1]) {
                    case 'i': {
                        errno = 0;
                        const long long v = std::strtoll(value.c_str(), nullptr, 10);
                        const bool fits = errno == 0 && v >= std::numeric_limits<std::int32_t>::min() &&
                                          v <= std::numeric_limits<std::int32_t>::max();
                        store.SetInt(key, fits ? static_cast<std::int32_t>(v)
                                               : std::numeric_limits<std::int32_t>::max());
                        break;
                    }
                    case 'f':
                        store.SetFloat(key, std::strtof(value.c_str(), nullptr));
                        break;
                    default:
                        store.SetString(key, value);
                }
            }
        },
        120);
    return 0;
}
