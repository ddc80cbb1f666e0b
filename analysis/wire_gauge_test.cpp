#include "analysis/wire_gauge.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace analysis {
namespace {

TEST(AwgTest, DiametersFollowTheDefinition) {
  // Published table values (ASTM B258), to the digits they are given in.
  const struct {
    int n;
    double mm, places;
  } cases[] = {{-3, 11.684, 3}, {0, 8.251, 3},   {10, 2.588, 3}, {12, 2.053, 3},  {18, 1.024, 3},
               {24, 0.5106, 4}, {30, 0.2546, 4}, {36, 0.127, 4}, {40, 0.07987, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    ASSERT_TRUE(awgDiameterMm(c.n));
    EXPECT_NEAR(*awgDiameterMm(c.n), c.mm, 0.5 * std::pow(10.0, -c.places));
  }
  // The definition's anchors exactly: 0000 is 0.46 in, 36 is 0.005 in.
  EXPECT_NEAR(*awgDiameterMm(-3), 0.46 * 25.4, 1e-12);
  EXPECT_NEAR(*awgDiameterMm(36), 0.127, 1e-15);
  // Six gauges halve the diameter's square... nearly: 92^(6/39) is about 2.005.
  EXPECT_NEAR(*awgDiameterMm(10) / *awgDiameterMm(16), std::pow(92.0, 6.0 / 39), 1e-14);
}

TEST(AwgTest, SizesOutsideTheGaugeHaveNoDiameter) {
  EXPECT_FALSE(awgDiameterMm(kAwgFirst - 1));
  EXPECT_FALSE(awgDiameterMm(kAwgLast + 1));
  EXPECT_TRUE(awgDiameterMm(kAwgLast));
}

TEST(SwgTest, DiametersAreTheTable) {
  const struct {
    int n;
    double inches;
  } cases[] = {{-6, 0.500},  {-3, 0.400},  {0, 0.324},   {1, 0.300},  {10, 0.128},  {14, 0.080},
               {18, 0.048},  {20, 0.036},  {22, 0.028},  {24, 0.022}, {27, 0.0164}, {30, 0.0124},
               {36, 0.0076}, {40, 0.0048}, {46, 0.0024}, {50, 0.0010}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    ASSERT_TRUE(swgDiameterMm(c.n));
    EXPECT_NEAR(*swgDiameterMm(c.n), c.inches * 25.4, 1e-12);
  }
  EXPECT_FALSE(swgDiameterMm(-7));
  EXPECT_FALSE(swgDiameterMm(51));
  // The table only ever thins.
  for (int n = kSwgFirst; n < kSwgLast; ++n) EXPECT_GT(*swgDiameterMm(n), *swgDiameterMm(n + 1)) << n;
}

TEST(GaugeNotationTest, AughtsAreReadEveryWay) {
  const struct {
    const char* text;
    int n;
  } awg[] = {{"0000", -3}, {"4/0", -3}, {"000", -2}, {"3/0", -2}, {"00", -1}, {"2/0", -1},
             {"0", 0},     {"1/0", 0},  {"-3", -3},  {"24", 24},  {"056", 56}};
  for (const auto& c : awg) EXPECT_EQ(parseAwg(c.text), c.n) << c.text;
  EXPECT_EQ(parseSwg("7/0"), -6);
  EXPECT_EQ(parseSwg("0000000"), -6);
  EXPECT_EQ(parseSwg("50"), 50);
  for (const char* bad : {"", "5/0", "00000", "57", "-4", "2.5", "4/", "/0", "x", "24 ", "+3"})
    EXPECT_FALSE(parseAwg(bad)) << '"' << bad << '"';
  EXPECT_FALSE(parseSwg("8/0"));
  EXPECT_FALSE(parseSwg("51"));
  EXPECT_EQ(gaugeName(-3), "4/0");
  EXPECT_EQ(gaugeName(0), "0");
  EXPECT_EQ(gaugeName(24), "24");
}

TEST(GaugeRangeTest, SizesInsideARangeAndTheOneNearestItsMiddle) {
  // coilhelix's spaced-wire range of its worked coil: pitch / 2 to pitch / 1.6.
  const double pitch = 20.0 / 15.8;
  const GaugesInRange g = gaugesBetween(pitch / 2, pitch / 1.6);
  ASSERT_FALSE(g.awg.empty());
  ASSERT_FALSE(g.swg.empty());
  for (const GaugeSize& s : g.awg) {
    EXPECT_GE(s.diameterMm, pitch / 2);
    EXPECT_LE(s.diameterMm, pitch / 1.6);
  }
  // 0.633 to 0.791 mm: AWG 21 (0.723), 22 (0.644); SWG 22 (0.711), 23 (0.610 is out).
  ASSERT_EQ(g.awg.size(), 2u);
  EXPECT_EQ(g.awg[0].n, 21);
  EXPECT_EQ(g.awg[1].n, 22);
  EXPECT_EQ(g.awgNearest->n, 21);
  ASSERT_EQ(g.swg.size(), 1u);
  EXPECT_EQ(g.swgNearest->n, 22);

  const GaugesInRange none = gaugesBetween(0.30, 0.31);
  EXPECT_TRUE(none.swg.empty());
  EXPECT_FALSE(none.swgNearest);
  EXPECT_FALSE(gaugesBetween(1, 0.5).awgNearest);
}

}  // namespace
}  // namespace analysis
