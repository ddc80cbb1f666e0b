#include "cli/format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "numeric/real48.hpp"

namespace {

using numeric::Real48;

cli::Field real48Field(double v) {
  cli::Field f;
  f.value = v;
  f.digits = cli::Digits::Real48;
  return f;
}

int significantDigits(const std::string& s) {
  std::string mantissa = s.substr(0, s.find('e'));
  std::string d;
  for (char c : mantissa)
    if (c >= '0' && c <= '9') d += c;
  d.erase(0, d.find_first_not_of('0'));
  d.erase(d.find_last_not_of('0') + 1);  // an integer's zeros hold places, not digits
  return static_cast<int>(d.size());
}

// Every 6-byte value comes back from its text, and from 1e-12 to 1e11 one
// digit fewer would not name it: the text is the shortest that loses nothing.
// (Larger values keep all their integer digits, which are exact.)
TEST(Number, TheFewestDigitsThatGiveBackTheSixByteValue) {
  std::mt19937_64 rng(48);
  for (int i = 0; i < 100000; ++i) {
    const double magnitude = std::pow(10.0, static_cast<double>(rng() % 260) / 10.0 - 8);  // 1e-8 to 1e18
    const double raw = magnitude * (1 + static_cast<double>(rng() % 1000000) / 1000000.0) * (rng() % 2 ? 1 : -1);
    const Real48 v(raw);
    const std::string text = cli::number(real48Field(v.toDouble()));
    ASSERT_EQ(Real48::fromDecimal(text).toDouble(), v.toDouble()) << text;
    const int digits = significantDigits(text);
    if (digits > 1 && std::fabs(v.toDouble()) < 1e11) {
      char shorter[64];
      std::snprintf(shorter, sizeof shorter, "%.*e", digits - 2, v.toDouble());
      EXPECT_NE(Real48::fromDecimal(shorter).toDouble(), v.toDouble()) << text << " vs " << shorter;
    }
  }
}

TEST(Number, EverydayValuesReadAsTheyAreWritten) {
  const struct {
    double v;
    const char* text;
  } cases[] = {{2000, "2000"}, {12.5, "12.5"}, {-63.5, "-63.5"}, {0, "0"}, {1e-7, "1e-07"}, {2e17, "2e+17"}};
  for (const auto& c : cases) EXPECT_EQ(cli::number(real48Field(Real48(c.v).toDouble())), c.text);
  // 50 ohms as typed is 50 exactly; a value within half a unit of its last
  // place of an 11-digit decimal takes those 11 digits.
  EXPECT_EQ(cli::number(real48Field(Real48::fromDecimal("50").toDouble())), "50");
  EXPECT_EQ(cli::number(real48Field(979034955141.0 * std::ldexp(1.0, -30))), "911.79735506");
  cli::Field single;
  single.value = 104.82908f;
  single.digits = cli::Digits::Float;
  EXPECT_EQ(cli::number(single), "104.82908");
}

}  // namespace
