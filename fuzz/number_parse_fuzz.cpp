// Feeds arbitrary text to the money parse of several cultures. Whatever parses must be written
// and parsed back to the very same double, as the saved money is.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/text/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bq::NumberCulture cultures[] = {
        bq::NumberCulture::Invariant(), *bq::NumberCulture::FromName("de-DE"),
        *bq::NumberCulture::FromName("fr-FR"), *bq::NumberCulture::FromName("de-CH")};
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const bq::NumberCulture& culture : cultures) {
        const std::optional<double> parsed = bq::ParseDouble(text, culture);
        if (!parsed || std::isnan(*parsed)) continue;
        const std::string written = bq::FormatDouble(*parsed, culture);
        const std::optional<double> back = bq::ParseDouble(written, culture);
        if (!back || std::bit_cast<std::uint64_t>(*back) != std::bit_cast<std::uint64_t>(*parsed))
            std::abort();
    }
    return 0;
}
