// coilhelix on the command line: a single-layer air-core coil, or a helix in
// a round or square shield, at a working frequency.
#include "cli/command.hpp"
#include "cli/screen_text.hpp"
#include "coilhelix/design.hpp"

namespace cli {

namespace {

using numeric::NumberBuild;
using numeric::Real48;

// The ranged entry: from 0 to 1e12, compared before the value is stored.
Real48 ranged(Inputs& in, std::string_view name) {
  long double v = in.extended(name);
  if (!(v >= 0 && v <= 1000000000000.0L)) in.refuse(name);
  return Real48(v);
}

std::string fix(long double v, int width) { return fixedLong(v, width, 1, NumberBuild::Extended); }

// A zero entry is refused by name; a geometry that cannot be wound has no design.
bool faulted(Inputs& in, Report& out, coilhelix::Fault f, std::string_view what) {
  using coilhelix::Fault;
  switch (f) {
    case Fault::None: return false;
    case Fault::ZeroInductance: in.refuse("inductance", "must be above 0", "above 0 to 1e12");
    case Fault::ZeroDiameter: in.refuse("diameter", "must be above 0", "above 0 to 1e12");
    case Fault::ZeroLength: in.refuse("length", "must be above 0", "above 0 to 1e12");
    case Fault::CoilTooShort: out.failure = "the coil is too short for its diameter"; break;
    case Fault::ShortShield: out.failure = "the shield's inner length must exceed half its diameter"; break;
    case Fault::OutOfRange: out.failure = std::string(what) + " is out of the calculation range"; break;
  }
  out.solved = false;
  return true;
}

void runCoil(Inputs& in, Report& out) {
  coilhelix::CoilInputs c;
  c.F = coilhelix::workingFrequency(ranged(in, "freq"));
  c.nH = ranged(in, "inductance");
  c.D = ranged(in, "diameter");
  c.len = ranged(in, "length");
  const coilhelix::CoilResults r = coilhelix::coilDesign(c);
  if (faulted(in, out, r.fault, "the coil")) return;
  out.results.push_back(real("N", "turns", r.N));
  out.results.push_back(result("wire_spaced_min", "mm", static_cast<double>(r.wireSpacedMin), Digits::Real48));
  out.results.push_back(result("wire_spaced_max", "mm", static_cast<double>(r.wireSpacedMax), Digits::Real48));
  out.results.push_back(real("wire_close", "mm", r.p));
  out.results.push_back(real("Qu", "", r.Qu));
  out.screen.push_back("           Turns Numb. = " + fix(r.N.toLongDouble(), 6));
  out.screen.push_back("           Wire Diam. (Space Between Turns) = " + fix(r.wireSpacedMin, 6) + "  to " +
                       fix(r.wireSpacedMax, 6) + " mm");
  out.screen.push_back("           Wire Diam. (No Space Between Turns) = " + fix(r.p.toLongDouble(), 4));
  out.screen.push_back("           Coil Qu = " + fix(r.Qu.toLongDouble(), 3));
}

void runHelix(Inputs& in, Report& out) {
  coilhelix::HelixInputs h;
  h.F = coilhelix::workingFrequency(ranged(in, "freq"));
  h.nH = ranged(in, "inductance");
  h.D = ranged(in, "diameter");
  h.H = ranged(in, "length");
  const bool square = in.word("shield") == "square";
  const coilhelix::HelixResults r = coilhelix::helixDesign(h);
  if (faulted(in, out, r.fault, "the helix")) return;
  out.results.push_back(real("d", "mm", r.d));
  out.results.push_back(real("b", "mm", r.b));
  out.results.push_back(real("N", "turns", r.N));
  out.results.push_back(result("wire_min", "mm", static_cast<double>(r.wireMin), Digits::Real48));
  out.results.push_back(result("wire_max", "mm", static_cast<double>(r.wireMax), Digits::Real48));
  out.results.push_back(square ? result("Qu", "", static_cast<double>(r.QuSquare), Digits::Real48)
                               : real("Qu", "", r.Qu));
  if (static_cast<double>(h.H.toLongDouble()) < static_cast<double>(coilhelix::shieldLengthHint(h.D)))
    out.warnings.push_back("the shield is shorter than 1.1 times its diameter (" +
                           fix(coilhelix::shieldLengthHint(h.D), 0) + " mm)");
  out.screen.push_back("           Helix Coil  Mean  Diam. = " + fix(r.d.toLongDouble(), 5) + " mm");
  out.screen.push_back("           Helix Coil Lenght = " + fix(r.b.toLongDouble(), 5) + " mm");
  out.screen.push_back("           Helix Turns Numb. = " + fix(r.N.toLongDouble(), 5));
  out.screen.push_back("           Helix Wire Diam. = " + fix(r.wireMin, 5) + " to " + fix(r.wireMax, 5) + " mm");
  out.screen.push_back("           Round Helix Shield:  Helix  Qu = " + fix(r.Qu.toLongDouble(), 3));
  out.screen.push_back("           Square Helix Shield: Helix  Qu = " + fix(r.QuSquare, 3));
}

const OptionSpec kFreq{"freq", Unit::MHz, "working frequency", "0 to 1e12", ""};

}  // namespace

ProgramSpec coilhelixSpec() {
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

}  // namespace cli
