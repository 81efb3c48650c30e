// The simulated ad network's settings: the input up to the first NUL byte is ads.json, each
// line after it the value of one of its environment variables in turn. Whatever they say, the
// settings it keeps are finite and inside their ranges.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/services/simulated_ad_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bq::fuzz::QuietLog();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view file = input.substr(0, split);
    std::vector<std::string> values;
    if (split != std::string_view::npos) {
        const std::string_view rest = input.substr(split + 1);
        for (std::size_t at = 0; at <= rest.size();) {
            std::size_t end = rest.find('\n', at);
            if (end == std::string_view::npos) end = rest.size();
            values.emplace_back(rest.substr(at, end - at));
            at = end + 1;
        }
    }
    bq::fuzz::TempFolder folder;
    const std::filesystem::path path = folder.path() / bq::SimulatedAdSettings::kFileName;
    {
        std::ofstream out(path, std::ios::binary);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
    }
    std::size_t next = 0;
    const bq::SimulatedAdSettings s =
        bq::SimulatedAdSettings::Load(path, [&](const char*) -> std::optional<std::string> {
            if (next >= values.size() || values[next].empty()) return std::nullopt;
            return values[next++];
        });
    for (const float v :
         {s.initDelay, s.rewardedLoadDelay, s.rewardedLength, s.interstitialCloseDelay, s.bannerLoadDelay}) {
        bq::fuzz::Check(std::isfinite(v) && v >= 0 && v <= 3600);
    }
    bq::fuzz::Check(std::isfinite(s.fillRate) && s.fillRate >= 0 && s.fillRate <= 1);
    return 0;
}
