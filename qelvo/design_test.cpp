#include "qelvo/design.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "numeric/number_format.hpp"

namespace qelvo {
namespace {

BasicDesign at144(float elements, float boom = 20) { return computeBasic({144, elements, boom}); }

TEST(YagiBasic, NineElementsAt144MHz) {
  BasicDesign b = at144(9);
  EXPECT_EQ(b.wavelength, 2.0818889f);
  EXPECT_EQ(numeric::formatFree(b.wavelength), " 2.081889 ");
  ASSERT_EQ(b.gapCount, 8);
  const float gaps[] = {499.65f, 156.14f, 374.74f, 447.61f, 520.47f, 582.93f, 624.57f, 655.79f};
  float sum = 0;
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(roundTo(b.gap[k], 100), gaps[k - 1]) << "gap " << k;
    sum += b.gap[k];
  }
  EXPECT_EQ(b.gap[9], 0.0f);
  EXPECT_EQ(b.boomLength, sum);  // summed in float, in order
  EXPECT_EQ(roundTo(b.boomLength, 10), 3861.9f);
  // 1.855 in the decimal reading, but the float sits just below the tie.
  EXPECT_EQ(b.boomWavelengths, 1.8549999f);
  EXPECT_EQ(roundTo(b.boomWavelengths, 100), 1.85f);
  EXPECT_EQ(gain(b.boomWavelengths), 11.37f);
  EXPECT_EQ(b.beamH, 38.83f);
  EXPECT_EQ(b.beamV, 46.91f);
  EXPECT_EQ(roundTo(b.stackH, 100), 2.73f);
  EXPECT_EQ(roundTo(b.stackV, 100), 2.26f);
}

TEST(YagiBasic, FortyElementsUseTheLongSpacingFromGap16) {
  BasicDesign b = at144(40);
  ASSERT_EQ(b.gapCount, 39);
  EXPECT_EQ(roundTo(b.gap[15], 100), roundTo(.395f * 2081.8889f, 100));
  for (int k = 16; k <= 39; ++k) EXPECT_EQ(b.gap[k], b.gap[16]) << k;
  EXPECT_NEAR(b.gap[16], 0.4 * 2081.8889, 1e-3);
  EXPECT_TRUE(std::isfinite(b.stackV));
}

TEST(YagiBasic, FractionalCountGivesTheWholeNumberBelow) {
  EXPECT_EQ(at144(12.5f).gapCount, 11);
  EXPECT_EQ(at144(12).gapCount, 11);
  EXPECT_EQ(at144(12.99f).gapCount, 11);
  EXPECT_EQ(countUpTo(12.5f - 2), 10);
  EXPECT_EQ(countUpTo(7), 7);
}

TEST(YagiBasic, BoomCorrection) {
  EXPECT_NEAR(at144(9, 20).boomCorrection, 5.17, 0.005);
  EXPECT_EQ(at144(9, 0).boomCorrection, 0.0f);
}

TEST(YagiBasic, BoomLimitIsATenthOfTheWavelength) {
  EXPECT_FALSE(boomTooThick(208.18f, 144));
  EXPECT_TRUE(boomTooThick(208.19f, 144));
  EXPECT_FALSE(boomTooThick(0, 144));
}

TEST(YagiBasic, UsableFrequencies) {
  for (float f : {0.0f, -144.0f, 1e-35f, -0.0f}) EXPECT_FALSE(usableFrequency(f)) << f;
  for (float f : {144.0f, 0.001f, 1e-25f, 3e38f}) {
    EXPECT_TRUE(usableFrequency(f)) << f;
    BasicDesign b = computeBasic({f, 40, 0});
    for (float v : {b.wavelength, b.boomLength, b.beamH, b.stackH, b.stackV, gain(b.boomWavelengths)})
      EXPECT_TRUE(std::isfinite(v)) << f;
  }
}

TEST(YagiClass, NearestClassSearch) {
  const float lambda = at144(9).wavelength;
  struct Case {
    float lambda, d;
    bool accepted;
    int cls;
  };
  // Class 3 and 4 diameters at 144 MHz are 9.0145788 and 10.097161 mm; the
  // midpoint between them is a float, so both distances are equal.
  const float lambda50 = computeBasic({50, 9, 0}).wavelength;  // class 16: 130.10973 mm
  const Case cases[] = {
      {lambda, 9.55587006f, true, 3},
      {lambda, std::nextafter(9.55587006f, 100.f), true, 4},
      {lambda, 45.0f, true, 16},
      {lambda, 45.177f + 25, false, 0},
      {lambda50, 150.109726f, true, 16},  // exactly 20 mm away
      {lambda50, std::nextafter(150.109726f, 1000.f), false, 0},
      {lambda50, 1000.0f, false, 0},  // never closer than the initial 99
  };
  for (const Case& c : cases) {
    ClassPick p = nearestClass(c.d, c.lambda);
    EXPECT_EQ(p.accepted, c.accepted) << c.d;
    if (c.accepted) {
      EXPECT_EQ(p.cls, c.cls) << c.d;
    }
  }
  ClassPick p = nearestClass(150.109726f, lambda50);
  EXPECT_EQ(p.distance, 20.0f);
  EXPECT_EQ(p.classDiameter, 130.109726f);
}

TEST(YagiThickness, CoefficientMovesWithTheDiameter) {
  const float lambda = at144(9).wavelength;
  for (int c : {1, 8, 16}) {
    const float Dc = nearestClass(thicknessCoefficient(c) * lambda * 1000, lambda).classDiameter;
    for (float K :
         {reflectorCoefficient(c), dipoleCoefficient(c), directorCoefficient(c, 1), directorCoefficient(c, 38)}) {
      EXPECT_NEAR(correctThickness(K, lambda, Dc, Dc), K, 2e-6) << c;
      // Thicker elements are shorter, thinner ones longer.
      EXPECT_LT(correctThickness(K, lambda, Dc, Dc * 1.2f), K) << c;
      EXPECT_GT(correctThickness(K, lambda, Dc, Dc * 0.8f), K) << c;
    }
  }
}

// Where the logarithmic factors have their pole (u near 5.542) the corrected
// coefficient is huge, but it stays a number for every float u there.
TEST(YagiThickness, FiniteAcrossThePoleOfTheThicknessFactor) {
  const float lambda = 29.9792f;  // mm: a 10 GHz wavelength, in m below
  for (int c = 1; c <= kClasses; ++c) {
    const float Dc = thicknessCoefficient(c) * lambda;
    for (float u = 5.53f; u < 5.555f; u = std::nextafter(u, 10.f)) {
      const float d = lambda / u * 2;
      for (float K :
           {reflectorCoefficient(c), dipoleCoefficient(c), directorCoefficient(c, 1), directorCoefficient(c, 38)}) {
        float Kc = correctThickness(K, lambda / 1000, Dc, d);
        ASSERT_TRUE(std::isfinite(Kc)) << c << " " << u;
      }
    }
  }
}

TEST(YagiElements, DiameterAtAClassDiameterGivesTheTabulatedLengths) {
  const BasicDesign b = at144(40);
  const double lambdaMm = 2081.8889;
  for (int c : {1, 15, 16}) {
    const float d = nearestClass(thicknessCoefficient(c) * b.wavelength * 1000, b.wavelength).classDiameter;
    DipoleResult dip = computeDipole(d, b.wavelength);
    ASSERT_TRUE(dip.pick.accepted);
    EXPECT_EQ(dip.pick.cls, c);
    EXPECT_NEAR(dip.length, dipoleCoefficient(c) * lambdaMm, 0.01);
    ElementLengths el = computeElements(b, 40, Construction::Insulated, dip.length, d);
    ASSERT_TRUE(el.pick.accepted);
    EXPECT_EQ(el.pick.cls, c);
    ASSERT_EQ(el.count, 40);
    EXPECT_NEAR(el.length[1], reflectorCoefficient(c) * lambdaMm, 0.01);
    EXPECT_EQ(el.length[2], dip.length);
    for (int j = 1; j <= 38; ++j)
      EXPECT_NEAR(el.length[j + 2], directorCoefficient(c, j) * lambdaMm, 0.01) << c << " " << j;
  }
}

TEST(YagiElements, BoomCorrectionByConstruction) {
  const BasicDesign b = at144(16, 20);
  const DipoleResult dip = computeDipole(10, b.wavelength);
  const ElementLengths none = computeElements(b, 16, Construction::Insulated, dip.length, 6);
  const ElementLengths half = computeElements(b, 16, Construction::InsulatedThroughBoom, dip.length, 6);
  const ElementLengths full = computeElements(b, 16, Construction::ThroughBoom, dip.length, 6);
  ASSERT_EQ(none.count, 16);
  EXPECT_EQ(none.length[2], dip.length);
  for (int i = 1; i <= 16; ++i) {
    EXPECT_NEAR(full.length[i] - none.length[i], 5.1675, 1e-3) << i;
    EXPECT_NEAR(half.length[i] - none.length[i], 5.1675 / 2, 1e-3) << i;
  }
  EXPECT_EQ(none.length[17], 0.0f);
}

TEST(YagiElements, RefusedDiameterLeavesNoLengths) {
  const BasicDesign b = at144(9);
  EXPECT_FALSE(computeDipole(80, b.wavelength).pick.accepted);
  const ElementLengths el = computeElements(b, 9, Construction::ThroughBoom, 1000, 80);
  EXPECT_FALSE(el.pick.accepted);
  EXPECT_EQ(el.count, 0);
}

TEST(YagiDisplay, RoundingAndShownValues) {
  EXPECT_EQ(shownDipoleLength(1000), 1020.0f);
  EXPECT_EQ(truncateTo3(2.0818889f), 2.081f);
  EXPECT_EQ(roundTo(2.0818889f, 1000), 2.082f);
  EXPECT_EQ(roundTo(19.6f, 1), 20.0f);
  EXPECT_EQ(roundTo(144.04f, 10), 144.0f);
  EXPECT_EQ(dipolePosition(2.0818889f), 499.7f);
  // Positions accumulate the spacing coefficients in float, in order.
  auto p = directorPositions(2.0818889f, 7);
  EXPECT_EQ(roundTo(p[1], 10), 655.8f);
  EXPECT_EQ(roundTo(p[7], 10), 3861.9f);
  EXPECT_EQ(p[8], 0.0f);
}

}  // namespace
}  // namespace qelvo
