#pragma once
// Floating-point numbers to and from text, the same in every build.
//
// The standard's floating-point to_chars/from_chars are missing from the libc++ of Debian's
// emscripten, so both builds go through {fmt} (shortest round-trip output, Ryu-class) and
// fast_float (correctly rounded input), both from Debian and header-only. Integer
// to_chars/from_chars are fine everywhere and stay standard.

#include <string>
#include <string_view>
#include <system_error>

namespace bq {

// The shortest text that reads back as the same value: "0.1" for 0.1f, "100000", "1e+21".
std::string ShortestText(double value);
std::string ShortestText(float value);

// VALUE in scientific notation with PRECISION digits after the point ("1.23456789012340e+02"),
// as printf's %.*e.
std::string ScientificText(double value, int precision);

// The first COUNT (1 to 17) significant digits of a positive finite VALUE, rounded as
// ScientificText(value, COUNT - 1) rounds them, written to DIGITS (COUNT characters, no point);
// returns the decimal exponent of the first digit. Builds no text: the shortest digits answer
// whenever they are no more than COUNT (COUNT 15 at most, normal numbers), which is nearly always.
int RoundedDigits(double value, int count, char* digits);

// The shortest round-trip digits of a finite VALUE and where the point goes: value =
// 0.DIGITS x 10^(exponent + 1), i.e. `exponent` is that of the first digit in scientific form
// (123.4 gives digits "1234", exponent 2; 0 gives "0", exponent 0).
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};
DecimalDigits ShortestDigits(double value);

// Reads a decimal or scientific number at FIRST: like
// std::from_chars, the longest prefix that is a number, where it stopped, and
// result_out_of_range for a number beyond the type (VALUE is then left alone).
struct FloatParse {
    const char* ptr = nullptr;
    std::errc ec{};
};
FloatParse ParseFloat(const char* first, const char* last, double& value);
FloatParse ParseFloat(const char* first, const char* last, float& value);

}  // namespace bq
