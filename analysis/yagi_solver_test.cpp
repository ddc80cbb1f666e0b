#include "analysis/yagi_solver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace analysis {
namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(ExponentialIntegral, SineAndCosineIntegralsAtKnownPoints) {
  // Ci and Si to 15 digits (Abramowitz and Stegun, table 5.1), either side
  // of the switch from the series to the continued fraction at x = 2 (there
  // the table value moved by the derivatives sin x / x and cos x / x).
  struct Case {
    double x, Si, Ci;
  };
  for (const Case& c :
       {Case{0.001, 0.000999999944444, -6.330539864080604}, Case{0.5, 0.493107418043067, -0.177784078806612},
        Case{1, 0.946083070367183, 0.337403922900968}, Case{2, 1.605412976802695, 0.422980828774865},
        Case{2.0000001, 1.605413022267565, 0.422980807967523}, Case{5, 1.549931244944674, -0.190029749656644},
        Case{10, 1.658347594218874, -0.045456433004455}, Case{100, 1.562225466889056, -0.005148825142384}}) {
    const std::complex<double> e = exponentialIntegralJ(c.x);
    EXPECT_NEAR(-e.real(), c.Ci, 1e-11) << c.x;
    EXPECT_NEAR(e.imag() + kPi / 2, c.Si, 1e-11) << c.x;
  }
}

}  // namespace
}  // namespace analysis

namespace analysis {
namespace {

constexpr double kLambda = 1;  // m, at 299.792458 MHz
constexpr double kF = 299.792458;

YagiResult dipole(double radius, int perHalfWave, bool endCaps = false) {
  YagiOptions o;
  o.segmentsPerHalfWave = perHalfWave;
  o.endCaps = endCaps;
  return solveYagi({kF, {{0, kLambda / 2, radius}}, 0}, o);
}

TEST(YagiSolver, ThinHalfWaveDipole) {
  // Radius 1e-5 wavelength: NEC-2 gives 77.70 + j44.18 ohm (21 segments);
  // the induced-EMF figure of an infinitely thin one is 73.1 + j42.5.
  for (int n : {8, 12, 20}) {
    const YagiResult r = dipole(1e-5, n);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_NEAR(r.feed.real(), 77.7, 1.0) << n;
    EXPECT_NEAR(r.feed.imag(), 44.2, 1.5) << n;
    EXPECT_NEAR(r.feed.real(), 73.1, 6) << n;
    // Directivity 1.64 (2.15 dBi), broadside all round in the V plane, and
    // the H plane's 78 degree width.
    EXPECT_NEAR(r.gainDbi, 2.15, 0.02) << n;
    EXPECT_NEAR(r.frontToBackDb, 0, 1e-9) << n;
    EXPECT_NEAR(r.beamH, 78, 0.5) << n;
    for (int d = 0; d < 360; d += 15) EXPECT_NEAR(r.patternV[static_cast<size_t>(d)], r.gainDbi, 1e-9) << d;
    EXPECT_LT(r.patternH[90], -100);
    EXPECT_EQ(r.segments, std::vector<int>{n});
  }
}

TEST(YagiSolver, ThickerDipolesAgreeWithNec2) {
  // Half-wave dipoles, the solver's own model (end correction, feed gap):
  // nec2c's thin-wire kernel at 21 segments, its figures moving by 0.3, 0.9
  // and 3.5 ohm going to 41 while the solver's settle.
  struct Case {
    double radius, R, X, ohms;
  };
  for (const Case& c : {Case{1e-4, 79.66, 45.12, 2.5}, Case{1e-3, 84.82, 48.01, 2.5}, Case{5e-3, 97.27, 50.54, 3}}) {
    YagiOptions o;
    o.segmentsPerHalfWave = 20;
    const YagiResult r = solveYagi({kF, {{0, kLambda / 2, c.radius}}, 0}, o);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_NEAR(r.feed.real(), c.R, c.ohms) << c.radius;
    EXPECT_NEAR(r.feed.imag(), c.X, c.ohms) << c.radius;
    o.segmentsPerHalfWave = 40;
    EXPECT_NEAR(std::abs(solveYagi({kF, {{0, kLambda / 2, c.radius}}, 0}, o).feed - r.feed), 0, 0.6) << c.radius;
  }
}

TEST(YagiSolver, ExactKernelQuadratureIsConverged) {
  // The ring's Gauss-Legendre rule against one of four times the points, on
  // the thickest wire the solver takes and on a thin one; and for a thin
  // wire the exact kernel is the reduced one.
  for (double radius : {kThickestRadius * kLambda, 1e-4}) {
    YagiModel m{kF, {{0, 0.49, radius}, {0.2, 0.47, radius}, {0.35, 0.44, radius}}, 1};
    YagiOptions o;
    const YagiResult r = solveYagi(m, o);
    o.kernelPoints = 32;
    const YagiResult fine = solveYagi(m, o);
    ASSERT_TRUE(r.ok && fine.ok);
    EXPECT_NEAR(std::abs(r.feed - fine.feed), 0, 1e-6 * std::abs(fine.feed)) << radius;
    EXPECT_NEAR(r.gainDbi, fine.gainDbi, 1e-7) << radius;
  }
  YagiOptions o;
  const YagiResult exact = dipole(1e-6, 12);
  o.segmentsPerHalfWave = 12;
  o.endCaps = false;
  o.exactKernel = false;
  const YagiResult reduced = solveYagi({kF, {{0, kLambda / 2, 1e-6}}, 0}, o);
  EXPECT_NEAR(std::abs(exact.feed - reduced.feed), 0, 0.01);
}

// A 6-element Yagi of round figures at 299.8 MHz: reflector, dipole, four directors.
YagiModel sixElements() {
  return {kF,
          {{0, 0.49, 0.003},
           {0.2, 0.47, 0.003},
           {0.3, 0.44, 0.003},
           {0.55, 0.435, 0.003},
           {0.85, 0.43, 0.003},
           {1.2, 0.425, 0.003}},
          1};
}

TEST(YagiSolver, FiguresDoNotDependOnOrderPlaceOrDirection) {
  const YagiResult base = solveYagi(sixElements());
  ASSERT_TRUE(base.ok) << base.error;
  EXPECT_GT(base.gainDbi, 9);
  EXPECT_GT(base.frontToBackDb, 10);
  // The wires in another order, the boom moved along x.
  YagiModel moved = sixElements();
  std::reverse(moved.wires.begin(), moved.wires.end());
  moved.driven = 4;
  for (auto& w : moved.wires) w.x += 3.7;
  const YagiResult r = solveYagi(moved);
  ASSERT_TRUE(r.ok);
  EXPECT_NEAR(r.feed.real(), base.feed.real(), 1e-6);
  EXPECT_NEAR(r.feed.imag(), base.feed.imag(), 1e-6);
  EXPECT_NEAR(r.gainDbi, base.gainDbi, 1e-9);
  EXPECT_NEAR(r.beamH, base.beamH, 1e-6);
  EXPECT_NEAR(r.sideLobeDb, base.sideLobeDb, 1e-9);
  // Mirrored along the boom: the antenna looks the other way.
  YagiModel mirrored = sixElements();
  for (auto& w : mirrored.wires) w.x = -w.x;
  const YagiResult m = solveYagi(mirrored);
  EXPECT_NEAR(m.feed.real(), base.feed.real(), 1e-6);
  EXPECT_NEAR(m.frontToBackDb, -base.frontToBackDb, 1e-9);
  for (int d = 0; d < 360; ++d) {
    const size_t i = static_cast<size_t>(d), back = static_cast<size_t>((540 - d) % 360);
    EXPECT_NEAR(m.patternH[i], base.patternH[back], 1e-9) << d;
    // Both planes are symmetric about the boom.
    EXPECT_NEAR(base.patternH[i], base.patternH[static_cast<size_t>((360 - d) % 360)], 1e-9) << d;
    EXPECT_NEAR(base.patternV[i], base.patternV[static_cast<size_t>((360 - d) % 360)], 1e-9) << d;
  }
  // The forward gain and front-to-back are the pattern's own.
  EXPECT_NEAR(base.patternH[0], base.gainDbi, 1e-12);
  EXPECT_NEAR(base.patternH[0] - base.patternH[180], base.frontToBackDb, 1e-12);
}

TEST(YagiSolver, FiguresSettleAsSegmentsAreRefined) {
  // A thin and a thick dipole's feed and gain, from 6 to 48 segments per
  // half wave: each against the finest within a bound that shrinks.
  for (double radius : {1e-4, 4e-3}) {
    std::vector<YagiResult> d;
    for (int n : {6, 12, 24, 48}) d.push_back(dipole(radius, n, true));
    for (size_t i = 0; i + 1 < d.size(); ++i) {
      SCOPED_TRACE(std::to_string(radius) + " " + std::to_string(i));
      EXPECT_LT(std::abs(d[i].feed - d[3].feed), 1.5 / (1 << i));
      EXPECT_LT(std::fabs(d[i].gainDbi - d[3].gainDbi), 0.005);
    }
  }
  // Yagis of thin and of thick elements (a hundredth of an element's
  // length): the rule's 12 segments against 24 and 48. The thick one's feed
  // reactance still moves (5 ohm from 12 to 24, 11 to 48, measured) as the
  // segments come down to 2 radii and resolve the feed gap.
  for (double radius : {0.003, 0.0045}) {
    const double ohms = radius > 0.004 ? 12 : 1.5;
    YagiModel m = sixElements();
    for (auto& w : m.wires) w.radius = radius;
    std::vector<YagiResult> r;
    for (int n : {12, 24, 48}) {
      YagiOptions o;
      o.segmentsPerHalfWave = n;
      r.push_back(solveYagi(m, o));
      ASSERT_TRUE(r.back().ok) << r.back().error;
    }
    for (size_t i = 0; i < 2; ++i) {
      SCOPED_TRACE(std::to_string(radius) + " " + std::to_string(i));
      EXPECT_NEAR(r[i].gainDbi, r[2].gainDbi, 0.03);
      EXPECT_NEAR(r[i].frontToBackDb, r[2].frontToBackDb, 0.3);
      EXPECT_NEAR(std::abs(r[i].feed - r[2].feed), 0, ohms / (1 + i));
      EXPECT_NEAR(r[i].beamH, r[2].beamH, 0.15);
      EXPECT_NEAR(r[i].beamV, r[2].beamV, 0.2);
    }
  }
}

TEST(YagiSolver, WhatCannotBeSolvedIsRefusedNamingTheWire) {
  YagiModel m = sixElements();
  m.wires[3].radius = 0.011;  // above a hundredth of the wavelength
  YagiResult r = solveYagi(m);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error.rfind("wire 3 is too thick", 0), 0u) << r.error;
  m = sixElements();
  m.wires[2].x = m.wires[1].x + 0.005;
  EXPECT_NE(solveYagi(m).error.find("wires 1 and 2 touch"), std::string::npos);
  m = sixElements();
  m.driven = 6;
  EXPECT_FALSE(solveYagi(m).ok);
  m.driven = 1;
  m.frequencyMHz = 0;
  EXPECT_FALSE(solveYagi(m).ok);
}

}  // namespace
}  // namespace analysis
