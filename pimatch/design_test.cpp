#include "pimatch/design.hpp"

#include <gtest/gtest.h>

#include <string>

#include "numeric/number_format.hpp"

namespace pimatch {
namespace {

using numeric::operator""_r;

std::string fixed(Real48 v, int decimals) {
  return numeric::formatFixed(v.toLongDouble(), 0, decimals, numeric::NumberBuild::Real48);
}

struct QCase {
  double R;
  const char* Q;
  int iterations;
};

TEST(PimatchSolveCubic, DesignQAndIterationCounts) {
  const QCase cases[] = {
      {1, "1.414214", 4}, {2, "1.340665", 4}, {4, "1.269282", 5}, {10, "1.188334", 6}, {1000000, "1.000709", 13},
  };
  for (const QCase& c : cases) {
    SCOPED_TRACE(c.R);
    CubicRoots roots = solveCubic(Real48(c.R));
    ASSERT_TRUE(roots.found);
    // The root above 1 is the one left by the deflation.
    EXPECT_EQ(roots.Im[1], Real48(0));
    EXPECT_EQ(fixed(roots.Re[1], 6), c.Q);
    EXPECT_EQ(roots.iterations, c.iterations);
  }
}

TEST(PimatchSolveCubic, ConvergesOnTheCurrentFactorNotTheNextOne) {
  // The stop keeps the current p, so the deflated root carries the error of
  // the last step: the exact roots are 1.4142135624 and 1.0007067.
  EXPECT_EQ(fixed(solveCubic(1).Re[1], 10), "1.4142135655");
  EXPECT_EQ(fixed(solveCubic(1000000).Re[1], 7), "1.0007090");
}

TEST(PimatchSolveCubic, FactorHoldsTheTwoSmallerRealRoots) {
  for (double R : {1.0, 2.0, 4.0, 10.0, 1000.0, 1000000.0}) {
    SCOPED_TRACE(R);
    CubicRoots roots = solveCubic(Real48(R));
    ASSERT_TRUE(roots.found);
    EXPECT_EQ(roots.Im[2], Real48(0));
    EXPECT_EQ(roots.Im[3], Real48(0));
    EXPECT_LT(roots.Re[2].toDouble(), -0.9);   // the negative root
    EXPECT_GT(roots.Re[3].toDouble(), -1e-6);  // the one in [0, 1)
    EXPECT_LT(roots.Re[3].toDouble(), 1.0);
    EXPECT_GT(roots.Re[1].toDouble(), 1.0);
    EXPECT_LE(roots.Re[1].toDouble(), 1.4142136);
    EXPECT_GE(roots.iterations, 3);
    EXPECT_LE(roots.iterations, 13);
  }
}

TEST(PimatchSolveCubic, LargestReachableRatioStillConverges) {
  // 99999 ohm against 0.0001 ohm, the extremes five-cell fields admit.
  Real48 R = 99999_r / 0.0001_r;
  CubicRoots roots = solveCubic(R);
  ASSERT_TRUE(roots.found);
  EXPECT_LE(roots.iterations, 20);
  EXPECT_GT(roots.Re[1].toDouble(), 1.0);
}

DesignInputs example(Real48 Ra, Real48 Rl) { return DesignInputs{Ra, Rl, 3.5_r, 7.5_r, 100}; }

TEST(PimatchSynthesize, WorkedExample) {
  Design d = synthesize(example(50, 12.5_r));
  ASSERT_TRUE(d.solved);
  EXPECT_FALSE(d.Swapped);
  EXPECT_EQ(d.R, Real48(4));
  EXPECT_EQ(fixed(d.F0 * 1e-6_r, 5), "5.12348");
  EXPECT_EQ(fixed(d.Q, 6), "1.269282");
  EXPECT_EQ(fixed(d.C1 * 1e12_r, 3), "1771.801");  // 1871.801 less the 100 pF stray
  EXPECT_EQ(fixed(d.C2 * 1e12_r, 3), "3063.124");
  EXPECT_EQ(fixed(d.L * 1000000, 3), "0.654");
  EXPECT_EQ(fixed(d.QL, 3), "4.245");
}

TEST(PimatchSynthesize, SwappedImpedancesGiveTheMirrorImage) {
  Design straight = synthesize(example(50, 12.5_r));
  Design d = synthesize(example(12.5_r, 50));
  ASSERT_TRUE(d.solved);
  EXPECT_TRUE(d.Swapped);
  EXPECT_EQ(d.Ra, Real48(50));
  EXPECT_EQ(d.Rl, 12.5_r);
  EXPECT_EQ(fixed(d.C1 * 1e12_r, 3), "1871.801");
  EXPECT_EQ(fixed(d.C2 * 1e12_r, 3), "2963.124");  // the stray comes off the amplifier end
  EXPECT_EQ(d.L, straight.L);
  EXPECT_EQ(d.QL, straight.QL);
}

TEST(PimatchSynthesize, EveryDesignStartsAfresh) {
  const Design fresh = synthesize(example(50, 12.5_r));
  synthesize(example(12.5_r, 50));
  Design d = synthesize(example(50, 12.5_r));
  EXPECT_FALSE(d.Swapped);
  EXPECT_EQ(d.C1, fresh.C1);
  EXPECT_EQ(d.C2, fresh.C2);
}

TEST(PimatchSynthesize, BandEdgesInEitherOrder) {
  Design a = synthesize(DesignInputs{50, 12.5_r, 3.5_r, 7.5_r, 100});
  Design b = synthesize(DesignInputs{50, 12.5_r, 7.5_r, 3.5_r, 100});
  EXPECT_EQ(a.F0, b.F0);
  EXPECT_EQ(a.C1, b.C1);
  EXPECT_EQ(a.C2, b.C2);
  EXPECT_EQ(a.L, b.L);
  EXPECT_EQ(a.QL, b.QL);
}

TEST(PimatchSynthesize, StrayAboveTheCapacitorIsShownNegative) {
  Design d = synthesize(DesignInputs{50, 12.5_r, 3.5_r, 7.5_r, 2000});
  ASSERT_TRUE(d.solved);
  EXPECT_EQ(fixed(d.C1 * 1e12_r, 3), "-128.199");
}

TEST(PimatchSynthesize, EqualImpedances) {
  Design d = synthesize(DesignInputs{50, 50, 3.5_r, 7.5_r, 1});
  ASSERT_TRUE(d.solved);
  EXPECT_FALSE(d.Swapped);
  EXPECT_EQ(fixed(d.Q, 6), "1.414214");
}

}  // namespace
}  // namespace pimatch
