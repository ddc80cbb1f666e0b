// pimatch on the command line: the broadband C-L-C pi network between an
// amplifier and a line over a band, and its sweep over frequency.
#include "pimatch/command.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "cli/export/network_analysis.hpp"
#include "cli/exports.hpp"
#include "cli/screen_text.hpp"
#include "console/row_capture.hpp"
#include "pimatch/design.hpp"
#include "pimatch/dialogue.hpp"
#include "pimatch/sweep.hpp"

namespace pimatch {

namespace {

using cli::at;
using cli::Field;
using cli::Inputs;
using cli::OptionSpec;
using cli::real;
using cli::Report;
using cli::ResultSpec;
using cli::Unit;
using numeric::operator""_r;
using numeric::Real48;

// Above this at a band edge the network is no broadband match.
constexpr double kBandVswr = 2;

// What the network does at the band's edges, by its own complex analysis:
// a broadband design that is matched at F0 only says so.
void bandEdges(Report& out, const DesignInputs& d, const Design& r) {
  const rfexport::NetworkResult n = rfexport::pimatchNetwork(d);
  if (!n.ok) return;
  const analysis::Ladder ladder = rfexport::analysisLadder(n.network);
  const double f1 = d.F1.toDouble(), f2 = d.F2.toDouble();
  const double at1 = analysis::ladderPoint(ladder, f1 * 1e6).vswr, at2 = analysis::ladderPoint(ladder, f2 * 1e6).vswr;
  out.results.push_back(cli::result("vswr_f1", "", at1, cli::Digits::Double));
  out.results.push_back(cli::result("vswr_f2", "", at2, cli::Digits::Double));
  if (at1 <= kBandVswr && at2 <= kBandVswr) return;
  char text[160];
  std::snprintf(text, sizeof text, "matched at F0 = %.3g MHz only: VSWR %.3g at %.6g MHz and %.3g at %.6g MHz",
                (r.F0 / 1000000_r).toDouble(), at1, f1, at2, f2);
  out.warnings.emplace_back(text);
}

Design design(Inputs& in, Report& out, DesignInputs& d) {
  d.Ra = in.real("ra", entryAccepted);
  d.Rl = in.real("rl", entryAccepted);
  d.F1 = in.real("f1", entryAccepted);
  d.F2 = in.real("f2", entryAccepted);
  d.Cs = in.real("cs", entryAccepted);
  const Design r = synthesize(d);
  out.networks = [d] { return Report::Networks{{"", rfexport::pimatchNetwork(d)}}; };
  out.bandLowMHz = d.F1.toDouble();
  out.bandHighMHz = d.F2.toDouble();
  out.exporter = [networks = out.networks](const cli::ExportRequest& r) { return cli::spiceExport(networks(), r); };
  if (out.wantScreen)
    out.screen =
        console::capturedRows(numeric::NumberBuild::Real48, [&](console::WindowConsole& con) { writeDesign(con, r); });
  switch (r.status()) {
    case verdict::Status::NoSolution:
      out.solved = false;
      out.failure = "the design cubic has no root above 1";
      return r;
    case verdict::Status::NotRealizable:
      out.solved = false;
      out.failure = "the stray capacitance is larger than the capacitor at the source end, which would be negative";
      return r;
    case verdict::Status::Made: break;
  }
  out.results.push_back(real("C1", "pF", r.C1 * 1e12_r));
  out.results.push_back(real("C2", "pF", r.C2 * 1e12_r));
  out.results.push_back(real("L", "uH", r.L * 1000000_r));
  out.results.push_back(real("QL", "", r.QL));
  Field end;
  end.name = "C1_end";
  end.word = r.Swapped ? "load" : "source";
  out.results.push_back(end);
  out.results.push_back(real("Q", "", r.Q));
  out.results.push_back(real("F0", "MHz", r.F0 / 1000000_r));
  out.designMHz = (r.F0 / 1000000_r).toDouble();
  bandEdges(out, d, r);
  return r;
}

// A sweep row's frequency as the decimal the sweep means (start + k steps)
// where it differs from it only by the 6-byte real's rounding, accumulated
// over the rows; the sweep itself is computed as it always was.
double sweepDecimal(double MHz, double start, double step, int k, int rows) {
  char text[32];
  std::snprintf(text, sizeof text, "%.12g", start + step * k);
  const double decimal = std::strtod(text, nullptr);
  const double drift = std::ldexp(std::fabs(decimal), -38) * (rows + 1);
  // The decimal as a 6-byte value, which the column's digits are read from.
  return std::fabs(MHz - decimal) <= drift ? Real48(static_cast<long double>(decimal)).toDouble() : MHz;
}

void runDesign(Inputs& in, Report& out) {
  DesignInputs d;
  design(in, out, d);
}

void runSweep(Inputs& in, Report& out) {
  DesignInputs inputs;
  const Design d = design(in, out, inputs);
  Real48 Fs = in.real("start", entryAccepted);
  Real48 St = in.real("step", entryAccepted);
  // The number-of-steps field holds a whole number from 1 to 32767.
  const int N = numeric::trunc(in.real("steps", stepsAccepted));
  const Real48 Qu = in.real("qu", entryAccepted);
  if (!out.solved) return;
  // The export covers the sweep's band, from its first row to its last.
  const double first = (Fs + St).toDouble(), last = (Fs + St * Real48(N)).toDouble();
  out.networks = [inputs, first, last] {
    return Report::Networks{{"", rfexport::pimatchNetwork(inputs, first, last)}};
  };
  out.exporter = [networks = out.networks](const cli::ExportRequest& r) { return cli::spiceExport(networks(), r); };

  out.screen.push_back("");
  out.screen.push_back(at(10, kSweepHeading));
  out.screen.push_back("");
  Sweep sweep(d, {Fs, St, N, Qu});
  for (int i = 0; i < N; ++i) {
    const SweepRow row = sweep.next();
    if (out.wantScreen) out.screen.push_back(at(4, sweepRowText(row)));
    std::vector<Field> cells;
    auto cell = [&](std::string_view name, std::string_view unit, numeric::Checked g) {
      Field c = real(name, unit, g.ok() ? g.value() : 0_r);
      c.absent = !g.ok();
      cells.push_back(c);
    };
    cell("f", "MHz", row.MHz);
    cells.back().value = sweepDecimal(cells.back().value, Fs.toDouble(), St.toDouble(), i + 1, N);
    cell("VSWR", "", row.vswr);
    cell("delay", "", row.delay);
    cell("loss", "dB", row.loss);
    out.table.rows.push_back(std::move(cells));
  }
}

const std::vector<OptionSpec> kDesignOptions = {
    {"ra", Unit::Ohm, "amplifier output impedance", "above 0", ""},
    {"rl", Unit::Ohm, "line impedance", "above 0", "50"},
    {"f1", Unit::MHz, "lower band edge", "above 0", ""},
    {"f2", Unit::MHz, "upper band edge", "above 0", ""},
    {"cs", Unit::pF, "stray capacitance at the source end", "above 0", ""},
};

std::vector<OptionSpec> sweepOptions() {
  std::vector<OptionSpec> o = kDesignOptions;
  o.push_back({"start", Unit::MHz, "start frequency (the first row is at start + step)", "above 0", ""});
  o.push_back({"step", Unit::MHz, "frequency step", "above 0", ""});
  o.push_back({"steps", Unit::None, "number of steps (rows)", "1 to 32767", ""});
  o.push_back({"qu", Unit::None, "unloaded Q of the components", "above 0", ""});
  return o;
}

const std::vector<ResultSpec> kDesignResults = {{"C1", "pF"},  {"C2", "pF"},    {"L", "uH"},
                                                {"QL", ""},    {"C1_end", ""},  {"Q", ""},
                                                {"F0", "MHz"}, {"vswr_f1", ""}, {"vswr_f2", ""}};

}  // namespace

cli::ProgramSpec commandSpec() {
  return {"pimatch",
          {{"design",
            "the network (the default command)",
            kDesignOptions,
            kDesignResults,
            {},
            runDesign,
            "C1 is on the side of the larger impedance: C1_end says which end that is. The stray\n"
            "capacitance is taken off the capacitor at the source end. vswr_f1 and vswr_f2 are the\n"
            "network's VSWR at the band edges (lossless); above 2 at either edge is a warning.",
            "spice"},
           {"sweep",
            "the network, then VSWR, normalised delay and loss over frequency",
            sweepOptions(),
            kDesignResults,
            {{"f", "MHz"}, {"VSWR", ""}, {"delay", ""}, {"loss", "dB"}},
            runSweep,
            "A value the arithmetic cannot give (far above the band) is left empty.",
            "spice"}},
          "rfcalc pimatch --ra 50 --rl 12.5 --f1 3.5 --f2 7.5 --cs 100"};
}

}  // namespace pimatch
