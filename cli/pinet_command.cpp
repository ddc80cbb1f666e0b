// pinet and picell on the command line: a Pi network, and the Pi and Pi-L
// cells, between a source and a load resistance for a loaded Q.
#include "cli/command.hpp"
#include "cli/exports.hpp"
#include "cli/screen_text.hpp"
#include "picell/design.hpp"
#include "pinet/design.hpp"
#include "pinet/dialogue.hpp"

namespace cli {

namespace {

using numeric::operator""_r;
using numeric::Real48;


// A component the network cannot be built with.
bool negative(const pinet::Components& k, bool withL2) {
  return k.C1 < 0_r || k.C2 < 0_r || k.L1 < 0_r || (withL2 && k.L2 < 0_r);
}

void components(Report& out, const pinet::Components& k, bool withL2) {
  out.results.push_back(real("C1", "pF", k.C1 * 1000000000000_r));
  out.results.push_back(real("C2", "pF", k.C2 * 1000000000000_r));
  out.results.push_back(real("L1", "uH", k.L1 * 1000000_r));
  if (withL2) out.results.push_back(real("L2", "uH", k.L2 * 1000000_r));
}

constexpr std::string_view kLNetwork = "L-network: Q*Q + 1 lies within 0.01 of Rs/RL";
constexpr std::string_view kBeyond = "Rs/RL is above Q*Q + 1";

// The summary rows 18 to 22 and the warning of row 25.
void summary(Report& out, const pinet::PiInputs& p, const pinet::PiReactanceResult& r, const pinet::Components& k) {
  out.screen.push_back(at(10, "For source resistance of Rs = " + fixed(p.Rs, 6, 2) + " ohms,"));
  out.screen.push_back("         load   resistance of RL = " + fixed(p.RL, 6, 2) + " ohms");
  out.screen.push_back("         loaded Q = " + fixed(p.Q, 5, 0) + " and at frequency f =  " +
                       fixed(k.f / 1000000_r, 10, 3) + " MHz");
  out.screen.push_back("");
  if (r.solvable) {
    out.screen.push_back(at(10, pinet::componentValuesText(k, 3)));
  } else {
    out.screen.push_back(at(10, "No solution"));
  }
  if (r.noSolution || !r.solvable) out.screen.push_back(at(10, "No solution"));
  else if (r.lNetwork) out.screen.push_back(at(10, "L-network"));
}

void runPinet(Inputs& in, Report& out) {
  pinet::PiInputs p;
  p.Rs = in.positiveReal("rs");
  p.RL = in.positiveReal("rl");
  p.Q = in.positiveReal("q");
  const Real48 f = in.positiveReal("freq");
  out.exporter = [p, f](bool simulate) { return spiceExport({{"", rfexport::pinetNetwork(p, f)}}, simulate); };
  const pinet::PiReactanceResult r = pinet::piReactances(p);
  const pinet::Components k = pinet::componentValues(r, f);

  if (out.wantScreen) summary(out, p, r, k);

  if (r.lNetwork) out.warnings.emplace_back(kLNetwork);
  if (!r.solvable) {
    out.solved = false;
    out.failure = "no Pi network exists: Q is too low for the ratio of Rs and RL";
  } else if (r.noSolution || negative(k, false)) {
    out.solved = false;
    out.failure = std::string(kBeyond) + ", so a component would be negative";
  } else {
    components(out, k, false);
  }
}

// The result line of row 20 and the warning of row 25.
void resultLine(Report& out, const picell::CellReactanceResult& r, const pinet::Components& k, bool piL) {
  if (r.solvable) {
    std::string line = pinet::componentValuesText(k, 2);
    if (piL) line += " L2 = " + fixed(k.L2 * 1000000_r, 8, 2) + " uH";
    out.screen.push_back(at(5, line));
  } else {
    out.screen.push_back(at(5, "No solution"));
  }
  if (r.noSolution || !r.solvable) out.screen.push_back(at(10, "No solution"));
  else if (r.lNetwork) out.screen.push_back(at(10, "L-network"));
}

void runPicell(Inputs& in, Report& out, picell::CellKind kind) {
  picell::CellInputs c;
  c.kind = kind;
  c.Rs = in.positiveReal("rs");
  c.RL = in.positiveReal("rl");
  const bool piL = kind == picell::CellKind::PiL;
  if (piL) {
    if (c.Rs < c.RL) in.refuse("rs", "source resistance lower than load resistance, no PI-L cell", "at least --rl");
    if (in.given("ri")) {
      c.Ri = in.positiveReal("ri");
      if (!picell::riAccepted(c.Rs, c.RL, c.Ri)) in.refuse("ri", "choose another value of intermediate resistance");
    } else {
      c.Ri = picell::defaultRi(c.Rs, c.RL);
      out.inputs.push_back(real("ri", "ohm", c.Ri));
    }
  }
  c.Q = in.positiveReal("q");
  const Real48 f = in.positiveReal("freq");
  out.exporter = [c, f](bool simulate) { return spiceExport({{"", rfexport::picellNetwork(c, f)}}, simulate); };
  const picell::CellReactanceResult r = picell::cellReactances(c);
  const pinet::Components k = r.solvable ? pinet::componentValues(r.x, f) : pinet::Components{};

  if (out.wantScreen) resultLine(out, r, k, piL);

  if (r.lNetwork) out.warnings.emplace_back(kLNetwork);
  if (!r.solvable) {
    out.solved = false;
    out.failure = piL ? "no Pi-L cell exists for this Ri and Q (Ri equal to RL or Rs, or no Q left for the Pi section)"
                      : "no Pi cell exists: Q is too low for the ratio of Rs and RL";
  } else if (r.noSolution || negative(k, piL)) {
    out.solved = false;
    out.failure = r.noSolution ? std::string(kBeyond) + ", so a component would be negative"
                               : "a component would be negative";
  } else {
    components(out, k, piL);
  }
}

const OptionSpec kRs{"rs", Unit::Ohm, "source resistance", "above 0", ""};
const OptionSpec kRl{"rl", Unit::Ohm, "load resistance", "above 0", "50"};
const OptionSpec kQ{"q", Unit::None, "loaded Q", "above 0", ""};
const OptionSpec kFreq{"freq", Unit::MHz, "frequency of operation", "above 0", ""};

}  // namespace

ProgramSpec pinetSpec() {
  return {"pinet",
          {{"",
            "a Pi network",
            {kRs, kRl, kQ, kFreq},
            {{"C1", "pF"}, {"C2", "pF"}, {"L1", "uH"}},
            {},
            runPinet,
            "C1 is across the source, C2 across the load. Rs/RL above Q*Q + 1 has no solution (exit 1).",
            "spice"}},
          "rfcalc pinet --rs 2000 --rl 50 --q 12 --freq 7"};
}

ProgramSpec picellSpec() {
  return {"picell",
          {{"pi",
            "the Pi cell: shunt C1, series L1, shunt C2",
            {kRs, kRl, kQ, kFreq},
            {{"C1", "pF"}, {"C2", "pF"}, {"L1", "uH"}},
            {},
            [](Inputs& in, Report& out) { runPicell(in, out, picell::CellKind::Pi); },
            "",
            "spice"},
           {"pil",
            "the Pi-L cell: a Pi section to Ri, then an L section (series L2) to RL",
            {kRs, kRl,
             {"ri", Unit::Ohm, "intermediate resistance", "from RL to Rs", "sqrt(Rs*RL)"},
             kQ, kFreq},
            {{"C1", "pF"}, {"C2", "pF"}, {"L1", "uH"}, {"L2", "uH"}},
            {},
            [](Inputs& in, Report& out) { runPicell(in, out, picell::CellKind::PiL); },
            "Needs Rs at least RL. C2 holds both shunt capacitors at Ri.",
            "spice"}},
          "rfcalc picell pil --rs 2000 --rl 50 --q 12 --freq 7"};
}

}  // namespace cli
