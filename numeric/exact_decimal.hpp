// Exact conversions between decimal text and binary values, on big integers,
// so that a number reads and prints the same on every machine whatever its
// C library does with long double.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "numeric/binary_round.hpp"

namespace numeric {

// A decimal number "[+-]digits[.digits][(E|e)[+-]digits]" as a binary value:
// mag * 2^e exactly when sticky is false, else mag * 2^e plus a nonzero
// fraction below mag's last bit. mag keeps at least 70 significant bits.
// Text that is not such a number gives zero.
struct BinaryValue {
  bool negative = false;
  u128 mag = 0;
  int e = 0;
  bool sticky = false;
};
BinaryValue decimalToBinary(std::string_view text);

// The decimal digits of m * 2^e exactly: m * 2^e = digits x 10^exp10, digits
// without leading or trailing zeros ("" for zero).
void binaryToDecimal(u128 m, int e, std::string& digits, int& exp10);

}  // namespace numeric
