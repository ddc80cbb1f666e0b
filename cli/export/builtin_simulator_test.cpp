// The built-in solver against nec2c on qelvo's own decks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cli/export/builtin_simulation.hpp"
#include "cli/export/nec_deck.hpp"
#include "cli/export/run_tool.hpp"
#include "cli/export/simulate.hpp"

namespace rfexport {
namespace {

// nec2c's and the built-in solver's figures of one design, printed for the log.
struct Pair {
  NecFigures nec, own;
};

Pair simulateBoth(const QelvoEntry& e) {
  auto m = qelvoAntenna(e);
  EXPECT_TRUE(m);
  if (!m) return {};
  NecSimulation nec = simulateNec(necDeck(m->antenna), {60});
  NecSimulation own = simulateBuiltin(m->antenna);
  EXPECT_EQ(nec.status, SimStatus::Ok) << nec.message;
  EXPECT_EQ(own.status, SimStatus::Ok) << own.message;
  const NecFigures &a = nec.figures, &b = own.figures;
  std::printf("%5g MHz %2g el d %g/%g: G %.3f %.3f  FB %.2f %.2f  Z %.2f%+.2f  %.2f%+.2f  H %.2f %.2f  V %.2f %.2f\n",
              static_cast<double>(e.frequency), static_cast<double>(e.elements), static_cast<double>(e.dipoleDiameter),
              static_cast<double>(e.elementDiameter), a.gainDbi, b.gainDbi, a.frontToBackDb, b.frontToBackDb,
              a.feed.real(), a.feed.imag(), b.feed.real(), b.feed.imag(), a.beamH, b.beamH, a.beamV, b.beamV);
  return {a, b};
}

struct Bounds {
  double gainDb, frontToBackDb, ohms, percent, degrees;
};

void expectAgreement(const Pair& p, const Bounds& b) {
  EXPECT_NEAR(p.own.gainDbi, p.nec.gainDbi, b.gainDb);
  EXPECT_NEAR(p.own.gainDbd, p.own.gainDbi - 2.15, 1e-12);
  if (p.nec.frontToBackDb < 30) {
    EXPECT_NEAR(p.own.frontToBackDb, p.nec.frontToBackDb, b.frontToBackDb);
  }
  const double ohms = std::max(b.ohms, b.percent / 100 * std::abs(p.nec.feed));
  EXPECT_NEAR(p.own.feed.real(), p.nec.feed.real(), ohms);
  EXPECT_NEAR(p.own.feed.imag(), p.nec.feed.imag(), ohms);
  EXPECT_NEAR(p.own.beamH, p.nec.beamH, b.degrees);
  EXPECT_NEAR(p.own.beamV, p.nec.beamV, b.degrees);
  EXPECT_NEAR(p.own.vswr50, vswr(p.own.feed, 50), 1e-12);
  EXPECT_EQ(p.own.patternH.size(), 360u);
}

// Where the deck's elements take NEC-2's thin-wire kernel at 40 segments per
// wavelength (nec2c's gain there is within 0.05 dB and its beam widths within
// 0.1 degree of 160 per wavelength), the solver meets the bounds.
TEST(BuiltinSolver, AgreesWithNec2cOnQelvoDesigns) {
  if (findOnPath("nec2c").empty()) GTEST_SKIP() << "nec2c is not installed";
  const std::vector<QelvoEntry> designs{
      {50, 9, 30, 1, 20, 12},  {50, 40, 40, 1, 20, 10}, {144, 16, 20, 1, 10, 6},
      {144, 40, 20, 1, 10, 8}, {432, 40, 15, 1, 5, 3},
  };
  for (const QelvoEntry& e : designs) {
    SCOPED_TRACE(std::to_string(e.frequency) + " MHz, " + std::to_string(e.elements) + " elements");
    expectAgreement(simulateBoth(e), {0.1, 1, 2, 3, 1});
  }
}

// Thicker elements for their wavelength (432 and 1296 MHz): the deck's
// elements are cut to 8 radii or take the extended kernel, and nec2c itself
// moves by up to 0.1 dB and 3 ohm when its segments are halved; the solver
// meets the same bounds (feed reactance and front-to-back the closest, 2.1
// ohm of a 3 % bound and 0.94 dB, measured).
TEST(BuiltinSolver, StaysNearNec2cWhereElementsAreThick) {
  if (findOnPath("nec2c").empty()) GTEST_SKIP() << "nec2c is not installed";
  const std::vector<QelvoEntry> designs{
      {432, 9, 15, 1, 6, 4},   {432, 25, 15, 1, 6, 3},    {1296, 9, 10, 1, 3, 2},
      {1296, 25, 10, 1, 3, 2}, {1296, 40, 10, 1, 2, 1.5},
  };
  for (const QelvoEntry& e : designs) {
    SCOPED_TRACE(std::to_string(e.frequency) + " MHz, " + std::to_string(e.elements) + " elements");
    expectAgreement(simulateBoth(e), {0.1, 1, 2, 3, 1});
  }
}

TEST(BuiltinSolver, BandGivesOneRowPerFrequency) {
  auto m = qelvoAntenna({144, 16, 20, 1, 10, 6});
  ASSERT_TRUE(m);
  const NecBandSimulation band = simulateBuiltinBand(m->antenna, 143, 146, 0.5, 75);
  ASSERT_EQ(band.status, SimStatus::Ok) << band.message;
  ASSERT_EQ(band.rows.size(), 7u);
  EXPECT_DOUBLE_EQ(band.rows[2].frequencyMHz, 144);
  const NecSimulation at = simulateBuiltin(m->antenna, 75);
  EXPECT_DOUBLE_EQ(band.rows[2].figures.gainDbi, at.figures.gainDbi);
  EXPECT_DOUBLE_EQ(band.rows[2].figures.vswr, vswr(at.figures.feed, 75));
  EXPECT_NE(band.rows[0].figures.feed, band.rows[6].figures.feed);
  EXPECT_EQ(simulateBuiltinBand(m->antenna, 146, 143, 0.5).status, SimStatus::Failed);
  NecAntenna thick = m->antenna;
  thick.elements[3].diameterMm = 50;  // radius 25 mm, above a hundredth of 2082 mm
  const NecSimulation refused = simulateBuiltin(thick);
  EXPECT_EQ(refused.status, SimStatus::Failed);
  EXPECT_NE(refused.message.find("director 2 is too thick"), std::string::npos) << refused.message;
}

}  // namespace
}  // namespace rfexport
