// pinet on the command line: a Pi network between a source and a load
// resistance for a loaded Q.
#include "pinet/command.hpp"

#include "cli/builder.hpp"
#include "cli/exports.hpp"
#include "console/row_capture.hpp"
#include "pinet/design.hpp"
#include "pinet/dialogue.hpp"

namespace pinet {

namespace {

using cli::Inputs;
using cli::OptionSpec;
using cli::Report;
using cli::Unit;
using numeric::operator""_r;

}  // namespace

// Shared with picell, whose cells end in the same verdicts.
std::string_view reasonText(Reason r) {
  switch (r) {
    case Reason::QTooLow: return "no Pi network exists: Q is too low for the ratio of Rs and RL";
    case Reason::C1Negative: return "C1 would be negative";
    case Reason::C2Negative: return "C2 would be negative";
    case Reason::None: break;
  }
  return "";
}

void reportVerdict(Report& out, const Verdict& v) {
  if (v.lNetwork) out.warnings.emplace_back("L-network: Q*Q + 1 lies within 0.01 of Rs/RL");
  if (v.noSolution && v.status == verdict::Status::Made) out.warnings.emplace_back("Rs/RL is above Q*Q + 1");
  if (v.status != verdict::Status::Made) {
    out.solved = false;
    out.failure = reasonText(v.reason);
  }
}

namespace {

void run(Inputs& in, Report& out) {
  PiInputs p;
  // A complex end is designed for its parallel resistance; its reactance
  // goes into the capacitor across it.
  using rfexport::EndForm;
  const std::optional<std::complex<double>> Zs = in.complexOhms("rs");
  p.Rs = Zs ? cli::designOhms(in, "rs", *Zs, EndForm::Parallel) : in.real("rs", entryAccepted);
  const std::optional<std::complex<double>> ZL = in.complexOhms("rl");
  p.RL = ZL ? cli::designOhms(in, "rl", *ZL, EndForm::Parallel) : in.real("rl", entryAccepted);
  p.Q = in.real("q", entryAccepted);
  const numeric::Real48 f = in.real("freq", entryAccepted);
  out.networks = [p, f] { return Report::Networks{{"", rfexport::pinetNetwork(p, f)}}; };
  cli::FittedEnds fitted;
  if (Zs || ZL) {
    fitted = cli::fitEnds(rfexport::pinetNetwork(p, f), Zs, p.Rs, EndForm::Parallel, ZL, p.RL, EndForm::Parallel);
    out.networks = [n = fitted.network] { return Report::Networks{{"", n}}; };
  }
  out.designMHz = f.toDouble();
  out.exporter = [networks = out.networks](const cli::ExportRequest& r) { return cli::spiceExport(networks(), r); };
  const PiReactanceResult r = piReactances(p);
  const Verdict v = verdictOf(r);
  const Components k = componentValues(r, f);
  if (out.wantScreen)
    out.screen = console::capturedRows(numeric::NumberBuild::Real48,
                                       [&](console::WindowConsole& con) { writeSummary(con, p, v, k); });
  reportVerdict(out, v);
  if (v.status != verdict::Status::Made) return;
  out.results.push_back(cli::real("C1", "pF", k.C1 * 1000000000000_r));
  out.results.push_back(cli::real("C2", "pF", k.C2 * 1000000000000_r));
  out.results.push_back(cli::real("L1", "uH", k.L1 * 1000000_r));
  if (Zs || ZL) cli::reportFittedEnds(out, fitted);
}

}  // namespace

cli::ProgramSpec commandSpec() {
  return {"pinet",
          {{"",
            "a Pi network",
            {{"rs", Unit::Ohm, "source resistance", "above 0", ""},
             {"rl", Unit::Ohm, "load resistance", "above 0", "50"},
             {"q", Unit::None, "loaded Q", "above 0", ""},
             {"freq", Unit::MHz, "frequency of operation", "above 0", ""}},
            {{"C1", "pF"}, {"C2", "pF"}, {"L1", "uH"}},
            {},
            run,
            "C1 is across the source, C2 across the load. No network for a Q too low for Rs/RL, and\n"
            "none that needs a negative capacitor (exit 1). --rs and --rl take R+jX (50+20j): the\n"
            "end's reactance goes into C1 or C2, and C1, C2 are then the capacitors to fit.",
            "spice"}},
          "rfcalc pinet --rs 2000 --rl 50 --q 12 --freq 7"};
}

}  // namespace pinet
