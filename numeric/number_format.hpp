// Number printing and number reading of the two console flavours. Pure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace numeric {

// The two number builds of the window console: the 6-byte real build and the
// extended build (80-bit evaluation, 6-byte storage).
enum class NumberBuild { Real48, Extended };

// Free number format of a single-precision value: a sign position (blank or
// "-"), up to 7 significant digits in fixed or exponent notation, one blank.
std::string formatFree(float v);

// Fixed notation with d decimals, padded on the left to width w.
std::string formatFixed(long double v, int width, int decimals, NumberBuild build);
// Scientific notation with w - 6 (6-byte) or w - 8 (extended) digits.
std::string formatScientific(long double v, int width, NumberBuild build);
// The width of a real written without a width: 17 (6-byte), 23 (extended).
int defaultRealWidth(NumberBuild build);

// Blanks in front of the text up to width w; never cuts.
std::string padLeft(std::string_view text, int width);

// Text-to-number conversion: the value and the error position (0 when the
// whole text converted, else the 1-based position of the first character
// that does not fit, and then the value is 0). The 6-byte build's value is
// already rounded to 6 bytes.
struct RealConversion {
  long double value = 0;
  int errorPos = 0;
};
RealConversion convertReal(std::string_view text, NumberBuild build);

struct IntConversion {
  int32_t value = 0;
  int errorPos = 0;
};
// Whole numbers: optional sign, then decimal digits or "$" and hex digits.
IntConversion convertInteger(std::string_view text);

// The line of a numeric prompt of the line console: exactly one decimal number
// (E or D exponent), blanks around it; an empty line is 0. nullopt means
// "Redo from start".
std::optional<float> parsePromptNumber(std::string_view line);
// The item of a string prompt: nullopt means "Redo from start".
std::optional<std::string> parsePromptString(std::string_view line);

// Exact decimal form of a finite value: |v| = digits x 10^exp10, digits
// without leading or trailing zeros ("" for zero).
struct Decimal {
  std::string digits;
  int exp10 = 0;
};
Decimal exactDecimal(long double v);

}  // namespace numeric
