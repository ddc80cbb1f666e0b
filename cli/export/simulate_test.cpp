#include "cli/export/simulate.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "cli/export/nec_deck.hpp"
#include "cli/export/netlist.hpp"
#include "cli/export/run_tool.hpp"
#include "pimatch/sweep.hpp"

namespace rfexport {
namespace {

using console::operator""_r;
using console::Real48;

TEST(Vswr, OfAnImpedanceOnItsReference) {
  struct Case {
    std::complex<double> z;
    double reference, vswr;
  };
  for (const Case& c : {Case{{50, 0}, 50, 1}, Case{{100, 0}, 50, 2}, Case{{25, 0}, 50, 2}, Case{{2000, 0}, 50, 40},
                        Case{{50, 50}, 50, 2.618034}}) {
    EXPECT_NEAR(Vswr(c.z, c.reference), c.vswr, 1e-6) << c.z;
  }
  // A short, an open or a pure reactance reflects everything: large, finite.
  for (std::complex<double> z : {std::complex<double>{0, 0}, {0, 50}, {1e300, 0}}) {
    EXPECT_TRUE(std::isfinite(Vswr(z, 50))) << z;
    EXPECT_GE(Vswr(z, 50), 1e12) << z;
  }
}

// nec2c's output around the parts that are read, with a made-up pattern:
// horizontal plane 10 dBi ahead falling 12 dB per (phi / 30 degrees)^2,
// floor -20 dBi; vertical plane the same with 40 degrees.
std::string NecOutput(bool withPatterns = true) {
  std::string s =
      "                        --------- ANTENNA INPUT PARAMETERS ---------\n"
      "  TAG   SEG       VOLTAGE (VOLTS)         CURRENT (AMPS)         IMPEDANCE (OHMS)        ADMITTANCE (MHOS)  "
      "   POWER\n"
      "  No:   No:     REAL      IMAGINARY     REAL      IMAGINARY     REAL      IMAGINARY    REAL       IMAGINARY "
      "  (WATTS)\n"
      "    2    10  1.0000E+00  0.0000E+00  1.3704E-02 -7.8136E-04  7.2736E+01  4.1473E+00  1.3704E-02 -7.8136E-04  "
      "6.8519E-03\n\n\n";
  if (!withPatterns) return s;
  auto pattern = [&](bool horizontal) {
    s += "                             ---------- RADIATION PATTERNS -----------\n\n"
         " ---- ANGLES -----     ----- POWER GAINS -----       ---- POLARIZATION ----   ---- E(THETA) ----    "
         "----- E(PHI) ------\n"
         "  THETA      PHI       VERTC    HORIZ    TOTAL       AXIAL      TILT  SENSE   MAGNITUDE    PHASE    "
         "MAGNITUDE     PHASE\n"
         " DEGREES   DEGREES        DB       DB       DB       RATIO   DEGREES            VOLTS/M   DEGREES     "
         "VOLTS/M   DEGREES\n";
    const int count = horizontal ? 721 : 361;
    for (int i = 0; i < count; ++i) {
      const double a = i * 0.5;
      const double off = horizontal ? std::min(a, 360 - a) / 30 : (a - 90) / 40;
      const double g = std::max(10 - 12 * off * off, -20.0);
      char line[200];
      std::snprintf(line, sizeof line,
                    "  %6.2f    %6.2f   -999.99  %7.2f  %7.2f      0.0000    -90.00 LINEAR  0.0000E+00      0.00  "
                    "8.1973E-01    -96.14\n",
                    horizontal ? 90.0 : a, horizontal ? a : 0.0, g, g);
      s += line;
    }
    s += "\n\n";
  };
  pattern(true);
  pattern(false);
  return s;
}

TEST(ReadNecOutput, ReadsTheFeedAndBothPatterns) {
  NecFigures f;
  std::string error;
  ASSERT_TRUE(ReadNecOutput(NecOutput(), f, error)) << error;
  EXPECT_NEAR(f.feed.real(), 72.736, 1e-9);
  EXPECT_NEAR(f.feed.imag(), 4.1473, 1e-9);
  EXPECT_NEAR(f.vswr50, Vswr({72.736, 4.1473}, 50), 1e-12);
  EXPECT_NEAR(f.gainDbi, 10, 1e-9);
  EXPECT_NEAR(f.gainDbd, 7.85, 1e-9);
  EXPECT_NEAR(f.frontToBackDb, 30, 1e-9);
  // -3 dB at 15 degrees either side (through phi = 0 = 360) and 20 degrees.
  EXPECT_NEAR(f.beamH, 30, 0.02);
  EXPECT_NEAR(f.beamV, 40, 0.02);
}

TEST(ReadNecOutput, OutputWithoutFiguresIsAnErrorNotZeros) {
  NecFigures f;
  std::string error;
  EXPECT_FALSE(ReadNecOutput(NecOutput(false), f, error));
  EXPECT_NE(error.find("pattern"), std::string::npos);
  EXPECT_FALSE(ReadNecOutput("", f, error));
  EXPECT_NE(error.find("input impedance"), std::string::npos);
}

TEST(ReadSpiceOutput, ReadsThePrintedValuesAndTheWorstFrequency) {
  const std::string out =
      "No. of Data Rows : 1\n"
      "zin_re_at_f = 1.999653998473e+03\n"
      "zin_im_at_f = 1.500497600072e+00\n"
      "vswr_at_f = 1.000770299821e+00\n"
      "No. of Data Rows : 401\n"
      "vswr_worst = 3.154491234567e+00\n"
      "vswr_band           =  3.154491e+00 at=  7.350000e+06\n";
  SpiceFigures f;
  std::string error;
  ASSERT_TRUE(ReadSpiceOutput(out, f, error)) << error;
  EXPECT_DOUBLE_EQ(f.inputAtF.real(), 1999.653998473);
  EXPECT_DOUBLE_EQ(f.inputAtF.imag(), 1.500497600072);
  EXPECT_DOUBLE_EQ(f.vswrAtF, 1.000770299821);
  EXPECT_DOUBLE_EQ(f.worstVswr, 3.154491234567);
  EXPECT_DOUBLE_EQ(f.worstHz, 7.35e6);

  // A value ngspice could not compute is not a figure.
  EXPECT_FALSE(ReadSpiceOutput("zin_re_at_f = nan\nzin_im_at_f = 0\nvswr_at_f = inf\nvswr_worst = 1\n", f, error));
  EXPECT_FALSE(ReadSpiceOutput("", f, error));
  EXPECT_NE(error.find("zin_re_at_f"), std::string::npos);
}

TEST(Simulate, WithoutTheSimulatorSaysWhichPackageToInstall) {
  const std::string old = std::getenv("PATH") ? std::getenv("PATH") : "";
  const auto empty = std::filesystem::temp_directory_path() / ("rfcalc-empty-path-" + std::to_string(getpid()));
  std::filesystem::create_directories(empty);
  setenv("PATH", empty.c_str(), 1);
  const NecSimulation nec = SimulateNec("EN\n");
  const SpiceSimulation spice = SimulateSpice(".end\n");
  setenv("PATH", old.c_str(), 1);
  std::filesystem::remove_all(empty);
  EXPECT_EQ(nec.status, SimStatus::Missing);
  EXPECT_NE(nec.message.find("Debian package nec2c"), std::string::npos) << nec.message;
  EXPECT_EQ(spice.status, SimStatus::Missing);
  EXPECT_NE(spice.message.find("Debian package ngspice"), std::string::npos) << spice.message;
  EXPECT_EQ(nec.message.find('\n'), std::string::npos);
}

#define REQUIRE_TOOL(name)                                          \
  if (FindOnPath(name).empty()) GTEST_SKIP() << name " is not installed"

TEST(SimulateSpice, InputThatIsNoNetlistFailsWithAMessage) {
  REQUIRE_TOOL("ngspice");
  SpiceSimulation s = SimulateSpice("* nothing\nR1 a\n.end\n");
  EXPECT_EQ(s.status, SimStatus::Failed);
  EXPECT_EQ(s.message.rfind("ngspice failed: ", 0), 0u) << s.message;
  s = SimulateSpice("* bad value\nVS src 0 AC 1\nR1 src in 50\nC1 in 0 foo\nR2 in 0 50\n.end\n");
  EXPECT_EQ(s.status, SimStatus::Failed);
  EXPECT_NE(s.message.find("rror on line 4"), std::string::npos) << s.message;
}

TEST(SimulateNec, InputThatIsNoDeckFailsWithAMessage) {
  REQUIRE_TOOL("nec2c");
  NecSimulation s = SimulateNec("CM nothing\nCE\nEN\n");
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
      {5_r, 50_r, 20_r, 50_r},      {5_r, 600_r, 20_r, 1.8_r},   {5_r, 50_r, 3_r, 28_r},
      {10_r, 600_r, 8_r, 1.8_r},    {50_r, 50_r, 10_r, 10_r},    {50_r, 200_r, 10_r, 14_r},
      {100_r, 450_r, 15_r, 24.9_r}, {200_r, 50_r, 1.8_r, 10_r},  {500_r, 75_r, 3_r, 14_r},
      {1000_r, 50_r, 4.36_r, 3.5_r}, {1500_r, 50_r, 6_r, 29.7_r}, {2000_r, 50_r, 12_r, 7_r},
      {3000_r, 300_r, 5_r, 21_r},   {5000_r, 50_r, 9.95_r, 3.5_r}, {5000_r, 50_r, 20_r, 50_r},
      {5000_r, 600_r, 20_r, 1.8_r}, {5000_r, 600_r, 2.9_r, 50_r}, {500_r, 50_r, 3_r, 1.8_r},
      // No network: a negative C2 ("No solution"), or no real reactances.
      {1000_r, 50_r, 4.3_r, 3.5_r}, {5000_r, 50_r, 2_r, 7_r},    {5_r, 50_r, 2_r, 1.8_r},
      {50_r, 600_r, 2_r, 14_r},
  };
  int simulated = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Rs.toDouble()) + " " + std::to_string(c.RL.toDouble()) + " Q " +
                 std::to_string(c.Q.toDouble()) + " " + std::to_string(c.F.toDouble()) + " MHz");
    const pinet::PiReactanceResult design = pinet::PiReactances({c.Rs, c.RL, c.Q});
    NetworkResult n = PinetNetwork({c.Rs, c.RL, c.Q}, c.F);
    EXPECT_EQ(n.ok, design.solvable && !design.noSolution) << n.error;
    if (!n.ok) continue;
    SpiceSimulation s = SimulateSpice(SpiceNetlist(n.network));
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
      {"picell Pi 2000/50 Q 12 at 7", PicellNetwork({picell::CellKind::Pi, 2000_r, 50_r, 0_r, 12_r}, 7_r)},
      {"picell Pi 50/50 Q 10 at 10", PicellNetwork({picell::CellKind::Pi, 50_r, 50_r, 0_r, 10_r}, 10_r)},
      {"picell Pi 5/50 Q 10 at 50", PicellNetwork({picell::CellKind::Pi, 5_r, 50_r, 0_r, 10_r}, 50_r)},
      {"picell Pi-L default Ri", PicellNetwork({picell::CellKind::PiL, 2000_r, 50_r, 0_r, 12_r}, 7_r)},
      {"picell Pi-L Ri 500 at 14", PicellNetwork({picell::CellKind::PiL, 2000_r, 50_r, 500_r, 12_r}, 14_r)},
      {"vhfamp input", VhfampInputNetwork(amp)},
      {"vhfamp output", VhfampOutputNetwork(amp)},
      {"vhfamp input 432", VhfampInputNetwork(amp432)},
      {"vhfamp output 432", VhfampOutputNetwork(amp432)},
      {"pimatch 50 to 12.5", PimatchNetwork({50_r, 12.5_r, 3.5_r, 7.5_r, 100_r})},
      {"pimatch 12.5 to 50", PimatchNetwork({12.5_r, 50_r, 3.5_r, 7.5_r, 100_r})},
  };
  for (const auto& [name, n] : networks) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(n.ok) << n.error;
    SpiceSimulation s = SimulateSpice(SpiceNetlist(n.network));
    ASSERT_EQ(s.status, SimStatus::Ok) << s.message;
    EXPECT_LE(s.figures.vswrAtF, 1.001);
  }
}

TEST(SimulateSpice, PimatchOverItsBandAgreesWithItsOwnSweep) {
  REQUIRE_TOOL("ngspice");
  // The worked example: the sweep shows VSWR 3.667 at 3.5 MHz and 32.310 at
  // 7.5 MHz; the simulated network, stray included, is worst at 7.5 MHz.
  const pimatch::DesignInputs in{50_r, 12.5_r, 3.5_r, 7.5_r, 100_r};
  NetworkResult n = PimatchNetwork(in);
  ASSERT_TRUE(n.ok) << n.error;
  SpiceSimulation s = SimulateSpice(SpiceNetlist(n.network));
  ASSERT_EQ(s.status, SimStatus::Ok) << s.message;
  const pimatch::Design d = pimatch::Synthesize(in);
  const pimatch::SweepRow edge = pimatch::ComputeRow(d.R, d.Q, d.F0, 200_r, 7500000_r);
  ASSERT_TRUE(edge.vswr.ok());
  EXPECT_NEAR(s.figures.worstVswr, edge.vswr.value().toDouble(), edge.vswr.value().toDouble() * 1e-4);
  EXPECT_NEAR(s.figures.worstHz, 7.5e6, 1);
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
        auto m = QelvoAntenna({b.F, N, b.boom, type, b.dipole, b.element});
        ASSERT_TRUE(m);
        NecSimulation s = SimulateNec(NecDeck(m->antenna));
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
