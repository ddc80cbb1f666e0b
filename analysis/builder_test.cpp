// The builder's figures of a ladder: ratings over a band, the snap to
// standard parts, the new match frequency and the tolerances' VSWR.
#include "analysis/builder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string_view>

namespace analysis {
namespace {

// A Pi network from Rs to RL at F for a loaded Q, by the textbook formulas.
Ladder piLadder(double Rs, double RL, double Q, double F) {
  const double w = 2 * std::numbers::pi * F;
  const double XC1 = Rs / Q, XC2 = RL * std::sqrt(Rs / RL / (Q * Q + 1 - Rs / RL));
  const double XL = (Q * Rs + Rs * RL / XC2) / (Q * Q + 1);
  return {Rs,
          {{LadderPart::ShuntC, "C1", 1 / (w * XC1), 0},
           {LadderPart::SeriesL, "L1", XL / w, 0},
           {LadderPart::ShuntC, "C2", 1 / (w * XC2), 0}},
          RL};
}

const Ladder kTank = piLadder(2000, 50, 12, 7e6);

TEST(Builder, RatingsOverABandAreTheWorstOfEachFigure) {
  const std::vector<double> band = bandByStep(6.5e6, 7.5e6, 0.05e6);
  const std::vector<PartRating> r = partRatings(kTank, 7e6, band, 1000);
  const std::vector<PartRating> alone = partRatings(kTank, 7e6, {}, 1000);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_NEAR(r[0].atF.peakVolts, 2000, 1e-6);
  for (size_t i = 0; i < r.size(); ++i) {
    SCOPED_TRACE(r[i].name);
    EXPECT_EQ(alone[i].worst.peakVolts, alone[i].atF.peakVolts);
    EXPECT_GT(r[i].worst.rmsAmps, r[i].atF.rmsAmps);
    double most = 0;
    for (double hz : band) most = std::max(most, ladderPoint(kTank, hz, 1000).stress[i].reactiveVar);
    EXPECT_EQ(r[i].worst.reactiveVar, most);
  }
}

TEST(Builder, SnappingLeavesTheFixedPartsAndAnAbsentOne) {
  Ladder l = kTank;
  l.parts.insert(l.parts.begin(), {LadderPart::ShuntC, "CS", 10.3e-12, 0});
  l.parts.push_back({LadderPart::ShuntC, "C3", 0, 0});  // open: no part to buy
  const std::string_view fixed[] = {"CS"};
  for (bool pairs : {false, true}) {
    const SnappedLadder s = snapLadder(l, ESeries::E24, pairs, fixed);
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.parts.size(), 3u);
    EXPECT_EQ(s.ladder.parts[0].value, 10.3e-12);
    EXPECT_EQ(s.ladder.parts[4].value, 0);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(s.parts[i].name, l.parts[i + 1].name);
      EXPECT_EQ(s.ladder.parts[i + 1].value, s.parts[i].pair.total());
      EXPECT_TRUE(isSeriesValue(s.parts[i].pair.first, ESeries::E24));
      if (!pairs) {
        EXPECT_EQ(s.parts[i].pair.second, 0);
      }
    }
  }
}

TEST(Builder, TheMatchFrequencyIsWhereTheVswrIsLeast) {
  // The exact design matches at F itself.
  EXPECT_NEAR(matchFrequency(kTank, 7e6), 7e6, 1e-3);
  // Every part 3 % large: the match moves down, by about 3 %.
  Ladder big = kTank;
  for (LadderPart& p : big.parts) p.value *= 1.03;
  const double f = matchFrequency(big, 7e6);
  EXPECT_NEAR(f, 7e6 / 1.03, 0.002 * 7e6);
  EXPECT_LT(vswrAt(big, f), 1.0001);
  for (double k : {0.999, 1.001}) EXPECT_GT(vswrAt(big, f * k), vswrAt(big, f));
}

TEST(Builder, VswrAtIsTheLaddersOwn) {
  Ladder l = kTank;
  l.parts[1].value *= 1.1;
  l.load = {50, 20};
  for (double hz : {6e6, 7e6, 8e6})
    EXPECT_NEAR(vswrAt(l, hz), ladderPoint(l, hz).vswr, 1e-12 * ladderPoint(l, hz).vswr);
}

TEST(Builder, TheMonteCarloIsSeededAndNeverBeyondTheWorstCorner) {
  const LadderTolerance a = ladderTolerance(kTank, 7e6, {0.05, 0.02}, 42, 1000);
  const LadderTolerance b = ladderTolerance(kTank, 7e6, {0.05, 0.02}, 42, 1000);
  ASSERT_TRUE(a.ok());
  EXPECT_EQ(a.monteCarlo.percentile95, b.monteCarlo.percentile95);
  EXPECT_LE(a.monteCarlo.percentile95, a.corners.worstFigure);
  EXPECT_LE(a.monteCarlo.worstFigure, a.corners.worstFigure);
  EXPECT_GT(a.monteCarlo.percentile95, 1.05);
  EXPECT_EQ(a.corners.worstValues.size(), 3u);
  // The generator and the analysis are the same everywhere: these figures are
  // those of every machine and of the WebAssembly build (to the last few
  // bits a math library may round differently).
  EXPECT_NEAR(a.monteCarlo.percentile95, 1.9900639384836665, 1e-12);
  EXPECT_NEAR(a.corners.worstFigure, 2.5032740076852322, 1e-12);
  EXPECT_EQ(a.monteCarlo.worstTrial, 120);
  // No tolerance: every build is the design.
  const LadderTolerance exact = ladderTolerance(kTank, 7e6, {0, 0}, 42, 50);
  EXPECT_EQ(exact.monteCarlo.percentile95, exact.corners.nominalFigure);
  EXPECT_EQ(exact.corners.worstFigure, exact.corners.nominalFigure);
  // The fixed parts do not vary: with all of them fixed, nothing is left.
  const std::string_view all[] = {"C1", "L1", "C2"};
  EXPECT_FALSE(ladderTolerance(kTank, 7e6, {0.05, 0.05}, 42, 50, all).ok());
}

}  // namespace
}  // namespace analysis
