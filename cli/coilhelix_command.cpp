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
Real48 Ranged(Inputs& in, std::string_view name) {
  long double v = in.Extended(name);
  if (!(v >= 0 && v <= 1000000000000.0L)) in.Refuse(name);
  return Real48(v);
}

std::string Fix(long double v, int width) { return FixedLong(v, width, 1, NumberBuild::Extended); }

// A zero entry is refused by name; a geometry that cannot be wound has no design.
bool Faulted(Inputs& in, Report& out, coilhelix::Fault f, std::string_view what) {
  using coilhelix::Fault;
  switch (f) {
    case Fault::None: return false;
    case Fault::ZeroInductance: in.Refuse("inductance", "must be above 0", "above 0 to 1e12");
    case Fault::ZeroDiameter: in.Refuse("diameter", "must be above 0", "above 0 to 1e12");
    case Fault::ZeroLength: in.Refuse("length", "must be above 0", "above 0 to 1e12");
    case Fault::CoilTooShort: out.failure = "the coil is too short for its diameter"; break;
    case Fault::ShortShield: out.failure = "the shield's inner length must exceed half its diameter"; break;
    case Fault::OutOfRange: out.failure = std::string(what) + " is out of the calculation range"; break;
  }
  out.solved = false;
  return true;
}

void RunCoil(Inputs& in, Report& out) {
  coilhelix::CoilInputs c;
  c.F = coilhelix::WorkingFrequency(Ranged(in, "freq"));
  c.nH = Ranged(in, "inductance");
  c.D = Ranged(in, "diameter");
  c.len = Ranged(in, "length");
  const coilhelix::CoilResults r = coilhelix::CoilDesign(c);
  if (Faulted(in, out, r.fault, "the coil")) return;
  out.results.push_back(Real("N", "turns", r.N));
  out.results.push_back(Result("wire_spaced_min", "mm", static_cast<double>(r.wireSpacedMin), Digits::Real48));
  out.results.push_back(Result("wire_spaced_max", "mm", static_cast<double>(r.wireSpacedMax), Digits::Real48));
  out.results.push_back(Real("wire_close", "mm", r.p));
  out.results.push_back(Real("Qu", "", r.Qu));
  out.screen.push_back("           Turns Numb. = " + Fix(r.N.toLongDouble(), 6));
  out.screen.push_back("           Wire Diam. (Space Between Turns) = " + Fix(r.wireSpacedMin, 6) + "  to " +
                       Fix(r.wireSpacedMax, 6) + " mm");
  out.screen.push_back("           Wire Diam. (No Space Between Turns) = " + Fix(r.p.toLongDouble(), 4));
  out.screen.push_back("           Coil Qu = " + Fix(r.Qu.toLongDouble(), 3));
}

void RunHelix(Inputs& in, Report& out) {
  coilhelix::HelixInputs h;
  h.F = coilhelix::WorkingFrequency(Ranged(in, "freq"));
  h.nH = Ranged(in, "inductance");
  h.D = Ranged(in, "diameter");
  h.H = Ranged(in, "length");
  const bool square = in.Word("shield") == "square";
  const coilhelix::HelixResults r = coilhelix::HelixDesign(h);
  if (Faulted(in, out, r.fault, "the helix")) return;
  out.results.push_back(Real("d", "mm", r.d));
  out.results.push_back(Real("b", "mm", r.b));
  out.results.push_back(Real("N", "turns", r.N));
  out.results.push_back(Result("wire_min", "mm", static_cast<double>(r.wireMin), Digits::Real48));
  out.results.push_back(Result("wire_max", "mm", static_cast<double>(r.wireMax), Digits::Real48));
  out.results.push_back(square ? Result("Qu", "", static_cast<double>(r.QuSquare), Digits::Real48)
                               : Real("Qu", "", r.Qu));
  if (static_cast<double>(h.H.toLongDouble()) < static_cast<double>(coilhelix::ShieldLengthHint(h.D)))
    out.warnings.push_back("the shield is shorter than 1.1 times its diameter (" +
                           Fix(coilhelix::ShieldLengthHint(h.D), 0) + " mm)");
  out.screen.push_back("           Helix Coil  Mean  Diam. = " + Fix(r.d.toLongDouble(), 5) + " mm");
  out.screen.push_back("           Helix Coil Lenght = " + Fix(r.b.toLongDouble(), 5) + " mm");
  out.screen.push_back("           Helix Turns Numb. = " + Fix(r.N.toLongDouble(), 5));
  out.screen.push_back("           Helix Wire Diam. = " + Fix(r.wireMin, 5) + " to " + Fix(r.wireMax, 5) + " mm");
  out.screen.push_back("           Round Helix Shield:  Helix  Qu = " + Fix(r.Qu.toLongDouble(), 3));
  out.screen.push_back("           Square Helix Shield: Helix  Qu = " + Fix(r.QuSquare, 3));
}

const OptionSpec kFreq{"freq", Unit::MHz, "working frequency", "0 to 1e12", ""};

}  // namespace

ProgramSpec CoilhelixSpec() {
  return {"coilhelix",
          {{"coil",
            "a single-layer air-core coil",
            {kFreq,
             {"inductance", Unit::nH, "coil inductance", "above 0 to 1e12", ""},
             {"diameter", Unit::mm, "coil inner diameter", "above 0 to 1e12", ""},
             {"length", Unit::mm, "coil (winding) length", "above 0 to 1e12", ""}},
            {{"N", "turns"}, {"wire_spaced_min", "mm"}, {"wire_spaced_max", "mm"}, {"wire_close", "mm"}, {"Qu", ""}},
            {},
            RunCoil,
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
            RunHelix,
            "d is the helix mean diameter, b its winding length; Qu is for the chosen shield."}},
          "rfcalc coilhelix coil --freq 100 --inductance 1000 --diameter 10 --length 20",
          false};
}

}  // namespace cli
