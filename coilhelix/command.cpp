// coilhelix on the command line: a single-layer air-core coil, or a helix in
// a round or square shield, at a working frequency. Beside the original's
// figures, the modern ones of analysis/coil for the coil or helix it proposes.
#include "coilhelix/command.hpp"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "analysis/coil.hpp"
#include "analysis/wire_gauge.hpp"
#include "cli/screen_text.hpp"
#include "cli/wire_options.hpp"
#include "coilhelix/design.hpp"
#include "coilhelix/dialogue.hpp"
#include "console/row_capture.hpp"

namespace coilhelix {

namespace {

using cli::Digits;
using cli::InputError;
using cli::Inputs;
using cli::OptionSpec;
using cli::real;
using cli::Report;
using cli::result;
using cli::Unit;
using numeric::NumberBuild;
using numeric::Real48;

// The ranged entry: from 0 to 1e12, compared before the value is stored.
Real48 ranged(Inputs& in, std::string_view name) { return Real48(in.extended(name, entryAccepted)); }

std::string fix(long double v, int width) { return cli::fixedLong(v, width, 1, NumberBuild::Extended); }

// A zero entry is refused by name; a geometry that cannot be wound has no design.
bool faulted(Inputs& in, Report& out, Fault f, std::string_view what) {
  if (refusedEntry(f)) {
    const std::string_view name = f == Fault::ZeroInductance ? "inductance"
                                  : f == Fault::ZeroDiameter ? "diameter"
                                                             : "length";
    in.refuse(name, "must be above 0", "above 0 to 1e12");
  }
  if (statusOf(f) == verdict::Status::Made) return false;
  switch (f) {
    case Fault::CoilTooShort: out.failure = "the coil is too short for its diameter"; break;
    case Fault::ShortShield: out.failure = "the shield's inner length must exceed half its diameter"; break;
    default: out.failure = std::string(what) + " is out of the calculation range"; break;
  }
  out.solved = false;
  return true;
}

Real48 frequency(Inputs& in) {
  const Real48 F = workingFrequency(ranged(in, "freq"));
  if (!frequencyAccepted(F)) in.refuse("freq", "the working frequency must be above 0 MHz", "above 0 to 1e12");
  return F;
}

// The wire of the modern figures; `reported`: among the results (a gauge's
// diameter, or the one chosen from the range).
struct Wire {
  double mm = 0;
  bool reported = false;
};
std::optional<Wire> givenWire(Inputs& in, Report& out) {
  const std::optional<cli::WireOption> given = cli::wireOption(in, out);
  if (!given) return std::nullopt;
  return Wire{given->mm, given->byGauge};
}

// A gauge's size inside the proposed range, as a word ("none" when the range holds none).
cli::Field gaugeWord(std::string_view name, const std::optional<analysis::GaugeSize>& size) {
  cli::Field f;
  f.name = name;
  f.word = size ? analysis::gaugeName(size->n) : "none";
  return f;
}

void runCoil(Inputs& in, Report& out) {
  CoilInputs c;
  c.F = frequency(in);
  c.nH = ranged(in, "inductance");
  c.D = ranged(in, "diameter");
  c.len = ranged(in, "length");
  const std::optional<Wire> given = givenWire(in, out);
  const CoilResults r = coilDesign(c);
  if (out.wantScreen)
    out.screen =
        console::capturedRows(NumberBuild::Extended, [&](console::WindowConsole& con) { writeCoilResults(con, r); });
  if (faulted(in, out, r.fault, "the coil")) return;
  out.results.push_back(real("N", "turns", r.N));
  out.results.push_back(result("wire_spaced_min", "mm", static_cast<double>(r.wireSpacedMin), Digits::Real48));
  out.results.push_back(result("wire_spaced_max", "mm", static_cast<double>(r.wireSpacedMax), Digits::Real48));
  out.results.push_back(real("wire_close", "mm", r.p));
  out.results.push_back(real("Qu", "", r.Qu));

  const double low = static_cast<double>(r.wireSpacedMin), high = static_cast<double>(r.wireSpacedMax);
  const analysis::GaugesInRange sizes = analysis::gaugesBetween(low, high);
  out.results.push_back(gaugeWord("awg_in_range", sizes.awgNearest));
  out.results.push_back(gaugeWord("swg_in_range", sizes.swgNearest));
  // Without a wire given, the middle of the range for space between the turns.
  const Wire wire = given ? *given : Wire{(low + high) / 2, true};
  cli::reportCoilFigures(out,
                         analysis::coilFigures({r.N.toDouble(), c.D.toDouble(), analysis::DiameterIs::Inner,
                                                c.len.toDouble(), wire.mm, c.F.toDouble() / 1e6}),
                         wire.reported ? std::optional<double>(wire.mm) : std::nullopt,
                         "N and Qu are the original formulas'");
}

void runHelix(Inputs& in, Report& out) {
  HelixInputs h;
  h.F = frequency(in);
  h.nH = ranged(in, "inductance");
  h.D = ranged(in, "diameter");
  h.H = ranged(in, "length");
  const bool square = in.word("shield") == "square";
  const HelixResults r = helixDesign(h);
  if (out.wantScreen)
    out.screen =
        console::capturedRows(NumberBuild::Extended, [&](console::WindowConsole& con) { writeHelixResults(con, r); });
  if (faulted(in, out, r.fault, "the helix")) return;
  out.results.push_back(real("d", "mm", r.d));
  out.results.push_back(real("b", "mm", r.b));
  out.results.push_back(real("N", "turns", r.N));
  out.results.push_back(result("wire_min", "mm", static_cast<double>(r.wireMin), Digits::Real48));
  out.results.push_back(result("wire_max", "mm", static_cast<double>(r.wireMax), Digits::Real48));
  out.results.push_back(square ? result("Qu", "", static_cast<double>(r.QuSquare), Digits::Real48)
                               : real("Qu", "", r.Qu));
  const analysis::HelixFigures m =
      analysis::helicalResonator({r.N.toDouble(), r.d.toDouble(), r.b.toDouble(), h.D.toDouble(), h.H.toDouble(),
                                  square ? analysis::Shield::Square : analysis::Shield::Round});
  if (!m.ok()) {
    out.solved = false;
    out.failure = std::string(analysis::faultReason(m.fault));
    return;
  }
  out.results.push_back(result("f_resonant", "MHz", m.f0 / 1e6, Digits::Double));
  out.results.push_back(result("qu_model", "", m.Qu, Digits::Double));
  if (static_cast<double>(h.H.toLongDouble()) < static_cast<double>(shieldLengthHint(h.D)))
    out.warnings.push_back("the shield is shorter than 1.1 times its diameter (" + fix(shieldLengthHint(h.D), 0) +
                           " mm)");
  out.warnings.push_back(
      "f_resonant, qu_model: modern figures (the helical resonator of Macalpine and Schildknecht, the helix as "
      "built, qu_model at f_resonant); Qu is the original formula's, at the working frequency");
  for (std::string& w : analysis::helixWarnings(m)) out.warnings.push_back(std::move(w));
}

const OptionSpec kFreq{"freq", Unit::MHz, "working frequency", "above 0 to 1e12", ""};

}  // namespace

cli::ProgramSpec commandSpec() {
  return {
      "coilhelix",
      {{"coil",
        "a single-layer air-core coil",
        {kFreq,
         {"inductance", Unit::nH, "coil inductance", "above 0 to 1e12", ""},
         {"diameter", Unit::mm, "coil inner diameter", "above 0 to 1e12", ""},
         {"length", Unit::mm, "coil (winding) length", "above 0 to 1e12", ""},
         {"wire", Unit::mm, "wire diameter, bare, for the modern figures", "above 0", "(optional; or --awg, --swg)"},
         {"awg", Unit::None, "wire by American Wire Gauge", analysis::kAwgSizes, "(instead of --wire)"},
         {"swg", Unit::None, "wire by Standard Wire Gauge (BS 3737)", analysis::kSwgSizes, "(instead of --wire)"}},
        {{"N", "turns"},
         {"wire_spaced_min", "mm"},
         {"wire_spaced_max", "mm"},
         {"wire_close", "mm"},
         {"Qu", ""},
         {"awg_in_range", ""},
         {"swg_in_range", ""},
         {"wire", "mm"},
         {"L_accurate", "uH"},
         {"self_capacitance", "pF"},
         {"srf", "MHz"},
         {"q", ""},
         {"esr", "ohm"}},
        {},
        runCoil,
        "wire_spaced_min to wire_spaced_max: wire with space between the turns; wire_close: close-wound.\n"
        "awg_in_range, swg_in_range: the gauge sizes nearest the middle of that range (\"none\" if it holds none).\n"
        "L_accurate, self_capacitance, srf, q and esr (at --freq) are modern figures in double (Nagaoka-Rosa,\n"
        "Medhurst, Dowell; see coilhelix(1)) for the coil proposed: N turns over the length, its mean diameter\n"
        "the inner diameter plus the wire. The wire is --wire, --awg or --swg, else the middle of the range for\n"
        "space between the turns; wire is the one taken. A wire too thick for the pitch is no result (exit 1)."},
       {"helix",
        "a helix in a shield",
        {kFreq,
         {"inductance", Unit::nH, "helix inductance", "above 0 to 1e12", ""},
         {"diameter", Unit::mm, "shield inner diameter (round) or side (square)", "above 0 to 1e12", ""},
         {"length", Unit::mm, "shield inner length, best above 1.1 x diameter", "above diameter/2 to 1e12", ""},
         {"shield", Unit::None, "shield shape", "round|square", "round"}},
        {{"d", "mm"},
         {"b", "mm"},
         {"N", "turns"},
         {"wire_min", "mm"},
         {"wire_max", "mm"},
         {"Qu", ""},
         {"f_resonant", "MHz"},
         {"qu_model", ""}},
        {},
        runHelix,
        "d is the helix mean diameter, b its winding length; Qu is for the chosen shield.\n"
        "f_resonant and qu_model are modern figures in double: the helix as designed resonates at f_resonant\n"
        "in its shield (the helical resonator of Macalpine and Schildknecht; see coilhelix(1)), qu_model its\n"
        "unloaded Q there; the working frequency is reached with a tuning capacitance."}},
      "rfcalc coilhelix coil --freq 100 --inductance 1000 --diameter 10 --length 20",
      false};
}

}  // namespace coilhelix
