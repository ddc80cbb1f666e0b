#include "analysis/plain_number.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/tolerance.hpp"

namespace analysis {
namespace {

TEST(PlainNumber, Reads) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"0", 0},
      {"50", 50},
      {"-2.5", -2.5},
      {"+.5", 0.5},
      {"5.", 5},
      {"1e3", 1000},
      {"1E-3", 1e-3},
      {"120.94e-12", 120.94e-12},
      {"0.000123", 0.000123},
      {"12345678901234567890123", 1.2345678901234567890123e22},
      {"0.1", 0.1},
      {"3.14159265358979323846", 3.14159265358979323846},
      {"1e-320", 1e-320},
      {"1.7976931348623157e308", 1.7976931348623157e308},
  };
  for (const Case& c : cases) {
    std::optional<double> v = parsePlainNumber(c.text);
    ASSERT_TRUE(v) << c.text;
    EXPECT_NEAR(*v, c.value, 2e-16 * std::abs(c.value)) << c.text;
  }
  for (const char* bad : {"", "-", ".", "e5", "1e", "1.2.3", " 1", "1 ", "0x10", "1e999", "inf", "nan", "1,5"})
    EXPECT_FALSE(parsePlainNumber(bad)) << bad;
}

TEST(PlainNumber, WritesShortAndReadsBackExactly) {
  EXPECT_EQ(writePlainNumber(50), "50");
  EXPECT_EQ(writePlainNumber(0.1), "0.1");
  EXPECT_EQ(writePlainNumber(7e6), "7000000");
  EXPECT_EQ(writePlainNumber(120e-12), "1.2e-10");
  EXPECT_EQ(writePlainNumber(-0.25), "-0.25");
  Xoshiro256 g(11);
  for (int i = 0; i < 20000; ++i) {
    double v = (g.uniform() - 0.5) * std::pow(10.0, static_cast<int>(g.uniform() * 40) - 20);
    std::optional<double> back = parsePlainNumber(writePlainNumber(v));
    ASSERT_TRUE(back) << writePlainNumber(v);
    EXPECT_NEAR(*back, v, 4e-16 * std::abs(v)) << writePlainNumber(v);
  }
}

}  // namespace
}  // namespace analysis
