// tormelix on the command line: inductance of a straight wire, a flat strap,
// a single-layer coil and a shorted line section. Each command analyses (from
// the dimensions) or synthesises (from a wanted inductance), by the options given.
#include <cmath>
#include <initializer_list>

#include "cli/command.hpp"
#include "cli/screen_text.hpp"
#include "console/screen.hpp"
#include "tormelix/design.hpp"

namespace cli {

namespace {

using namespace tormelix;

float dec1(float v) { return displayRound(v, 10); }
float dec2(float v) { return displayRound(v, 100); }
float dec3(float v) { return displayRound(v, 1000); }

float Positive(Inputs& in, std::string_view name) {
  float v = in.Single(name);
  if (!(v > 0)) in.Refuse(name);
  return v;
}

// Analysis when `dimension` is given, synthesis when `wanted` is; not both.
bool Analysis(Inputs& in, std::string_view dimension, std::string_view wanted) {
  const bool a = in.Given(dimension), s = in.Given(wanted);
  if (a == s)
    throw InputError{"--" + std::string(dimension), "",
                     "give either --" + std::string(dimension) + " (analysis) or --" + std::string(wanted) +
                         " (synthesis)"};
  return a;
}

// Overflow or underflow in single precision leaves no number worth showing.
bool InRange(Report& out, std::initializer_list<float> values) {
  for (float v : values) {
    if (!std::isfinite(v)) {
      out.solved = false;
      out.failure = "values out of range, no result";
      out.screen = {"VALUES OUT OF RANGE - NO RESULT"};
      return false;
    }
  }
  return true;
}

void ValueLine(LineCatcher& c, std::string_view label, float v) {
  c.text(console::cp437(label));
  c.number(v);
  c.newline();
}

// The result line of both length syntheses.
void SynthesisLine(LineCatcher& c, float length, std::string_view unit, float reached) {
  c.text("L =");
  c.number(dec1(length));
  c.text(unit);
  c.zone();
  c.text("IND =");
  c.number(dec2(reached));
  c.text("nH");
  c.newline();
}

void Synthesis(Report& out, const LengthSynthesis& s, std::string_view unit) {
  const float l = milsToMm(s.length);
  if (!InRange(out, {l, s.reached})) return;
  out.results.push_back(Single("length", "mm", l));
  out.results.push_back(Single("reached", "nH", s.reached));
  if (s.passes >= kMaxPasses) out.warnings.push_back("the length search stopped after 500 passes");
  LineCatcher c;
  SynthesisLine(c, l, unit, s.reached);
  out.screen = c.Take();
}

void RunWire(Inputs& in, Report& out) {
  const float d = Positive(in, "diameter");
  LineCatcher c;
  if (Analysis(in, "length", "inductance")) {
    const float l = Positive(in, "length");
    const float L = wireInductance(mmToMils(d), mmToMils(l));
    if (!InRange(out, {L})) return;
    out.results.push_back(Single("L", "nH", L));
    ValueLine(c, "INDUCTANCE IN ( nH )     ", dec2(L));
    out.screen = c.Take();
  } else {
    Synthesis(out, wireLength(mmToMils(d), Positive(in, "inductance")), "mm");
  }
}

void RunStrap(Inputs& in, Report& out) {
  const float t = Positive(in, "thickness");
  const float w = Positive(in, "width");
  const StrapShape shape = strapShape(mmToMils(t), mmToMils(w));
  LineCatcher c;
  if (Analysis(in, "length", "inductance")) {
    const float l = Positive(in, "length");
    const float L = strapInductance(shape.t, shape.w, shape.C, mmToMils(l));
    if (!InRange(out, {L})) return;
    out.results.push_back(Single("L", "nH", L));
    ValueLine(c, "INDUCTANCE IN ( nH )    ", dec2(L));
    out.screen = c.Take();
  } else {
    Synthesis(out, strapLength(shape.t, shape.w, shape.C, Positive(in, "inductance")), "MM");
  }
}

void RunCoil(Inputs& in, Report& out) {
  const float D = Positive(in, "diameter");
  const float len = Positive(in, "length");
  LineCatcher c;
  if (Analysis(in, "turns", "inductance")) {
    const float L = coilInductance(diameterToRadiusInches(D), mmToInches(len), in.Single("turns"));
    if (!InRange(out, {L})) return;
    out.results.push_back(Single("L", "uH", L));
    ValueLine(c, "INDUCTANCE IN  ( µH )      ", dec2(L));
  } else {
    const float N = coilTurns(diameterToRadiusInches(D), mmToInches(len), Positive(in, "inductance"));
    if (!InRange(out, {N})) return;
    out.results.push_back(Single("N", "turns", N));
    ValueLine(c, "# OF TURNS                ", dec1(N));
  }
  out.screen = c.Take();
}

void RunLine(Inputs& in, Report& out) {
  const float Z0 = Positive(in, "z0");
  const float f = Positive(in, "freq");
  LineCatcher c;
  if (Analysis(in, "wavelengths", "inductance")) {
    const LineFromLength r = lineFromLength(Z0, mhzToHz(f), in.Single("wavelengths"));
    if (!InRange(out, {r.X, r.L, r.Cs})) return;
    out.results.push_back(Single("L", "nH", r.L));
    out.results.push_back(Single("X", "ohm", r.X));
    out.results.push_back(Single("Cs", "pF", r.Cs));
    c.text("INDUCTANCE =");
    c.number(dec2(r.L));
    c.text("nH");
    c.text("       REACTANCE =");
    c.number(dec2(r.X));
    c.text("       SHUNT CAP =");
    c.number(dec1(r.Cs));
    c.text("pF");
    c.newline();
  } else {
    const LineFromInductance r = lineFromInductance(Z0, mhzToHz(f), Positive(in, "inductance"));
    if (!InRange(out, {r.x, r.n, r.Cs})) return;
    out.results.push_back(Single("x", "", r.x));
    out.results.push_back(Single("n", "wavelengths", r.n));
    out.results.push_back(Single("Cs", "pF", r.Cs));
    if (r.x >= 1) out.warnings.push_back("XL/Z0 must be << 1 for a good approximation");
    c.text("XL/Z0 =");
    c.number(dec3(r.x));
    c.zone();
    c.text("   MUST BE << 1 FOR GOOD APPROX !");
    c.newline();
    c.text("SHUNT CAPACITOR         ");
    c.number(dec1(r.Cs));
    c.text("pF");
    c.newline();
    ValueLine(c, "LENGTH IN WAVELENGTHS   ", dec2(r.n));
  }
  out.screen = c.Take();
}

}  // namespace

ProgramSpec TormelixSpec() {
  return {"tormelix",
          "Inductance of a straight wire, a flat strap, a single-layer coil and a line section",
          {{"wire",
            "a straight round wire",
            {{"diameter", Unit::mm, "wire diameter", "above 0", ""},
             {"length", Unit::mm, "length: gives the inductance", "above 0", "(or --inductance)"},
             {"inductance", Unit::nH, "wanted inductance: gives the length", "above 0", "(or --length)"}},
            {{"L", "nH"}, {"length", "mm"}, {"reached", "nH"}},
            {},
            RunWire,
            "Give --length for the inductance, or --inductance for the length (and the inductance reached)."},
           {"strap",
            "a flat strap",
            {{"thickness", Unit::mm, "strap thickness", "above 0", ""},
             {"width", Unit::mm, "strap width", "above 0", ""},
             {"length", Unit::mm, "length: gives the inductance", "above 0", "(or --inductance)"},
             {"inductance", Unit::nH, "wanted inductance: gives the length", "above 0", "(or --length)"}},
            {{"L", "nH"}, {"length", "mm"}, {"reached", "nH"}},
            {},
            RunStrap,
            "Give --length for the inductance, or --inductance for the length. The sides may come in either order."},
           {"coil",
            "a single-layer coil",
            {{"diameter", Unit::mm, "coil diameter", "above 0", ""},
             {"length", Unit::mm, "coil length", "above 0", ""},
             {"turns", Unit::None, "number of turns: gives the inductance", "any number", "(or --inductance)"},
             {"inductance", Unit::uH, "wanted inductance: gives the turns", "above 0", "(or --turns)"}},
            {{"L", "uH"}, {"N", "turns"}},
            {},
            RunCoil,
            "Give --turns for the inductance, or --inductance (uH) for the turns."},
           {"line",
            "a shorted transmission-line section standing for an inductance (the menu's MICROSTRIP)",
            {{"z0", Unit::Ohm, "line impedance", "above 0", ""},
             {"freq", Unit::MHz, "frequency", "above 0", ""},
             {"wavelengths", Unit::None, "length in wavelengths: gives the inductance", "any number", "(or --inductance)"},
             {"inductance", Unit::nH, "inductance: gives the length", "above 0", "(or --wavelengths)"}},
            {{"L", "nH"}, {"X", "ohm"}, {"x", ""}, {"n", "wavelengths"}, {"Cs", "pF"}},
            {},
            RunLine,
            "Give --wavelengths for the inductance, or --inductance for the length; x is XL/Z0."}},
          "rfcalc tormelix wire --diameter 1 --length 100",
          false};
}

}  // namespace cli
