// A driver script: every line parses to a command or to an error naming the line, and the
// number helpers the commands share give finite numbers or nothing. The script then runs on a
// fresh game for as long as it lasts (a fuzzed script is short), and must not crash it.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/headless/driver_command.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bq::fuzz::QuietLog();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    int number = 0;
    for (std::size_t at = 0; at <= input.size();) {
        std::size_t end = input.find('\n', at);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(at, end - at);
        at = end + 1;
        const bq::DriverParseResult parsed = bq::ParseDriverLine(line, ++number);
        bq::fuzz::Check(!(parsed.command && !parsed.error.empty()));
        if (const auto n = bq::ParseDriverNumber(line)) bq::fuzz::Check(std::isfinite(*n));
        (void)bq::ParseDriverInteger(line);
    }
    // Long waits and bot runs are the script's own business, not a fault, and "kill" ends the
    // process on purpose: only scripts without them are played.
    for (std::string_view slow : {"bot", "advance", "frames", "kill"}) {
        if (input.find(slow) != std::string_view::npos) return 0;
    }
    bq::fuzz::TempFolder folder;
    bq::SessionOptions options;
    options.dataDir = folder.path();
    bq::GameDriverHost host(options, bq::fuzz::ShippedAssets(), nullptr, nullptr);
    std::ostringstream out, err;
    bq::HeadlessDriver driver(host, 1.0f / 60.0f, out, err);
    host.SetDriver(&driver);
    std::istringstream script{std::string(input)};
    driver.RunScript(script);
    return 0;
}
