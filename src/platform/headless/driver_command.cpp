#include "platform/headless/driver_command.h"

#include <charconv>
#include <cmath>

#include "platform/text/float_text.h"

namespace bq {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Splits off the next word of `rest`.
std::string_view NextWord(std::string_view& rest) {
    rest = Trim(rest);
    std::size_t n = 0;
    while (n < rest.size() && !IsSpace(rest[n])) ++n;
    std::string_view word = rest.substr(0, n);
    rest.remove_prefix(n);
    return word;
}

}  // namespace

DriverParseResult ParseDriverLine(std::string_view text, int lineNumber) {
    DriverParseResult result;
    std::string_view rest = text;
    // A "#" starts a comment, except inside the text of a `type` line, where it is text.
    std::string_view probe = Trim(rest);
    const bool isType = probe.substr(0, 5) == "type " || probe.substr(0, 5) == "type\t";
    if (!isType) {
        if (auto hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
    }
    rest = Trim(rest);
    if (rest.empty()) return result;
    // Reject control characters: a script line is text, and a stray byte is a mistake worth
    // reporting rather than passing into a control name.
    for (char c : rest) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            result.error = "line holds a control character";
            return result;
        }
    }
    DriverCommand command;
    command.line = lineNumber;
    command.name = std::string(NextWord(rest));
    if (command.name == "type") {
        std::string_view control = NextWord(rest);
        if (!control.empty()) command.args.emplace_back(control);
        // The text is everything after the control name, one space of separation dropped.
        if (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
        if (!control.empty()) command.args.emplace_back(rest);
    } else if (command.name == "press") {
        // Control names hold item and upgrade names, which may have spaces.
        rest = Trim(rest);
        if (!rest.empty()) command.args.emplace_back(rest);
    } else {
        for (std::string_view w = NextWord(rest); !w.empty(); w = NextWord(rest))
            command.args.emplace_back(w);
    }
    result.command = std::move(command);
    return result;
}

std::optional<double> ParseDriverNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = ParseFloat(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<long long> ParseDriverInteger(std::string_view text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace bq
