// tormelix on the command line: inductance of a straight wire, a flat strap,
// a single-layer coil and a shorted line section. Each command analyses (from
// the dimensions) or synthesises (from a wanted inductance), by the options given.
#include <cmath>
#include <initializer_list>

#include "cli/command.hpp"
#include "cli/screen_text.hpp"
#include "tormelix/design.hpp"
#include "tormelix/dialogue.hpp"

namespace cli {

namespace {

using namespace tormelix;


// Analysis when `dimension` is given, synthesis when `wanted` is; not both.
bool analysis(Inputs& in, std::string_view dimension, std::string_view wanted) {
  const bool a = in.given(dimension), s = in.given(wanted);
  if (a == s)
    throw InputError{"--" + std::string(dimension), "",
                     "give either --" + std::string(dimension) + " (analysis) or --" + std::string(wanted) +
                         " (synthesis)"};
  return a;
}

// Overflow or underflow in single precision leaves no number worth showing.
bool inRange(Report& out, std::initializer_list<float> values) {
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

void synthesis(Report& out, const LengthSynthesis& s, std::string_view unit) {
  const float l = milsToMm(s.length);
  if (!inRange(out, {l, s.reached})) return;
  out.results.push_back(single("length", "mm", l));
  out.results.push_back(single("reached", "nH", s.reached));
  if (s.passes >= kMaxPasses) out.warnings.push_back("the length search stopped after 500 passes");
  LineCatcher c;
  synthesisResult(c, l, unit, s.reached);
  out.screen = c.take();
}

void runWire(Inputs& in, Report& out) {
  const float d = in.positiveSingle("diameter");
  LineCatcher c;
  if (analysis(in, "length", "inductance")) {
    const float l = in.positiveSingle("length");
    const float L = wireInductance(mmToMils(d), mmToMils(l));
    if (!inRange(out, {L})) return;
    out.results.push_back(single("L", "nH", L));
    wireResult(c, L);
    out.screen = c.take();
  } else {
    synthesis(out, wireLength(mmToMils(d), in.positiveSingle("inductance")), "mm");
  }
}

void runStrap(Inputs& in, Report& out) {
  const float t = in.positiveSingle("thickness");
  const float w = in.positiveSingle("width");
  const StrapShape shape = strapShape(mmToMils(t), mmToMils(w));
  LineCatcher c;
  if (analysis(in, "length", "inductance")) {
    const float l = in.positiveSingle("length");
    const float L = strapInductance(shape.t, shape.w, shape.C, mmToMils(l));
    if (!inRange(out, {L})) return;
    out.results.push_back(single("L", "nH", L));
    strapResult(c, L);
    out.screen = c.take();
  } else {
    synthesis(out, strapLength(shape.t, shape.w, shape.C, in.positiveSingle("inductance")), "MM");
  }
}

void runCoil(Inputs& in, Report& out) {
  const float D = in.positiveSingle("diameter");
  const float len = in.positiveSingle("length");
  LineCatcher c;
  if (analysis(in, "turns", "inductance")) {
    const float L = coilInductance(diameterToRadiusInches(D), mmToInches(len), in.single("turns"));
    if (!inRange(out, {L})) return;
    out.results.push_back(single("L", "uH", L));
    coilResult(c, L);
  } else {
    const float N = coilTurns(diameterToRadiusInches(D), mmToInches(len), in.positiveSingle("inductance"));
    if (!inRange(out, {N})) return;
    out.results.push_back(single("N", "turns", N));
    coilTurnsResult(c, N);
  }
  out.screen = c.take();
}

void runLine(Inputs& in, Report& out) {
  const float Z0 = in.positiveSingle("z0");
  const float f = in.positiveSingle("freq");
  LineCatcher c;
  if (analysis(in, "wavelengths", "inductance")) {
    const LineFromLength r = lineFromLength(Z0, mhzToHz(f), in.single("wavelengths"));
    if (!inRange(out, {r.X, r.L, r.Cs})) return;
    out.results.push_back(single("L", "nH", r.L));
    out.results.push_back(single("X", "ohm", r.X));
    out.results.push_back(single("Cs", "pF", r.Cs));
    lineInductanceResult(c, r);
  } else {
    const LineFromInductance r = lineFromInductance(Z0, mhzToHz(f), in.positiveSingle("inductance"));
    if (!inRange(out, {r.x, r.n, r.Cs})) return;
    out.results.push_back(single("x", "", r.x));
    out.results.push_back(single("n", "wavelengths", r.n));
    out.results.push_back(single("Cs", "pF", r.Cs));
    out.warnings.push_back("XL/Z0 must be << 1 for a good approximation");
    lineLengthResult(c, r);
  }
  out.screen = c.take();
}

}  // namespace

ProgramSpec tormelixSpec() {
  return {"tormelix",
          {{"wire",
            "a straight round wire",
            {{"diameter", Unit::mm, "wire diameter", "above 0", ""},
             {"length", Unit::mm, "length: gives the inductance", "above 0", "(or --inductance)"},
             {"inductance", Unit::nH, "wanted inductance: gives the length", "above 0", "(or --length)"}},
            {{"L", "nH"}, {"length", "mm"}, {"reached", "nH"}},
            {},
            runWire,
            "Give --length for the inductance, or --inductance for the length (and the inductance reached)."},
           {"strap",
            "a flat strap",
            {{"thickness", Unit::mm, "strap thickness", "above 0", ""},
             {"width", Unit::mm, "strap width", "above 0", ""},
             {"length", Unit::mm, "length: gives the inductance", "above 0", "(or --inductance)"},
             {"inductance", Unit::nH, "wanted inductance: gives the length", "above 0", "(or --length)"}},
            {{"L", "nH"}, {"length", "mm"}, {"reached", "nH"}},
            {},
            runStrap,
            "Give --length for the inductance, or --inductance for the length. The sides may come in either order."},
           {"coil",
            "a single-layer coil",
            {{"diameter", Unit::mm, "coil diameter", "above 0", ""},
             {"length", Unit::mm, "coil length", "above 0", ""},
             {"turns", Unit::None, "number of turns: gives the inductance", "any number", "(or --inductance)"},
             {"inductance", Unit::uH, "wanted inductance: gives the turns", "above 0", "(or --turns)"}},
            {{"L", "uH"}, {"N", "turns"}},
            {},
            runCoil,
            "Give --turns for the inductance, or --inductance (uH) for the turns."},
           {"line",
            "a shorted transmission-line section standing for an inductance (the menu's MICROSTRIP)",
            {{"z0", Unit::Ohm, "line impedance", "above 0", ""},
             {"freq", Unit::MHz, "frequency", "above 0", ""},
             {"wavelengths", Unit::None, "length in wavelengths: gives the inductance", "any number",
              "(or --inductance)"},
             {"inductance", Unit::nH, "inductance: gives the length", "above 0", "(or --wavelengths)"}},
            {{"L", "nH"}, {"X", "ohm"}, {"x", ""}, {"n", "wavelengths"}, {"Cs", "pF"}},
            {},
            runLine,
            "Give --wavelengths for the inductance, or --inductance for the length; x is XL/Z0."}},
          "rfcalc tormelix wire --diameter 1 --length 100",
          false};
}

}  // namespace cli
