#include "analysis/plain_number.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace analysis {
namespace {

constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// mantissa * 10^exponent with as few roundings as the range allows.
double scale(uint64_t mantissa, int exponent) {
  double m = static_cast<double>(mantissa);
  if (mantissa == 0) return 0;
  if (exponent >= 0 && exponent <= 22) return m * kPowersOfTen[static_cast<size_t>(exponent)];
  if (exponent < 0 && exponent >= -22) return m / kPowersOfTen[static_cast<size_t>(-exponent)];
  // Far exponents in two steps, so that 10^-320 is not lost to underflow first.
  if (exponent < 0) return m / kPowersOfTen[22] * std::pow(10.0, exponent + 22);
  return m * kPowersOfTen[22] * std::pow(10.0, exponent - 22);
}

}  // namespace

std::optional<double> readPlainNumber(std::string_view text, size_t& used) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint64_t mantissa = 0;
  int significant = 0, exponent = 0, digits = 0;
  auto digit = [&](char c, bool fraction) {
    ++digits;
    if (mantissa == 0 && c == '0') {
      if (fraction) --exponent;
      return;
    }
    if (significant < 19) {
      mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
      ++significant;
      if (fraction) --exponent;
    } else if (!fraction) {
      ++exponent;  // digits beyond 19 only shift the integer part
    }
  };
  while (i < text.size() && isDigit(text[i])) digit(text[i++], false);
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) digit(text[i++], true);
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    bool negativeExponent = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
    if (j < text.size() && isDigit(text[j])) {
      int e = 0;
      while (j < text.size() && isDigit(text[j])) {
        if (e < 100000) e = e * 10 + (text[j] - '0');
        ++j;
      }
      exponent += negativeExponent ? -e : e;
      i = j;
    }
    // A lone 'e' is not part of the number; the caller sees it.
  }
  double v = scale(mantissa, exponent);
  if (!std::isfinite(v)) return std::nullopt;
  used = i;
  return negative ? -v : v;
}

std::optional<double> parsePlainNumber(std::string_view text) {
  size_t used = 0;
  std::optional<double> v = readPlainNumber(text, used);
  if (!v || used != text.size()) return std::nullopt;
  return v;
}

std::string writePlainNumber(double v) {
  char buffer[40];
  for (int precision : {15, 17}) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, v);
    // Whatever the C locale's decimal point, the files use '.'.
    for (char* c = buffer; *c; ++c)
      if (*c == ',') *c = '.';
    std::optional<double> back = parsePlainNumber(buffer);
    if (back && *back == v) break;
  }
  return buffer;
}

}  // namespace analysis
