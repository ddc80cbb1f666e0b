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
  in.Rs = fieldentry::readPositive(fields, 10, 10, "What is the source resistance [ohms] ", kField);
  in.RL = fieldentry::readOhmsOr50(fields, 10, 11, "What is the load resistance [ohms] ", kField);
  in.Q = fieldentry::readPositive(fields, 10, 13, "Enter desired loaded Q ", kField);
  return in;
}

void showWarning(console::WindowConsole& con, const char* text) {
  con.gotoXY(10, 25);
  con.write(text);
}

void piSummary(console::WindowConsole& con, const PiInputs& in, const PiReactanceResult& r, const Components& k) {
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
  if (r.lNetwork) con.write("L-network  ");
  if (r.noSolution || !r.solvable) con.write("No solution");
  con.gotoXY(10, 22);
  if (!r.solvable) {
    // No network exists: the values' place says so instead.
    con.writeln("No solution");
    return;
  }
  if (const int c = negativeCapacitor(r.x)) {
    con.writeln(c == 1 ? "No solution: C1 would be negative" : "No solution: C2 would be negative");
    return;
  }
  writeComponentValues(con, k, 3);
  con.writeln();
}

bool anotherRun(console::WindowConsole& con) {
  con.gotoXY(10, 25);
  con.write("Another run (Y/n) ? ");
  const console::Key key = con.readWholeKey();  // an extended key is a no
  return !key.extended && (key.code == 'Y' || key.code == 'y' || key.code == 13);
}

}  // namespace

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
    const PiInputs in = piDialogue(con, fields);
    const PiReactanceResult r = piReactances(in);
    if (r.lNetwork) showWarning(con, "L-network");
    if (r.noSolution || !r.solvable) showWarning(con, "No solution");
    const Real48 f = fieldentry::readPositive(fields, 10, 15, "Enter the frequency of operation [MHz]  ", kField);
    const Components k = componentValues(r, f);
    piSummary(con, in, r, k);
  } while (anotherRun(con));
  con.setTextAttr(saved);
  con.clrScr();
}

}  // namespace pinet
