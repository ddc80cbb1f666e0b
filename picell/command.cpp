// picell on the command line: the Pi and the Pi-L cell between a source and
// a load resistance for a loaded Q.
#include "picell/command.hpp"

#include "cli/builder.hpp"
#include "cli/exports.hpp"
#include "console/row_capture.hpp"
#include "picell/design.hpp"
#include "picell/dialogue.hpp"
#include "pinet/command.hpp"

namespace picell {

namespace {

using cli::Inputs;
using cli::OptionSpec;
using cli::Report;
using cli::Unit;
using numeric::operator""_r;
using numeric::Real48;

void run(Inputs& in, Report& out, CellKind kind) {
  CellInputs c;
  c.kind = kind;
  const bool piL = kind == CellKind::PiL;
  // A complex end across a shunt capacitor is designed for its parallel
  // resistance; the Pi-L cell's load is in series with L2, designed for R.
  using rfexport::EndForm;
  const EndForm loadForm = piL ? EndForm::Series : EndForm::Parallel;
  const std::optional<std::complex<double>> Zs = in.complexOhms("rs");
  c.Rs = Zs ? cli::designOhms(in, "rs", *Zs, EndForm::Parallel) : in.real("rs", entryAccepted);
  const std::optional<std::complex<double>> ZL = in.complexOhms("rl");
  c.RL = ZL ? cli::designOhms(in, "rl", *ZL, loadForm) : in.real("rl", entryAccepted);
  if (piL) {
    if (!piLResistancesAccepted(c.Rs, c.RL))
      in.refuse("rs", "source resistance lower than load resistance, no PI-L cell", "at least --rl");
    if (in.given("ri")) {
      c.Ri = in.real("ri", entryAccepted);
      if (!riAccepted(c.Rs, c.RL, c.Ri)) in.refuse("ri", "choose another value of intermediate resistance");
    } else {
      c.Ri = defaultRi(c.Rs, c.RL);
      out.inputs.push_back(cli::real("ri", "ohm", c.Ri));
    }
  }
  c.Q = in.real("q", entryAccepted);
  const Real48 f = in.real("freq", entryAccepted);
  out.networks = [c, f] { return Report::Networks{{"", rfexport::picellNetwork(c, f)}}; };
  cli::FittedEnds fitted;
  if (Zs || ZL) {
    fitted = cli::fitEnds(rfexport::picellNetwork(c, f), Zs, c.Rs, EndForm::Parallel, ZL, c.RL, loadForm);
    out.networks = [n = fitted.network] { return Report::Networks{{"", n}}; };
  }
  out.designMHz = f.toDouble();
  out.exporter = [networks = out.networks](const cli::ExportRequest& r) { return cli::spiceExport(networks(), r); };
  const CellReactanceResult r = cellReactances(c);
  const pinet::Verdict v = verdictOf(r);
  const pinet::Components k = r.solvable ? pinet::componentValues(r.x, f) : pinet::Components{};
  if (out.wantScreen) {
    const console::Language language = out.screenInEnglish ? console::Language::English : console::Language::Serbian;
    out.screen = console::capturedRows(
        numeric::NumberBuild::Real48, [&](console::WindowConsole& con) { writeCellResult(con, language, kind, v, k); });
  }
  pinet::reportVerdict(out, v);
  if (v.reason == pinet::Reason::QTooLow)
    out.failure = piL ? "no Pi-L cell exists for this Ri and Q (Ri equal to RL or Rs, or no Q left for the Pi section)"
                      : "no Pi cell exists: Q is too low for the ratio of Rs and RL";
  if (v.status != verdict::Status::Made) return;
  out.results.push_back(cli::real("C1", "pF", k.C1 * 1000000000000_r));
  out.results.push_back(cli::real("C2", "pF", k.C2 * 1000000000000_r));
  out.results.push_back(cli::real("L1", "uH", k.L1 * 1000000_r));
  if (piL) out.results.push_back(cli::real("L2", "uH", k.L2 * 1000000_r));
  if (Zs || ZL) cli::reportFittedEnds(out, fitted);
}

const OptionSpec kRs{"rs", Unit::Ohm, "source resistance", "above 0", ""};
const OptionSpec kRl{"rl", Unit::Ohm, "load resistance", "above 0", "50"};
const OptionSpec kQ{"q", Unit::None, "loaded Q", "above 0", ""};
const OptionSpec kFreq{"freq", Unit::MHz, "frequency of operation", "above 0", ""};

}  // namespace

cli::ProgramSpec commandSpec() {
  return {"picell",
          {{"pi",
            "the Pi cell: shunt C1, series L1, shunt C2",
            {kRs, kRl, kQ, kFreq},
            {{"C1", "pF"}, {"C2", "pF"}, {"L1", "uH"}},
            {},
            [](Inputs& in, Report& out) { run(in, out, CellKind::Pi); },
            "--rs and --rl take R+jX (50+20j): the end's reactance goes into C1 or C2.",
            "spice"},
           {"pil",
            "the Pi-L cell: a Pi section to Ri, then an L section (series L2) to RL",
            {kRs, kRl, {"ri", Unit::Ohm, "intermediate resistance", "from RL to Rs", "sqrt(Rs*RL)"}, kQ, kFreq},
            {{"C1", "pF"}, {"C2", "pF"}, {"L1", "uH"}, {"L2", "uH"}},
            {},
            [](Inputs& in, Report& out) { run(in, out, CellKind::PiL); },
            "Needs Rs at least RL. C2 holds both shunt capacitors at Ri. A complex --rl (R+jX) is in\n"
            "series with L2, which takes its reactance; a complex --rs goes into C1.",
            "spice"}},
          "rfcalc picell pil --rs 2000 --rl 50 --q 12 --freq 7"};
}

}  // namespace picell
