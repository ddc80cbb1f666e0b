// The command line's ratings and complex-end fits held to ngspice: each
// design's network as the program builds it, run with a 0 V ammeter in
// series with each part; its phasors scaled to the power asked for into the
// load. Skipped where ngspice is not installed.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "cli/command.hpp"
#include "cli/export/network_analysis.hpp"
#include "cli/export/run_tool.hpp"

namespace {

using Complex = std::complex<double>;

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

std::string num(double v) {
  std::ostringstream o;
  o.precision(17);
  o << v;
  return o.str();
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// One design's networks as its command builds them, and its text output.
struct Design {
  cli::Report::Networks networks;
  std::map<std::string, double> values;
  int code = 0;
};

Design design(const std::string& line) {
  std::vector<std::string> args = words(line);
  Design d;
  std::istringstream in;
  std::ostringstream out, err;
  d.code = cli::runCommandLine(args, in, out, err);
  std::istringstream text(out.str());
  for (std::string l; std::getline(text, l);) {
    const size_t eq = l.find(" = ");
    if (eq != std::string::npos) d.values[l.substr(0, eq)] = std::strtod(l.c_str() + eq + 3, nullptr);
  }
  // The same design's networks from its own command.
  const cli::ProgramSpec* p = cli::findProgram(args[0]);
  size_t i = 1;
  const cli::Command* c = &p->commands.front();
  if (args[1].rfind("--", 0) != 0) {
    for (const cli::Command& k : p->commands)
      if (k.name == args[1]) c = &k;
    ++i;
  }
  std::map<std::string, std::string> given;
  for (; i + 1 < args.size(); i += 2) {
    const std::string name = args[i].substr(2);
    bool own = false;
    for (const cli::OptionSpec& o : c->options) own = own || o.name == name;
    if (own) given[name] = args[i + 1];
  }
  cli::Report r;
  r.wantScreen = false;
  cli::Inputs inputs(*c, given, r);
  c->run(inputs, r);
  d.networks = r.networks();
  return d;
}

struct Measured {
  Complex zin;  // behind the source's resistance
  double loadWatts = 0;
  std::map<std::string, double> volts, amps;  // |v| across, |i| through each part
};

// The ladder with its complex ends as ngspice elements at F: a source's
// series reactance after its resistance, a load's after the load's.
Measured runNgspice(const rfexport::Network& n) {
  const double F = n.designHz, w = 2 * std::numbers::pi * F;
  auto reactance = [&](const std::string& name, const std::string& a, const std::string& b, double X) {
    return X > 0 ? "L" + name + " " + a + " " + b + " " + num(X / w) + "\n"
                 : "C" + name + " " + a + " " + b + " " + num(-1 / (w * X)) + "\n";
  };
  std::string c = "* builder check\nV1 src 0 DC 0 AC 1\nRS src a " + num(n.sourceOhms) + "\n";
  std::string node = "a";
  if (n.sourceReactance != 0) {
    c += reactance("XS", "a", "b", n.sourceReactance);
    node = "b";
  }
  std::string print = "print zr zi il";
  int k = 0;
  for (const rfexport::LadderPart& p : n.parts) {
    const std::string name = lower(p.name), mid = "m_" + name;
    const bool shunt = p.kind == rfexport::LadderPart::ShuntC || p.kind == rfexport::LadderPart::ShuntL;
    const bool inductor = p.kind == rfexport::LadderPart::ShuntL || p.kind == rfexport::LadderPart::SeriesL;
    const std::string next = shunt ? "0" : "n" + std::to_string(++k);
    c += std::string(inductor ? "L" : "C") + "P" + name + " " + node + " " + mid + " " + num(p.value) + "\n";
    c += "VAM" + name + " " + mid + " " + next + " DC 0\n";
    print += " v_" + name + " i_" + name;
    if (!shunt) node = next;
  }
  c += "RLOAD " + node + " l1 " + num(n.loadOhms) + "\n";
  if (n.loadReactance != 0) c += reactance("XL", "l1", "l2", n.loadReactance);
  c += "VAMLOAD " + std::string(n.loadReactance != 0 ? "l2" : "l1") + " 0 DC 0\n";
  c += ".control\nset noaskquit\nset numdgt=15\nac lin 1 " + num(F) + " " + num(F) + "\n";
  c += "let z = " + num(n.sourceOhms) + " * v(a) / (1 - v(a))\nlet zr = real(z)\nlet zi = imag(z)\n";
  c += "let il = mag(i(vamload))\n";
  node = n.sourceReactance != 0 ? "b" : "a";
  k = 0;
  for (const rfexport::LadderPart& p : n.parts) {
    const std::string name = lower(p.name);
    const bool shunt = p.kind == rfexport::LadderPart::ShuntC || p.kind == rfexport::LadderPart::ShuntL;
    const std::string next = shunt ? "0" : "n" + std::to_string(++k);
    auto v = [](const std::string& x) { return x == "0" ? std::string("0") : "v(" + x + ")"; };
    c += "let v_" + name + " = mag(" + v(node) + " - " + v(next) + ")\nlet i_" + name + " = mag(i(vam" + name + "))\n";
    if (!shunt) node = next;
  }
  c += print + "\nquit 0\n.endc\n.end\n";
  const rfexport::ToolRun run =
      rfexport::runTool(rfexport::findOnPath("ngspice"), {"-b", "{dir}/check.cir"}, {{"check.cir", c}}, "", 20);
  EXPECT_TRUE(run.started && !run.timedOut) << run.failure;
  std::map<std::string, double> value;
  std::istringstream out(run.output);
  for (std::string line; std::getline(out, line);) {
    const auto w = words(line);
    if (w.size() >= 3 && w[1] == "=") value[w[0].substr(w[0].find('.') + 1)] = std::strtod(w[2].c_str(), nullptr);
  }
  EXPECT_TRUE(value.count("zr")) << c << run.output << run.errorOutput;
  Measured m;
  m.zin = {value["zr"], value["zi"]};
  m.loadWatts = value["il"] * value["il"] * n.loadOhms;
  for (const rfexport::LadderPart& p : n.parts) {
    m.volts[p.name] = value["v_" + lower(p.name)];
    m.amps[p.name] = value["i_" + lower(p.name)];
  }
  return m;
}

#define REQUIRE_NGSPICE() \
  if (rfexport::findOnPath("ngspice").empty()) GTEST_SKIP() << "ngspice is not installed"

double vswrOn(Complex z, double R) {
  const double rho = std::abs((z - R) / (z + R));
  return (1 + rho) / (1 - rho);
}

// --power's ratings at F against ngspice's voltages and currents, a design
// of each program (vhfamp's output network at its Po, the input at --power).
TEST(BuilderAgainstNgspice, RatingsOfEachProgram) {
  REQUIRE_NGSPICE();
  const std::vector<std::string> lines = {
      "pinet --rs 2000 --rl 50 --q 12 --freq 7 --power 1000",
      "picell pi --rs 1000 --rl 75 --q 10 --freq 14 --power 400",
      "picell pil --rs 3000 --rl 75 --q 15 --freq 1.8 --power 1500",
      "pimatch --ra 50 --rl 12.5 --f1 3.5 --f2 7.5 --cs 100 --power 100",
      "vhfamp --rul 50 --rb 5 --riz 50 --vcc 12 --po 10 --freq 144 --cout 30 --q 5 --power 0.5",
      "pinet --rs 2000-150j --rl 50+20j --q 12 --freq 7 --power 1000",
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    const Design d = design(line);
    ASSERT_EQ(d.code, 0);
    for (const auto& [prefix, n] : d.networks) {
      ASSERT_TRUE(n.ok) << n.error;
      const Measured s = runNgspice(n.network);
      const double watts = prefix == "out_" ? 10 : std::strtod(line.c_str() + line.find("--power ") + 8, nullptr);
      const double scale = std::sqrt(watts / s.loadWatts);
      for (const rfexport::LadderPart& p : n.network.parts) {
        SCOPED_TRACE(p.name);
        const double volts = std::numbers::sqrt2 * scale * s.volts.at(p.name), amps = scale * s.amps.at(p.name);
        ASSERT_TRUE(d.values.count(p.name + "_vpeak"));
        EXPECT_NEAR(d.values.at(p.name + "_vpeak"), volts, 1e-6 * volts + 1e-9);
        EXPECT_NEAR(d.values.at(p.name + "_irms"), amps, 1e-6 * amps + 1e-9);
        const double X = p.kind == rfexport::LadderPart::ShuntL || p.kind == rfexport::LadderPart::SeriesL
                             ? 2 * std::numbers::pi * n.network.designHz * p.value
                             : 1 / (2 * std::numbers::pi * n.network.designHz * p.value);
        EXPECT_NEAR(d.values.at(p.name + "_var"), amps * amps * X, 1e-6 * amps * amps * X + 1e-9);
      }
    }
  }
}

// Complex ends fitted by pinet and picell: matched in ngspice too, with the
// reactances as real inductors and capacitors at F.
TEST(BuilderAgainstNgspice, ComplexEndsMatched) {
  REQUIRE_NGSPICE();
  const std::vector<std::string> lines = {
      "pinet --rs 2000 --rl 50+20j --q 12 --freq 7",      "pinet --rs 2000-150j --rl 50-30j --q 12 --freq 7",
      "pinet --rs 12+8j --rl 50 --q 5 --freq 28",         "picell pi --rs 1000+300j --rl 75-20j --q 10 --freq 14",
      "picell pil --rs 2000 --rl 50+20j --q 12 --freq 7", "picell pil --rs 2000-150j --rl 50-40j --q 12 --freq 3.5",
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    const Design d = design(line);
    ASSERT_EQ(d.code, 0);
    const rfexport::NetworkResult& n = d.networks.at(0).second;
    ASSERT_TRUE(n.ok) << n.error;
    EXPECT_TRUE(n.network.sourceReactance != 0 || n.network.loadReactance != 0);
    const Measured s = runNgspice(n.network);
    EXPECT_LE(vswrOn(s.zin, n.network.sourceOhms), 1.001) << s.zin;
    // The command's own netlist carries the reactances too.
    const Design simulated = design(line + " --simulate");
    ASSERT_EQ(simulated.code, 0);
    ASSERT_TRUE(simulated.values.count("sim_vswr_f"));
    EXPECT_LE(simulated.values.at("sim_vswr_f"), 1.001);
  }
}

}  // namespace
