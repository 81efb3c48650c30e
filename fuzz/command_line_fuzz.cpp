// The command line, one argument a line: it is understood or refused with a message, never
// more; an option it accepts carries a value inside the option's range.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bq::fuzz::QuietLog();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> args{"brawnquest"};
    for (std::size_t at = 0; at <= input.size();) {
        std::size_t end = input.find('\n', at);
        if (end == std::string_view::npos) end = input.size();
        args.push_back(input.substr(at, end - at));
        at = end + 1;
    }
    const bq::CommandLineResult result = bq::ParseCommandLine(args);
    if (!result.error.empty()) return 0;
    const bq::CommandLine& o = result.options;
    if (o.dt) bq::fuzz::Check(std::isfinite(*o.dt) && *o.dt > 0);
    if (o.botMinutes) bq::fuzz::Check(std::isfinite(*o.botMinutes) && *o.botMinutes >= 0);
    if (o.dpi) bq::fuzz::Check(std::isfinite(*o.dpi) && *o.dpi > 0);
    if (o.screenWidth) bq::fuzz::Check(*o.screenWidth > 0);
    if (o.screenHeight) bq::fuzz::Check(*o.screenHeight > 0);
    if (o.screenshotAfter) bq::fuzz::Check(std::isfinite(*o.screenshotAfter) && *o.screenshotAfter >= 0);
    return 0;
}
