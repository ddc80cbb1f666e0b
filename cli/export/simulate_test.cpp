#include "cli/export/simulate.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace rfexport {
namespace {

TEST(Vswr, OfAnImpedanceOnItsReference) {
  struct Case {
    std::complex<double> z;
    double reference, vswr;
  };
  for (const Case& c : {Case{{50, 0}, 50, 1}, Case{{100, 0}, 50, 2}, Case{{25, 0}, 50, 2}, Case{{2000, 0}, 50, 40},
                        Case{{50, 50}, 50, 2.618034}}) {
    EXPECT_NEAR(vswr(c.z, c.reference), c.vswr, 1e-6) << c.z;
  }
  // A short, an open or a pure reactance reflects everything: large, finite.
  for (std::complex<double> z : {std::complex<double>{0, 0}, {0, 50}, {1e300, 0}}) {
    EXPECT_TRUE(std::isfinite(vswr(z, 50))) << z;
    EXPECT_GE(vswr(z, 50), 1e12) << z;
  }
}

// nec2c's output around the parts that are read, with a made-up pattern:
// horizontal plane 10 dBi ahead falling 12 dB per (phi / 30 degrees)^2,
// floor -20 dBi; vertical plane the same with 40 degrees.
std::string necOutput(bool withPatterns = true) {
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
  ASSERT_TRUE(readNecOutput(necOutput(), f, error)) << error;
  EXPECT_NEAR(f.feed.real(), 72.736, 1e-9);
  EXPECT_NEAR(f.feed.imag(), 4.1473, 1e-9);
  EXPECT_NEAR(f.vswr50, vswr({72.736, 4.1473}, 50), 1e-12);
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
  EXPECT_FALSE(readNecOutput(necOutput(false), f, error));
  EXPECT_NE(error.find("pattern"), std::string::npos);
  EXPECT_FALSE(readNecOutput("", f, error));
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
  ASSERT_TRUE(readSpiceOutput(out, f, error)) << error;
  EXPECT_DOUBLE_EQ(f.inputAtF.real(), 1999.653998473);
  EXPECT_DOUBLE_EQ(f.inputAtF.imag(), 1.500497600072);
  EXPECT_DOUBLE_EQ(f.vswrAtF, 1.000770299821);
  EXPECT_DOUBLE_EQ(f.worstVswr, 3.154491234567);
  EXPECT_DOUBLE_EQ(f.worstHz, 7.35e6);

  // A value ngspice could not compute is not a figure.
  EXPECT_FALSE(readSpiceOutput("zin_re_at_f = nan\nzin_im_at_f = 0\nvswr_at_f = inf\nvswr_worst = 1\n", f, error));
  EXPECT_FALSE(readSpiceOutput("", f, error));
  EXPECT_NE(error.find("zin_re_at_f"), std::string::npos);
}

TEST(Simulate, WithoutTheSimulatorSaysWhichPackageToInstall) {
  const std::string old = std::getenv("PATH") ? std::getenv("PATH") : "";
  const auto empty = std::filesystem::temp_directory_path() / ("rfcalc-empty-path-" + std::to_string(getpid()));
  std::filesystem::create_directories(empty);
  setenv("PATH", empty.c_str(), 1);
  const NecSimulation nec = simulateNec("EN\n");
  const SpiceSimulation spice = simulateSpice(".end\n");
  setenv("PATH", old.c_str(), 1);
  std::filesystem::remove_all(empty);
  EXPECT_EQ(nec.status, SimStatus::Missing);
  EXPECT_NE(nec.message.find("Debian package nec2c"), std::string::npos) << nec.message;
  EXPECT_EQ(spice.status, SimStatus::Missing);
  EXPECT_NE(spice.message.find("Debian package ngspice"), std::string::npos) << spice.message;
  EXPECT_EQ(nec.message.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace rfexport
