#include "vhfamp/design.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vhfamp {
namespace {

using numeric::operator""_r;

// Rul, Rb, Riz, Vcc, Po, F, Cout, Q of the stage used throughout.
MatchingInputs example() { return {50_r, 5_r, 50_r, 12_r, 10_r, 144_r, 30_r, 5_r}; }

TEST(VhfampMatching, WorkedExampleGivesTheSevenRows) {
  MatchingResult r = matchingComponents(example());
  ASSERT_TRUE(r.ok());
  const std::array<int32_t, kComponents> expected{17, 32, 31, 54, 28, 41, 59};
  EXPECT_EQ(r.shown, expected);

  const Reactances& x = r.x;
  EXPECT_NEAR(x.w.toDouble(), 904778684.2, 0.05);
  EXPECT_EQ(x.Rc, 7.2_r);
  EXPECT_EQ(x.XC3, 36_r);
  EXPECT_NEAR(x.XC4.toDouble(), 20.5076, 5e-5);
  EXPECT_NEAR(x.XL4.toDouble(), 53.5545, 5e-5);
  EXPECT_NEAR(x.XL3.toDouble(), 36.8414, 5e-5);
  EXPECT_EQ(x.XL1, 25_r);
  EXPECT_EQ(x.Rv, 130_r);
  EXPECT_NEAR(x.k.toDouble(), 1.26491, 5e-6);
  EXPECT_NEAR(x.XC1.toDouble(), 63.2456, 5e-5);
  EXPECT_NEAR(x.XC2.toDouble(), 34.8051, 5e-5);
}

TEST(VhfampMatching, TwoPiIsTheNearestSixByteValue) {
  EXPECT_EQ(twoPi(), Real48(6.283185307179586));
  double below = 6.283185307179586 - twoPi().toDouble();
  EXPECT_GT(below, 2.5e-12);
  EXPECT_LT(below, 3.5e-12);
}

TEST(VhfampMatching, L3ResonatesCoutAtFAlone) {
  MatchingResult base = matchingComponents(example());
  MatchingInputs other{75_r, 25_r, 300_r, 28_r, 25_r, 144_r, 30_r, 3_r};
  MatchingResult changed = matchingComponents(other);
  ASSERT_TRUE(base.ok());
  ASSERT_TRUE(changed.ok());
  EXPECT_EQ(changed.value[L3], base.value[L3]);
  EXPECT_EQ(changed.x.Rc, 15.68_r);  // Rc is Vcc^2 / (2 Po) alone
  double w = 2 * M_PI * 144e6;
  EXPECT_NEAR(base.value[L3].toDouble(), (1e9 / w) * 1e12 / (w * 30), 1e-8);

  MatchingInputs doubled = example();
  doubled.Cout = 60_r;
  EXPECT_NEAR(matchingComponents(doubled).value[L3].toDouble() * 2, base.value[L3].toDouble(), 1e-8);
}

TEST(VhfampMatching, QBelowKGivesANegativeC2AndNoDesign) {
  MatchingInputs in = example();
  in.Rul = 10_r;
  in.Rb = 50_r;
  in.Q = 1_r;  // Rv = 100, k = 3
  MatchingResult r = matchingComponents(in);
  EXPECT_EQ(r.failure, NoDesign::NegativeComponent);
  EXPECT_EQ(r.component, C2);
  EXPECT_EQ(r.x.k, 3_r);
  EXPECT_EQ(r.x.XC2, -50_r);
  EXPECT_EQ(r.shown[C2], -22);  // the value that would have been shown
}

TEST(VhfampMatching, WholeNumbersRoundHalvesAwayFromZero) {
  struct Case {
    Real48 v;
    bool fits;
    int32_t shown;
  };
  const std::vector<Case> cases{
      {2.5_r, true, 3},
      {0.49_r, true, 0},
      {-0.49_r, true, 0},
      {17.5_r, true, 18},
      {-17.5_r, true, -18},
      {2147483647.49_r, true, 2147483647},
      {2147483647.5_r, false, 0},
      {-2147483648.49_r, true, -2147483647 - 1},
      {-2147483648.5_r, false, 0},
      {1e20_r, false, 0},
  };
  for (const Case& c : cases) {
    int32_t out = 0;
    EXPECT_EQ(wholeNumber(c.v, out), c.fits) << c.v.toDouble();
    if (c.fits) {
      EXPECT_EQ(out, c.shown) << c.v.toDouble();
    }
  }
}

TEST(VhfampMatching, ValuesWithoutADesignAreRefusedBeforeAnyInvalidStep) {
  struct Case {
    const char* what;
    MatchingInputs in;
    NoDesign failure;
    Component component;
  };
  auto with = [](auto change) {
    MatchingInputs in = example();
    change(in);
    return in;
  };
  const std::vector<Case> cases{
      {"F = 0", with([](auto& in) { in.F = 0_r; }), NoDesign::ZeroF, kComponents},
      {"Po = 0", with([](auto& in) { in.Po = 0_r; }), NoDesign::ZeroPo, kComponents},
      {"Riz = Rc", with([](auto& in) { in.Riz = 7.2_r; }), NoDesign::RizNotAboveRc, kComponents},
      {"Riz < Rc", with([](auto& in) { in.Riz = 5_r; }), NoDesign::RizNotAboveRc, kComponents},
      {"Po < 0", with([](auto& in) { in.Po = -10_r; }), NoDesign::NegativePo, kComponents},
      {"Cout = 0", with([](auto& in) { in.Cout = 0_r; }), NoDesign::ZeroCout, kComponents},
      {"Rul = 0", with([](auto& in) { in.Rul = 0_r; }), NoDesign::ZeroRul, kComponents},
      {"Rv < Rul", with([](auto& in) {
         in.Rb = 1_r;
         in.Q = 1_r;
       }),
       NoDesign::RvBelowRul, kComponents},
      {"Q = k", with([](auto& in) { in.Rb = 50_r; }), NoDesign::QEqualsK, kComponents},
      {"Rv = Rul", with([](auto& in) { in.Q = 3_r; }), NoDesign::InfiniteComponent, C1},
      {"Q = 0", with([](auto& in) {
         in.Q = 0_r;
         in.Rb = 100_r;
       }),
       NoDesign::InfiniteComponent, C3},
      {"Vcc = 0", with([](auto& in) { in.Vcc = 0_r; }), NoDesign::InfiniteComponent, C4},
      {"tiny F", with([](auto& in) { in.F = 1e-9_r; }), NoDesign::ComponentTooLarge, C1},
      {"huge F", with([](auto& in) { in.F = 1e33_r; }), NoDesign::OutOfRange, kComponents},
      {"huge Vcc", with([](auto& in) { in.Vcc = 1e30_r; }), NoDesign::OutOfRange, kComponents},
  };
  for (const Case& c : cases) {
    MatchingResult r = matchingComponents(c.in);
    EXPECT_EQ(r.failure, c.failure) << c.what;
    EXPECT_EQ(r.component, c.component) << c.what;
  }
}

}  // namespace
}  // namespace vhfamp
