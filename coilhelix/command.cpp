// coilhelix on the command line: a single-layer air-core coil, or a helix in
// a round or square shield, at a working frequency.
#include "coilhelix/command.hpp"

#include "cli/screen_text.hpp"
#include "coilhelix/design.hpp"
#include "coilhelix/dialogue.hpp"
#include "console/row_capture.hpp"

namespace coilhelix {

namespace {

using cli::Digits;
using cli::Inputs;
using cli::OptionSpec;
using cli::Report;
using cli::Unit;
using cli::real;
using cli::result;
using numeric::NumberBuild;
using numeric::Real48;

// The ranged entry: from 0 to 1e12, compared before the value is stored.
Real48 ranged(Inputs& in, std::string_view name) { return Real48(in.extended(name, entryAccepted)); }

std::string fix(long double v, int width) { return cli::fixedLong(v, width, 1, NumberBuild::Extended); }

// A zero entry is refused by name; a geometry that cannot be wound has no design.
bool faulted(Inputs& in, Report& out, Fault f, std::string_view what) {
  if (refusedEntry(f)) {
    const std::string_view name =
        f == Fault::ZeroInductance ? "inductance" : f == Fault::ZeroDiameter ? "diameter" : "length";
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

void runCoil(Inputs& in, Report& out) {
  CoilInputs c;
  c.F = frequency(in);
  c.nH = ranged(in, "inductance");
  c.D = ranged(in, "diameter");
  c.len = ranged(in, "length");
  const CoilResults r = coilDesign(c);
  if (out.wantScreen)
    out.screen = console::capturedRows(NumberBuild::Extended,
                                       [&](console::WindowConsole& con) { writeCoilResults(con, r); });
  if (faulted(in, out, r.fault, "the coil")) return;
  out.results.push_back(real("N", "turns", r.N));
  out.results.push_back(result("wire_spaced_min", "mm", static_cast<double>(r.wireSpacedMin), Digits::Real48));
  out.results.push_back(result("wire_spaced_max", "mm", static_cast<double>(r.wireSpacedMax), Digits::Real48));
  out.results.push_back(real("wire_close", "mm", r.p));
  out.results.push_back(real("Qu", "", r.Qu));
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
    out.screen = console::capturedRows(NumberBuild::Extended,
                                       [&](console::WindowConsole& con) { writeHelixResults(con, r); });
  if (faulted(in, out, r.fault, "the helix")) return;
  out.results.push_back(real("d", "mm", r.d));
  out.results.push_back(real("b", "mm", r.b));
  out.results.push_back(real("N", "turns", r.N));
  out.results.push_back(result("wire_min", "mm", static_cast<double>(r.wireMin), Digits::Real48));
  out.results.push_back(result("wire_max", "mm", static_cast<double>(r.wireMax), Digits::Real48));
  out.results.push_back(square ? result("Qu", "", static_cast<double>(r.QuSquare), Digits::Real48)
                               : real("Qu", "", r.Qu));
  if (static_cast<double>(h.H.toLongDouble()) < static_cast<double>(shieldLengthHint(h.D)))
    out.warnings.push_back("the shield is shorter than 1.1 times its diameter (" +
                           fix(shieldLengthHint(h.D), 0) + " mm)");
}

const OptionSpec kFreq{"freq", Unit::MHz, "working frequency", "above 0 to 1e12", ""};

}  // namespace

cli::ProgramSpec commandSpec() {
  return {"coilhelix",
          {{"coil",
            "a single-layer air-core coil",
            {kFreq,
             {"inductance", Unit::nH, "coil inductance", "above 0 to 1e12", ""},
             {"diameter", Unit::mm, "coil inner diameter", "above 0 to 1e12", ""},
             {"length", Unit::mm, "coil (winding) length", "above 0 to 1e12", ""}},
            {{"N", "turns"}, {"wire_spaced_min", "mm"}, {"wire_spaced_max", "mm"}, {"wire_close", "mm"}, {"Qu", ""}},
            {},
            runCoil,
            "wire_spaced_min to wire_spaced_max: wire with space between the turns; wire_close: close-wound."},
           {"helix",
            "a helix in a shield",
            {kFreq,
             {"inductance", Unit::nH, "helix inductance", "above 0 to 1e12", ""},
             {"diameter", Unit::mm, "shield inner diameter (round) or side (square)", "above 0 to 1e12", ""},
             {"length", Unit::mm, "shield inner length, best above 1.1 x diameter", "above diameter/2 to 1e12", ""},
             {"shield", Unit::None, "shield shape", "round|square", "round"}},
            {{"d", "mm"}, {"b", "mm"}, {"N", "turns"}, {"wire_min", "mm"}, {"wire_max", "mm"}, {"Qu", ""}},
            {},
            runHelix,
            "d is the helix mean diameter, b its winding length; Qu is for the chosen shield."}},
          "rfcalc coilhelix coil --freq 100 --inductance 1000 --diameter 10 --length 20",
          false};
}

}  // namespace coilhelix
