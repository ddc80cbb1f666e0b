#include "analysis/complex_load.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <tuple>

namespace analysis {
namespace {

using Z = std::complex<double>;

constexpr double kW7 = 2 * std::numbers::pi * 7e6;

TEST(ParallelEquivalent, KnownValues) {
  std::optional<ParallelEquivalent> p = toParallel(Z(50, 50));
  ASSERT_TRUE(p && p->Xp);
  EXPECT_DOUBLE_EQ(p->Rp, 100);
  EXPECT_DOUBLE_EQ(*p->Xp, 100);
  p = toParallel(Z(30, -40));  // |Z|^2 = 2500
  ASSERT_TRUE(p && p->Xp);
  EXPECT_DOUBLE_EQ(p->Rp, 2500.0 / 30);
  EXPECT_DOUBLE_EQ(*p->Xp, -62.5);
  p = toParallel(Z(75, 0));
  ASSERT_TRUE(p);
  EXPECT_DOUBLE_EQ(p->Rp, 75);
  EXPECT_FALSE(p->Xp);  // nothing in parallel
}

TEST(ParallelEquivalent, RoundTripAndSameAdmittance) {
  for (Z z : {Z(50, 20), Z(2000, -150), Z(12.5, 300), Z(1e-3, -1e3), Z(5e4, 1), Z(50, 0), Z(3, -4)}) {
    std::optional<ParallelEquivalent> p = toParallel(z);
    ASSERT_TRUE(p) << z;
    // 1/Z = 1/Rp + 1/(j Xp)
    Z y = 1.0 / p->Rp + (p->Xp ? 1.0 / Z(0, *p->Xp) : Z(0, 0));
    EXPECT_NEAR(std::abs(y * z - 1.0), 0, 1e-12) << z;
    std::optional<Z> back = toSeries(*p);
    ASSERT_TRUE(back) << z;
    EXPECT_NEAR(back->real(), z.real(), 1e-12 * std::abs(z)) << z;
    EXPECT_NEAR(back->imag(), z.imag(), 1e-12 * std::abs(z)) << z;
  }
}

TEST(ParallelEquivalent, RefusesWhatHasNoEquivalent) {
  for (Z z : {Z(0, 50), Z(-10, 5), Z(std::nan(""), 1), Z(50, HUGE_VAL)}) EXPECT_FALSE(toParallel(z)) << z;
  EXPECT_FALSE(toSeries({0, 50.0}));
  EXPECT_FALSE(toSeries({50, 0.0}));
  EXPECT_FALSE(toSeries({-50, std::nullopt}));
}

TEST(ShuntAbsorption, InductiveEndGainsCapacitiveEndLoses) {
  const double C2 = 619.218869733e-12;
  struct Case {
    double Xp;
    double change;  // pF
  };
  for (Case c : {Case{100, 227.364}, Case{-1000, -22.7364}, Case{-300, -75.788}}) {
    ShuntAbsorption a = absorbIntoShuntCapacitor(C2, c.Xp, 7e6, "C2", "load");
    ASSERT_TRUE(a.ok()) << c.Xp;
    EXPECT_NEAR(a.change * 1e12, c.change, 1e-3) << c.Xp;
    EXPECT_DOUBLE_EQ(a.capacitance, C2 + a.change);
    // The capacitor and the load's reactance together are the design's C2.
    EXPECT_NEAR(kW7 * a.capacitance - 1 / c.Xp, kW7 * C2, 1e-12 * kW7 * C2);
    EXPECT_NEAR(a.reactance, -1 / (kW7 * a.capacitance), 1e-12);
    EXPECT_TRUE(a.reason.empty());
  }
  ShuntAbsorption plain = absorbIntoShuntCapacitor(C2, std::nullopt, 7e6, "C2", "load");
  ASSERT_TRUE(plain.ok());
  EXPECT_EQ(plain.capacitance, C2);
  EXPECT_EQ(plain.change, 0);
}

TEST(ShuntAbsorption, TooMuchCapacitanceAtTheEndIsNamed) {
  // -10 ohm at 7 MHz is 2274 pF, more than C1's 120.9 pF.
  ShuntAbsorption a = absorbIntoShuntCapacitor(120.9e-12, -10.0, 7e6, "C1", "source");
  EXPECT_FALSE(a.ok());
  EXPECT_EQ(a.verdict, AbsorbVerdict::NegativeCapacitor);
  EXPECT_EQ(a.name, "C1");
  EXPECT_EQ(a.reason, "C1 would be negative: the source's own 2274 pF exceeds its 120.9 pF");
  EXPECT_EQ(a.capacitance, 0);
  // Exactly used up is no capacitor either.
  EXPECT_EQ(absorbIntoShuntCapacitor(100e-12, -1 / (kW7 * 100e-12), 7e6, "C2", "load").verdict,
            AbsorbVerdict::NegativeCapacitor);
  for (auto [C, Xp, F] : {std::tuple{0.0, 50.0, 7e6}, std::tuple{100e-12, 0.0, 7e6}, std::tuple{100e-12, 50.0, 0.0},
                          std::tuple{100e-12, 50.0, std::nan("")}})
    EXPECT_EQ(absorbIntoShuntCapacitor(C, Xp, F, "C2", "load").verdict, AbsorbVerdict::BadInput);
}

// The Pi-L cell's load in series with L2: reactances add, w L' + X = w L.
TEST(SeriesAbsorption, TheInductorTakesTheLoadsReactance) {
  const double F = 7e6, w = 2 * std::numbers::pi * F, L = 2.6e-6;
  for (double X : {20.0, -40.0, 0.0}) {
    const SeriesAbsorption a = absorbIntoSeriesInductor(L, X, F, "L2", "load");
    ASSERT_TRUE(a.ok()) << X;
    EXPECT_NEAR(w * a.inductance + X, w * L, 1e-9);
    EXPECT_NEAR(a.change, a.inductance - L, 1e-20);
  }
  const SeriesAbsorption big = absorbIntoSeriesInductor(L, 2000, F, "L2", "load");
  EXPECT_EQ(big.verdict, AbsorbVerdict::NegativeInductor);
  EXPECT_EQ(big.reason, "L2 would be negative: the load's own 45.4728 uH exceeds its 2.6 uH");
  EXPECT_EQ(absorbIntoSeriesInductor(0, 20, F, "L2", "load").verdict, AbsorbVerdict::BadInput);
  EXPECT_EQ(absorbIntoSeriesInductor(L, 20, 0, "L2", "load").verdict, AbsorbVerdict::BadInput);
}

TEST(ComplexValue, AcceptedForms) {
  struct Case {
    const char* text;
    Z value;
  };
  const Case cases[] = {
      {"50+20j", {50, 20}},
      {"2000-150j", {2000, -150}},
      {"2000 - 150j", {2000, -150}},
      {"50 +20j", {50, 20}},
      {"50+ 20j", {50, 20}},
      {"  50  ", {50, 0}},
      {"50", {50, 0}},
      {"20j", {0, 20}},
      {"-20j", {0, -20}},
      {"j20", {0, 20}},
      {"-j20", {0, -20}},
      {"50+j20", {50, 20}},
      {"50-i20", {50, -20}},
      {"50+20i", {50, 20}},
      {"1e3+2.5e2i", {1000, 250}},
      {"-50-20j", {-50, -20}},
      {"+50", {50, 0}},
      {".5j", {0, 0.5}},
      {"12.5-0.25j", {12.5, -0.25}},
      {"- 50 - 20j", {-50, -20}},
      {"50\t+\t20j", {50, 20}},
  };
  for (const Case& c : cases) {
    ComplexParse p = parseComplex(c.text);
    ASSERT_TRUE(p.ok()) << c.text << ": " << p.error;
    EXPECT_EQ(*p.value, c.value) << c.text;
    EXPECT_TRUE(p.error.empty());
  }
}

TEST(ComplexValue, RefusedFormsSayWhereAndWhy) {
  struct Case {
    const char* text;
    size_t position;
    const char* error;
  };
  const Case cases[] = {
      {"", 0, "no value"},
      {"   ", 3, "no value"},
      {"abc", 0, "a number expected"},
      {"50+", 3, "a number expected"},
      {"50+20", 5, "the second part needs j or i"},
      {"20j+50", 3, "the real part comes first"},
      {"50 20j", 3, "unexpected '2'"},
      {"50+20jj", 6, "unexpected 'j'"},
      {"j", 0, "a number expected"},
      {"50++20j", 3, "a number expected"},
      {"50+-20j", 3, "a number expected"},
      {"1e", 1, "unexpected 'e'"},
      {"50 j", 3, "unexpected 'j'"},
      {"50+20 j", 5, "the second part needs j or i"},
      {"50+20j+1", 6, "unexpected '+'"},
      {"50k", 2, "unexpected 'k'"},
      {"1e999", 0, "a number expected"},
  };
  for (const Case& c : cases) {
    ComplexParse p = parseComplex(c.text);
    EXPECT_FALSE(p.ok()) << c.text;
    EXPECT_EQ(p.error, c.error) << c.text;
    EXPECT_EQ(p.position, c.position) << c.text;
  }
}

}  // namespace
}  // namespace analysis
