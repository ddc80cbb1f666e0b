#include "coilhelix/design.hpp"

#include <gtest/gtest.h>

#include <string>

#include "numeric/extended.hpp"
#include "numeric/number_format.hpp"

namespace coilhelix {
namespace {

using numeric::NumberBuild;

// A value as the extended build writes it with one decimal.
std::string shown(long double v, int width) { return numeric::formatFixed(v, width, 1, NumberBuild::Extended); }
std::string shown(Real48 v, int width) { return shown(v.toLongDouble(), width); }

CoilResults coil(long double MHz, long double nH, long double D, long double len) {
  return coilDesign({workingFrequency(Real48(MHz)), Real48(nH), Real48(D), Real48(len)});
}

HelixResults helix(long double MHz, long double nH, long double D, long double H) {
  return helixDesign({workingFrequency(Real48(MHz)), Real48(nH), Real48(D), Real48(H)});
}

TEST(CoilhelixCoil, LongCoilWorkedFigures) {
  CoilResults c = coil(100, 1000, 10, 20);
  ASSERT_EQ(c.fault, Fault::None);
  EXPECT_FALSE(c.shortCoil);
  EXPECT_NEAR(c.r.toDouble(), 0.19685, 1e-5);
  EXPECT_NEAR(c.l.toDouble(), 0.7874, 1e-4);
  EXPECT_NEAR(c.N.toDouble(), 15.777, 1e-3);
  EXPECT_NEAR(c.p.toDouble(), 1.2677, 1e-4);
  EXPECT_EQ(shown(c.N, 6), "  15.8");
  EXPECT_EQ(shown(c.wireSpacedMin, 6), "   0.6");
  EXPECT_EQ(shown(c.wireSpacedMax, 6), "   0.8");
  EXPECT_EQ(shown(c.p, 4), " 1.3");
  EXPECT_EQ(shown(c.Qu, 3), "197.0");
}

TEST(CoilhelixCoil, ShortCoilWorkedFigures) {
  CoilResults c = coil(100, 1000, 30, 5);
  ASSERT_EQ(c.fault, Fault::None);
  EXPECT_TRUE(c.shortCoil);
  EXPECT_NEAR(c.N.toDouble(), 4.457, 1e-3);
  EXPECT_NEAR(c.p.toDouble(), 1.1217, 1e-4);
  EXPECT_EQ(shown(c.N, 6), "   4.5");
}

TEST(CoilhelixCoil, RatioOfExactlyThreeTakesTheLongCoilForm) {
  // 30 mm over 10 mm: the long form gives 5.151 turns, the short one 5.101.
  CoilResults at = coil(100, 1000, 30, 10);
  EXPECT_FALSE(at.shortCoil);
  EXPECT_NEAR(at.N.toDouble(), 5.1506, 1e-4);
  EXPECT_EQ(shown(at.N, 6), "   5.2");
  CoilResults above = coil(100, 1000, 30.00001L, 10);
  EXPECT_TRUE(above.shortCoil);
  EXPECT_NEAR(above.N.toDouble(), 5.101, 1e-3);
  EXPECT_EQ(shown(above.N, 6), "   5.1");
}

TEST(CoilhelixCoil, QuFollowsDiameterAndRootOfFrequency) {
  EXPECT_EQ(shown(coil(0, 1000, 10, 20).Qu, 3), "0.0");
  EXPECT_EQ(shown(coil(144, 1000, 20, 30).Qu, 3), "472.8");
  // The inner diameter alone sets Qu: the length and inductance do not.
  EXPECT_EQ(coil(144, 1000, 20, 30).Qu, coil(144, 5, 20, 1).Qu);
}

TEST(CoilhelixCoil, ImpossibleCoilsAreNamedNotComputed) {
  struct Case {
    long double nH, D, len;
    Fault fault;
  };
  const Case cases[] = {
      {0, 10, 20, Fault::ZeroInductance},
      {0, 0, 0, Fault::ZeroInductance},
      {1000, 0, 20, Fault::ZeroDiameter},
      {1000, 10, 0, Fault::ZeroLength},
      // Beyond a ratio of about 92 the short-coil form has no real root.
      {1000, 100, 1, Fault::CoilTooShort},
      {1000, 1e12L, 1e-6L, Fault::CoilTooShort},
      // The inductance is below the 6-byte range once in henries: no turns.
      {1e-35L, 10, 20, Fault::OutOfRange},
      // The radius in inches falls below the 6-byte range.
      {1000, 1e-38L, 1e-38L, Fault::OutOfRange},
      // The turns exceed the largest 6-byte value.
      {1e12L, 1e-36L, 1e12L, Fault::OutOfRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nH << " nH, " << c.D << " mm, " << c.len << " mm");
    CoilResults r = coil(100, c.nH, c.D, c.len);
    EXPECT_EQ(r.fault, c.fault);
    EXPECT_EQ(r.N, Real48());
    EXPECT_EQ(r.wireSpacedMax, 0);
  }
}

TEST(CoilhelixCoil, ExtremeButPossibleCoilsStayFinite) {
  struct Case {
    long double nH, D, len;
  };
  const Case cases[] = {
      {1e12L, 1e12L, 1e12L}, {1e-20L, 1e12L, 1e12L}, {1e12L, 1e-20L, 1e-21L}, {1000, 92, 1}, {1, 1e-6L, 1e12L}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nH << " nH, " << c.D << " mm, " << c.len << " mm");
    CoilResults r = coil(1e12L, c.nH, c.D, c.len);
    ASSERT_EQ(r.fault, Fault::None);
    EXPECT_GT(r.N, Real48());
    EXPECT_GT(r.p, Real48());
  }
}

TEST(CoilhelixHelix, WorkedFigures) {
  EXPECT_EQ(shown(shieldLengthHint(Real48(20)), 5), " 22.0");
  HelixResults h = helix(144, 100, 20, 30);
  ASSERT_EQ(h.fault, Fault::None);
  EXPECT_EQ(shown(h.d, 5), " 11.0");
  EXPECT_EQ(shown(h.b, 5), " 20.0");
  EXPECT_NEAR(h.N.toDouble(), 4.868, 1e-3);
  EXPECT_EQ(shown(h.N, 5), "  4.9");
  EXPECT_NEAR(h.tau.toDouble(), 4.108, 1e-3);
  EXPECT_EQ(shown(h.wireMin, 5), "  2.1");
  EXPECT_EQ(shown(h.wireMax, 5), "  2.6");
  EXPECT_EQ(shown(h.Qu, 3), "472.8");
  EXPECT_EQ(shown(h.QuSquare, 3), "567.4");
}

TEST(CoilhelixHelix, HintWiderThanItsFieldIsWrittenWhole) {
  EXPECT_EQ(shown(shieldLengthHint(Real48(1000)), 5), "1100.0");
}

TEST(CoilhelixHelix, StoredMeanDiameterDecidesTheTieDigit) {
  // D x 0.55 lies on a decimal tie for odd D; the 6-byte store of d falls
  // below it for these two, where a double product lands on or above it.
  struct Case {
    long double D;
    const char* stored;
    const char* inDouble;
  };
  const Case cases[] = {{3, "  1.6", "  1.7"}, {87, " 47.8", " 47.9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.D));
    EXPECT_EQ(shown(helix(144, 100, c.D, 1000).d, 5), c.stored);
    EXPECT_EQ(shown(static_cast<double>(c.D) * 0.55, 5), c.inDouble);
  }
}

TEST(CoilhelixHelix, SquareShieldQuIsTheRoundOneTimesOnePointTwo) {
  HelixResults h = helix(7, 500, 33, 100);
  ASSERT_EQ(h.fault, Fault::None);
  EXPECT_EQ(h.QuSquare, (numeric::Extended(h.Qu) * numeric::Extended::fromDecimal("1.2")).value());
  HelixResults still = helix(0, 100, 20, 30);
  EXPECT_EQ(shown(still.Qu, 3), "0.0");
  EXPECT_EQ(shown(still.QuSquare, 3), "0.0");
}

TEST(CoilhelixHelix, ShieldShorterThanTheHintIsStillDesigned) {
  HelixResults h = helix(144, 100, 20, 15);
  ASSERT_EQ(h.fault, Fault::None);
  EXPECT_EQ(shown(h.b, 5), "  5.0");
  EXPECT_GT(h.N, Real48());
}

TEST(CoilhelixHelix, ImpossibleHelicesAreNamedNotComputed) {
  struct Case {
    long double nH, D, H;
    Fault fault;
  };
  const Case cases[] = {
      {0, 20, 30, Fault::ZeroInductance},
      {100, 0, 30, Fault::ZeroDiameter},
      {100, 20, 10, Fault::ShortShield},  // no winding length at all
      {100, 20, 5, Fault::ShortShield},
      {100, 20, 0, Fault::ShortShield},
      {1e-35L, 20, 30, Fault::OutOfRange},
      // The mean diameter squared, in metres, underflows: the turns divide by zero.
      {100, 1e-38L, 30, Fault::OutOfRange},
      // The turns exceed the largest 6-byte value.
      {1e12L, 1e-35L, 1e12L, Fault::OutOfRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nH << " nH, " << c.D << " mm, " << c.H << " mm");
    HelixResults r = helix(144, c.nH, c.D, c.H);
    EXPECT_EQ(r.fault, c.fault);
    EXPECT_EQ(r.N, Real48());
    EXPECT_EQ(r.wireMax, 0);
  }
}

}  // namespace
}  // namespace coilhelix
