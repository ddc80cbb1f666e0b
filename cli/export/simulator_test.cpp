// The exports run in the simulators themselves; each test is skipped where
// its simulator is not installed.
#include <gtest/gtest.h>

#include "cli/export/nec_deck.hpp"
#include "cli/export/netlist.hpp"
#include "cli/export/run_tool.hpp"
#include "cli/export/simulate.hpp"
#include "pimatch/sweep.hpp"

namespace rfexport {
namespace {

using numeric::operator""_r;
using numeric::Real48;

#define REQUIRE_TOOL(name) \
  if (findOnPath(name).empty()) GTEST_SKIP() << name " is not installed"

TEST(SimulateSpice, InputThatIsNoNetlistFailsWithAMessage) {
  REQUIRE_TOOL("ngspice");
  SpiceSimulation s = simulateSpice("* nothing\nR1 a\n.end\n");
  EXPECT_EQ(s.status, SimStatus::Failed);
  EXPECT_EQ(s.message.rfind("ngspice failed: ", 0), 0u) << s.message;
  s = simulateSpice("* bad value\nVS src 0 AC 1\nR1 src in 50\nC1 in 0 foo\nR2 in 0 50\n.end\n");
  EXPECT_EQ(s.status, SimStatus::Failed);
  EXPECT_NE(s.message.find("rror on line 4"), std::string::npos) << s.message;
}

TEST(SimulateNec, InputThatIsNoDeckFailsWithAMessage) {
  REQUIRE_TOOL("nec2c");
  NecSimulation s = simulateNec("CM nothing\nCE\nEN\n");
  EXPECT_EQ(s.status, SimStatus::Failed);
  EXPECT_EQ(s.message, "nec2c failed: GEOMETRY DATA CARD ERROR");
}

// The exported values match in the simulator: VSWR 1 at F, to 0.1 %.
TEST(SimulateSpice, PinetDesignsAcrossTheRangesMatchAtF) {
  REQUIRE_TOOL("ngspice");
  struct Case {
    Real48 Rs, RL, Q, F;
  };
  const std::vector<Case> cases{
      {5_r, 50_r, 20_r, 50_r},
      {5_r, 600_r, 20_r, 1.8_r},
      {5_r, 50_r, 3_r, 28_r},
      {10_r, 600_r, 8_r, 1.8_r},
      {50_r, 50_r, 10_r, 10_r},
      {50_r, 200_r, 10_r, 14_r},
      {100_r, 450_r, 15_r, 24.9_r},
      {200_r, 50_r, 1.8_r, 10_r},
      {500_r, 75_r, 3_r, 14_r},
      {1000_r, 50_r, 4.36_r, 3.5_r},
      {1500_r, 50_r, 6_r, 29.7_r},
      {2000_r, 50_r, 12_r, 7_r},
      {3000_r, 300_r, 5_r, 21_r},
      {5000_r, 50_r, 9.95_r, 3.5_r},
      {5000_r, 50_r, 20_r, 50_r},
      {5000_r, 600_r, 20_r, 1.8_r},
      {5000_r, 600_r, 2.9_r, 50_r},
      {500_r, 50_r, 3_r, 1.8_r},
      // No network: a negative C2 ("No solution"), or no real reactances.
      {1000_r, 50_r, 4.3_r, 3.5_r},
      {5000_r, 50_r, 2_r, 7_r},
      {5_r, 50_r, 2_r, 1.8_r},
      {50_r, 600_r, 2_r, 14_r},
  };
  int simulated = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Rs.toDouble()) + " " + std::to_string(c.RL.toDouble()) + " Q " +
                 std::to_string(c.Q.toDouble()) + " " + std::to_string(c.F.toDouble()) + " MHz");
    const pinet::PiReactanceResult design = pinet::piReactances({c.Rs, c.RL, c.Q});
    NetworkResult n = pinetNetwork({c.Rs, c.RL, c.Q}, c.F);
    EXPECT_EQ(n.ok, design.solvable && !design.noSolution) << n.error;
    if (!n.ok) continue;
    SpiceSimulation s = simulateSpice(spiceNetlist(n.network));
    ASSERT_EQ(s.status, SimStatus::Ok) << s.message;
    EXPECT_LE(s.figures.vswrAtF, 1.001);
    EXPECT_NEAR(s.figures.inputAtF.real(), c.Rs.toDouble(), c.Rs.toDouble() * 1e-3);
    EXPECT_GE(s.figures.worstVswr, s.figures.vswrAtF);
    ++simulated;
  }
  EXPECT_EQ(simulated, 18);
}

TEST(SimulateSpice, TheOtherNetworksMatchAtF) {
  REQUIRE_TOOL("ngspice");
  const vhfamp::MatchingInputs amp{50_r, 5_r, 50_r, 12_r, 10_r, 144_r, 30_r, 5_r};
  const vhfamp::MatchingInputs amp432{50_r, 4_r, 50_r, 28_r, 25_r, 432_r, 12_r, 4_r};
  const std::vector<std::pair<const char*, NetworkResult>> networks{
      {"picell Pi 2000/50 Q 12 at 7", picellNetwork({picell::CellKind::Pi, 2000_r, 50_r, 0_r, 12_r}, 7_r)},
      {"picell Pi 50/50 Q 10 at 10", picellNetwork({picell::CellKind::Pi, 50_r, 50_r, 0_r, 10_r}, 10_r)},
      {"picell Pi 5/50 Q 10 at 50", picellNetwork({picell::CellKind::Pi, 5_r, 50_r, 0_r, 10_r}, 50_r)},
      {"picell Pi-L default Ri", picellNetwork({picell::CellKind::PiL, 2000_r, 50_r, 0_r, 12_r}, 7_r)},
      {"picell Pi-L Ri 500 at 14", picellNetwork({picell::CellKind::PiL, 2000_r, 50_r, 500_r, 12_r}, 14_r)},
      {"vhfamp input", vhfampInputNetwork(amp)},
      {"vhfamp output", vhfampOutputNetwork(amp)},
      {"vhfamp input 432", vhfampInputNetwork(amp432)},
      {"vhfamp output 432", vhfampOutputNetwork(amp432)},
      {"pimatch 50 to 12.5", pimatchNetwork({50_r, 12.5_r, 3.5_r, 7.5_r, 100_r})},
      {"pimatch 12.5 to 50", pimatchNetwork({12.5_r, 50_r, 3.5_r, 7.5_r, 100_r})},
  };
  for (const auto& [name, n] : networks) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(n.ok) << n.error;
    SpiceSimulation s = simulateSpice(spiceNetlist(n.network));
    ASSERT_EQ(s.status, SimStatus::Ok) << s.message;
    EXPECT_LE(s.figures.vswrAtF, 1.001);
  }
}

TEST(SimulateSpice, PimatchOverItsBandAgreesWithItsOwnSweep) {
  REQUIRE_TOOL("ngspice");
  // The worked example: the sweep shows VSWR 3.667 at 3.5 MHz and 32.310 at
  // 7.5 MHz; the simulated network, stray included, is worst at 7.5 MHz.
  const pimatch::DesignInputs in{50_r, 12.5_r, 3.5_r, 7.5_r, 100_r};
  NetworkResult n = pimatchNetwork(in);
  ASSERT_TRUE(n.ok) << n.error;
  SpiceSimulation s = simulateSpice(spiceNetlist(n.network));
  ASSERT_EQ(s.status, SimStatus::Ok) << s.message;
  const pimatch::Design d = pimatch::synthesize(in);
  const pimatch::SweepRow edge = pimatch::computeRow(d.R, d.Q, d.F0, 200_r, 7500000_r);
  ASSERT_TRUE(edge.vswr.ok());
  EXPECT_NEAR(s.figures.worstVswr, edge.vswr.value().toDouble(), edge.vswr.value().toDouble() * 1e-4);
  EXPECT_NEAR(s.figures.worstHz, 7.5e6, 1);
}

TEST(SimulateSpice, BothVhfampNetworksInOneNetlistGiveTheirOwnFigures) {
  REQUIRE_TOOL("ngspice");
  const vhfamp::MatchingInputs amp{50_r, 5_r, 50_r, 12_r, 10_r, 144_r, 30_r, 5_r};
  NetworkResult in = vhfampInputNetwork(amp), out = vhfampOutputNetwork(amp);
  ASSERT_TRUE(in.ok && out.ok);
  SpiceSimulations both =
      simulateSpice(spiceNetlist("vhfamp", {{"in_", in.network}, {"out_", out.network}}), {"in_", "out_"});
  ASSERT_EQ(both.status, SimStatus::Ok) << both.message;
  ASSERT_EQ(both.figures.size(), 2u);
  const SpiceSimulation alone[2] = {simulateSpice(spiceNetlist(in.network)), simulateSpice(spiceNetlist(out.network))};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(alone[i].status, SimStatus::Ok);
    EXPECT_LE(both.figures[i].vswrAtF, 1.001);
    EXPECT_EQ(both.figures[i].vswrAtF, alone[i].figures.vswrAtF);
    EXPECT_EQ(both.figures[i].worstVswr, alone[i].figures.worstVswr);
    EXPECT_EQ(both.figures[i].worstHz, alone[i].figures.worstHz);
    EXPECT_GT(both.figures[i].worstVswr, 1.01);
  }
  EXPECT_NE(both.figures[0].worstVswr, both.figures[1].worstVswr);
}

// qelvo's antennas in NEC-2: the forward gain within 0.5 dB of the gain the
// design shows, for each construction type.
TEST(SimulateNec, QelvoGainHoldsForEveryLengthAndBand) {
  REQUIRE_TOOL("nec2c");
  struct Band {
    float F, boom, dipole, element;
  };
  for (const Band b : {Band{144, 20, 10, 8}, Band{432, 15, 6, 4}}) {
    for (float N : {9.0f, 16.0f, 25.0f, 40.0f}) {
      for (int type : {1, 2, 3}) {
        SCOPED_TRACE(std::to_string(b.F) + " MHz, " + std::to_string(N) + " elements, type " + std::to_string(type));
        auto m = qelvoAntenna({b.F, N, b.boom, type, b.dipole, b.element});
        ASSERT_TRUE(m);
        NecSimulation s = simulateNec(necDeck(m->antenna));
        ASSERT_EQ(s.status, SimStatus::Ok) << s.message;
        EXPECT_NEAR(s.figures.gainDbd, m->design.gainDbd, 0.5);
        // The other figures are reported, not targets; they must be sane.
        EXPECT_GT(s.figures.frontToBackDb, 10);
        EXPECT_GT(s.figures.beamH, 10);
        EXPECT_LT(s.figures.beamH, 60);
        EXPECT_GT(s.figures.beamV, 10);
        EXPECT_LT(s.figures.beamV, 60);
        EXPECT_GT(s.figures.feed.real(), 0);
      }
    }
  }
}

}  // namespace
}  // namespace rfexport
