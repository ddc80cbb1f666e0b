// A made design over a band, its plots, one file a design, and the antenna
// solver, through the command line in process.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "cli/testing/run_command_line.hpp"

namespace {

using cli::testing::Result;
using cli::testing::rfcalc;

// The csv rows as column name to cells.
std::map<std::string, std::vector<double>> csvColumns(const std::string& text) {
  std::istringstream s(text);
  std::string line;
  std::getline(s, line);
  std::vector<std::string> names;
  std::istringstream head(line);
  for (std::string c; std::getline(head, c, ',');) names.push_back(c.substr(0, c.find('[')));
  std::map<std::string, std::vector<double>> columns;
  while (std::getline(s, line)) {
    std::istringstream row(line);
    size_t i = 0;
    for (std::string c; std::getline(row, c, ',') && i < names.size(); ++i)
      columns[names[i]].push_back(std::strtod(c.c_str(), nullptr));
  }
  return columns;
}

double attribute(const std::string& svg, const std::string& name, size_t from = 0) {
  const size_t at = svg.find(name + "=\"", from);
  return at == std::string::npos ? NAN : std::strtod(svg.c_str() + at + name.size() + 2, nullptr);
}

// The first polyline's points in data units, by the plot area's mapping.
std::vector<std::pair<double, double>> plottedPoints(const std::string& svg) {
  const double px0 = attribute(svg, "data-px0"), px1 = attribute(svg, "data-px1");
  const double x0 = attribute(svg, "data-x0"), x1 = attribute(svg, "data-x1");
  const double py0 = attribute(svg, "data-py0"), py1 = attribute(svg, "data-py1");
  const double y0 = attribute(svg, "data-y0"), y1 = attribute(svg, "data-y1");
  const bool log = svg.find("data-log=\"1\"") != std::string::npos;
  const size_t line = svg.find("<polyline");
  const size_t at = svg.find("points=\"", line) + 8;
  std::istringstream points(svg.substr(at, svg.find('"', at) - at));
  std::vector<std::pair<double, double>> out;
  for (std::string p; points >> p;) {
    const double px = std::strtod(p.c_str(), nullptr), py = std::strtod(p.c_str() + p.find(',') + 1, nullptr);
    const double y = y0 + (py - py0) / (py1 - py0) * (y1 - y0);
    out.emplace_back(x0 + (px - px0) / (px1 - px0) * (x1 - x0), log ? std::pow(10.0, y) : y);
  }
  return out;
}

const std::string kPinet = "pinet --rs 2000 --q 12 --freq 7 ";

TEST(Band, TheMadeNetworkAtEachTestFrequency) {
  const Result r = rfcalc(kPinet + "--band 6:8:0.25 --format csv");
  ASSERT_EQ(r.code, 0) << r.err;
  auto c = csvColumns(r.out);
  ASSERT_EQ(c["test_f"].size(), 9u);
  // The same network at every row, matched at its own frequency only.
  for (double C1 : c["C1"]) EXPECT_EQ(C1, 120.938050907);
  EXPECT_NEAR(c["vswr"][4], 1, 1e-9);
  EXPECT_NEAR(c["zin_r"][4], 2000, 1e-6);
  EXPECT_GT(c["vswr"][0], 5);
  EXPECT_GT(c["return_loss"][4], 100);
  EXPECT_EQ(c.count("insertion_loss"), 0u);
  // With the inductor's Q the loss has a column; the match is no longer perfect.
  auto lossy = csvColumns(rfcalc(kPinet + "--band 7:7:1 --qu 100 --format csv").out);
  ASSERT_EQ(lossy["insertion_loss"].size(), 1u);
  EXPECT_GT(lossy["insertion_loss"][0], 0.05);
  EXPECT_GT(lossy["vswr"][0], 1.01);
  // Both of vhfamp's networks, each on its own columns.
  auto v =
      csvColumns(rfcalc("vhfamp --rul 50 --rb 5 --riz 50 --vcc 12 --po 10 --freq 144 --cout 30 --q 5 --band 144:144:1 "
                        "--format csv")
                     .out);
  EXPECT_NEAR(v["in_vswr"].at(0), 1, 1e-9);
  EXPECT_NEAR(v["out_vswr"].at(0), 1, 1e-9);
}

TEST(Band, RefusedWhereItMeansNothing) {
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"tormelix wire --diameter 1 --length 100 --band 1:2:1", "--band: rfcalc tormelix wire has no network"},
      {"qelvo --freq 144 --elements 16 --boom 20 --type 1 --dipole 10 --element 6 --band 140:148:1",
       "(with --simulate, the antenna over the band)"},
      {"pimatch sweep --ra 50 --rl 12.5 --f1 3.5 --f2 7.5 --cs 100 --start 3 --step 1 --steps 3 --qu 9 --band 3:4:1",
       "is a band of its own"},
      {"pinet --rs 2000 --q 12 --freq 7 --band 8:6:1", "0 < START <= STOP"},
      {"pinet --rs 2000 --q 12 --freq 7 --band 6:8", "expected START:STOP:STEP"},
      {"pinet --rs 2000 --q 12 --freq 7 --band 1:1e9:1e-3", "more than 100001 frequencies"},
      {"pinet --rs 2000 --q 12 --freq 7 --qu 100", "give --band too"},
      {"pinet --rs 2000 --q 12 --freq 7 --plot vswr", "--plot: chooses what --format svg draws"},
      {"pinet --rs 2000 --q 12 --freq 7 --format svg", "nothing to plot here"},
      {"pinet --rs 2000 --q 12 --freq 7 --solver nec2c", "--solver: chooses --simulate's antenna solver"},
      {"pinet --rs 2000 --q 12 --sweep freq=1:2:1 --format spice", "give --output DIR"},
  };
  for (const auto& c : cases) {
    const Result r = rfcalc(c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
    EXPECT_EQ(r.out, "") << c.args;
  }
}

// The plot's points read back are the csv's rows; the same bytes every time.
TEST(Plot, ThePointsAreTheRows) {
  const std::string band = kPinet + "--band 5:9:0.1";
  const Result svg = rfcalc(band + " --format svg");
  ASSERT_EQ(svg.code, 0) << svg.err;
  EXPECT_EQ(svg.out.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.out.find("</svg>"), std::string::npos);
  EXPECT_EQ(svg.out.find("href"), std::string::npos);  // nothing fetched
  EXPECT_EQ(rfcalc(band + " --format svg").out, svg.out);
  auto c = csvColumns(rfcalc(band + " --format csv").out);
  const auto points = plottedPoints(svg.out);
  ASSERT_EQ(points.size(), c["test_f"].size());
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(points[i].first, c["test_f"][i], 0.02);
    EXPECT_NEAR(std::log10(points[i].second), std::log10(c["vswr"][i]), 0.01) << i;
  }
  // Another column, a Smith chart, pimatch's sweep, a sweep of designs.
  EXPECT_NE(rfcalc(band + " --format svg --plot return_loss").out.find("return loss"), std::string::npos);
  EXPECT_NE(rfcalc(band + " --format svg --plot smith").out.find("normalised to 2000 ohm"), std::string::npos);
  EXPECT_EQ(rfcalc(band + " --format svg --plot nonsense").code, 2);
  EXPECT_EQ(rfcalc("pimatch sweep --ra 50 --rl 12.5 --f1 3.5 --f2 7.5 --cs 100 --start 3 --step .1 --steps 40 --qu 200 "
                   "--format svg")
                .code,
            0);
  const Result sweep = rfcalc("pinet --rs 2000 --q 12 --sweep freq=2:30:1 --format svg --plot C1");
  ASSERT_EQ(sweep.code, 0) << sweep.err;
  const auto swept = plottedPoints(sweep.out);
  ASSERT_EQ(swept.size(), 29u);
  EXPECT_NEAR(swept[5].first, 7, 0.05);
  EXPECT_NEAR(swept[5].second, 120.938, 0.5);
}

// Every design exported to a file of its own, each a whole deck or netlist.
TEST(Output, OneFileADesign) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "rfcalc-output-test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const Result r = rfcalc("pinet --rs 2000 --q 12 --sweep freq=7:14:7 --format spice --output " + dir.string());
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  for (const char* name : {"pinet-1.cir", "pinet-2.cir"}) {
    std::ifstream f(dir / name);
    std::stringstream text;
    text << f.rdbuf();
    EXPECT_NE(text.str().find(".end\n"), std::string::npos) << name;
    EXPECT_EQ(text.str().find("pinet-"), std::string::npos);
  }
  EXPECT_EQ(rfcalc(kPinet + "--format spice --output " + (dir / "none").string()).code, 2);
  EXPECT_EQ(rfcalc(kPinet + "--output " + dir.string()).code, 2);
  std::filesystem::remove_all(dir);
}

// The antenna is simulated in the program itself, on a path without nec2c.
TEST(Simulate, TheBuiltInSolverNeedsNoSimulator) {
  const char* path = std::getenv("PATH");
  const std::string saved = path ? path : "";
  setenv("PATH", "/nonexistent", 1);
  const std::string qelvo = "qelvo --freq 144 --elements 16 --boom 20 --type 1 --dipole 10 --element 6 --simulate";
  const Result r = rfcalc(qelvo + " --format json");
  const Result band = rfcalc(qelvo + " --band 143:145:1 --z0 75 --format csv");
  const Result svg = rfcalc(qelvo + " --format svg");
  setenv("PATH", saved.c_str(), 1);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  for (const char* figure : {"\"sim_gain\":", "\"sim_front_to_back\":", "\"sim_beam_h\":", "\"sim_beam_v\":",
                             "\"sim_feed_r\":", "\"sim_feed_x\":", "\"sim_vswr_50\":", "\"sim_side_lobe\":"})
    EXPECT_NE(r.out.find(figure), std::string::npos) << figure;
  ASSERT_EQ(band.code, 0) << band.err;
  auto c = csvColumns(band.out);
  EXPECT_EQ(c["test_f"], (std::vector<double>{143, 144, 145}));
  ASSERT_EQ(c["sim_vswr"].size(), 3u);
  EXPECT_GT(c["sim_gain"][1], 13.5);
  ASSERT_EQ(svg.code, 0) << svg.err;
  EXPECT_NE(svg.out.find("E-plane"), std::string::npos);
  EXPECT_NE(svg.out.find("H-plane"), std::string::npos);
}

}  // namespace
