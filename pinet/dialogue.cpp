#include "pinet/dialogue.hpp"

#include "console/colours.hpp"
#include "fieldentry/field_unit.hpp"
#include "fieldentry/prompts.hpp"
#include "numeric/number_format.hpp"
#include "pinet/design.hpp"

namespace pinet {

namespace {

using numeric::operator""_r;

constexpr uint8_t kTextAttr = console::attr(console::LightCyan, console::Blue);
constexpr uint8_t kFieldAttr = console::attr(console::LightBlue, console::Cyan);
constexpr int kFieldWidth = 5;

constexpr fieldentry::Prompt kField{kFieldWidth, kFieldAttr};

PiInputs piDialogue(console::WindowConsole& con, fieldentry::FieldUnit& fields) {
  PiInputs in;
  con.clrScr();
  in.Rs = fieldentry::readAccepted(fields, 10, 10, "What is the source resistance [ohms] ", kField, entryAccepted);
  in.RL = fieldentry::readOhmsOr50(fields, 10, 11, "What is the load resistance [ohms] ", kField, entryAccepted);
  in.Q = fieldentry::readAccepted(fields, 10, 13, "Enter desired loaded Q ", kField, entryAccepted);
  return in;
}

void showWarning(console::WindowConsole& con, const char* text) {
  con.gotoXY(10, 25);
  con.write(text);
}

bool anotherRun(console::WindowConsole& con) {
  con.gotoXY(10, 25);
  con.write("Another run (Y/n) ? ");
  const console::Key key = con.readWholeKey();  // an extended key is a no
  return !key.extended && (key.code == 'Y' || key.code == 'y' || key.code == 13);
}

}  // namespace

void writeSummary(console::WindowConsole& con, const PiInputs& in, const Verdict& v, const Components& k) {
  con.gotoXY(10, 18);
  con.write("For source resistance of Rs = ");
  con.writeReal(in.Rs, 6, 2);
  con.writeln(" ohms,");
  con.write("         load   resistance of RL = ");
  con.writeReal(in.RL, 6, 2);
  con.writeln(" ohms");
  con.write("         loaded Q = ");
  con.writeReal(in.Q, 5, 0);
  con.write(" and at frequency f =  ");
  con.writeReal(k.f / 1000000_r, 10, 3);
  con.writeln(" MHz");
  // The warnings of the frequency question, where the next question leaves them.
  con.gotoXY(10, 24);
  if (v.lNetwork) con.write("L-network  ");
  if (v.noSolution) con.write("No solution");
  con.gotoXY(10, 22);
  switch (v.reason) {
    case Reason::QTooLow: con.writeln("No solution"); return;  // no network: the values' place says so
    case Reason::C1Negative: con.writeln("No solution: C1 would be negative"); return;
    case Reason::C2Negative: con.writeln("No solution: C2 would be negative"); return;
    case Reason::None: break;
  }
  writeComponentValues(con, k, 3);
  con.writeln();
}

std::string componentValuesText(const Components& k, int inductorDecimals) {
  auto fixed = [](Real48 v, int decimals) {
    return numeric::formatFixed(v.toLongDouble(), 8, decimals, numeric::NumberBuild::Real48);
  };
  return "C1 = " + fixed(k.C1 * 1000000000000_r, 2) + " pF  " + "C2 =" + fixed(k.C2 * 1000000000000_r, 2) + " pF  " +
         "L1 = " + fixed(k.L1 * 1000000_r, inductorDecimals) + " uH";
}

void writeComponentValues(console::WindowConsole& con, const Components& k, int inductorDecimals) {
  con.write(componentValuesText(k, inductorDecimals));
}

void run(console::WindowConsole& con) {
  const uint8_t saved = con.textAttr();
  fieldentry::FieldUnit fields(con);
  con.setTextAttr(kTextAttr);
  con.clrScr();
  do {
    con.noteDesign({});
    const PiInputs in = piDialogue(con, fields);
    const PiReactanceResult r = piReactances(in);
    const Verdict v = verdictOf(r);
    if (v.lNetwork) showWarning(con, "L-network");
    if (v.noSolution) showWarning(con, "No solution");
    const Real48 f =
        fieldentry::readAccepted(fields, 10, 15, "Enter the frequency of operation [MHz]  ", kField, entryAccepted);
    writeSummary(con, in, v, componentValues(r, f));
    con.noteDesign(
        {"pinet",
         "",
         {{"rs", in.Rs.toDouble()}, {"rl", in.RL.toDouble()}, {"q", in.Q.toDouble()}, {"freq", f.toDouble()}}});
  } while (anotherRun(con));
  con.setTextAttr(saved);
  con.clrScr();
}

}  // namespace pinet
