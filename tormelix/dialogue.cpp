#include "tormelix/dialogue.hpp"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "console/colours.hpp"
#include "console/screen.hpp"
#include "tormelix/design.hpp"

namespace tormelix {

namespace {

using console::cp437;
using console::LineChannel;
using console::TextConsole;

using console::Brown, console::Green, console::LightCyan, console::LightGreen, console::LightRed, console::Yellow;

float dec1(float v) { return displayRound(v, 10); }
float dec2(float v) { return displayRound(v, 100); }
float dec3(float v) { return displayRound(v, 1000); }

// Label, value in the free format, end of line.
void valueLine(LineChannel& ch, std::string_view label, float v) {
  ch.text(label);
  ch.number(v);
  ch.newline();
}

// A dimension, frequency, impedance or inductance: the formulas need it above
// zero, so anything else is asked again like an entry that is not a number.
float askPositive(TextConsole& c, std::string_view prompt) {
  for (;;) {
    float v = c.inputNumber(prompt);
    if (entryAccepted(v)) return v;
    c.line("Redo from start");
  }
}

bool yes(TextConsole& c, std::string_view prompt) { return c.inputString(prompt) == "Y"; }

// One printed line: a value, optionally followed in the next print zone by a
// second label and value.
struct PrintLine {
  std::string_view label;
  float value;
  std::string_view label2 = {};
  float value2 = 0;
};

// A hard copy: an empty line first, then the value lines with an empty line
// between them.
void hardCopy(TextConsole& c, std::initializer_list<PrintLine> lines) {
  c.beginPrintout("tormelix");
  LineChannel& p = c.printer();
  p.newline();
  size_t i = 0;
  for (const PrintLine& l : lines) {
    p.text(l.label);
    p.number(l.value);
    if (!l.label2.empty()) {
      p.zone();
      p.text(l.label2);
      p.number(l.value2);
    }
    p.newline();
    if (++i < lines.size()) p.newline();
  }
  if (!c.endPrintout()) {
    c.color(LightRed);
    c.text(c.printoutWaitsInQueue() ? "PRINTER PAUSED - THE JOB WAITS IN THE QUEUE - PRESS ANY KEY"
                                    : "PRINTER NOT AVAILABLE - PRESS ANY KEY");
    c.waitKey();
    c.newline();
  }
}

// The branch's entries, as the command line takes them, for a saved screen.
void note(TextConsole& c, std::string_view command, std::initializer_list<std::pair<const char*, float>> entries) {
  console::DesignNote n{"tormelix", std::string(command), {}};
  for (const auto& [option, value] : entries) n.entries.emplace_back(option, value, true);
  c.noteDesign(std::move(n));
}

// The closing questions of a branch; true when the user wants other values.
bool finish(TextConsole& c, bool haveResult, std::string_view hardCopyPrompt, std::string_view againPrompt,
            std::initializer_list<PrintLine> printout) {
  if (haveResult) {
    c.color(LightCyan);
    c.line();
    if (yes(c, hardCopyPrompt)) hardCopy(c, printout);
  }
  c.color(LightCyan);
  c.line();
  return yes(c, againPrompt);
}

void titleScreen(TextConsole& c) {
  c.color(Green);
  c.locate(6, 1);
  c.text("    * * * * * * * * * * * * >>>");
  c.color(LightRed);
  c.locate(6, 33);
  c.text(" INDUCTANCES");
  c.color(Green);
  c.locate(6, 47);
  c.text("<<< * * * * * * * * * * * *");
  c.color(Yellow);
  c.locate(11, 1);
  c.text("                Program to calculate inductance V3.11 (9/1/86)");
  c.color(LightGreen);
  c.locate(13, 1);
  c.text("                   Inductance calculator of the rfcalc suite");
  c.color(Brown);
  c.locate(18, 1);
  c.text("           Adapted to today's text terminals by the rfcalc project");
  c.locate(20, 1);
  c.text("                             rfcalc project, 2026");
  c.color(Green);
  c.locate(22, 1);
  c.text("          * * * * * * *  RFCALC RF DESIGN CALCULATORS  * * * * * * *");
  for (int row = 6; row <= 21; ++row) {
    c.locate(row, 5);
    c.text("*");
  }
  for (int row = 6; row <= 21; ++row) {
    c.locate(row, 73);
    c.text("*");
  }
  c.waitKey();
}

// The structure chosen: W, S, C, M, or Q to end.
char menu(TextConsole& c) {
  c.cls();
  c.color(LightGreen);
  c.locate(4, 1);
  c.line("              O  P  T  I  O  N  S :");
  c.line();
  c.line();
  c.line();
  c.line("              < W >  STRAIGHT WIRE");
  c.line();
  c.line("              < S >  STRAP");
  c.line();
  c.line("              < C >  COIL");
  c.line();
  c.line("              < M >  MICROSTRIP");
  c.line();
  c.line("              < Q >  EXIT TO DOS");
  for (;;) {
    c.color(Yellow);
    c.locate(21, 1);
    std::string a = c.inputString("            YOUR CHOICE     ( W / S / C / M / Q )      ");
    if (a == "W" || a == "S" || a == "C" || a == "M" || a == "Q") return a[0];
    c.clearRows(21, c.row());  // the refused answer goes before the prompt comes again
  }
}

void dimensionsNotice(TextConsole& c) {
  c.cls();
  c.color(LightRed);
  c.locate(5, 1);
  c.line("All dimensions are consider in ( MM )");
  c.line();
  c.line();
  c.color(LightGreen);
  c.line();
}

// True for analysis. Wire and line section answer a wrong letter with the
// notice again; strap and coil ask again below.
bool analysisOrSynthesis(TextConsole& c, std::string_view prompt, bool askBelow) {
  c.noteDesign({});
  dimensionsNotice(c);
  for (;;) {
    std::string a = c.inputString(prompt);
    if (a == "A") return true;
    if (a == "S") return false;
    if (askBelow)
      c.line();
    else
      dimensionsNotice(c);
  }
}

bool wireAnalysis(TextConsole& c) {
  c.line();
  float d = askPositive(c, "WIRE DIAMETER             ");
  float l = askPositive(c, "LENGTH                    ");
  float L = wireInductance(mmToMils(d), mmToMils(l));
  bool ok = wireAnalysisRows(c, analysisOutcome(L), L);
  note(c, "wire", {{"diameter", d}, {"length", l}});
  return finish(
      c, ok, "WANT HARD COPY   ( Y / N ) ", "DO YOU WANT TO TRY OTHER VALUES ( Y OR N) ",
      {{"WIRE DIAMETER         ", dec1(d)}, {"LENGTH                ", dec1(l)}, {"INDUCTANCE IN ( nH )  ", dec2(L)}});
}

bool wireSynthesis(TextConsole& c) {
  c.line();
  float d = askPositive(c, "WIRE DIAMETER               ");
  float L = askPositive(c, "INDUCTANCE IN  ( nH )       ");
  LengthSynthesis s = wireLength(mmToMils(d), L);
  float l = milsToMm(s.length);
  bool ok = synthesisRows(c, synthesisOutcome(s, l), l, "mm", s.reached);
  note(c, "wire", {{"diameter", d}, {"inductance", L}});
  return finish(c, ok, "WANT HARD COPY    ( Y / N )  ", "DO YOU WANT TO TRY OTHER VALUES   ( Y OR N) ",
                {{"WIRE DIAMETER           ", dec1(d)},
                 {"INDUCTANCE IN ( nH )    ", dec2(L)},
                 {"LENGTH                  ", dec1(l)},
                 {"INDUCTANCE IN ( nH )    ", dec2(s.reached)}});
}

bool strapAnalysis(TextConsole& c) {
  c.line();
  float t = askPositive(c, "THICKNESS                ");
  float w = askPositive(c, "WIDTH                        ");
  float l = askPositive(c, "LENGTH                   ");
  const StrapSides mm = orderSides(t, w);
  StrapShape shape = strapShape(mmToMils(mm.t), mmToMils(mm.w));
  float L = strapInductance(shape.t, shape.w, shape.C, mmToMils(l));
  bool ok = strapAnalysisRows(c, analysisOutcome(L), L);
  note(c, "strap", {{"thickness", t}, {"width", w}, {"length", l}});
  return finish(c, ok, "WANT HARD COPY  ( Y / N )  ", "DO YOU WANT TO TRY OTHER VALUES ( Y OR N ) ",
                {{"THICKNESS              ", dec1(mm.t)},
                 {"WIDTH                  ", dec1(mm.w)},
                 {"LENGTH                 ", dec1(l)},
                 {"INDUCTANCE IN ( nH )   ", dec2(L)}});
}

bool strapSynthesis(TextConsole& c) {
  c.line();
  float t = askPositive(c, "THICKNESS                 ");
  float w = askPositive(c, "WIDTH                     ");
  float L = askPositive(c, "INDUCTANCE IN ( nH )      ");
  const StrapSides mm = orderSides(t, w);
  StrapShape shape = strapShape(mmToMils(mm.t), mmToMils(mm.w));
  LengthSynthesis s = strapLength(shape.t, shape.w, shape.C, L);
  float l = milsToMm(s.length);
  bool ok = synthesisRows(c, synthesisOutcome(s, l), l, "MM", s.reached);
  note(c, "strap", {{"thickness", t}, {"width", w}, {"inductance", L}});
  return finish(c, ok, "WANT HARD COPY   ( Y / N ) ", "DO YOU WANT TO TRY OTHER VALUES  ( Y OR N) ",
                {{"THICKNESS             ", dec1(mm.t)},
                 {"WIDTH                 ", dec1(mm.w)},
                 {"LENGTH                ", dec1(l)},
                 {"INDUCTANCE IN ( nH )  ", dec2(s.reached)}});
}

bool coilAnalysis(TextConsole& c) {
  c.line();
  float D = askPositive(c, "COIL DIAMETER               ");
  float len = askPositive(c, "COIL LENGTH                 ");
  float N = c.inputNumber("# OF TURNS                  ");
  float L = coilInductance(diameterToRadiusInches(D), mmToInches(len), N);
  bool ok = coilAnalysisRows(c, finiteOutcome({L}), L);
  note(c, "coil", {{"diameter", D}, {"length", len}, {"turns", N}});
  const std::string label = cp437("INDUCTANCE IN ( µH )  ");
  return finish(c, ok, "WANT HARD COPY   ( Y / N ) ", "DO YOU WANT TO TRY OTHER VALUES  ( Y OR N) ",
                {{"COIL DIAMETER         ", dec1(D)},
                 {"COIL LENGTH           ", dec1(len)},
                 {"# OF TURNS            ", dec1(N)},
                 {label, dec2(L)}});
}

bool coilSynthesis(TextConsole& c) {
  c.line();
  float D = askPositive(c, "COIL DIAMETER              ");
  float len = askPositive(c, "LENGTH                     ");
  float L = askPositive(c, cp437("INDUCTANCE IN  ( µH )      "));
  float N = coilTurns(diameterToRadiusInches(D), mmToInches(len), L);
  bool ok = coilSynthesisRows(c, finiteOutcome({N}), N);
  note(c, "coil", {{"diameter", D}, {"length", len}, {"inductance", L}});
  const std::string label = cp437("INDUCTANCE IN ( µH )   ");
  return finish(c, ok, "WANT HARD COPY    ( Y / N ) ", "DO YOU WANT TO TRY OTHER VALUES    ( Y OR N) ",
                {{"COIL DIAMETER          ", dec1(D)},
                 {"LENGTH                 ", dec1(len)},
                 {label, dec2(L)},
                 {"# OF TURNS             ", dec1(N)}});
}

// From the inductance: the line length that stands for it.
bool lineSynthesis(TextConsole& c) {
  c.line();
  float Z0 = askPositive(c, cp437("Z0 OF LINE ( Ω )        "));
  float f = askPositive(c, "FREQ IN ( MHz )         ");
  float L = askPositive(c, "INDUCTANCE IN ( nH )    ");
  LineFromInductance r = lineFromInductance(Z0, mhzToHz(f), L);
  bool ok = lineSynthesisRows(c, finiteOutcome({r.x, r.n, r.Cs}), r);
  note(c, "line", {{"z0", Z0}, {"freq", f}, {"inductance", L}});
  const std::string z0Label = cp437("LINE Z0 ( Ω )                 ");
  return finish(c, ok, "WANT HARD COPY   ( Y / N ) ", "DO YOU WANT TO TRY OTHER VALUES   ( Y OR N) ",
                {{z0Label, Z0},
                 {"LENGTH IN WAVELENGTHS         ", dec2(r.n), "SHUNT CAP =", dec1(r.Cs)},
                 {"INDUCTANCE IN  ( nH )         ", dec2(L)}});
}

// From the length in wavelengths: the inductance the line stands for.
bool lineAnalysis(TextConsole& c) {
  c.color(LightGreen);
  c.line();
  float Z0 = askPositive(c, cp437("Z0 OF LINE  ( Ω )       "));
  float f = askPositive(c, "FREQ IN  ( MHz )        ");
  float n = c.inputNumber("LENGTH IN WAVELENGTHS   ");
  LineFromLength r = lineFromLength(Z0, mhzToHz(f), n);
  bool ok = lineAnalysisRows(c, lineOutcome(r), r);
  note(c, "line", {{"z0", Z0}, {"freq", f}, {"wavelengths", n}});
  const std::string z0Label = cp437("LINE Z0  ( Ω )         ");
  return finish(c, ok, "WANT HARD COPY  ( Y / N )  ", "DO YOU WANT TO TRY OTHER VALUES ( Y OR N) ",
                {{z0Label, Z0},
                 {"LENGTH IN WAVELENGTHS  ", dec2(n), "SHUNT CAP =", dec1(r.Cs)},
                 {"INDUCTANCE IN ( nH )   ", dec2(r.L), "REACTANCE =", dec2(r.X)}});
}

// One structure, from its dimensions notice, as long as the user wants
// other values.
void structure(TextConsole& c, char choice) {
  bool again = true;
  while (again) {
    switch (choice) {
      case 'W':
        again = analysisOrSynthesis(c, "ANALYSIS OR SYNTHESIS  ( A / S ) ", false) ? wireAnalysis(c) : wireSynthesis(c);
        break;
      case 'S':
        again =
            analysisOrSynthesis(c, "ANALYSIS OR SYNTHESIS  ( A / S )  ", true) ? strapAnalysis(c) : strapSynthesis(c);
        break;
      case 'C':
        again =
            analysisOrSynthesis(c, "ANALYSIS OR SYNTHESIS    ( A / S )  ", true) ? coilAnalysis(c) : coilSynthesis(c);
        break;
      default:
        again =
            analysisOrSynthesis(c, "ANALYSIS OR SYNTHESIS   ( A / S )  ", false) ? lineAnalysis(c) : lineSynthesis(c);
        break;
    }
  }
}

void wireValues(LineChannel& out, float L) { valueLine(out, "INDUCTANCE IN ( nH )     ", dec2(L)); }

void strapValues(LineChannel& out, float L) { valueLine(out, "INDUCTANCE IN ( nH )    ", dec2(L)); }

void synthesisValues(LineChannel& out, float length, std::string_view unit, float reached) {
  out.text("L =");
  out.number(dec1(length));
  out.text(unit);
  out.zone();
  out.text("IND =");
  out.number(dec2(reached));
  out.text("nH");
  out.newline();
}

void coilValues(LineChannel& out, float L) { valueLine(out, cp437("INDUCTANCE IN  ( µH )      "), dec2(L)); }

void coilTurnsValues(LineChannel& out, float N) { valueLine(out, "# OF TURNS                ", dec1(N)); }

void lineLengthValues(LineChannel& out, const LineFromInductance& r) {
  out.text("XL/Z0 =");
  out.number(dec3(r.x));
  out.zone();
  out.text("   MUST BE << 1 FOR GOOD APPROX !");
  out.newline();
  out.text("SHUNT CAPACITOR         ");
  out.number(dec1(r.Cs));
  out.text("pF");
  out.newline();
  valueLine(out, "LENGTH IN WAVELENGTHS   ", dec2(r.n));
}

void lineInductanceValues(LineChannel& out, const LineFromLength& r) {
  out.text("INDUCTANCE =");
  out.number(dec2(r.L));
  out.text("nH");
  out.text("       REACTANCE =");
  out.number(dec2(r.X));
  out.text("       SHUNT CAP =");
  out.number(dec1(r.Cs));
  out.text("pF");
  out.newline();
}

std::string_view reasonText(Outcome o) {
  switch (o) {
    case Outcome::OutOfRange: return "VALUES OUT OF RANGE - NO RESULT";
    case Outcome::TooShort: return "LENGTH TOO SHORT FOR ITS CROSS-SECTION - NO RESULT";
    case Outcome::NotReached: return "WANTED INDUCTANCE NOT REACHED - NO RESULT";
    case Outcome::NoInductance: return "THIS LINE LENGTH GIVES NO INDUCTANCE - NO RESULT";
    case Outcome::Made: break;
  }
  return "";
}

// The values in yellow after an empty line, or the reason there are none in
// light red on its own line.
template <typename Values>
bool rows(LineChannel& out, Outcome o, Values values) {
  out.color(Yellow);
  if (o != Outcome::Made) {
    out.color(LightRed);
    out.newline();
    out.text(reasonText(o));
    out.newline();
    return false;
  }
  out.newline();
  values();
  return true;
}

}  // namespace

bool wireAnalysisRows(LineChannel& out, Outcome o, float L) {
  return rows(out, o, [&] { wireValues(out, L); });
}

bool strapAnalysisRows(LineChannel& out, Outcome o, float L) {
  return rows(out, o, [&] { strapValues(out, L); });
}

bool synthesisRows(LineChannel& out, Outcome o, float lengthMm, std::string_view unit, float reached) {
  return rows(out, o, [&] {
    synthesisValues(out, lengthMm, unit, reached);
    out.newline();
  });
}

bool coilAnalysisRows(LineChannel& out, Outcome o, float L) {
  return rows(out, o, [&] {
    coilValues(out, L);
    out.newline();
  });
}

bool coilSynthesisRows(LineChannel& out, Outcome o, float N) {
  return rows(out, o, [&] {
    coilTurnsValues(out, N);
    out.newline();
  });
}

bool lineSynthesisRows(LineChannel& out, Outcome o, const LineFromInductance& r) {
  return rows(out, o, [&] { lineLengthValues(out, r); });
}

bool lineAnalysisRows(LineChannel& out, Outcome o, const LineFromLength& r) {
  return rows(out, o, [&] { lineInductanceValues(out, r); });
}

void run(TextConsole& c) {
  c.cls();
  // The answers are capitals; a letter counts whatever its case.
  c.setUpperCaseLetters(true);
  c.textMode();
  c.cls();
  titleScreen(c);
  for (;;) {
    char choice = menu(c);
    if (choice == 'Q') return;
    structure(c, choice);
  }
}

}  // namespace tormelix
