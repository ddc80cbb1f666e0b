// The analysis of each program's exported network against ngspice's AC
// analysis of the same netlist: input impedance and VSWR over the band, and
// each part's voltage and current. Skipped where ngspice is not installed.
#include "cli/export/network_analysis.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>
#include <sstream>

#include "cli/export/run_tool.hpp"

namespace rfexport {
namespace {

using numeric::operator""_r;

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string num(double v) {
  std::ostringstream o;
  o.precision(17);
  o << v;
  return o.str();
}

// What ngspice measured at one frequency.
struct Measured {
  std::complex<double> zin;
  double vswr = 0;
  double loadVolts = 0;           // |v| across the load
  std::vector<double> partVolts;  // |v| across each part
  std::vector<double> partAmps;   // |i| through each part
};

// The exported netlist's circuit, with a 0 V source in series with each part
// to read its current, and an AC analysis of its own at each frequency.
// `series` puts a resistance in series with a part (its name, ohms).
std::vector<Measured> runNgspice(const Network& n, const std::vector<double>& hz,
                                 const std::map<std::string, double>& series = {}) {
  const std::string netlist = spiceNetlist(n);
  std::istringstream in(netlist.substr(0, netlist.find(".control")));
  std::string circuit, loadNode;
  std::vector<std::pair<std::string, std::string>> nodes;  // across each part, in order
  for (std::string line; std::getline(in, line);) {
    const auto w = words(line);
    bool part = false;
    for (const LadderPart& p : n.parts)
      if (w.size() == 4 && w[0] == p.name) {
        part = true;
        std::string mid = "am_" + lower(p.name);
        auto r = series.find(p.name);
        if (r != series.end()) {
          circuit += "RQ_" + p.name + " " + w[1] + " rq_" + lower(p.name) + " " + num(r->second) + "\n";
          circuit += p.name + " rq_" + lower(p.name) + " " + mid + " " + w[3] + "\n";
        } else {
          circuit += p.name + " " + w[1] + " " + mid + " " + w[3] + "\n";
        }
        circuit += "VAM_" + p.name + " " + mid + " " + w[2] + " DC 0\n";
        nodes.push_back({w[1], w[2]});
      }
    if (!part) circuit += line + "\n";
    if (w.size() == 4 && w[0] == "RLOAD") loadNode = w[1];
  }
  auto v = [](const std::string& node) { return node == "0" ? std::string("0") : "v(" + node + ")"; };
  std::string control = ".control\nset noaskquit\nset numdgt=15\n";
  const std::string Rs = num(n.sourceOhms);
  for (size_t k = 0; k < hz.size(); ++k) {
    const std::string p = "k" + std::to_string(k) + "_";
    control += "ac lin 1 " + num(hz[k]) + " " + num(hz[k]) + "\n";
    control += "let " + p + "z = " + Rs + " * v(in) / (1 - v(in))\n";
    control += "let " + p + "rho = abs((" + p + "z - " + Rs + ") / (" + p + "z + " + Rs + "))\n";
    control += "let " + p + "zr = real(" + p + "z)\nlet " + p + "zi = imag(" + p + "z)\n";
    control += "let " + p + "vswr = (1 + " + p + "rho) / (1 - " + p + "rho)\n";
    control += "let " + p + "vl = mag(" + v(loadNode) + ")\n";
    std::string print = "print " + p + "zr " + p + "zi " + p + "vswr " + p + "vl";
    for (size_t i = 0; i < n.parts.size(); ++i) {
      const std::string name = lower(n.parts[i].name);
      control += "let " + p + "v_" + name + " = mag(" + v(nodes[i].first) + " - " + v(nodes[i].second) + ")\n";
      control += "let " + p + "i_" + name + " = mag(i(vam_" + name + "))\n";
      print += " " + p + "v_" + name + " " + p + "i_" + name;
    }
    control += print + "\n";
  }
  control += "quit 0\n.endc\n.end\n";

  const ToolRun run =
      runTool(findOnPath("ngspice"), {"-b", "{dir}/network.cir"}, {{"network.cir", circuit + control}}, "", 20);
  EXPECT_TRUE(run.started && !run.timedOut) << run.failure;
  // "name = value" lines, the name perhaps after its plot ("ac3.k0_zr").
  std::map<std::string, double> value;
  std::istringstream out(run.output);
  for (std::string line; std::getline(out, line);) {
    const auto w = words(line);
    if (w.size() < 3 || w[1] != "=") continue;
    const std::string key = w[0].substr(w[0].find('.') + 1);
    value[key] = std::strtod(w[2].c_str(), nullptr);
  }
  std::vector<Measured> m(hz.size());
  for (size_t k = 0; k < hz.size(); ++k) {
    const std::string p = "k" + std::to_string(k) + "_";
    auto get = [&](const std::string& key) {
      EXPECT_TRUE(value.count(p + key)) << "ngspice gave no " << p + key << "\n" << run.output << run.errorOutput;
      return value[p + key];
    };
    m[k].zin = {get("zr"), get("zi")};
    m[k].vswr = get("vswr");
    m[k].loadVolts = get("vl");
    for (const LadderPart& part : n.parts) {
      m[k].partVolts.push_back(get("v_" + lower(part.name)));
      m[k].partAmps.push_back(get("i_" + lower(part.name)));
    }
  }
  return m;
}

#define REQUIRE_NGSPICE() \
  if (findOnPath("ngspice").empty()) GTEST_SKIP() << "ngspice is not installed"

// The band's edges, the design frequency and two points between.
std::vector<double> checkFrequencies(const Network& n) {
  const double lo = n.bandLowHz, hi = n.bandHighHz;
  return {lo, lo + 0.3 * (hi - lo), n.designHz, lo + 0.8 * (hi - lo), hi};
}

TEST(NetworkAnalysis, AgreesWithNgspiceAcrossThePrograms) {
  REQUIRE_NGSPICE();
  const vhfamp::MatchingInputs amp{50_r, 5_r, 50_r, 12_r, 10_r, 144_r, 30_r, 5_r};
  const vhfamp::MatchingInputs amp432{50_r, 4_r, 50_r, 28_r, 25_r, 432_r, 12_r, 4_r};
  const vhfamp::MatchingInputs amp50{75_r, 10_r, 50_r, 13.8_r, 40_r, 50_r, 60_r, 8_r};
  const std::vector<std::pair<const char*, NetworkResult>> networks{
      {"pinet 2000/50 Q 12 at 7", pinetNetwork({2000_r, 50_r, 12_r}, 7_r)},
      {"pinet 5/50 Q 20 at 50", pinetNetwork({5_r, 50_r, 20_r}, 50_r)},
      {"pinet 5/600 Q 20 at 1.8", pinetNetwork({5_r, 600_r, 20_r}, 1.8_r)},
      {"pinet 50/50 Q 10 at 10", pinetNetwork({50_r, 50_r, 10_r}, 10_r)},
      {"pinet 200/50 Q 1.8 at 10", pinetNetwork({200_r, 50_r, 1.8_r}, 10_r)},
      {"pinet 1000/50 Q 4.36 at 3.5", pinetNetwork({1000_r, 50_r, 4.36_r}, 3.5_r)},
      {"pinet 5000/600 Q 2.9 at 50", pinetNetwork({5000_r, 600_r, 2.9_r}, 50_r)},
      {"pinet 5000/50 Q 20 at 50", pinetNetwork({5000_r, 50_r, 20_r}, 50_r)},
      {"picell Pi 2000/50 Q 12 at 7", picellNetwork({picell::CellKind::Pi, 2000_r, 50_r, 0_r, 12_r}, 7_r)},
      {"picell Pi 5/50 Q 10 at 50", picellNetwork({picell::CellKind::Pi, 5_r, 50_r, 0_r, 10_r}, 50_r)},
      {"picell Pi-L default Ri", picellNetwork({picell::CellKind::PiL, 2000_r, 50_r, 0_r, 12_r}, 7_r)},
      {"picell Pi-L Ri 500 at 14", picellNetwork({picell::CellKind::PiL, 2000_r, 50_r, 500_r, 12_r}, 14_r)},
      {"picell Pi-L 3000/75 at 1.8", picellNetwork({picell::CellKind::PiL, 3000_r, 75_r, 0_r, 15_r}, 1.8_r)},
      {"pimatch 50 to 12.5", pimatchNetwork({50_r, 12.5_r, 3.5_r, 7.5_r, 100_r})},
      {"pimatch 12.5 to 50", pimatchNetwork({12.5_r, 50_r, 3.5_r, 7.5_r, 100_r})},
      {"pimatch 3 to 50, 14 to 30", pimatchNetwork({3_r, 50_r, 14_r, 30_r, 0_r})},
      {"pimatch 50 to 6, sweep 1 to 12", pimatchNetwork({50_r, 6_r, 1.8_r, 4_r, 30_r}, 1, 12)},
      {"vhfamp input 144", vhfampInputNetwork(amp)},
      {"vhfamp output 144", vhfampOutputNetwork(amp)},
      {"vhfamp input 432", vhfampInputNetwork(amp432)},
      {"vhfamp output 432", vhfampOutputNetwork(amp432)},
      {"vhfamp input 50", vhfampInputNetwork(amp50)},
      {"vhfamp output 50", vhfampOutputNetwork(amp50)},
  };
  constexpr double kWatts = 1000;
  for (const auto& [name, n] : networks) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(n.ok) << n.error;
    const analysis::Ladder ladder = analysisLadder(n.network);
    ASSERT_EQ(ladder.parts.size(), n.network.parts.size());
    const std::vector<double> hz = checkFrequencies(n.network);
    const std::vector<Measured> spice = runNgspice(n.network, hz);
    const std::vector<analysis::LadderPoint> rows = analysis::bandResponse(ladder, hz, kWatts);
    bool mismatched = false;
    for (size_t k = 0; k < hz.size(); ++k) {
      SCOPED_TRACE(std::to_string(hz[k]) + " Hz");
      const analysis::LadderPoint& a = rows[k];
      const Measured& s = spice[k];
      EXPECT_NEAR(a.vswr, s.vswr, 1e-6 * s.vswr);
      EXPECT_LE(std::abs(a.zin - s.zin), 1e-7 * std::abs(s.zin)) << a.zin << " vs " << s.zin;
      mismatched |= a.vswr > 1.05;
      // ngspice's phasors scaled to the same power into the load, as RMS.
      const double scale = std::sqrt(kWatts / (s.loadVolts * s.loadVolts / n.network.loadOhms));
      for (size_t i = 0; i < ladder.parts.size(); ++i) {
        SCOPED_TRACE(ladder.parts[i].name);
        const double volts = std::sqrt(2.0) * scale * s.partVolts[i], amps = scale * s.partAmps[i];
        EXPECT_NEAR(a.stress[i].peakVolts, volts, 1e-6 * volts + 1e-9);
        EXPECT_NEAR(a.stress[i].rmsAmps, amps, 1e-6 * amps + 1e-9);
      }
    }
    EXPECT_LT(rows[2].vswr, 1.001);  // matched at F
    EXPECT_TRUE(mismatched) << "the band's edges should show the match falling off";
  }
}

// Unloaded Q's as series resistances |X| / Q at F: the same transducer loss
// and input as ngspice with those resistors.
TEST(NetworkAnalysis, LossyComponentsAgreeWithSeriesResistancesAtF) {
  REQUIRE_NGSPICE();
  struct Case {
    const char* name;
    NetworkResult n;
    double QL, QC;
  };
  const std::vector<Case> cases{
      {"pinet 2000/50 Q 12 at 7", pinetNetwork({2000_r, 50_r, 12_r}, 7_r), 150, 1000},
      {"picell Pi-L default Ri", picellNetwork({picell::CellKind::PiL, 2000_r, 50_r, 0_r, 12_r}, 7_r), 80, 400},
      {"vhfamp output 144", vhfampOutputNetwork({50_r, 5_r, 50_r, 12_r, 10_r, 144_r, 30_r, 5_r}), 120, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.n.ok) << c.n.error;
    const Network& n = c.n.network;
    const analysis::Ladder ladder = analysisLadder(n, c.QL, c.QC);
    const double w = 2 * std::numbers::pi * n.designHz;
    std::map<std::string, double> resistors;
    for (const analysis::LadderPart& p : ladder.parts) {
      const bool inductor = p.kind == analysis::LadderPart::ShuntL || p.kind == analysis::LadderPart::SeriesL;
      const double X = inductor ? w * p.value : 1 / (w * p.value);
      resistors[p.name] = X / p.Q;
      EXPECT_EQ(p.Q, inductor ? c.QL : c.QC);
    }
    const Measured s = runNgspice(n, {n.designHz}, resistors).front();
    const analysis::LadderPoint a = analysis::ladderPoint(ladder, n.designHz, 1);
    EXPECT_LE(std::abs(a.zin - s.zin), 1e-7 * std::abs(s.zin)) << a.zin << " vs " << s.zin;
    EXPECT_NEAR(a.vswr, s.vswr, 1e-6 * s.vswr);
    // A 1 V source: available power 1 / (4 Rs), into the load |v|^2 / RL.
    const double spiceLoss = -10 * std::log10(4 * n.sourceOhms * s.loadVolts * s.loadVolts / n.loadOhms);
    EXPECT_NEAR(a.transducerLossDb, spiceLoss, 1e-6);
    EXPECT_GT(a.transducerLossDb, 0.01);
    EXPECT_GT(a.dissipativeLossDb, 0.01);
  }
}

}  // namespace
}  // namespace rfexport
