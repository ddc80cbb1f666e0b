#include "numeric/extended.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "numeric/exact_decimal.hpp"
#include "numeric/number_format.hpp"

namespace numeric {
namespace {

long double two(int e) { return std::ldexp(1.0L, e); }

// Values whose spelling is exact on every machine (hexadecimal, 64 bits at most).
TEST(Extended, RoundsOnceToSixtyFourBits) {
  struct Case {
    const char* what;
    Extended got;
    long double want;
  };
  const Extended one = 1, third = Extended(1) / 3;
  const Case cases[] = {
      {"1/3", third, 0x1.5555555555555556p-2L},
      {"2/3 (a tie away from the nearest below)", Extended(2) / 3, 0x1.5555555555555556p-1L},
      {"1 + half an ulp: tie to even",
       one + Extended::fromDecimal("5.42101086242752217003726400434970855712890625E-20"), 1.0L},
      {"sqrt 2", sqrt(Extended(2)), 0x1.6a09e667f3bcc908p+0L},
      {"sqrt 1/3", sqrt(third), 0x1.279a74590331c4d2p-1L},
      {"50.8", 50.8_x, 0x1.9666666666666666p+5L},
      {"0.000000001", 0.000000001_x, 0x1.12e0be826d694b2ep-30L},
      {"1.1", 1.1_x, 0x1.199999999999999ap+0L},
      {"1 - 2^-70 (below the last place)",
       one - Extended::fromDecimal("8.470329472543003390683225006796419620513916015625E-22"), 1.0L},
      {"cancellation", (Extended(1) + third) - Extended(1), 0x1.5555555555555558p-2L},
      {"largest value times 2", Extended::fromDecimal("1.18973149535723176502e4932") * 2,
       std::numeric_limits<long double>::infinity()},
      {"beyond the range", Extended::fromDecimal("1.2e4932"), std::numeric_limits<long double>::infinity()},
      {"smallest subnormal", Extended::fromDecimal("3.6452e-4951"), two(-16445)},
      {"half the smallest subnormal: tie to zero", Extended::fromDecimal("3.6452e-4951") / 2, 0.0L},
      {"one and a half of it: tie to two", Extended::fromDecimal("3.6452e-4951") * 3 / 2, two(-16444)},
      {"negative", Extended(-7) / 2, -3.5L},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got.value(), c.want) << c.what;
  EXPECT_TRUE(std::isnan(sqrt(Extended(-1)).value()));
  EXPECT_EQ(sqrt(Extended(0)).value(), 0.0L);
}

TEST(ExactDecimal, ReadsDecimalsToTheirBinaryValue) {
  BinaryValue v = decimalToBinary("-0.75");
  EXPECT_TRUE(v.negative);
  EXPECT_FALSE(v.sticky);
  EXPECT_EQ(std::ldexp(static_cast<long double>(v.mag), v.e), 0.75L);
  v = decimalToBinary("0.1");
  EXPECT_TRUE(v.sticky);
  EXPECT_GE(static_cast<int>(64 - __builtin_clzll(static_cast<uint64_t>(v.mag >> 8))), 60);
  // Many digits: the quotient still fits and the value is kept.
  v = decimalToBinary("123456789012345678901234567890123456789012345678901234567890.5");
  EXPECT_NEAR(static_cast<double>(std::ldexp(static_cast<long double>(v.mag), v.e)), 1.2345678901234568e59, 1e45);
  EXPECT_EQ(decimalToBinary("").mag, 0u);
  EXPECT_EQ(decimalToBinary("0.000e7").mag, 0u);
}

TEST(ExactDecimal, WritesTheExactDigits) {
  struct Case {
    long double v;
    const char* digits;
    int exp10;
  };
  const Case cases[] = {
      {0.75L, "75", -2},
      {1024.0L, "1024", 0},
      {3e20L, "3", 20},
      {0x1.5555555555555556p-2L, "33333333333333333334236835143737920361672877334058284759521484375", -65},
      {0x1p-30L, "931322574615478515625", -30},
      {0x1.fffffffffffffffep+63L, "18446744073709551615", 0},
  };
  for (const Case& c : cases) {
    Decimal d = exactDecimal(c.v);
    EXPECT_EQ(d.digits, c.digits);
    EXPECT_EQ(d.exp10, c.exp10) << c.digits;
  }
  EXPECT_EQ(exactDecimal(0).digits, "");
}

#if LDBL_MANT_DIG == 64
// On the x87 itself: the software forms against the hardware's own results.

struct Native {
  std::mt19937_64 rng{20261231};

  // A random extended value: any significand, exponents from a few ranges
  // (ordinary, near the top, subnormal) and either sign.
  long double value() {
    uint64_t m = rng() | (uint64_t(1) << 63);
    int e;
    switch (rng() % 8) {
      case 0: e = static_cast<int>(rng() % 32760) - 16380; break;
      case 1: e = 16300 + static_cast<int>(rng() % 83); break;
      case 2:
        e = -16445 - static_cast<int>(rng() % 60) + 63;
        m >>= rng() % 40;
        break;
      default: e = static_cast<int>(rng() % 80) - 40; break;
    }
    if (rng() % 5 == 0) m &= ~((uint64_t(1) << (rng() % 63)) - 1);  // short significands, ties
    long double v = std::ldexp(static_cast<long double>(m), e - 63);
    return rng() % 2 ? -v : v;
  }
};

bool same(long double a, long double b) {
  return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

TEST(ExtendedOnTheX87, ArithmeticMatchesTheHardware) {
  Native n;
  for (int i = 0; i < 40000; ++i) {
    volatile long double a = n.value(),
                         b = i % 3 ? n.value() : a * std::ldexp(1.0L, static_cast<int>(n.rng() % 140) - 70);
    Extended x(a), y(b);
    if (i % 200 == 0) {
      // Now and then through the value's exact decimal spelling.
      Decimal d = exactDecimal(a);
      Extended z = Extended::fromDecimal((std::signbit(a) ? "-" : "") + (d.digits.empty() ? "0" : d.digits) + "e" +
                                         std::to_string(d.exp10));
      ASSERT_TRUE(same(z.value(), a)) << d.digits << "e" << d.exp10;
    }
    ASSERT_TRUE(same((x + y).value(), a + b)) << static_cast<double>(a) << " + " << static_cast<double>(b);
    ASSERT_TRUE(same((x - y).value(), a - b)) << static_cast<double>(a) << " - " << static_cast<double>(b);
    ASSERT_TRUE(same((x * y).value(), a * b)) << static_cast<double>(a) << " * " << static_cast<double>(b);
    ASSERT_TRUE(same((x / y).value(), a / b)) << static_cast<double>(a) << " / " << static_cast<double>(b);
    ASSERT_TRUE(same(sqrt(x).value(), std::sqrt(a))) << "sqrt " << static_cast<double>(a);
  }
}

TEST(ExtendedOnTheX87, DecimalsReadAsTheCLibraryReadsThem) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 5000; ++i) {
    std::string s = std::to_string(rng() % 1000000);
    if (rng() % 2) s += "." + std::to_string(rng());
    if (rng() % 3 == 0) s += "e" + std::to_string(static_cast<int>(rng() % 9000) - 4500);
    if (rng() % 7 == 0) s = std::to_string(rng()) + std::to_string(rng()) + "5e-" + std::to_string(rng() % 60);
    long double want = std::strtold(s.c_str(), nullptr);
    ASSERT_TRUE(same(Extended::fromDecimal(s).value(), want)) << s;
  }
}

TEST(ExtendedOnTheX87, DigitsAsTheCLibraryPrintsThem) {
  Native n;
  for (int i = 0; i < 3000; ++i) {
    long double v = std::fabs(n.value());
    if (v > 1e300L || v < 1e-300L) continue;  // keep the printed text short
    Decimal d = exactDecimal(v);
    int prec = d.exp10 < 0 ? -d.exp10 : 0;
    char buf[2000];
    std::snprintf(buf, sizeof buf, "%.*Lf", prec, v);
    std::string s(buf);
    s.erase(s.find('.') == std::string::npos ? s.size() : s.find('.'), 1);
    s.erase(0, s.find_first_not_of('0'));
    std::string want = d.digits + std::string(d.exp10 > 0 ? static_cast<size_t>(d.exp10) : 0, '0');
    ASSERT_EQ(s, want);
  }
}
#endif

}  // namespace
}  // namespace numeric
