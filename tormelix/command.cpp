// tormelix on the command line: inductance of a straight wire, a flat strap,
// a single-layer coil and a shorted line section. Each command analyses (from
// the dimensions) or synthesises (from a wanted inductance), by the options given.
// With the wire, the coil also has the modern figures of analysis/coil (in
// double, beside the original's single-precision formula).
#include "tormelix/command.hpp"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "analysis/coil.hpp"
#include "analysis/wire_gauge.hpp"
#include "cli/screen_text.hpp"
#include "cli/wire_options.hpp"
#include "tormelix/design.hpp"
#include "tormelix/dialogue.hpp"

namespace tormelix {

namespace {

using cli::Digits;
using cli::InputError;
using cli::Inputs;
using cli::LineCatcher;
using cli::Report;
using cli::Unit;

// Analysis when `dimension` is given, synthesis when `wanted` is; not both.
bool analysis(Inputs& in, std::string_view dimension, std::string_view wanted) {
  const bool a = in.given(dimension), s = in.given(wanted);
  if (a == s)
    throw InputError{
        "--" + std::string(dimension), "",
        "give either --" + std::string(dimension) + " (analysis) or --" + std::string(wanted) + " (synthesis)"};
  return a;
}

using Wire = cli::WireOption;

std::string_view failureText(Outcome o) {
  switch (o) {
    case Outcome::OutOfRange: return "values out of range, no result";
    case Outcome::TooShort: return "the length is too short for its cross-section: the formula gives no inductance";
    case Outcome::NotReached: return "the wanted inductance is not reached by any length";
    case Outcome::NoInductance: return "the line section gives no inductance at this length (it is not inductive)";
    case Outcome::Made: break;
  }
  return "";
}

// The screen's rows from the dialogue's own writer, and the verdict; false
// when there are no values to report.
template <typename Rows>
bool reportRows(Report& out, Outcome o, Rows rows) {
  LineCatcher c;
  rows(c);
  out.screen = c.take();
  if (statusOf(o) == verdict::Status::Made) return true;
  out.solved = false;
  out.failure = failureText(o);
  return false;
}

void synthesis(Report& out, const LengthSynthesis& s, std::string_view unit) {
  const float l = milsToMm(s.length);
  const Outcome o = synthesisOutcome(s, l);
  if (!reportRows(out, o, [&](LineCatcher& c) { synthesisRows(c, o, l, unit, s.reached); })) return;
  out.results.push_back(cli::single("length", "mm", l));
  out.results.push_back(cli::single("reached", "nH", s.reached));
  if (s.passes >= kMaxPasses) out.warnings.push_back("the length search stopped after 500 passes");
}

void runWire(Inputs& in, Report& out) {
  // A gauge stands for the diameter typed, as the dialogue would take it.
  const bool gauged = in.given("awg") || in.given("swg");
  const std::optional<Wire> gauge = gauged ? cli::wireOption(in, out, "diameter") : std::nullopt;
  if (!gauge && !in.given("diameter"))
    throw InputError{"--diameter", "", "required (wire diameter, above 0; or --awg, --swg)"};
  const float d = gauge ? static_cast<float>(gauge->mm) : in.single("diameter", entryAccepted);
  if (analysis(in, "length", "inductance")) {
    const float L = wireInductance(mmToMils(d), mmToMils(in.single("length", entryAccepted)));
    const Outcome o = analysisOutcome(L);
    if (reportRows(out, o, [&](LineCatcher& c) { wireAnalysisRows(c, o, L); }))
      out.results.push_back(cli::single("L", "nH", L));
  } else {
    synthesis(out, wireLength(mmToMils(d), in.single("inductance", entryAccepted)), "mm");
  }
  if (gauge && out.solved) out.results.push_back(cli::result("wire", "mm", gauge->mm, Digits::Double));
}

void runStrap(Inputs& in, Report& out) {
  const float t = in.single("thickness", entryAccepted);
  const float w = in.single("width", entryAccepted);
  const StrapShape shape = strapShape(mmToMils(t), mmToMils(w));
  if (analysis(in, "length", "inductance")) {
    const float L = strapInductance(shape.t, shape.w, shape.C, mmToMils(in.single("length", entryAccepted)));
    const Outcome o = analysisOutcome(L);
    if (reportRows(out, o, [&](LineCatcher& c) { strapAnalysisRows(c, o, L); }))
      out.results.push_back(cli::single("L", "nH", L));
  } else {
    synthesis(out, strapLength(shape.t, shape.w, shape.C, in.single("inductance", entryAccepted)), "MM");
  }
}

void runCoil(Inputs& in, Report& out) {
  const float D = in.single("diameter", entryAccepted);
  const float len = in.single("length", entryAccepted);
  const bool byTurns = analysis(in, "turns", "inductance");
  const float entry = byTurns ? in.single("turns") : in.single("inductance", entryAccepted);
  const std::optional<Wire> wire = cli::wireOption(in, out, "wire");
  double f = 0;
  if (in.given("freq")) {
    if (!wire) throw InputError{"--freq", in.text("freq"), "gives q and esr of the wire: give --wire, --awg or --swg"};
    f = cli::decimalOption(in, out, "freq", Unit::MHz);
  }
  float N = entry;
  if (byTurns) {
    const float L = coilInductance(diameterToRadiusInches(D), mmToInches(len), N);
    const Outcome o = finiteOutcome({L});
    if (!reportRows(out, o, [&](LineCatcher& c) { coilAnalysisRows(c, o, L); })) return;
    out.results.push_back(cli::single("L", "uH", L));
  } else {
    N = coilTurns(diameterToRadiusInches(D), mmToInches(len), entry);
    const Outcome o = finiteOutcome({N});
    if (!reportRows(out, o, [&](LineCatcher& c) { coilSynthesisRows(c, o, N); })) return;
    out.results.push_back(cli::single("N", "turns", N));
  }
  // The formula's diameter is to the wire centres: the mean diameter.
  // The coil as wound; a winding that cannot exist makes the whole design no result.
  if (wire)
    cli::reportCoilFigures(out, analysis::coilFigures({N, D, analysis::DiameterIs::Mean, len, wire->mm, f}),
                           wire->byGauge ? std::optional<double>(wire->mm) : std::nullopt,
                           std::string(byTurns ? "L" : "N") + " is the original formula's");
}

void runLine(Inputs& in, Report& out) {
  const float Z0 = in.single("z0", entryAccepted);
  const float f = in.single("freq", entryAccepted);
  if (analysis(in, "wavelengths", "inductance")) {
    const LineFromLength r = lineFromLength(Z0, mhzToHz(f), in.single("wavelengths"));
    const Outcome o = lineOutcome(r);
    if (!reportRows(out, o, [&](LineCatcher& c) { lineAnalysisRows(c, o, r); })) return;
    out.results.push_back(cli::single("L", "nH", r.L));
    out.results.push_back(cli::single("X", "ohm", r.X));
    out.results.push_back(cli::single("Cs", "pF", r.Cs));
  } else {
    const LineFromInductance r = lineFromInductance(Z0, mhzToHz(f), in.single("inductance", entryAccepted));
    const Outcome o = finiteOutcome({r.x, r.n, r.Cs});
    if (!reportRows(out, o, [&](LineCatcher& c) { lineSynthesisRows(c, o, r); })) return;
    out.results.push_back(cli::single("x", "", r.x));
    out.results.push_back(cli::single("n", "wavelengths", r.n));
    out.results.push_back(cli::single("Cs", "pF", r.Cs));
    out.warnings.push_back("XL/Z0 must be << 1 for a good approximation");
  }
}

// The gauges, each instead of the wire's diameter in mm.
const cli::OptionSpec kAwg{"awg", Unit::None, "wire by American Wire Gauge", analysis::kAwgSizes,
                           "(instead of --wire)"};
const cli::OptionSpec kSwg{"swg", Unit::None, "wire by Standard Wire Gauge (BS 3737)", analysis::kSwgSizes,
                           "(instead of --wire)"};
const cli::OptionSpec kStraightAwg{"awg", Unit::None, "wire by American Wire Gauge", analysis::kAwgSizes,
                                   "(instead of --diameter)"};
const cli::OptionSpec kStraightSwg{"swg", Unit::None, "wire by Standard Wire Gauge (BS 3737)", analysis::kSwgSizes,
                                   "(instead of --diameter)"};

}  // namespace

cli::ProgramSpec commandSpec() {
  return {
      "tormelix",
      {{"wire",
        "a straight round wire",
        {{"diameter", Unit::mm, "wire diameter", "above 0", "(or --awg, --swg)"},
         kStraightAwg,
         kStraightSwg,
         {"length", Unit::mm, "length: gives the inductance", "above 0", "(or --inductance)"},
         {"inductance", Unit::nH, "wanted inductance: gives the length", "above 0", "(or --length)"}},
        {{"L", "nH"}, {"length", "mm"}, {"reached", "nH"}, {"wire", "mm"}},
        {},
        runWire,
        "Give --length for the inductance, or --inductance for the length (and the inductance reached).\n"
        "The wire is --diameter or a gauge (--awg, --swg; wire is then its diameter).\n"
        "A length much shorter than the wire is thick gives no inductance (exit 1)."},
       {"strap",
        "a flat strap",
        {{"thickness", Unit::mm, "strap thickness", "above 0", ""},
         {"width", Unit::mm, "strap width", "above 0", ""},
         {"length", Unit::mm, "length: gives the inductance", "above 0", "(or --inductance)"},
         {"inductance", Unit::nH, "wanted inductance: gives the length", "above 0", "(or --length)"}},
        {{"L", "nH"}, {"length", "mm"}, {"reached", "nH"}},
        {},
        runStrap,
        "Give --length for the inductance, or --inductance for the length. The sides may come in either order.\n"
        "A wanted inductance that no length reaches is no result (exit 1)."},
       {"coil",
        "a single-layer coil",
        {{"diameter", Unit::mm, "coil diameter, to the wire centres (the mean diameter)", "above 0", ""},
         {"length", Unit::mm, "coil length", "above 0", ""},
         {"turns", Unit::None, "number of turns: gives the inductance", "any number", "(or --inductance)"},
         {"inductance", Unit::uH, "wanted inductance: gives the turns", "above 0", "(or --turns)"},
         {"wire", Unit::mm, "wire diameter, bare: gives the modern figures", "above 0", "(optional; or --awg, --swg)"},
         kAwg,
         kSwg,
         {"freq", Unit::MHz, "frequency, with the wire: gives q and esr", "above 0", "(optional)"}},
        {{"L", "uH"},
         {"N", "turns"},
         {"wire", "mm"},
         {"L_accurate", "uH"},
         {"self_capacitance", "pF"},
         {"srf", "MHz"},
         {"q", ""},
         {"esr", "ohm"}},
        {},
        runCoil,
        "Give --turns for the inductance, or --inductance (uH) for the turns.\n"
        "L and N are the original formula's (a current sheet). With the wire (--wire, --awg or --swg; wire is a\n"
        "gauge's diameter): L_accurate, self_capacitance, srf, and with --freq q and esr, are modern figures in\n"
        "double (Nagaoka-Rosa, Medhurst, Dowell; see tormelix(1)), for the N found in a synthesis. A winding that\n"
        "cannot exist (the turns do not fit the length, a wire as thick as the coil) is no result (exit 1)."},
       {"line",
        "a shorted transmission-line section standing for an inductance (the menu's MICROSTRIP)",
        {{"z0", Unit::Ohm, "line impedance", "above 0", ""},
         {"freq", Unit::MHz, "frequency", "above 0", ""},
         {"wavelengths", Unit::None, "length in wavelengths: gives the inductance", "any number", "(or --inductance)"},
         {"inductance", Unit::nH, "inductance: gives the length", "above 0", "(or --wavelengths)"}},
        {{"L", "nH"}, {"X", "ohm"}, {"x", ""}, {"n", "wavelengths"}, {"Cs", "pF"}},
        {},
        runLine,
        "Give --wavelengths for the inductance, or --inductance for the length; x is XL/Z0.\n"
        "A section that is not inductive at its length (a quarter wave or more) is no result (exit 1)."}},
      "rfcalc tormelix wire --diameter 1 --length 100",
      false};
}

}  // namespace tormelix
