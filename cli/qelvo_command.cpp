// qelvo on the command line: a long Yagi of the QELVO kind, 9 to 40 elements.
#include <cmath>
#include <cstdio>

#include "cli/command.hpp"
#include "cli/exports.hpp"
#include "cli/screen_text.hpp"
#include "qelvo/design.hpp"
#include "qelvo/pages.hpp"

namespace cli {

namespace {

using namespace qelvo;

std::string Mm(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// A diameter farther than 20 mm from every class diameter is refused.
void CheckClass(Inputs& in, std::string_view name, const ClassPick& pick, float wavelength) {
  if (pick.accepted) return;
  const double lo = static_cast<double>(ThicknessCoefficient(1)) * wavelength * 1000;
  const double hi = static_cast<double>(ThicknessCoefficient(kClasses)) * wavelength * 1000;
  in.Refuse(name, "farther than 20 mm from every diameter class (MENJAJ PARAMETRE!)",
            "within 20 mm of a class diameter; the classes run from " + Mm(lo) + " to " + Mm(hi) + " mm here");
}

void Run(Inputs& in, Report& out) {
  Entry e;
  e.frequency = in.Single("freq");
  if (!UsableFrequency(e.frequency)) in.Refuse("freq");
  e.elements = in.Single("elements");
  if (!ElementCountAccepted(e.elements)) in.Refuse("elements");
  e.boomDiameter = in.Single("boom");
  if (!BoomAccepted(e.boomDiameter)) in.Refuse("boom");
  if (BoomTooThick(e.boomDiameter, e.frequency))
    in.Refuse("boom", "the boom is too thick for the frequency",
              "0 to a tenth of the wavelength, " + Mm(299792.0 * 0.1 / e.frequency) + " mm here");
  e.type = static_cast<Construction>(in.Word("type")[0] - '0');

  Design d;
  d.basic = ComputeBasic({e.frequency, e.elements, e.boomDiameter});
  e.dipoleDiameter = in.Single("dipole");
  if (!DiameterAccepted(e.dipoleDiameter)) in.Refuse("dipole");
  d.dipole = ComputeDipole(e.dipoleDiameter, d.basic.wavelength);
  CheckClass(in, "dipole", d.dipole.pick, d.basic.wavelength);
  e.elementDiameter = in.Single("element");
  if (!DiameterAccepted(e.elementDiameter)) in.Refuse("element");
  d.elements = ComputeElements(d.basic, e.elements, e.type, d.dipole.length, e.elementDiameter);
  CheckClass(in, "element", d.elements.pick, d.basic.wavelength);

  out.exporter = [e](bool simulate) {
    return NecExport({e.frequency, e.elements, e.boomDiameter, static_cast<int>(e.type), e.dipoleDiameter,
                      e.elementDiameter},
                     simulate);
  };
  const BasicDesign& b = d.basic;
  out.results.push_back(Single("wavelength", "m", b.wavelength));
  out.results.push_back(Single("boom_length", "mm", b.boomLength));
  out.results.push_back(Single("boom_wavelengths", "", b.boomWavelengths));
  out.results.push_back(Single("gain", "dBd", Gain(b.boomWavelengths)));
  out.results.push_back(Single("beam_h", "deg", b.beamH));
  out.results.push_back(Single("beam_v", "deg", b.beamV));
  out.results.push_back(Single("stack_h", "m", b.stackH));
  out.results.push_back(Single("stack_v", "m", b.stackV));
  out.results.push_back(Single("boom_correction", "mm", b.boomCorrection));

  // One row per element: 1 the reflector, 2 the dipole, then the directors.
  const int directors = CountUpTo(e.elements - 2);
  const auto position = DirectorPositions(b.wavelength, directors);
  auto row = [&](int i, float length, float pos) {
    out.table.rows.push_back({Result("element", "", i, Digits::Whole), Single("length", "mm", length),
                              Single("position", "mm", pos)});
  };
  row(1, d.elements.length[1], 0);
  row(2, BuiltDipoleLength(d.elements.length[2]), b.gap[1]);
  for (int j = 1; j <= directors; ++j) row(j + 2, d.elements.length[j + 2], position[j]);

  LineCatcher c;
  const Texts t(kTexts, out.screenInEnglish ? console::Language::English : console::Language::Serbian);
  SummaryLines(c, t, e, d);
  c.newline();
  ElementTable(c, t, e, d);
  c.newline();
  SpacingTable(c, t, d);
  out.screen = c.Take();
}

}  // namespace

ProgramSpec QelvoSpec() {
  return {"qelvo",
          {{"",
            "element lengths and spacings, boom, gain, beam widths and stacking distances",
            {{"freq", Unit::MHz, "centre frequency", "above 0", ""},
             {"elements", Unit::None, "number of elements", "9 to 40", ""},
             {"boom", Unit::mm, "boom diameter", "0 to a tenth of the wavelength", ""},
             {"type", Unit::None,
              "construction: 1 elements insulated from the boom (or a non-metal boom), 2 insulated and through a "
              "metal boom, 3 not insulated, through a metal boom",
              "1|2|3", ""},
             {"dipole", Unit::mm, "dipole diameter", "within 20 mm of a class diameter", ""},
             {"element", Unit::mm, "reflector and director diameter", "within 20 mm of a class diameter", ""}},
            {{"wavelength", "m"},
             {"boom_length", "mm"},
             {"boom_wavelengths", ""},
             {"gain", "dBd"},
             {"beam_h", "deg"},
             {"beam_v", "deg"},
             {"stack_h", "m"},
             {"stack_v", "m"},
             {"boom_correction", "mm"}},
            {{"element", ""}, {"length", "mm"}, {"position", "mm"}},
            Run,
            "Element 1 is the reflector, 2 the dipole (1.02 times its computed length, as the table\n"
            "shows it), 3 to N the directors; positions are from the reflector, lengths include the boom\n"
            "correction of types 2 and 3. --format nec leaves the boom correction out (NEC-2 has no boom).",
            "nec"}},
          "rfcalc qelvo --freq 144 --elements 16 --boom 20 --type 1 --dipole 10 --element 6"};
}

}  // namespace cli
