// qelvo on the command line: a long Yagi of the QELVO kind, 9 to 40 elements.
#include "qelvo/command.hpp"

#include <cstdio>

#include "cli/exports.hpp"
#include "cli/screen_text.hpp"
#include "qelvo/design.hpp"
#include "qelvo/pages.hpp"

namespace qelvo {

namespace {

using cli::Digits;
using cli::Inputs;
using cli::Report;
using cli::result;
using cli::single;
using cli::Unit;

std::string mm(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// A diameter the design refuses, with the values allowed.
void checkDiameter(Inputs& in, std::string_view name, DiameterRefusal why, float wavelength) {
  if (why == DiameterRefusal::None) return;
  if (why == DiameterRefusal::LengthsMeaningless)
    in.refuse(name, "the element lengths would be meaningless: the diameter is too large for this frequency",
              "a thinner element");
  const double lo = static_cast<double>(thicknessCoefficient(1)) * wavelength * 1000;
  const double hi = static_cast<double>(thicknessCoefficient(kClasses)) * wavelength * 1000;
  in.refuse(name, "farther than 20 mm from every diameter class",
            "within 20 mm of a class diameter; the classes run from " + mm(lo) + " to " + mm(hi) + " mm here");
}

void run(Inputs& in, Report& out) {
  Entry e;
  e.frequency = in.single("freq", usableFrequency);
  e.elements = in.single("elements", elementCountAccepted);
  e.boomDiameter = in.single("boom", boomAccepted);
  if (boomTooThick(e.boomDiameter, e.frequency))
    in.refuse("boom", "the boom is too thick for the frequency",
              "0 to a tenth of the wavelength, " + mm(299792.0 * 0.1 / e.frequency) + " mm here");
  e.type = static_cast<Construction>(in.word("type")[0] - '0');

  Design d;
  d.basic = computeBasic({e.frequency, e.elements, e.boomDiameter});
  e.dipoleDiameter = in.single("dipole", diameterAccepted);
  d.dipole = computeDipole(e.dipoleDiameter, d.basic.wavelength);
  checkDiameter(in, "dipole", refusalOf(d.dipole), d.basic.wavelength);
  e.elementDiameter = in.single("element", diameterAccepted);
  d.elements = computeElements(d.basic, e.elements, e.type, d.dipole.length, e.elementDiameter);
  checkDiameter(in, "element", refusalOf(d.elements), d.basic.wavelength);

  out.exporter = [e](const cli::ExportRequest& r) {
    return cli::necExport(
        {e.frequency, e.elements, e.boomDiameter, static_cast<int>(e.type), e.dipoleDiameter, e.elementDiameter}, r);
  };
  out.designMHz = e.frequency;
  const BasicDesign& b = d.basic;
  out.results.push_back(single("wavelength", "m", b.wavelength));
  out.results.push_back(single("boom_length", "mm", b.boomLength));
  out.results.push_back(single("boom_wavelengths", "", b.boomWavelengths));
  out.results.push_back(single("gain", "dBd", gain(b.boomWavelengths)));
  out.results.push_back(single("beam_h", "deg", b.beamH));
  out.results.push_back(single("beam_v", "deg", b.beamV));
  out.results.push_back(single("stack_h", "m", b.stackH));
  out.results.push_back(single("stack_v", "m", b.stackV));
  out.results.push_back(single("boom_correction", "mm", b.boomCorrection));

  // One row per element: 1 the reflector, 2 the dipole, then the directors.
  const int directors = countUpTo(e.elements - 2);
  const auto position = directorPositions(b.wavelength, directors);
  auto row = [&](int i, float length, float pos) {
    out.table.rows.push_back(
        {result("element", "", i, Digits::Whole), single("length", "mm", length), single("position", "mm", pos)});
  };
  row(1, d.elements.length[1], 0);
  row(2, builtDipoleLength(d.elements.length[2]), b.gap[1]);
  for (int j = 1; j <= directors; ++j) row(j + 2, d.elements.length[j + 2], position[j]);

  cli::LineCatcher c;
  const Texts t(kTexts, out.screenInEnglish ? console::Language::English : console::Language::Serbian);
  summaryLines(c, t, e, d);
  c.newline();
  elementTable(c, t, e, d);
  c.newline();
  spacingTable(c, t, d);
  out.screen = c.take();
}

}  // namespace

cli::ProgramSpec commandSpec() {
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
            run,
            "Element 1 is the reflector, 2 the dipole (1.02 times its computed length, as the table\n"
            "shows it), 3 to N the directors; positions are from the reflector, lengths include the boom\n"
            "correction of types 2 and 3. --format nec leaves the boom correction out (NEC-2 has no boom).",
            "nec"}},
          "rfcalc qelvo --freq 144 --elements 16 --boom 20 --type 1 --dipole 10 --element 6"};
}

}  // namespace qelvo
