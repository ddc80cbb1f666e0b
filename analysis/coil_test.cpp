#include "analysis/coil.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace analysis {
namespace {

// The winding as its turns: circular loops of round wire at their places
// along the axis, each with its high-frequency self-inductance
// mu0 R (ln(8R/a) - 2), every pair coupled by Maxwell's mutual inductance.
// The elliptic integrals come from Carlson's symmetric forms by the
// duplication theorem, a method of their own beside the library's.
double carlsonRF(double x, double y, double z) {
  for (int i = 0; i < 200; ++i) {
    const double lambda = std::sqrt(x * y) + std::sqrt(y * z) + std::sqrt(z * x);
    x = (x + lambda) / 4, y = (y + lambda) / 4, z = (z + lambda) / 4;
    const double mu = (x + y + z) / 3;
    const double X = 1 - x / mu, Y = 1 - y / mu, Z = 1 - z / mu;
    if (std::fmax(std::fabs(X), std::fmax(std::fabs(Y), std::fabs(Z))) < 1e-4) {
      const double E2 = X * Y - Z * Z, E3 = X * Y * Z;
      return (1 - E2 / 10 + E3 / 14 + E2 * E2 / 24 - 3 * E2 * E3 / 44) / std::sqrt(mu);
    }
  }
  return std::numeric_limits<double>::quiet_NaN();
}

double carlsonRD(double x, double y, double z) {
  double sum = 0, scale = 1;
  for (int i = 0; i < 200; ++i) {
    const double lambda = std::sqrt(x * y) + std::sqrt(y * z) + std::sqrt(z * x);
    sum += scale / (std::sqrt(z) * (z + lambda));
    scale /= 4;
    x = (x + lambda) / 4, y = (y + lambda) / 4, z = (z + lambda) / 4;
    const double mu = (x + y + 3 * z) / 5;
    const double X = 1 - x / mu, Y = 1 - y / mu, Z = 1 - z / mu;
    if (std::fmax(std::fabs(X), std::fmax(std::fabs(Y), std::fabs(Z))) < 1e-4) {
      const double ea = X * Y, eb = Z * Z, ec = ea - eb, ed = ea - 6 * eb, ee = ed + ec + ec;
      const double s = 1 + ed * (-3.0 / 14 + 9.0 / 88 * ed - 9.0 / 52 * Z * ee) +
                       Z * (ee / 6 + Z * (-9.0 / 22 * ec + Z * 3.0 / 26 * ea));
      return 3 * sum + scale * s / (mu * std::sqrt(mu));
    }
  }
  return std::numeric_limits<double>::quiet_NaN();
}

// Two coaxial loops of radius R (m) a distance z apart.
double maxwellMutual(double R, double z) {
  const double k2 = 4 * R * R / (4 * R * R + z * z), kp2 = z * z / (4 * R * R + z * z), k = std::sqrt(k2);
  const double K = carlsonRF(0, kp2, 1);
  const double E = K - k2 / 3 * carlsonRD(0, kp2, 1);
  return kMu0 * R * ((2 / k - k) * K - 2 / k * E);
}

// N whole turns, mean diameter D, pitch p and wire d, all in mm; henry.
double filamentInductance(int N, double D, double p, double d) {
  const double R = D / 2000, a = d / 2000, z = p / 1000;
  double L = N * kMu0 * R * (std::log(8 * R / a) - 2);
  for (int k = 1; k < N; ++k) L += 2.0 * (N - k) * maxwellMutual(R, k * z);
  return L;
}

TEST(FilamentModelTest, MaxwellMutualMatchesItsLimits) {
  // Close loops: mu0 R (ln(8R/z) - 2); far ones: a dipole pair, mu0 pi R^4 / (2 z^3).
  const double R = 0.01;
  EXPECT_NEAR(maxwellMutual(R, 1e-6) / (kMu0 * R * (std::log(8 * R / 1e-6) - 2)), 1, 1e-8);
  EXPECT_NEAR(maxwellMutual(R, 1.0) / (kMu0 * kPi * std::pow(R, 4) / 2), 1, 1e-3);
}

TEST(InductanceAccurateTest, WithinOnePercentOfTheTurnByTurnSum) {
  // Every winding of the grid that can exist (the wire at most D/2): its
  // corners are 3 turns at l/D 0.2 and at 4.5 (a pitch of 1.5 D in wire of
  // D/2, as far as 3 turns go), 100 turns at l/D 10, and pitches of 1.1 and
  // 3 wire diameters at each.
  const int turns[] = {3, 4, 5, 10, 30, 100};
  const double lengthOverDiameter[] = {0.2, 0.5, 1, 2, 3, 4.5, 10};
  const double pitchOverWire[] = {1.1, 1.5, 2, 3};
  const double D = 10;
  for (int N : turns)
    for (double x : lengthOverDiameter)
      for (double r : pitchOverWire) {
        const double p = x * D / N, d = p / r;
        if (d > D / 2 * (1 + 1e-12)) continue;  // no such winding
        SCOPED_TRACE(testing::Message() << N << " turns, l/D " << x << ", pitch/wire " << r);
        const InductanceFigures f = inductanceAccurate(windingWithPitch(N, D, p, d));
        ASSERT_TRUE(f.ok());
        EXPECT_NEAR(f.L / filamentInductance(N, D, p, d), 1, 0.01);
      }
}

TEST(InductanceAccurateTest, CoarseFewTurnsWhereRosasSeriesReadHigh) {
  // The windings Rosa's corrections miss most, against the sum of their turns.
  const struct {
    int N;
    double D, p, d;
  } coarse[] = {
      {3, 10, 10.0 / 3, 10 / 3.3},  // 3 turns over one diameter, pitch 1.1 d
      {3, 10, 15, 5},               // pitch 1.5 D, wire D/2
      {5, 10, 6, 6 / 1.1},          // pitch 0.6 D, 1.1 d
      {2, 10, 20, 1},               // two turns two diameters apart
  };
  for (const auto& c : coarse) {
    SCOPED_TRACE(testing::Message() << c.N << " turns, pitch " << c.p << ", wire " << c.d);
    const Winding w = windingWithPitch(c.N, c.D, c.p, c.d);
    const double rosa = inductanceAccurate(w).sheet -
                        kMu0 * c.D / 2000 * c.N * (rosaSelfCorrection(c.p / c.d) + rosaMutualCorrection(c.N));
    const double turns = filamentInductance(c.N, c.D, c.p, c.d);
    EXPECT_GT(rosa / turns - 1, 0.015);
    EXPECT_NEAR(inductanceAccurate(w).L / turns, 1, 0.01);
  }
}

TEST(InductanceAccurateTest, OneTurnIsTheRingWhateverItsStrip) {
  // With no pair, the sheet less A leaves the round-wire ring, however wide
  // the strip the pitch gives it (a fault in A shows at once).
  const double D = 10, d = 0.5, R = D / 2000, a = d / 2000;
  for (double p : {0.5, 1.0, 3.0, 15.0, 100.0}) {
    const InductanceFigures f = inductanceAccurate(windingWithPitch(1, D, p, d));
    ASSERT_TRUE(f.ok());
    EXPECT_NEAR(f.L / (kMu0 * R * (std::log(8 * R / a) - 2)), 1, 1e-9) << p;
    EXPECT_EQ(f.B, 0);
  }
}

TEST(InductanceAccurateTest, TendsToRosasCorrectionsForAFinePitch) {
  // A pitch of 1e-3 D: the turns' corrections are Rosa's series to (p/D)^2 ln.
  const double D = 1000, p = 1, d = 0.6;
  for (double N : {2.0, 10.0, 129.0, 500.0, 20000.0}) {
    const Winding w = windingWithPitch(N, D, p, d);
    EXPECT_NEAR(turnSelfCorrection(w), rosaSelfCorrection(p / d), 1e-4) << N;
    EXPECT_NEAR(turnMutualCorrection(w), rosaMutualCorrection(N), 1e-4) << N;
  }
}

TEST(InductanceAccurateTest, FarPairsBySeriesKeepTheSum) {
  // Past 128 pitches the pairs are Rosa's series, summed in closed form:
  // many turns, long and short, on both sides of that.
  const double D = 10;
  for (int N : {128, 129, 130, 200, 1000})
    for (double x : {0.5, 10.0}) {
      const double p = x * D / N, d = p / 2;
      EXPECT_NEAR(inductanceAccurate(windingWithPitch(N, D, p, d)).L / filamentInductance(N, D, p, d), 1, 2e-5)
          << N << " turns, l/D " << x;
    }
}

TEST(InductanceAccurateTest, ConvergesOnTheTurnByTurnSumAsTheTurnsGrow) {
  // 200 fine turns: the pairs past 128 pitches by Rosa's series, whose error
  // is in the pitch over the radius, still agree to a few parts per million.
  const double D = 20, p = 0.2, d = 0.12;
  const double L = inductanceAccurate(windingWithPitch(200, D, p, d)).L;
  EXPECT_NEAR(L / filamentInductance(200, D, p, d), 1, 1e-5);
}

TEST(InductanceAccurateTest, FractionalTurnsLieBetweenTheirNeighbours) {
  const double D = 10, p = 1.5, d = 1;
  const double L10 = inductanceAccurate(windingWithPitch(10, D, p, d)).L;
  const double L11 = inductanceAccurate(windingWithPitch(11, D, p, d)).L;
  const double L105 = inductanceAccurate(windingWithPitch(10.5, D, p, d)).L;
  EXPECT_GT(L105, L10);
  EXPECT_LT(L105, L11);
}

TEST(NagaokaTest, MatchesThePublishedTable) {
  // Nagaoka's coefficient against D / l, Grover's table to its four places.
  const struct {
    double DOverL, k;
  } table[] = {{0.1, 0.9588}, {0.2, 0.9201}, {0.5, 0.8181}, {1, 0.6884}, {2, 0.5255}, {4, 0.3654}, {10, 0.2033}};
  for (const auto& t : table) EXPECT_NEAR(nagaokaCoefficient(t.DOverL), t.k, 0.00005) << t.DOverL;
}

TEST(NagaokaTest, LimitsOfVeryLongAndVeryShortSheets) {
  EXPECT_DOUBLE_EQ(nagaokaCoefficient(0), 1);
  // The long-coil series meets the elliptic integrals where they take over.
  EXPECT_NEAR(nagaokaCoefficient(0.02 - 1e-12), nagaokaCoefficient(0.02 + 1e-12), 1e-11);
  // A short sheet: (2 / (pi x)) (ln(4x) - 1/2).
  for (double x : {1e3, 1e4}) EXPECT_NEAR(nagaokaCoefficient(x) / (2 / (kPi * x) * (std::log(4 * x) - 0.5)), 1, 1e-5);
  // Lorenz's series for short sheets meets the elliptic integrals too.
  EXPECT_NEAR(nagaokaCoefficient(30 - 1e-12) / nagaokaCoefficient(30 + 1e-12), 1, 1e-12);
}

TEST(RosaTest, CorrectionsMatchThePublishedValues) {
  // Rosa's B(N) to the table's four places.
  const struct { double N, B; } table[] = {{1, 0}, {2, 0.1137}, {3, 0.1663}, {4, 0.1973}, {5, 0.2180}, {10, 0.2664}};
  for (const auto& t : table) EXPECT_NEAR(rosaMutualCorrection(t.N), t.B, 0.00005) << t.N;
  // Its limit for endless windings: ln(2 pi) - 3/2.
  EXPECT_NEAR(rosaMutualCorrection(1e6), std::log(2 * kPi) - 1.5, 1e-4);
  // Touching turns: 3/2 - ln 2.
  EXPECT_NEAR(rosaSelfCorrection(1), 1.5 - std::log(2.0), 1e-15);
}

TEST(MedhurstTest, FollowsHisTableAndItsWorkedFormula) {
  const double table[][2] = {{1.0, 0.46}, {1.5, 0.47}, {2.0, 0.50}, {2.5, 0.56}, {3.0, 0.61},
                             {3.5, 0.67}, {4.0, 0.72}, {4.5, 0.77}, {5.0, 0.81}};
  for (const auto& t : table) EXPECT_NEAR(medhurstH(t[0]), t[1], 1e-12) << t[0];
  EXPECT_NEAR(medhurstH(1.25), 0.465, 1e-12);
  // Beyond the table: continuous at its ends, and on the fit's shape (10: 1.32, 0.2: 0.70 in his table).
  EXPECT_NEAR(medhurstH(1 - 1e-9), 0.46, 1e-8);
  EXPECT_NEAR(medhurstH(5 + 1e-9), 0.81, 1e-8);
  EXPECT_NEAR(medhurstH(10), 1.32, 0.07);
  EXPECT_NEAR(medhurstH(0.2), 0.70, 0.035);

  // C = H D: a coil of 50 mm diameter, 100 mm long, in pF: 0.50 x 5 cm = 2.5 pF.
  const SelfCapacitanceFigures c = selfCapacitance(windingWithPitch(50, 50, 2, 1));
  ASSERT_TRUE(c.ok());
  EXPECT_TRUE(c.inFitRange);
  EXPECT_NEAR(c.C, 2.5e-12, 1e-24);
  const double L = inductanceAccurate(windingWithPitch(50, 50, 2, 1)).L;
  EXPECT_NEAR(c.srf * 2 * kPi * std::sqrt(L * c.C), 1, 1e-12);
  EXPECT_FALSE(selfCapacitance(windingWithPitch(3, 100, 1, 0.5)).inFitRange);  // l/D 0.03
}

TEST(LossTest, SkinDepthAndTheDirectCurrentLimit) {
  const Winding w = windingWithPitch(10, 10, 2, 1);
  const LossFigures low = coilLosses(w, 1);
  ASSERT_TRUE(low.ok());
  // Copper at 1 MHz: 66.1 um; at 1 Hz 66.1 mm, where the wire is all conductor.
  EXPECT_NEAR(coilLosses(w, 1e6).skinDepth, 0.06609, 0.00001);
  const double wire = 10 * std::hypot(kPi * 0.010, 0.002);  // m
  EXPECT_NEAR(low.Rdc, kCopperResistivity * wire / (kPi * 0.001 * 0.001 / 4), 1e-15);
  EXPECT_NEAR(low.esr / low.Rdc, 1, 1e-9);
  const double L = inductanceAccurate(w).L;
  EXPECT_NEAR(low.q, 2 * kPi * L / low.esr, 1e-12);
}

TEST(LossTest, ProximityOfNeighbouringTurnsAtHighFrequency) {
  // Skin depth far below the wire: a close-wound layer is 2 sqrt(pi) (sqrt(pi)/2)^(1/2)
  // = 3.34 times the straight wire's skin resistance, and falls as sqrt(d / pitch).
  const double f = 1e9;
  for (double pitch : {1.0, 1.5, 2.0}) {
    const Winding w = windingWithPitch(10, 10, pitch, 1);
    const LossFigures loss = coilLosses(w, f);
    ASSERT_TRUE(loss.ok());
    const double straight = loss.Rdc * 1 / (4 * loss.skinDepth);
    const double expected = 2 * std::sqrt(kPi) * std::sqrt(std::sqrt(kPi) / 2) * std::sqrt(1 / pitch);
    EXPECT_NEAR(loss.esr / straight, expected, 0.01) << pitch;
  }
  // Widely spaced turns never fall below the straight wire.
  const LossFigures sparse = coilLosses(windingWithPitch(3, 100, 30, 0.5), f);
  EXPECT_NEAR(sparse.esr, sparse.Rdc * 0.5 / (4 * sparse.skinDepth), 1e-12);
  // Dowell's factor: 1 + 4 Delta^4 / 45 at first, Delta at last, joined where the forms change.
  EXPECT_NEAR(dowellFactor(0.5), 1 + 4 * std::pow(0.5, 4) / 45, 1e-3);
  EXPECT_NEAR(dowellFactor(0.01 - 1e-12), dowellFactor(0.01 + 1e-12), 1e-12);
  EXPECT_NEAR(dowellFactor(20 - 1e-9), dowellFactor(20 + 1e-9), 1e-8);
}

TEST(LossTest, QOfTheWorkedCoilsAndTheSelfResonance) {
  // tormelix's worked coil (10 mm, 20 mm, 10 turns) in 1 mm wire at 14 MHz.
  const CoilFigures t = coilFigures({10, 10, DiameterIs::Mean, 20, 1, 14});
  ASSERT_TRUE(t.ok());
  EXPECT_NEAR(t.lAccurateUh, 0.37833, 0.00001);
  EXPECT_NEAR(t.selfCapacitancePf, 0.5, 1e-12);  // Medhurst's H at l/D = 2: 0.50 x 1 cm
  EXPECT_NEAR(t.srfMhz, 365.93, 0.01);
  EXPECT_NEAR(t.q, 144.18, 0.01);
  EXPECT_NEAR(t.esrOhm, 0.23082, 0.00001);
  EXPECT_FALSE(t.aboveSrf);
  // coilhelix's inner diameter takes the wire on: the same coil by its inside.
  const CoilFigures inner = coilFigures({10, 9, DiameterIs::Inner, 20, 1, 14});
  EXPECT_DOUBLE_EQ(inner.lAccurateUh, t.lAccurateUh);
  // No frequency, no Q; above the self-resonance, said so.
  EXPECT_FALSE(coilFigures({10, 10, DiameterIs::Mean, 20, 1, 0}).withFrequency);
  EXPECT_TRUE(coilFigures({10, 10, DiameterIs::Mean, 20, 1, 400}).aboveSrf);
}

TEST(WindingFaultTest, WindingsThatCannotExistHaveNoFigures) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    Winding w;
    Fault fault;
  } cases[] = {
      {{0, 10, 10, 1}, Fault::NonPositive},       {{10, -10, 10, 1}, Fault::NonPositive},
      {{10, 10, 0, 1}, Fault::NonPositive},       {{10, 10, 10, 0}, Fault::NonPositive},
      {{nan, 10, 10, 1}, Fault::NonPositive},     {{10, 10, 1.0 / 0.0 * 1, 1}, Fault::NonPositive},
      {{0.5, 10, 1, 0.5}, Fault::TooFewTurns},    {{2e6, 1e6, 4e6, 1}, Fault::TooManyTurns},
      {{10, 10, 9.99, 1}, Fault::PitchBelowWire}, {{2, 1, 4, 1}, Fault::WireThickerThanCoil},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w.N << " " << c.w.D << " " << c.w.length << " " << c.w.d);
    EXPECT_EQ(checkWinding(c.w), c.fault);
    EXPECT_EQ(inductanceAccurate(c.w).fault, c.fault);
    EXPECT_EQ(selfCapacitance(c.w).fault, c.fault);
    EXPECT_EQ(coilLosses(c.w, 1e6).fault, c.fault);
    EXPECT_FALSE(faultReason(c.fault).empty());
  }
  // Close-wound by its length, the pitch rounded: still a winding.
  EXPECT_EQ(checkWinding({3, 10, 0.3, 0.1}), Fault::None);
  EXPECT_EQ(coilLosses(windingWithPitch(10, 10, 2, 1), 0).fault, Fault::NonPositive);
  EXPECT_EQ(coilFigures({10, 10, DiameterIs::Mean, 20, 1, -1}).fault, Fault::NonPositive);
  EXPECT_EQ(coilFigures({10, 0.5, DiameterIs::Inner, 20, 1, 0}).fault, Fault::None);  // mean 1.5 mm
  EXPECT_EQ(coilFigures({10, 1, DiameterIs::Mean, 20, 1, 0}).fault, Fault::WireThickerThanCoil);
}

TEST(HelicalResonatorTest, ClassicalDesignEquations) {
  // A round shield of 2 in: N = 1908 / (f0 D) turns for 100 MHz, Qu = 50 D sqrt(f0).
  const double D = 50.8, d = 0.55 * D, b = 1.5 * d;
  const HelixFigures round = helicalResonator({1908.0 / (100 * 2), d, b, D, b + D / 2, Shield::Round});
  ASSERT_TRUE(round.ok());
  EXPECT_NEAR(round.f0, 100e6, 1e-4);
  EXPECT_NEAR(round.Qu, 1000, 1e-9);
  EXPECT_TRUE(round.classicalProportions);
  // A square one of side S: N = 1590 / (f0 S), Qu = 60 S sqrt(f0).
  const HelixFigures square = helicalResonator({1590.0 / (100 * 2), d, b, D, b + D / 2, Shield::Square});
  EXPECT_NEAR(square.f0, 100e6, 1e-4);
  EXPECT_NEAR(square.Qu, 1200, 1e-9);

  // coilhelix's worked helix: 100 nH in a round shield of 20 mm, 30 mm long (d 11, b 20 mm).
  const double N = std::sqrt(0.1 * 20 / (11 * 11 * 0.0006975));
  const HelixFigures worked = helicalResonator({N, 11, 20, 20, 30, Shield::Round});
  EXPECT_NEAR(worked.f0 / 1e6, 497.77, 0.01);
  EXPECT_NEAR(worked.Qu, 878.38, 0.01);
  EXPECT_FALSE(helicalResonator({N, 5, 20, 20, 30, Shield::Round}).classicalProportions);

  EXPECT_EQ(helicalResonator({N, 20, 20, 20, 30, Shield::Round}).fault, Fault::HelixWiderThanShield);
  EXPECT_EQ(helicalResonator({N, 11, 31, 20, 30, Shield::Round}).fault, Fault::HelixLongerThanShield);
  EXPECT_EQ(helicalResonator({0, 11, 20, 20, 30, Shield::Round}).fault, Fault::NonPositive);
}

}  // namespace
}  // namespace analysis
