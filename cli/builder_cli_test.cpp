// What a builder asks of a made network, through the command line in
// process: ratings at a power, standard parts, tolerances, complex ends,
// measured loads and Touchstone files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/eseries.hpp"
#include "analysis/ladder.hpp"
#include "analysis/touchstone.hpp"
#include "cli/cli.hpp"
#include "cli/export/network_analysis.hpp"
#include "cli/testing/run_command_line.hpp"

namespace {

using numeric::operator""_r;

using cli::testing::Result;
using cli::testing::rfcalc;

// "name = value unit" lines of the text format.
std::map<std::string, double> values(const std::string& text) {
  std::map<std::string, double> v;
  std::istringstream s(text);
  for (std::string line; std::getline(s, line);) {
    const size_t eq = line.find(" = ");
    if (eq == std::string::npos) continue;
    v[line.substr(0, eq)] = std::strtod(line.c_str() + eq + 3, nullptr);
  }
  return v;
}

// The csv rows as column name (without its unit) to cells.
std::map<std::string, std::vector<std::string>> csvColumns(const std::string& text) {
  std::istringstream s(text);
  std::string line;
  std::getline(s, line);
  std::vector<std::string> names;
  std::istringstream head(line);
  for (std::string c; std::getline(head, c, ',');) names.push_back(c.substr(0, c.find('[')));
  std::map<std::string, std::vector<std::string>> columns;
  while (std::getline(s, line)) {
    std::istringstream row(line);
    size_t i = 0;
    for (std::string c; std::getline(row, c, ',') && i < names.size(); ++i) columns[names[i]].push_back(c);
  }
  return columns;
}

std::filesystem::path scratchFile(const std::string& name, const std::string& text) {
  const std::filesystem::path p = std::filesystem::temp_directory_path() / ("rfcalc-builder-" + name);
  std::ofstream(p, std::ios::binary) << text;
  return p;
}

const std::string kTank = "pinet --rs 2000 --rl 50 --q 12 --freq 7 ";
const std::string kAmp = "vhfamp --rul 50 --rb 5 --riz 50 --vcc 12 --po 10 --freq 144 --cout 30 --q 5 ";

// The source's own voltage is across C1; the loaded Q is the coil's
// reactive power over the power delivered; C2 carries the load's voltage.
TEST(Ratings, TheTubeTankAtAKilowatt) {
  const Result r = rfcalc(kTank + "--power 1000");
  ASSERT_EQ(r.code, 0) << r.err;
  auto v = values(r.out);
  EXPECT_NEAR(v["C1_vpeak"], std::sqrt(2 * 1000.0 * 2000), 1e-6);
  EXPECT_NEAR(v["C2_vpeak"], std::sqrt(2 * 1000.0 * 50), 1e-6);
  EXPECT_NEAR(v["L1_var"], 12 * 1000, 1e-4);
  // C1's current is its voltage over its reactance.
  const double XC1 = 1 / (2 * M_PI * 7e6 * v["C1"] * 1e-12);
  EXPECT_NEAR(v["C1_irms"], 2000 / std::sqrt(2.0) / XC1, 1e-6);
  // Four times the power: twice the volts and amperes.
  auto v4 = values(rfcalc(kTank + "--power 4000").out);
  EXPECT_NEAR(v4["L1_irms"], 2 * v["L1_irms"], 1e-9 * v4["L1_irms"]);
}

TEST(Ratings, TheBandsWorstIsNeverBelowTheDesignFrequencys) {
  for (const std::string& design : {kTank, std::string("picell pil --rs 2000 --q 12 --freq 7 "),
                                    std::string("pimatch --ra 50 --rl 12.5 --f1 3.5 --f2 7.5 --cs 100 "), kAmp}) {
    SCOPED_TRACE(design);
    const std::string band = design == kAmp ? "--band 130:160:5" : "--band 3:8:0.25";
    const Result r = rfcalc(design + "--power 100 " + band + " --format csv");
    ASSERT_EQ(r.code, 0) << r.err;
    auto c = csvColumns(r.out);
    int rated = 0;
    for (const auto& [name, cells] : c) {
      if (name.size() < 6 || name.substr(name.size() - 5) != "_band") continue;
      const std::string atF = name.substr(0, name.size() - 5);
      ASSERT_TRUE(c.count(atF)) << atF;
      EXPECT_GE(std::strtod(cells[0].c_str(), nullptr), std::strtod(c[atF][0].c_str(), nullptr)) << name;
      ++rated;
    }
    EXPECT_GE(rated, 9);
  }
}

// vhfamp's output network delivers the stage's Po whatever the drive; the
// input network is rated at --power.
TEST(Ratings, VhfampsOutputNetworkAtItsPo) {
  auto low = values(rfcalc(kAmp + "--power 1").out), high = values(rfcalc(kAmp + "--power 4").out);
  EXPECT_EQ(low["C4_vpeak"], high["C4_vpeak"]);
  EXPECT_NEAR(low["C4_vpeak"], std::sqrt(2 * 10.0 * 50), 1e-6);  // across the 50 ohm load
  EXPECT_NEAR(high["C2_vpeak"], 2 * low["C2_vpeak"], 1e-9 * high["C2_vpeak"]);
}

TEST(StandardParts, SnappedValuesAreMembersOfTheirSeries) {
  const std::vector<std::string> designs = {kTank, "picell pil --rs 2000 --q 12 --freq 7 ",
                                            "pimatch --ra 50 --rl 12.5 --f1 3.5 --f2 7.5 --cs 100 ", kAmp};
  for (const std::string& design : designs)
    for (const char* series : {"E6", "E12", "E24", "E48", "E96"})
      for (const bool pairs : {false, true}) {
        SCOPED_TRACE(design + series + (pairs ? " pairs" : ""));
        const Result r = rfcalc(design + "--series " + series + (pairs ? " --pairs" : ""));
        ASSERT_EQ(r.code, 0) << r.err;
        const analysis::ESeries s = *analysis::parseSeries(series);
        auto v = values(r.out);
        int snapped = 0;
        for (const auto& [name, value] : v) {
          if (name.rfind("snapped_", 0) != 0 || name.find("vswr") != std::string::npos ||
              name.find("match") != std::string::npos)
            continue;
          const bool half =
              name.size() > 2 && (name.substr(name.size() - 2) == "_a" || name.substr(name.size() - 2) == "_b");
          if (half && value == 0 && name.back() == 'b') continue;  // one part alone
          // A pair's parts are members; their sum need not be.
          if (half || !pairs) {
            EXPECT_TRUE(analysis::isSeriesValue(value, s)) << name << " = " << value;
          }
          if (!half) {
            const double designed = v[name.substr(8)];
            // A single snap is within half the series' widest step; a pair nearer still.
            EXPECT_LT(std::fabs(std::log(value / designed)), std::log(pairs ? 1.1 : 1.5)) << name;
            if (pairs) {
              EXPECT_NEAR(v[name + "_a"] + v[name + "_b"], value, 1e-9 * value);
            }
            ++snapped;
          }
        }
        EXPECT_GE(snapped, 3);
        // The snapped network still matches nearly, and best near F.
        for (const std::string& p :
             design == kAmp ? std::vector<std::string>{"in_", "out_"} : std::vector<std::string>{""}) {
          EXPECT_GE(v[p + "snapped_vswr_f"], 1);
          const double F = design == kAmp ? 144 : v.count("F0") ? v["F0"] : 7;
          EXPECT_NEAR(v[p + "snapped_match_f"], F, 0.2 * F);
        }
      }
}

// The snapped network's match frequency is where its own band rows are
// least, and its VSWR at F is the band's row at F.
TEST(StandardParts, TheMatchFrequencyIsTheLeastOfTheSnappedBand) {
  const Result r = rfcalc(kTank + "--series E12 --band 6:8:0.001 --format csv");
  ASSERT_EQ(r.code, 0) << r.err;
  auto c = csvColumns(r.out);
  const auto& f = c["test_f"];
  const auto& vswr = c["snapped_vswr"];
  size_t best = 0;
  for (size_t i = 0; i < vswr.size(); ++i)
    if (std::strtod(vswr[i].c_str(), nullptr) < std::strtod(vswr[best].c_str(), nullptr)) best = i;
  const double match = std::strtod(c["snapped_match_f"][0].c_str(), nullptr);
  EXPECT_NEAR(match, std::strtod(f[best].c_str(), nullptr), 0.0011);
  EXPECT_GT(std::fabs(match - 7), 0.01);  // E12's C2 680 pF for 619 pF moves it
  EXPECT_NEAR(std::strtod(c["snapped_vswr_f"][0].c_str(), nullptr), std::strtod(vswr[1000].c_str(), nullptr), 1e-12);
}

TEST(Tolerances, TheSameSeedTheSameFiguresAndThePercentileBelowTheWorstCorner) {
  const std::string amp2m = kAmp + "--series E12 --tolerance 5 ";
  for (const std::string& design : {kTank + "--tolerance 5 ", kTank + "--tol-c 10 --tol-l 2 ", amp2m,
                                    std::string("picell pi --rs 1000 --q 8 --freq 14 --tolerance 2 --trials 300 ")}) {
    SCOPED_TRACE(design);
    const Result a = rfcalc(design + "--seed 7"), b = rfcalc(design + "--seed 7"), other = rfcalc(design + "--seed 8");
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, other.out);
    auto v = values(a.out), w = values(other.out);
    for (const std::string& p :
         design.rfind("vhfamp", 0) == 0 ? std::vector<std::string>{"in_", "out_"} : std::vector<std::string>{""}) {
      EXPECT_GT(v[p + "mc_vswr_p95"], 1);
      EXPECT_LE(v[p + "mc_vswr_p95"], v[p + "mc_vswr_worst_corner"]);
      EXPECT_LE(w[p + "mc_vswr_p95"], w[p + "mc_vswr_worst_corner"]);
      // The corners do not depend on the seed.
      EXPECT_EQ(v[p + "mc_vswr_worst_corner"], w[p + "mc_vswr_worst_corner"]);
    }
  }
  // The default seed is a seed like any other: the same output every run.
  EXPECT_EQ(rfcalc(kTank + "--tolerance 5").out, rfcalc(kTank + "--tolerance 5").out);
  // A wider tolerance, a worse build.
  EXPECT_LT(values(rfcalc(kTank + "--tolerance 1").out)["mc_vswr_p95"],
            values(rfcalc(kTank + "--tolerance 5").out)["mc_vswr_p95"]);
}

// Complex ends: the network fitted to them is matched at F by the analysis
// (its band row at F), the reactance taken by the part at that end.
TEST(ComplexEnds, MatchedAtFOrRefusedWithTheReason) {
  struct Case {
    std::string design;
    int code;
    std::string said;  // in the warning or the failure
  };
  const std::vector<Case> cases = {
      {"pinet --rs 2000 --rl 50+20j --q 12 --freq 7", 0, "C2 took the load's reactance"},
      {"pinet --rs 2000-150j --rl 50 --q 12 --freq 7", 0, "C1 took the source's reactance"},
      {"pinet --rs 2000-150i --rl 50-30i --q 12 --freq 7", 0, "C2 took the load's reactance"},
      {"pinet --rs 2000 --rl 50+20j --q 12 --freq 7", 0, "C2 took"},
      {"picell pi --rs 1000+300j --rl 75-20j --q 10 --freq 7", 0, "C1 took"},
      {"picell pil --rs 2000 --rl 50+20j --q 12 --freq 7", 0, "L2 took the load's reactance"},
      {"picell pil --rs 2000-150j --rl 50-40j --q 12 --freq 7", 0, "L2 took"},
      {"pinet --rs 2000 --rl 5-30j --q 12 --freq 7", 1, "C2 would be negative"},
      {"picell pil --rs 2000 --rl 50+2000j --q 12 --freq 7", 1, "L2 would be negative"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.design);
    const Result r = rfcalc(c.design + " --band 7:7:1 --format json");
    ASSERT_EQ(r.code, c.code) << r.err << r.out;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    if (c.code != 0) continue;
    const std::string rows = r.out.substr(r.out.find("\"rows\""));
    const double vswr = std::strtod(rows.c_str() + rows.find("\"vswr\":") + 7, nullptr);
    EXPECT_LE(vswr, 1.001);
    EXPECT_GE(vswr, 1);
  }
  // A resistive end typed as one is the design it always was.
  const Result plain = rfcalc(kTank + "--format csv");
  EXPECT_EQ(plain.out.find("took"), std::string::npos);
  EXPECT_EQ(rfcalc("pinet --rs 2000 --rl 50+0j --q 12 --freq 7").code, 0);
  // A resistance that is not above 0, and a text that is no impedance.
  EXPECT_EQ(rfcalc("pinet --rs 2000 --rl -5+20j --q 12 --freq 7").code, 2);
  EXPECT_EQ(rfcalc("pinet --rs 2000 --rl 50+20jj --q 12 --freq 7").code, 2);
}

// s2p read back: the analysis' own S-parameters, port 1 at the source end.
TEST(Touchstone, AnS2pReadBackIsTheAnalysisToABillionth) {
  const Result r = rfcalc(kTank + "--format s2p --band 6:8:0.5 --z0 75");
  ASSERT_EQ(r.code, 0) << r.err;
  const analysis::TouchstoneRead read = analysis::readTouchstone(r.out, 2);
  ASSERT_TRUE(read.ok()) << read.error.line << ": " << read.error.reason;
  EXPECT_EQ(read.data->z0, 75);
  ASSERT_EQ(read.data->rows.size(), 5u);
  const analysis::Ladder ladder = rfexport::analysisLadder(rfexport::pinetNetwork({2000_r, 50_r, 12_r}, 7_r).network);
  for (const analysis::TouchstoneRow& row : read.data->rows) {
    const analysis::SParameters s = analysis::sParameters(ladder, row.frequencyHz, 75);
    const analysis::Complex expected[] = {s.s11, s.s21, s.s12, s.s22};
    for (int k = 0; k < 4; ++k) EXPECT_LE(std::abs(row.s[static_cast<size_t>(k)] - expected[k]), 1e-9) << k;
  }
  // s1p: the input with its load, on the source's resistance matched at F.
  const Result one = rfcalc(kTank + "--format s1p --band 7:7:1 --z0 2000");
  const analysis::TouchstoneRead in = analysis::readTouchstone(one.out, 1);
  ASSERT_TRUE(in.ok()) << one.out;
  EXPECT_LT(std::abs(in.data->rows.at(0).s.at(0)), 1e-9);
}

TEST(Touchstone, SeveralDesignsAndTwoNetworksNeedAFolder) {
  EXPECT_EQ(rfcalc(kAmp + "--format s2p --band 140:150:5").code, 2);
  EXPECT_EQ(rfcalc(kTank + "--format s2p").code, 2);  // no band
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "rfcalc-builder-s2p";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ASSERT_EQ(rfcalc(kAmp + "--format s2p --band 140:150:5 --output " + dir.string()).code, 0);
  for (const char* name : {"vhfamp-1-in.s2p", "vhfamp-1-out.s2p"}) {
    std::ifstream f(dir / name);
    std::stringstream text;
    text << f.rdbuf();
    EXPECT_TRUE(analysis::readTouchstone(text.str(), 2).ok()) << name;
  }
  std::filesystem::remove_all(dir);
}

// A measured load: the band's rows against it, interpolated; a file in
// other units and formats gives the same rows; bad lines are refused with
// their numbers, quoting at most 80 characters.
TEST(MeasuredLoad, TheBandAgainstTheFile) {
  // 50 ohm exactly at 7 MHz, in RI on a 50 ohm reference and in MA on 75.
  const auto ri = scratchFile("ri.s1p", "! antenna\n# MHz S RI R 50\n6.5 0.2 0.1\n7 0 0\n7.5 0.2 -0.1\n");
  const auto ma = scratchFile("ma.s1p",
                              "! the same, in kHz, MA, on 75 ohm\n#KHZ s ma r 75\n\n7000 0.2 180 ! 50 ohm\n"
                              "7500 0.2 180\n");
  const Result a = rfcalc(kTank + "--band 7:7:1 --format csv --load " + ri.string());
  const Result b = rfcalc(kTank + "--band 7:7:1 --format csv --load " + ma.string());
  const Result plain = rfcalc(kTank + "--band 7:7:1 --format csv");
  ASSERT_EQ(a.code, 0) << a.err;
  ASSERT_EQ(b.code, 0) << b.err;
  auto ca = csvColumns(a.out), cb = csvColumns(b.out), cp = csvColumns(plain.out);
  EXPECT_NEAR(std::strtod(ca["vswr"][0].c_str(), nullptr), std::strtod(cp["vswr"][0].c_str(), nullptr), 1e-9);
  EXPECT_NEAR(std::strtod(cb["zin_r"][0].c_str(), nullptr), std::strtod(cp["zin_r"][0].c_str(), nullptr), 1e-6);
  // Between the points: halfway, S11 = 0.1 + 0.05j, Z = 50 (1 + S)/(1 - S).
  const Result mid = rfcalc(kTank + "--band 7.25:7.25:1 --format csv --load " + ri.string());
  const analysis::Complex S(0.1, -0.05), Z = 50.0 * (1.0 + S) / (1.0 - S);
  analysis::Ladder ladder = rfexport::analysisLadder(rfexport::pinetNetwork({2000_r, 50_r, 12_r}, 7_r).network);
  ladder.load = Z;
  EXPECT_NEAR(std::strtod(csvColumns(mid.out)["vswr"][0].c_str(), nullptr), analysis::ladderPoint(ladder, 7.25e6).vswr,
              1e-9);

  struct Bad {
    std::string text;
    std::string said;
  };
  const std::vector<Bad> bad = {
      {"# MHz S RI R 50\n6 0 0\n7 abc 0\n", ":3:"},
      {"! fine\n# MHz S RI R 50\n6 0 0\n7 0\n", ":4:"},
      {"# MHz S RI R 50\n7 0 0\n6 0 0\n", ":3:"},
      {"# MHz S RI R 50\n6 0 0\n7 " + std::string(500, 'x') + " 0\n", ":3:"},
  };
  for (const Bad& c : bad) {
    const auto file = scratchFile("bad.s1p", c.text);
    const Result r = rfcalc(kTank + "--band 6:7:0.5 --load " + file.string());
    EXPECT_EQ(r.code, 2) << c.text;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_LT(r.err.size(), 300u) << r.err;
  }
  // A file larger than a load file can be is not read whole.
  const auto big = scratchFile("big.s1p", "# MHz S RI R 50\n" + std::string(5 << 20, '!'));
  const Result huge = rfcalc(kTank + "--band 6:7:0.5 --load " + big.string());
  EXPECT_EQ(huge.code, 2);
  EXPECT_NE(huge.err.find("larger than 4 MB"), std::string::npos) << huge.err;
  std::filesystem::remove(big);
  // The band beyond the file's frequencies, and a load without a band.
  EXPECT_EQ(rfcalc(kTank + "--band 6:8:0.5 --load " + ri.string()).code, 2);
  EXPECT_EQ(rfcalc(kTank + "--load " + ri.string()).code, 2);
}

TEST(BuilderOptions, RefusedWhereTheyMeanNothing) {
  for (const std::string& line :
       {kTank + "--series E7", kTank + "--pairs", kTank + "--tolerance 100", kTank + "--tol-c 5", kTank + "--trials 10",
        kTank + "--tolerance 5 --trials 0", kTank + "--power -1", kTank + "--power x",
        kTank + "--tolerance 5 --seed -1", std::string("qelvo --freq 144 --elements 16 --power 10"),
        std::string("pimatch sweep --ra 50 --rl 12.5 --f1 3.5 --f2 7.5 --cs 100 --start 3 --step .5 --steps 9 "
                    "--qu 200 --series E12"),
        kTank + "--format s2p --band 6:8:1 --batch -"}) {
    SCOPED_TRACE(line);
    const Result r = rfcalc(line);
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_EQ(r.out, "");
  }
  // Csv columns are fixed by what was asked, the same for a design that failed.
  const Result csv = rfcalc("pinet --sweep q=1:12:11 --rs 2000 --freq 7 --power 10 --series E24 --format csv");
  auto c = csvColumns(csv.out);
  ASSERT_EQ(c["solved"].size(), 2u);
  EXPECT_EQ(c["solved"][0], "no");
  EXPECT_EQ(c["C1_vpeak"][0], "");
  EXPECT_NE(c["snapped_C1"][1], "");
}

}  // namespace
