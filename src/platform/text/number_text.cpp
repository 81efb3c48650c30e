/*
 * Converts doubles to text in a culture and back, without touching the C library's locale.
 * FormatDouble takes digits and a decimal exponent from ShortestDigits and lays them out itself,
 * so the culture supplies nothing but the decimal separator. ParseDouble works the other way: it
 * collects digits while dropping signs and separators, rebuilds a plain dot-decimal string and
 * gives that to ParseFloat. Text without a single digit goes to ParseSymbol, which knows NaN and
 * the infinities. No state is kept between calls.
 */
#include "platform/text/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "platform/text/float_text.h"

namespace bq {

namespace {

// The decimal exponents that stay in fixed notation: the general format switches to an
// exponent when the decimal point would sit more than 15 digits right or 4 zeros left.
constexpr int kLargestFixedExponent = 14;
constexpr int kSmallestFixedExponent = -4;

// Accepted when reading but not written: FormatDouble uses the ASCII hyphen. In UTF-8 it takes
// three bytes, so the parsers advance by its size() and not by one.
constexpr std::string_view kMinusSign = "\u2212";
constexpr std::string_view kInfinity = "\u221E";

// Covers the space and the ASCII range from tab to carriage return. No-break spaces take several
// bytes and are not trimmed by this test.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// `at` must not exceed text.size(), or substr throws. An empty prefix never matches, so a culture
// with an empty decimal separator cannot switch the parser to the fraction without consuming a
// character.
bool StartsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    return !prefix.empty() && text.substr(at, prefix.size()) == prefix;
}

// Folds ASCII letters only; other bytes must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Space-like group separators: people type a plain space where their locale has a no-break
// one, so any of the three is taken for the others.
bool IsSpaceLike(std::string_view separator) {
    return separator == " " || separator == "\u00A0" || separator == "\u202F";
}

// Length of the group separator at `at`, or 0.
std::size_t MatchGroup(std::string_view text, std::size_t at, std::string_view group) {
    // The exact separator is tried first. The length returned is that of the text actually
    // matched, which may differ from group.size(): the three spaces take 1, 2 and 3 bytes in
    // UTF-8.
    if (StartsWith(text, at, group)) return group.size();
    if (IsSpaceLike(group)) {
        for (std::string_view space :
             {std::string_view(" "), std::string_view("\u00A0"), std::string_view("\u202F")}) {
            if (StartsWith(text, at, space)) return space.size();
        }
    }
    return 0;
}

// Receives the trimmed text with its sign still in place, so it reads the sign again. A sign
// before NaN is accepted and dropped; before an infinity it picks the side.
std::optional<double> ParseSymbol(std::string_view text) {
    bool negative = false;
    std::string_view body = text;
    if (StartsWith(body, 0, "+")) {
        body.remove_prefix(1);
    } else if (StartsWith(body, 0, "-")) {
        negative = true;
        body.remove_prefix(1);
    } else if (StartsWith(body, 0, kMinusSign)) {
        negative = true;
        body.remove_prefix(kMinusSign.size());
    }
    if (EqualsIgnoringCase(body, "NaN")) return std::numeric_limits<double>::quiet_NaN();
    if (body == kInfinity || EqualsIgnoringCase(body, "Infinity")) {
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    return std::nullopt;
}

}  // namespace

std::string FormatDouble(double value, const NumberCulture& culture) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? std::string(kInfinity) : "-" + std::string(kInfinity);

    // The shortest round-trip digits and the exponent of the first one.
    const DecimalDigits shortest = ShortestDigits(value);
    const bool negative = shortest.negative;
    const std::string& digits = shortest.digits;
    const int exponent = shortest.exponent;

    std::string out = negative ? "-" : "";
    // Zero leaves here with its sign already written, which is how negative zero becomes "-0".
    if (digits == "0") return out + "0";
    const int count = static_cast<int>(digits.size());
    // Exponent notation: digits "15" with exponent -5 give "1,5E-05" in a comma culture. A single
    // digit gets no separator, and a one-digit exponent is padded with a zero.
    if (exponent > kLargestFixedExponent || exponent < kSmallestFixedExponent) {
        out.push_back(digits[0]);
        if (count > 1) out.append(culture.decimalSeparator).append(digits, 1);
        out.append(exponent < 0 ? "E-" : "E+");
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) out.push_back('0');
        out.append(std::to_string(magnitude));
    } else if (exponent >= 0) {
        // Exponent 3 means four integer digits. Digits "12" are then padded to "1200", while
        // "12345" is split into "1234", the separator and "5".
        const int integerDigits = exponent + 1;
        if (count <= integerDigits) {
            out.append(digits).append(static_cast<std::size_t>(integerDigits - count), '0');
        } else {
            out.append(digits, 0, static_cast<std::size_t>(integerDigits))
                .append(culture.decimalSeparator)
                .append(digits, static_cast<std::size_t>(integerDigits));
        }
    } else {
        out.append("0").append(culture.decimalSeparator);
        // The zeros between the separator and the first significant digit: digits "15" with
        // exponent -3 need two, giving "0.0015".
        out.append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
    }
    return out;
}

std::optional<double> ParseDouble(std::string_view text, const NumberCulture& culture) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;

    std::size_t p = 0;
    bool negative = false;
    if (StartsWith(text, p, "+")) {
        p += 1;
    } else if (StartsWith(text, p, "-")) {
        negative = true;
        p += 1;
    } else if (StartsWith(text, p, kMinusSign)) {
        negative = true;
        p += kMinusSign.size();
    }

    std::string integerDigits;
    std::string fractionDigits;
    bool decimalSeen = false;
    // Splits the number into integer and fraction digits; in a culture with dot groups and a
    // decimal comma, "1.234,5" gives "1234" and "5". Group separators are skipped wherever they
    // follow an integer digit, without checking group sizes, so "1,2,3" reads as 123 in the
    // invariant culture. After the decimal separator they are no longer accepted and end the loop.
    while (p < text.size()) {
        if (IsDigit(text[p])) {
            (decimalSeen ? fractionDigits : integerDigits).push_back(text[p]);
            p += 1;
        } else if (!decimalSeen && StartsWith(text, p, culture.decimalSeparator)) {
            decimalSeen = true;
            p += culture.decimalSeparator.size();
        } else if (std::size_t group = 0; !decimalSeen && !integerDigits.empty() &&
                                          (group = MatchGroup(text, p, culture.groupSeparator)) != 0) {
            p += group;
        } else {
            break;
        }
    }
    // The whole text is passed, not the rest from p, because ParseSymbol handles the sign itself.
    // A lone sign or separator also ends up there and gives nullopt.
    if (integerDigits.empty() && fractionDigits.empty()) return ParseSymbol(text);

    // The exponent is taken only when digits follow it; a lone "e" is a stray character.
    std::int64_t exponent = 0;
    if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
        std::size_t q = p + 1;
        bool negativeExponent = false;
        if (q < text.size() && (text[q] == '+' || text[q] == '-')) {
            negativeExponent = text[q] == '-';
            q += 1;
        }
        if (q < text.size() && IsDigit(text[q])) {
            // Capping the exponent at each digit keeps the multiplication from overflowing on a
            // long run of digits. The cap is still far beyond what a double can hold.
            constexpr std::int64_t kSaturated = 1'000'000'000;
            for (; q < text.size() && IsDigit(text[q]); ++q) {
                exponent = std::min<std::int64_t>(exponent * 10 + (text[q] - '0'), kSaturated);
            }
            if (negativeExponent) exponent = -exponent;
            p = q;
        }
    }
    // Whatever the loop and the exponent did not consume is a stray character, such as a second
    // decimal separator.
    if (p != text.size()) return std::nullopt;

    // Rebuilds the number in one fixed form: "-1.234,5e2" in a culture with a decimal comma
    // becomes "-1234.5e2". A missing integer part becomes "0", and an exponent is always written,
    // "e0" if there was none.
    std::string plain = negative ? "-" : "";
    plain.append(integerDigits.empty() ? "0" : integerDigits);
    if (!fractionDigits.empty()) plain.append(".").append(fractionDigits);
    plain.append("e").append(std::to_string(exponent));
    double value = 0;
    const auto [ptr, ec] = ParseFloat(plain.data(), plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Decide between overflow and underflow from the position of the first significant digit.
        const std::size_t firstInteger = integerDigits.find_first_not_of('0');
        std::int64_t magnitude = 0;
        if (firstInteger != std::string::npos) {
            // The power of ten of the first significant digit: "1e400" gives 1 - 0 - 1 + 400 =
            // 400, so infinity. For "0.001e-400" the fraction branch gives -2 - 1 - 400 = -403, so
            // zero.
            magnitude = static_cast<std::int64_t>(integerDigits.size() - firstInteger) - 1 + exponent;
        } else {
            const std::size_t firstFraction = fractionDigits.find_first_not_of('0');
            // With zeros only, the value is zero whatever the exponent says.
            if (firstFraction == std::string::npos) return negative ? -0.0 : 0.0;
            magnitude = -static_cast<std::int64_t>(firstFraction) - 1 + exponent;
        }
        const double limit = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -limit : limit;
    }
    if (ec != std::errc() || ptr != plain.data() + plain.size()) return std::nullopt;
    return value;
}

}  // namespace bq
