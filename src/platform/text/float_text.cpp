#include "platform/text/float_text.h"

#include <cmath>
#include <cstdint>
#include <limits>

// {fmt} header-only: Debian's libfmt-dev, in both builds; nothing to link.
#ifndef FMT_HEADER_ONLY
#define FMT_HEADER_ONLY
#endif
#include <fast_float/fast_float.h>
#include <fmt/format.h>

namespace bq {

std::string ShortestText(double value) {
    return fmt::format("{}", value);
}
std::string ShortestText(float value) {
    return fmt::format("{}", value);
}

std::string ScientificText(double value, int precision) {
    return fmt::format("{:.{}e}", value, precision);
}

int RoundedDigits(double value, int count, char* digits) {
    // A normal double lies within half its unit, 2^-53 of itself relative, of its shortest
    // digits. When those are at most 15, rounding the value to COUNT <= 15 digits can only land on
    // them: half a unit in the 15th digit is at least 5e-16 relative, more than four times that
    // distance (a power of ten just above the value included). Subnormals, longer shortest digits
    // and more than 15 digits take the exact rounding.
    if (count <= 15 && value >= std::numeric_limits<double>::min()) {
        const auto shortest = fmt::detail::dragonbox::to_decimal(value);
        std::uint64_t significand = shortest.significand;
        int exponent = shortest.exponent;
        while (significand % 10 == 0) {
            significand /= 10;
            ++exponent;
        }
        char reversed[20];
        int length = 0;
        for (; significand != 0; significand /= 10)
            reversed[length++] = static_cast<char>('0' + significand % 10);
        if (length <= count) {
            for (int i = 0; i < length; ++i) digits[i] = reversed[length - 1 - i];
            for (int i = length; i < count; ++i) digits[i] = '0';
            return exponent + length - 1;
        }
    }
    const std::string text = ScientificText(value, count - 1);
    const std::string_view view(text);
    const std::size_t e = view.find('e');
    int written = 0;
    for (std::size_t i = 0; i < e && written < count; ++i) {
        if (view[i] != '.') digits[written++] = view[i];
    }
    std::string_view power = view.substr(e + 1);
    const bool minus = !power.empty() && power.front() == '-';
    if (!power.empty() && (power.front() == '+' || minus)) power.remove_prefix(1);
    int exponent = 0;
    for (char c : power) exponent = exponent * 10 + (c - '0');
    return minus ? -exponent : exponent;
}

DecimalDigits ShortestDigits(double value) {
    DecimalDigits out;
    if (!std::isfinite(value)) return out;
    const std::string text = ShortestText(value);
    std::string_view rest(text);
    if (!rest.empty() && rest.front() == '-') {
        out.negative = true;
        rest.remove_prefix(1);
    }
    int exponent = 0;
    if (const auto e = rest.find('e'); e != std::string_view::npos) {
        std::string_view power = rest.substr(e + 1);
        if (!power.empty() && power.front() == '+') power.remove_prefix(1);
        const bool minus = !power.empty() && power.front() == '-';
        if (minus) power.remove_prefix(1);
        for (char c : power) exponent = exponent * 10 + (c - '0');
        if (minus) exponent = -exponent;
        rest = rest.substr(0, e);
    }
    // Digits before the point place the first digit; leading zeros after it move it down.
    const auto point = rest.find('.');
    int before = static_cast<int>(point == std::string_view::npos ? rest.size() : point);
    for (char c : rest) {
        if (c == '.') continue;
        if (out.digits.empty() && c == '0') {
            --before;
            continue;
        }
        out.digits.push_back(c);
    }
    while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
    if (out.digits.empty()) {
        out.digits.push_back('0');  // (not = "0": GCC 12 warns falsely on that assign)
        out.exponent = 0;
        return out;
    }
    out.exponent = exponent + before - 1;
    return out;
}

namespace {

// fast_float rounds a number beyond the type's range to infinity or zero without a word; the
// standard's from_chars reports it, and callers tell "1e999" from a number by that.
template <class T>
FloatParse Parse(const char* first, const char* last, T& value) {
    T parsed = 0;
    const auto result = fast_float::from_chars(first, last, parsed);
    if (result.ec != std::errc()) return {result.ptr, result.ec};
    bool spelledInfinity = false;
    bool nonZeroDigit = false;
    for (const char* p = first; p != result.ptr && *p != 'e' && *p != 'E'; ++p) {
        if (*p == 'i' || *p == 'I' || *p == 'n' || *p == 'N') spelledInfinity = true;
        if (*p >= '1' && *p <= '9') nonZeroDigit = true;
    }
    if ((std::isinf(parsed) && !spelledInfinity) || (parsed == 0 && nonZeroDigit))
        return {result.ptr, std::errc::result_out_of_range};
    value = parsed;
    return {result.ptr, result.ec};
}

}  // namespace

FloatParse ParseFloat(const char* first, const char* last, double& value) {
    return Parse(first, last, value);
}
FloatParse ParseFloat(const char* first, const char* last, float& value) {
    return Parse(first, last, value);
}

}  // namespace bq
