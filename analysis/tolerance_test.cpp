#include "analysis/tolerance.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace analysis {
namespace {

// A pi network's parts: C1, L1, C2.
const std::vector<TolerancePart> kPi = {
    {PartKind::Capacitor, 120.9e-12}, {PartKind::Inductor, 4.779e-6}, {PartKind::Capacitor, 619.2e-12}};

// Monotone in each part: rises with C1 and C2, falls with L1.
double monotone(std::span<const double> v) {
  return 1 + 3 * (v[0] / 120.9e-12 - 1) + 2 * (v[2] / 619.2e-12 - 1) - 5 * (v[1] / 4.779e-6 - 1);
}

TEST(Xoshiro256, SameSequenceEverywhere) {
  // Pinned: the web build runs this same test, so both give these bits. The
  // seeding is splitmix64's (its first output from 0 is 0xe220a8397b1dcdaf).
  Xoshiro256 g(42);
  const uint64_t first[] = {g.next(), g.next(), g.next()};
  Xoshiro256 h(42);
  for (uint64_t v : first) EXPECT_EQ(h.next(), v);
  EXPECT_NE(Xoshiro256(43).next(), first[0]);
  EXPECT_EQ(first[0], 0x15780b2e0c2ec716ull);
}

TEST(Xoshiro256, UniformFillsTheUnitInterval) {
  Xoshiro256 g(7);
  double lo = 1, hi = 0, sum = 0;
  int below[10] = {};
  const int n = 100000;
  for (int i = 0; i < n; ++i) {
    double u = g.uniform();
    lo = std::min(lo, u);
    hi = std::max(hi, u);
    sum += u;
    ++below[static_cast<int>(u * 10)];
  }
  EXPECT_GE(lo, 0);
  EXPECT_LT(hi, 1);
  EXPECT_LT(lo, 1e-3);
  EXPECT_GT(hi, 1 - 1e-3);
  EXPECT_NEAR(sum / n, 0.5, 0.005);
  for (int b : below) EXPECT_NEAR(b, n / 10, n / 100);
}

TEST(WorstCorner, FindsTheCornerOfAMonotoneFigure) {
  int calls = 0;
  CornerResult r = worstCorner(kPi, Tolerances{0.05, 0.1}, [&](std::span<const double> v) {
    ++calls;
    return monotone(v);
  });
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(calls, 8 + 1);  // every corner and the nominal
  EXPECT_DOUBLE_EQ(r.nominalFigure, 1);
  EXPECT_EQ(r.worstCorner, 0b101u);  // C1 and C2 high, L1 low
  EXPECT_NEAR(r.worstFigure, 1 + 3 * 0.05 + 2 * 0.05 + 5 * 0.1, 1e-12);
  ASSERT_EQ(r.worstValues.size(), 3u);
  EXPECT_DOUBLE_EQ(r.worstValues[0], 120.9e-12 * 1.05);
  EXPECT_DOUBLE_EQ(r.worstValues[1], 4.779e-6 * 0.9);
  EXPECT_DOUBLE_EQ(r.worstValues[2], 619.2e-12 * 1.05);
}

TEST(WorstCorner, EightPartsAndAFigureThatCannotBeComputed) {
  std::vector<TolerancePart> ladder(8, TolerancePart{PartKind::Inductor, 1e-6});
  int calls = 0;
  CornerResult r = worstCorner(ladder, Tolerances{}, [&](std::span<const double> v) {
    ++calls;
    // No match at all at one corner: worse than any figure.
    return v[3] > 1e-6 && v[6] < 1e-6 && v[0] < 1e-6 ? std::nan("") : 2.0;
  });
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(calls, 256 + 1);
  EXPECT_TRUE(std::isinf(r.worstFigure));
  EXPECT_EQ(r.worstCorner, 0b1000u);  // the first such corner in counting order
}

TEST(Tolerance, RefusesWhatCannotBeVaried) {
  auto f = [](std::span<const double>) { return 1.0; };
  struct Case {
    std::vector<TolerancePart> parts;
    Tolerances tolerances;
    ToleranceError error;
  };
  const Case cases[] = {
      {{}, {}, ToleranceError::NoParts},
      {{{PartKind::Capacitor, 0}}, {}, ToleranceError::BadNominal},
      {{{PartKind::Inductor, -1e-6}}, {}, ToleranceError::BadNominal},
      {{{PartKind::Inductor, HUGE_VAL}}, {}, ToleranceError::BadNominal},
      {{{PartKind::Capacitor, 1e-12}}, {1.0, 0.05}, ToleranceError::BadTolerance},
      {{{PartKind::Capacitor, 1e-12}}, {0.05, -0.01}, ToleranceError::BadTolerance},
      {{{PartKind::Capacitor, 1e-12}}, {std::nan(""), 0.05}, ToleranceError::BadTolerance},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(worstCorner(c.parts, c.tolerances, f).error, c.error);
    EXPECT_EQ(monteCarlo(c.parts, c.tolerances, f, 1).error, c.error);
  }
  std::vector<TolerancePart> many(kMaxCornerParts + 1, TolerancePart{PartKind::Capacitor, 1e-12});
  EXPECT_EQ(worstCorner(many, {}, f).error, ToleranceError::TooManyParts);
  EXPECT_TRUE(monteCarlo(many, {}, f, 1, 10).ok());
  EXPECT_EQ(monteCarlo(kPi, {}, f, 1, 0).error, ToleranceError::NoTrials);
}

TEST(MonteCarlo, SameSeedSameResultsExactly) {
  const Tolerances t{0.05, 0.1};
  MonteCarloResult a = monteCarlo(kPi, t, monotone, 2024);
  MonteCarloResult b = monteCarlo(kPi, t, monotone, 2024);
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_EQ(a.trials, 1000);
  EXPECT_EQ(a.percentile95, b.percentile95);
  EXPECT_EQ(a.worstFigure, b.worstFigure);
  EXPECT_EQ(a.worstTrial, b.worstTrial);
  EXPECT_EQ(a.worstValues, b.worstValues);
  MonteCarloResult c = monteCarlo(kPi, t, monotone, 2025);
  EXPECT_NE(a.percentile95, c.percentile95);
  // Pinned, as natively so in WebAssembly.
  EXPECT_EQ(a.percentile95, 0x1.7afd765594192p+0);
  EXPECT_EQ(a.worstTrial, 474);
}

TEST(MonteCarlo, EachPartWithinItsKindsTolerance) {
  const Tolerances t{0.02, 0.1};
  double lo[3] = {1, 1, 1}, hi[3] = {1, 1, 1};
  monteCarlo(
      kPi, t,
      [&](std::span<const double> v) {
        for (size_t i = 0; i < 3; ++i) {
          double r = v[i] / kPi[i].nominal;
          lo[i] = std::min(lo[i], r);
          hi[i] = std::max(hi[i], r);
        }
        return 1.0;
      },
      5, 5000);
  for (size_t i : {size_t{0}, size_t{2}}) {
    EXPECT_GE(lo[i], 0.98);
    EXPECT_LE(hi[i], 1.02);
    EXPECT_LT(lo[i], 0.981);  // the whole band is used
    EXPECT_GT(hi[i], 1.019);
  }
  EXPECT_GE(lo[1], 0.9);
  EXPECT_LE(hi[1], 1.1);
  EXPECT_LT(lo[1], 0.905);
  EXPECT_GT(hi[1], 1.095);
}

TEST(MonteCarlo, NeverBeyondTheWorstCornerOfAMonotoneFigure) {
  const Tolerances t{0.05, 0.05};
  CornerResult corner = worstCorner(kPi, t, monotone);
  for (uint64_t seed : {1u, 2u, 3u, 99u}) {
    MonteCarloResult mc = monteCarlo(kPi, t, monotone, seed);
    ASSERT_TRUE(mc.ok());
    EXPECT_LE(mc.percentile95, mc.worstFigure);
    EXPECT_LE(mc.worstFigure, corner.worstFigure);
    EXPECT_GT(mc.percentile95, corner.nominalFigure);
    EXPECT_DOUBLE_EQ(monotone(mc.worstValues), mc.worstFigure);
  }
}

TEST(MonteCarlo, PercentileIsTheNearestRank) {
  struct Case {
    int trials;
    double expected;  // figures are 0, 1, 2, ... in trial order
  };
  for (Case c : {Case{1000, 949}, Case{1, 0}, Case{10, 9}, Case{20, 18}, Case{21, 19}, Case{100, 94}}) {
    int next = 0;
    // Figures falling trial by trial, so that sorting matters.
    MonteCarloResult r = monteCarlo(
        kPi, {}, [&](std::span<const double>) { return -static_cast<double>(next++); }, 3, c.trials);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.percentile95, c.expected - (c.trials - 1)) << c.trials;
    EXPECT_EQ(r.worstTrial, 0);
    EXPECT_EQ(r.worstFigure, 0);
  }
}

}  // namespace
}  // namespace analysis
