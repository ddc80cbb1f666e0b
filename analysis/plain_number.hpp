// Decimal numbers read and written without the C locale or <charconv>'s
// floating-point forms (which the web build's library lacks): the files and
// values of the analyses read the same everywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace analysis {

// A decimal number at the start of text: [+-]digits[.digits][(e|E)[+-]digits]
// (digits on at least one side of the point). On success, used is the number
// of characters read. None for no number there or a value beyond the double
// range. Accurate to a few units in the last place (exact for up to 15
// significant digits and exponents within +-22).
std::optional<double> readPlainNumber(std::string_view text, size_t& used);

// The whole text one number, nothing around it.
std::optional<double> parsePlainNumber(std::string_view text);

// The fewest of 15 or 17 significant digits that readPlainNumber gives back
// exactly, with '.' as the decimal point: "50", "0.1", "1.2345678901234567e-05".
std::string writePlainNumber(double v);

}  // namespace analysis
