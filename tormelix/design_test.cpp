#include "tormelix/design.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tormelix {
namespace {

// The wire of the worked example: 1 mm by 100 mm.
TEST(InductanceWire, OneByHundredMillimetres) {
  float L = wireInductance(mmToMils(1), mmToMils(100));
  EXPECT_NEAR(L, 104.83, 0.005);
  EXPECT_FLOAT_EQ(displayRound(L, 100), 104.83f);
}

TEST(InductanceWire, SynthesisFindsTheLengthBack) {
  float d = mmToMils(1);
  float wanted = wireInductance(d, mmToMils(100));
  LengthSynthesis s = wireLength(d, wanted);
  EXPECT_LT(std::fabs(s.reached - wanted), 0.01);
  EXPECT_NEAR(milsToMm(s.length), 100, 0.05);
  EXPECT_LT(s.passes, kMaxPasses);
  // The length found gives the inductance reported.
  EXPECT_NEAR(wireInductance(d, s.length), s.reached, 0.01);
}

TEST(InductanceWire, SynthesisStopsAfterFiveHundredPasses) {
  struct {
    float dMm, L;
  } cases[] = {
      {1, 1.2345e8f},  // a float near 1.2e8 cannot come within 0.01 nH of the target
      {10, 0.5f},      // the step overshoots back and forth on the steep short end
  };
  for (auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "d=" << k.dMm << " L=" << k.L);
    float d = mmToMils(k.dMm);
    LengthSynthesis s = wireLength(d, k.L);
    EXPECT_EQ(s.passes, kMaxPasses);
    EXPECT_TRUE(std::isfinite(s.length));
    EXPECT_GT(s.length, 0);
    EXPECT_GE(std::fabs(s.reached - k.L), 0.01);
  }
}

TEST(InductanceWire, SynthesisClampsAStepThatWouldMakeTheLengthNegative) {
  // 50 mm wire, 20 nH: the start length gives about 114 nH, so the first
  // error is below -L; unclamped, the step would take the length below zero.
  float d = mmToMils(50);
  float start = static_cast<float>(std::sqrt(20.0 * d) / 0.02);
  float first = wireInductance(d, start);
  ASSERT_LT(20 - first, -20);
  ASSERT_LT(start + start * (20 - first) / 20, 0);
  LengthSynthesis s = wireLength(d, 20);
  EXPECT_GT(s.length, 0);
  EXPECT_LT(s.passes, kMaxPasses);
  EXPECT_LT(std::fabs(s.reached - 20), 0.01);
}

struct StrapCase {
  float t, w;          // entered in this order (mils)
  float wantT, wantW;  // after ordering
  float wantC;
};

TEST(InductanceStrap, ShapeTermsAndOrder) {
  const float t1 = mmToMils(1), t5 = mmToMils(5), t10 = mmToMils(10), t4 = mmToMils(4);
  const StrapCase cases[] = {
      {t5, t1, t1, t5, 0.002f},     // r = 0.2, sides exchanged
      {t1, t5, t1, t5, 0.002f},     // same strap, already in order
      {1, 4, 1, 4, 0.002f},         // r = 0.25 exactly: not above it
      {1, 10, 1, 10, 0.001f},       // r = 0.1 exactly
      {t1, t10, t1, t10, 0.001f},   // 1 x 10 mm: the stored ratio is the float 0.1
      {t4, t10, t4, t10, 0.004f},   // r = 0.4: r / 100
      {t10, t10, t10, t10, 0.01f},  // square section
      {1, 100, 1, 100, 0.001f},     // thin strap
  };
  for (const StrapCase& k : cases) {
    StrapShape s = strapShape(k.t, k.w);
    SCOPED_TRACE(testing::Message() << "t=" << k.t << " w=" << k.w);
    EXPECT_EQ(s.t, k.wantT);
    EXPECT_EQ(s.w, k.wantW);
    EXPECT_FLOAT_EQ(s.C, k.wantC);
  }
}

TEST(InductanceStrap, OneByTenMillimetresRatioIsTheSinglePrecisionTenth) {
  StrapShape s = strapShape(mmToMils(1), mmToMils(10));
  EXPECT_EQ(s.r, 0.1f);
  EXPECT_EQ(s.C, 0.001f);
}

TEST(InductanceStrap, SynthesisFindsTheLengthBack) {
  StrapShape s = strapShape(mmToMils(1), mmToMils(5));
  float wanted = strapInductance(s.t, s.w, s.C, mmToMils(50));
  LengthSynthesis r = strapLength(s.t, s.w, s.C, wanted);
  EXPECT_LT(std::fabs(r.reached - wanted), 0.01);
  EXPECT_NEAR(milsToMm(r.length), 50, 0.05);
}

TEST(InductanceStrap, InductanceOfAKnownStrap) {
  // 1 x 5 mm, 50 mm long: (ln(1968.5 / 236.22 * 2) + 0.5 + 0.002) * 1968.5 * 0.00508
  StrapShape s = strapShape(mmToMils(1), mmToMils(5));
  float L = strapInductance(s.t, s.w, s.C, mmToMils(50));
  double expected = (std::log(50.0 / 6 * 2) + 0.502) * 50 * 39.37 * 0.00508;
  EXPECT_NEAR(L, expected, 1e-3);
}

TEST(InductanceCoil, TenByTwentyWithTenTurns) {
  float a = diameterToRadiusInches(10), b = mmToInches(20);
  EXPECT_NEAR(a, 0.19685, 1e-6);
  EXPECT_NEAR(b, 0.7874, 1e-6);
  float L = coilInductance(a, b, 10);
  EXPECT_NEAR(L, 0.4017, 1e-4);
  EXPECT_FLOAT_EQ(displayRound(L, 100), 0.4f);
}

TEST(InductanceCoil, TurnsInvertTheInductance) {
  float a = diameterToRadiusInches(10), b = mmToInches(20);
  EXPECT_NEAR(coilTurns(a, b, coilInductance(a, b, 10)), 10, 1e-4);
  EXPECT_NEAR(coilTurns(a, b, 1.0f), std::sqrt(1.0 / (a * a / (9 * a + 10 * b))), 1e-4);
}

TEST(InductanceLine, EighthWavelengthGivesReactanceZ0) {
  for (float Z0 : {50.0f, 75.0f, 300.0f}) {
    LineFromLength r = lineFromLength(Z0, mhzToHz(100), 0.125f);
    EXPECT_NEAR(r.X, Z0, Z0 * 1e-6);
    EXPECT_FLOAT_EQ(displayRound(r.X, 100), Z0);
    // X = 2 pi f L
    EXPECT_NEAR(r.L, Z0 / (2 * M_PI * 100e6) * 1e9, 1e-3);
    EXPECT_NEAR(r.Cs, 0.125 / (Z0 * 100e6 * 2e-12), 1e-4);
  }
}

TEST(InductanceLine, FromInductanceAndBack) {
  // 50 ohm at 100 MHz, 10 nH: x = 2 pi 1e8 1e-8 / 50
  LineFromInductance r = lineFromInductance(50, mhzToHz(100), 10);
  double x = 2 * M_PI * 1e8 * 10e-9 / 50;
  EXPECT_NEAR(r.x, x, 1e-6);
  EXPECT_NEAR(r.n, std::atan(x / (1 - x * x)) / (2 * M_PI), 1e-6);
  EXPECT_NEAR(r.Cs, r.n / (50 * 1e8 * 2e-12), 1e-4);
}

TEST(InductanceLine, ReactanceAboveZ0FoldsTheLengthIntoTheNextQuarter) {
  // x > 1 makes the arctangent negative; the length becomes 0.25 - n.
  LineFromInductance r = lineFromInductance(50, mhzToHz(100), 200);
  double x = r.x;
  ASSERT_GT(x, 1);
  double n = std::atan(x / (1 - x * x)) / (2 * M_PI);
  EXPECT_NEAR(r.n, 0.25 - n, 1e-6);
  EXPECT_GT(r.n, 0.25);
}

TEST(InductanceLine, ReactanceEqualToZ0IsAQuarterWave) {
  // 75 ohm at 100 MHz: this inductance makes x exactly 1 in single
  // precision, where x / (1 - x^2) has no finite value.
  LineFromInductance r = lineFromInductance(75, mhzToHz(100), 119.366211f);
  ASSERT_EQ(r.x, 1.0f);
  EXPECT_FLOAT_EQ(r.n, 0.25f);
  EXPECT_NEAR(r.Cs, 0.25 / (75 * 1e8 * 2e-12), 1e-4);
}

TEST(InductanceUnits, ConversionsUseTheSinglePrecisionFactor) {
  EXPECT_EQ(mmToMils(1), 39.37f);
  EXPECT_EQ(mhzToHz(144), 144e6f);
  EXPECT_EQ(pi(), static_cast<float>(M_PI));
}

TEST(InductanceUnits, StoringBeyondTheFloatRangeGivesInfinity) {
  EXPECT_TRUE(std::isinf(mmToMils(1e37f)));
  EXPECT_TRUE(std::isinf(mhzToHz(-1e33f)));
  EXPECT_LT(mhzToHz(-1e33f), 0);
  EXPECT_TRUE(std::isfinite(mmToMils(8e36f)));
}

}  // namespace
}  // namespace tormelix
