#include "numeric/checked.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "numeric/runtime_error.hpp"

namespace numeric {
namespace {

TEST(Checked, SameDigitsAsTheSixByteOperations) {
  Real48 a = 1.1_r, b = 3;
  EXPECT_EQ((Checked(a) + b).value(), a + b);
  EXPECT_EQ((Checked(a) - b).value(), a - b);
  EXPECT_EQ((Checked(a) * b).value(), a * b);
  EXPECT_EQ((Checked(a) / b).value(), a / b);
  EXPECT_EQ(sqrt(Checked(b)).value(), sqrt(b));
  EXPECT_EQ(abs(-Checked(a)).value(), a);
}

TEST(Checked, ImpossibleStepsLeaveNoValue) {
  Checked big = Real48::max();
  EXPECT_FALSE((big * 2).ok());
  EXPECT_FALSE((big + big).ok());
  EXPECT_FALSE((-big - big).ok());
  EXPECT_FALSE((Checked(1) / 0).ok());
  EXPECT_FALSE((big / 0.5_r).ok());
  EXPECT_FALSE(sqrt(Checked(-1)).ok());
  EXPECT_FALSE((Checked::none() + 1).ok());  // absence carries on
  EXPECT_TRUE((big * 1).ok());
  EXPECT_TRUE((big / Real48::max()).ok());
}

TEST(CheckedExtended, SameDigitsAsTheExtendedOperations) {
  const Extended a = Extended::fromDecimal("1.1"), b = 3;
  EXPECT_EQ((CheckedExtended(a) + b).value(), (a + b).value());
  EXPECT_EQ((CheckedExtended(a) - b).value(), (a - b).value());
  EXPECT_EQ((CheckedExtended(a) * b).value(), (a * b).value());
  EXPECT_EQ((CheckedExtended(a) / b).value(), (a / b).value());
  EXPECT_EQ(sqrt(CheckedExtended(b)).value(), sqrt(b).value());
  EXPECT_EQ(CheckedExtended(a).store().value(), Real48(a.value()));
}

TEST(CheckedExtended, ImpossibleStepsLeaveNoValue) {
  EXPECT_FALSE((CheckedExtended(1) / 0).ok());
  EXPECT_FALSE(sqrt(CheckedExtended(-1)).ok());
  EXPECT_FALSE((CheckedExtended() + 1).ok());
  EXPECT_FALSE(CheckedExtended(Checked::none()).ok());
  EXPECT_FALSE((CheckedExtended(1e4000L) * 1e4000L).ok());
  EXPECT_TRUE((CheckedExtended(0) / 1).ok());
}

// The store refuses exactly the values the plain 6-byte store stops on.
TEST(CheckedExtended, StoreRefusesWhatLeavesTheSixByteRange) {
  const long double limit = 0x1p127L - 0x1p86L;
  const long double below = limit - 0x1p63L;  // the extended value next below the limit
  for (long double v : {limit, -limit, below, -below, 1e38L, 2e38L}) {
    bool plainStops = false;
    try {
      (void)Real48(v);
    } catch (const RuntimeError& e) {
      plainStops = e.code == 205;
    }
    EXPECT_EQ(CheckedExtended(v).store().ok(), !plainStops) << static_cast<double>(v);
  }
  EXPECT_EQ(CheckedExtended(below).store().value(), Real48::max());
  EXPECT_FALSE(CheckedExtended(limit).store().ok());
}

}  // namespace
}  // namespace numeric
