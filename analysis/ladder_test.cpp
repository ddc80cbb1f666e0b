#include "analysis/ladder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace analysis {
namespace {

constexpr double kPi = std::numbers::pi;

// The textbook Pi network from Rs down to RL at loaded Q: two L networks back
// to back through the virtual resistance R = Rs / (Q^2 + 1).
struct TextbookPi {
  double XC1, XL1, XC2;
};
TextbookPi textbookPi(double Rs, double RL, double Q) {
  const double R = Rs / (Q * Q + 1);
  return {Rs / Q, Q * R + std::sqrt(R * (RL - R)), RL * std::sqrt(R / (RL - R))};
}

Ladder piLadder(double Rs, double RL, double Q, double hz, double partQ = 0) {
  const TextbookPi x = textbookPi(Rs, RL, Q);
  const double w = 2 * kPi * hz;
  return {Rs,
          {{LadderPart::ShuntC, "C1", 1 / (w * x.XC1), partQ},
           {LadderPart::SeriesL, "L1", x.XL1 / w, partQ},
           {LadderPart::ShuntC, "C2", 1 / (w * x.XC2), partQ}},
          RL};
}

void expectNear(Complex got, Complex want, double tolerance) {
  EXPECT_NEAR(got.real(), want.real(), tolerance) << got << " vs " << want;
  EXPECT_NEAR(got.imag(), want.imag(), tolerance) << got << " vs " << want;
}

// 1 kW from 2000 ohm into 50 ohm at Q 12: every rating follows by hand from
// the matched input (1414.2 V RMS on C1) and the load (223.6 V, 4.472 A).
TEST(LadderPoint, MatchedPinetRatingsAtOneKilowatt) {
  const double Rs = 2000, RL = 50, Q = 12, P = 1000;
  const TextbookPi x = textbookPi(Rs, RL, Q);
  const LadderPoint pt = ladderPoint(piLadder(Rs, RL, Q, 7e6), 7e6, P);
  expectNear(pt.zin, {Rs, 0}, Rs * 1e-12);
  EXPECT_NEAR(pt.vswr, 1, 1e-12);
  EXPECT_GT(pt.returnLossDb, 200);
  EXPECT_NEAR(pt.transducerLossDb, 0, 1e-12);
  EXPECT_NEAR(pt.dissipativeLossDb, 0, 1e-12);
  ASSERT_EQ(pt.stress.size(), 3u);

  const double vIn = std::sqrt(P * Rs), vOut = std::sqrt(P * RL), iOut = std::sqrt(P / RL);
  const PartStress& c1 = pt.stress[0];
  EXPECT_NEAR(c1.peakVolts, std::sqrt(2 * P * Rs), 1e-9);  // 2000 V
  EXPECT_NEAR(c1.rmsAmps, vIn / x.XC1, 1e-9);
  EXPECT_NEAR(c1.reactiveVar, Q * P, 1e-6);  // Vrms^2 / XC1 = Q P
  const PartStress& c2 = pt.stress[2];
  EXPECT_NEAR(c2.peakVolts, std::sqrt(2 * P * RL), 1e-9);
  EXPECT_NEAR(c2.rmsAmps, vOut / x.XC2, 1e-9);
  const PartStress& l1 = pt.stress[1];
  const double iL1 = std::hypot(iOut, vOut / x.XC2);
  EXPECT_NEAR(l1.rmsAmps, iL1, 1e-9);
  EXPECT_NEAR(l1.peakVolts, std::sqrt(2.0) * iL1 * x.XL1, 1e-6);
  EXPECT_NEAR(l1.reactiveVar, iL1 * iL1 * x.XL1, 1e-6);
  for (const PartStress& s : pt.stress) EXPECT_EQ(s.dissipatedW, 0);
}

// The ratings scale with the square root of the power; the figures not at all.
TEST(LadderPoint, RatingsScaleWithPowerAndFiguresDoNot) {
  const Ladder l = piLadder(1000, 75, 5, 14e6);
  const LadderPoint a = ladderPoint(l, 14.3e6, 100), b = ladderPoint(l, 14.3e6, 400);
  EXPECT_EQ(a.zin, b.zin);
  EXPECT_EQ(a.vswr, b.vswr);
  EXPECT_GT(a.vswr, 1.01);
  for (size_t i = 0; i < a.stress.size(); ++i) {
    EXPECT_NEAR(b.stress[i].peakVolts, 2 * a.stress[i].peakVolts, 1e-9 * b.stress[i].peakVolts);
    EXPECT_NEAR(b.stress[i].reactiveVar, 4 * a.stress[i].reactiveVar, 1e-9 * b.stress[i].reactiveVar);
  }
}

// With no parts the source sees the load: 50 ohm on 200 is gamma 0.6, VSWR 4,
// return loss -20 log 0.6, transducer loss -10 log(1 - 0.36).
TEST(LadderPoint, BareMismatchByHand) {
  const LadderPoint pt = ladderPoint({50, {}, 200}, 1e6);
  expectNear(pt.gamma, {0.6, 0}, 1e-15);
  EXPECT_NEAR(pt.vswr, 4, 1e-12);
  EXPECT_NEAR(pt.returnLossDb, -20 * std::log10(0.6), 1e-12);
  EXPECT_NEAR(pt.transducerLossDb, -10 * std::log10(0.64), 1e-12);
  EXPECT_NEAR(pt.dissipativeLossDb, 0, 1e-12);
  // A complex source: the reflection is still taken on its resistance.
  const LadderPoint reactive = ladderPoint({{50, 30}, {}, 200}, 1e6);
  expectNear(reactive.gamma, {0.6, 0}, 1e-15);
  EXPECT_LT(reactive.transducerLossDb, pt.transducerLossDb + 1);
}

// A series inductor of unloaded Q between 50 ohm ends, by hand: R = X / Q.
TEST(LadderPoint, InductorLossByHand) {
  const double hz = 10e6, L = 1e-6, Q = 50, P = 100;
  const double X = 2 * kPi * hz * L, R = X / Q;
  const LadderPoint pt = ladderPoint({50, {{LadderPart::SeriesL, "L", L, Q}}, 50}, hz, P);
  expectNear(pt.zin, {50 + R, X}, 1e-9);
  EXPECT_NEAR(pt.dissipativeLossDb, 10 * std::log10((50 + R) / 50), 1e-12);
  EXPECT_NEAR(pt.transducerLossDb, -10 * std::log10(4 * 50 * 50 / std::norm(Complex(100 + R, X))), 1e-12);
  EXPECT_NEAR(pt.stress[0].dissipatedW, P * R / 50, 1e-9);
  EXPECT_NEAR(pt.stress[0].reactiveVar, P * X / 50, 1e-9);
  EXPECT_NEAR(pt.stress[0].peakVolts, std::sqrt(2 * P / 50) * std::abs(Complex(R, X)), 1e-9);
  // A matched network with lossy parts: all of its transducer loss is loss.
  const LadderPoint lossy = ladderPoint(piLadder(2000, 50, 12, 7e6, 200), 7e6, 1000);
  EXPECT_GT(lossy.dissipativeLossDb, 0.05);
  EXPECT_LT(lossy.vswr, 1.2);
  double dissipated = 0;
  for (const PartStress& s : lossy.stress) dissipated += s.dissipatedW;
  // Power in = power out + what the parts dissipate.
  EXPECT_NEAR(10 * std::log10((1000 + dissipated) / 1000), lossy.dissipativeLossDb, 1e-9);
}

// Series Z alone: S11 = Z / (Z + 2 z0), S21 = 2 z0 / (Z + 2 z0); shunt Y
// alone: S11 = -Y z0 / (2 + Y z0), S21 = 2 / (2 + Y z0).
TEST(SParameters, SingleElementsByHand) {
  const double z0 = 50, hz = 50 / (2 * kPi * 1e-6);  // 1 uH is j50 there
  const Complex Z(0, 50);
  SParameters s = sParameters({z0, {{LadderPart::SeriesL, "L", 1e-6, 0}}, z0}, hz, z0);
  expectNear(s.s11, Z / (Z + 2 * z0), 1e-12);
  expectNear(s.s21, 2 * z0 / (Z + 2 * z0), 1e-12);
  expectNear(s.s12, s.s21, 1e-12);
  expectNear(s.s22, s.s11, 1e-12);
  const Complex Y = 1.0 / Z;
  s = sParameters({z0, {{LadderPart::ShuntL, "L", 1e-6, 0}}, z0}, hz, z0);
  expectNear(s.s11, -Y * z0 / (2.0 + Y * z0), 1e-12);
  expectNear(s.s21, 2.0 / (2.0 + Y * z0), 1e-12);
  // Series C: Z = 1 / (j w C), here -j50.
  s = sParameters({z0, {{LadderPart::SeriesC, "C", 1 / (2 * kPi * hz * 50), 0}}, z0}, hz, z0);
  expectNear(s.s11, Complex(0, -50) / (Complex(0, -50) + 2 * z0), 1e-12);
}

// A Pi-L ladder: reciprocal, lossless |S11|^2 + |S21|^2 = 1 (and lossy below
// it), and S11 of the 2-port loaded with z0 is the input reflection.
TEST(SParameters, ReciprocalLosslessAndConsistentWithTheInput) {
  for (double partQ : {0.0, 100.0}) {
    Ladder l = piLadder(2000, 200, 10, 3.6e6, partQ);
    l.parts.push_back({LadderPart::SeriesL, "L2", 4e-6, partQ});
    l.parts.insert(l.parts.begin(), {LadderPart::SeriesC, "C0", 300e-12, partQ});
    for (double hz : {1.8e6, 3.6e6, 7.1e6}) {
      for (double z0 : {50.0, 600.0}) {
        SCOPED_TRACE(std::to_string(hz) + " Hz, z0 " + std::to_string(z0) + ", Q " + std::to_string(partQ));
        const SParameters s = sParameters(l, hz, z0);
        expectNear(s.s12, s.s21, 1e-12);
        const double p1 = std::norm(s.s11) + std::norm(s.s21), p2 = std::norm(s.s22) + std::norm(s.s12);
        if (partQ == 0) {
          EXPECT_NEAR(p1, 1, 1e-12);
          EXPECT_NEAR(p2, 1, 1e-12);
          EXPECT_NEAR(std::abs(s.s11), std::abs(s.s22), 1e-12);
        } else {
          EXPECT_LT(p1, 1 - 1e-4);
          EXPECT_LT(p2, 1 - 1e-4);
        }
        const ChainMatrix m = chainMatrix(l, hz);
        expectNear(m.A * m.D - m.B * m.C, {1, 0}, 1e-9);
        Ladder onZ0 = l;
        onZ0.source = z0;
        onZ0.load = z0;
        const LadderPoint pt = ladderPoint(onZ0, hz);
        expectNear(pt.gamma, s.s11, 1e-12);
        expectNear(pt.zin, (m.A * z0 + m.B) / (m.C * z0 + m.D), 1e-9 * std::abs(pt.zin));
      }
    }
  }
}

// Opens, shorts, zero and absurd values, frequency 0: every figure finite, a
// total reflection a VSWR of kMaxVswr.
TEST(LadderPoint, DegenerateLaddersGiveFiniteFigures) {
  struct Case {
    const char* name;
    Ladder ladder;
    double hz;
    bool totalReflection;
  };
  const double nan = std::nan("");
  const std::vector<Case> cases{
      {"open series C", {50, {{LadderPart::SeriesC, "C", 0, 0}}, 50}, 1e6, true},
      {"shorting shunt L", {50, {{LadderPart::ShuntL, "L", 0, 0}}, 50}, 1e6, true},
      {"shunt L at 0 Hz", {50, {{LadderPart::ShuntL, "L", 1e-6, 0}}, 50}, 0, true},
      {"series C at 0 Hz", {50, {{LadderPart::SeriesC, "C", 1e-9, 50}}, 50}, 0, true},
      {"shorted load", {50, {{LadderPart::SeriesL, "L", 1e-6, 0}}, 0}, 1e6, true},
      {"reactive load", {50, {{LadderPart::ShuntC, "C", 1e-9, 0}}, {0, 30}}, 1e6, true},
      {"source without resistance", {0, {{LadderPart::ShuntC, "C", 1e-9, 0}}, 50}, 1e6, true},
      {"not-a-number value", {50, {{LadderPart::ShuntC, "C", nan, nan}}, 50}, 1e6, false},
      {"negative values", {50, {{LadderPart::SeriesL, "L", -1e-6, -3}}, 50}, 1e6, false},
      {"open then short", {50, {{LadderPart::SeriesC, "C", 0, 0}, {LadderPart::ShuntL, "L", 0, 0}}, 50}, 1e6, true},
      {"huge frequency",
       {50, {{LadderPart::ShuntC, "C", 1e-6, 0}, {LadderPart::SeriesL, "L", 1e-3, 0}}, 50},
       1e300,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LadderPoint pt = ladderPoint(c.ladder, c.hz, 1000);
    for (double v : {pt.zin.real(), pt.zin.imag(), pt.gamma.real(), pt.gamma.imag(), pt.vswr, pt.returnLossDb,
                     pt.transducerLossDb, pt.dissipativeLossDb})
      EXPECT_TRUE(std::isfinite(v)) << v;
    for (const PartStress& s : pt.stress)
      for (double v : {s.peakVolts, s.rmsAmps, s.reactiveVar, s.dissipatedW}) EXPECT_TRUE(std::isfinite(v)) << v;
    if (c.totalReflection) {
      EXPECT_EQ(pt.vswr, kMaxVswr);
    }
    EXPECT_GE(pt.vswr, 1);
    EXPECT_LE(pt.vswr, kMaxVswr);
    const SParameters s = sParameters(c.ladder, c.hz, 50);
    for (Complex z : {s.s11, s.s12, s.s21, s.s22}) EXPECT_TRUE(std::isfinite(std::abs(z))) << z;
  }
  EXPECT_EQ(vswrOf(1), kMaxVswr);
  EXPECT_EQ(vswrOf(std::nan("")), kMaxVswr);
  EXPECT_EQ(returnLossDbOf(0), kMaxDb);
}

TEST(Band, ByStepAndByPoints) {
  struct Case {
    const char* name;
    std::vector<double> got, want;
  };
  const std::vector<Case> cases{
      {"whole steps", bandByStep(1e6, 2e6, 0.25e6), {1e6, 1.25e6, 1.5e6, 1.75e6, 2e6}},
      {"stop between steps", bandByStep(1, 2, 0.3), {1, 1.3, 1.6, 1.9}},
      {"one point", bandByStep(7e6, 7e6, 1e3), {7e6}},
      {"points", bandByPoints(3.5e6, 4e6, 3), {3.5e6, 3.75e6, 4e6}},
      {"a single point", bandByPoints(3.5e6, 4e6, 1), {3.5e6}},
      {"stop below start", bandByStep(2, 1, 0.1), {}},
      {"step 0", bandByStep(1, 2, 0), {}},
      {"negative step", bandByStep(1, 2, -0.1), {}},
      {"not finite", bandByStep(1, INFINITY, 0.1), {}},
      {"no points", bandByPoints(1, 2, 0), {}},
      {"too many", bandByStep(0, 1, 1e-6), {}},
      {"negative frequency", bandByPoints(-1, 2, 3), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.got.size(), c.want.size());
    for (size_t i = 0; i < c.got.size(); ++i) EXPECT_NEAR(c.got[i], c.want[i], 1e-12 * c.want[i]);
  }
  // Rounding in many small steps still ends on STOP itself.
  const std::vector<double> tenths = bandByStep(1, 2, 0.1);
  ASSERT_EQ(tenths.size(), 11u);
  EXPECT_EQ(tenths.back(), 2);
  EXPECT_EQ(bandByPoints(1, 2, 1000).back(), 2);
  EXPECT_EQ(bandByPoints(1, 2, kMaxBandPoints).size(), static_cast<size_t>(kMaxBandPoints));

  const Ladder l = piLadder(2000, 50, 12, 7e6);
  const std::vector<double> hz = bandByPoints(6.65e6, 7.35e6, 15);
  const std::vector<LadderPoint> rows = bandResponse(l, hz, 1000);
  ASSERT_EQ(rows.size(), hz.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].hz, hz[i]);
    EXPECT_EQ(rows[i].vswr, ladderPoint(l, hz[i], 1000).vswr);
  }
  EXPECT_NEAR(rows[7].vswr, 1, 1e-9);
  EXPECT_GT(rows.front().vswr, 1.1);
  EXPECT_GT(rows.back().vswr, 1.1);
}

}  // namespace
}  // namespace analysis
