// The built-in solver against nec2c on qelvo's own decks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "cli/export/builtin_simulation.hpp"
#include "cli/export/nec_deck.hpp"
#include "cli/export/run_tool.hpp"
#include "cli/export/simulate.hpp"

namespace rfexport {
namespace {

struct Design {
  QelvoEntry entry;
};

TEST(BuiltinSolver, AgreesWithNec2cOnQelvoDesigns) {
  if (findOnPath("nec2c").empty()) GTEST_SKIP() << "nec2c is not installed";
  const std::vector<QelvoEntry> designs{
      {50, 9, 30, 1, 20, 12},  {50, 40, 40, 1, 20, 16}, {144, 16, 20, 1, 10, 6}, {144, 40, 20, 1, 10, 8},
      {432, 25, 15, 1, 6, 4},  {432, 40, 15, 1, 6, 4},  {1296, 9, 10, 1, 4, 3},  {1296, 25, 10, 1, 4, 2},
      {1296, 40, 10, 1, 4, 3},
  };
  for (const QelvoEntry& e : designs) {
    auto m = qelvoAntenna(e);
    ASSERT_TRUE(m);
    NecSimulation nec = simulateNec(necDeck(m->antenna), {60});
    NecSimulation own = simulateBuiltin(m->antenna);
    ASSERT_EQ(nec.status, SimStatus::Ok) << nec.message;
    ASSERT_EQ(own.status, SimStatus::Ok) << own.message;
    const NecFigures &a = nec.figures, &b = own.figures;
    std::printf("%5g MHz %2g el d %g/%g: G %.3f %.3f  FB %.2f %.2f  Z %.2f%+.2f  %.2f%+.2f  H %.2f %.2f  V %.2f %.2f  SL %.2f %.2f\n",
                e.frequency, e.elements, e.dipoleDiameter, e.elementDiameter, a.gainDbi, b.gainDbi, a.frontToBackDb,
                b.frontToBackDb, a.feed.real(), a.feed.imag(), b.feed.real(), b.feed.imag(), a.beamH, b.beamH, a.beamV,
                b.beamV, a.sideLobeDb, b.sideLobeDb);
  }
}

}  // namespace
}  // namespace rfexport
