#include "pinet/dialogue.hpp"

#include "fieldentry/field_unit.hpp"
#include "pinet/design.hpp"

namespace pinet {

namespace {

using numeric::operator""_r;

constexpr uint8_t kTextAttr = 0x1B;   // light cyan on blue
constexpr uint8_t kFieldAttr = 0x39;  // light blue on cyan
constexpr int kFieldWidth = 5;

// Reads one positive value at (10, row) after the prompt, beeping at refusals.
Real48 ReadPositive(console::WindowConsole& con, fieldentry::FieldUnit& fields, int row, const char* prompt) {
  for (;;) {
    con.gotoXY(10, row);
    con.write(prompt);
    Real48 v = fields.ReadRealField(kFieldWidth, kFieldAttr);
    if (v > 0_r) return v;
    fields.Beep(500, 25);
  }
}

PiInputs PiDialogue(console::WindowConsole& con, fieldentry::FieldUnit& fields) {
  PiInputs in;
  con.clrScr();
  in.Rs = ReadPositive(con, fields, 10, "What is the source resistance [ohms] ");
  for (;;) {
    con.gotoXY(10, 11);
    con.write("What is the load resistance [ohms] ");
    con.gotoXY(10, 12);
    con.write("<RETURN> for 50 ohms ");
    in.RL = fields.ReadRealField(kFieldWidth, kFieldAttr);
    if (in.RL == 0_r) {
      in.RL = 50_r;
      con.write("   50");
    } else if (in.RL < 0_r) {
      fields.Beep(500, 25);
    }
    if (in.RL > 0_r) break;
  }
  in.Q = ReadPositive(con, fields, 13, "Enter desired loaded Q ");
  return in;
}

void ShowWarning(console::WindowConsole& con, const char* text) {
  con.gotoXY(10, 25);
  con.write(text);
}

void PiSummary(console::WindowConsole& con, const PiInputs& in, const PiReactanceResult& r, const Components& k) {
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
  con.gotoXY(10, 22);
  if (!r.solvable) {
    // No network exists: the values' place says so instead.
    con.writeln("No solution");
    return;
  }
  con.write("C1 = ");
  con.writeReal(k.C1 * 1000000000000_r, 8, 2);
  con.write(" pF  ");
  con.write("C2 =");
  con.writeReal(k.C2 * 1000000000000_r, 8, 2);
  con.write(" pF  ");
  con.write("L1 = ");
  con.writeReal(k.L1 * 1000000_r, 8, 3);
  con.writeln(" uH");
}

bool AnotherRun(console::WindowConsole& con) {
  con.gotoXY(10, 25);
  con.write("Another run (Y/n) ? ");
  uint8_t key = con.readKey();
  if (key == 0) con.readKey();  // an extended key's scan code: also a no
  return key == 'Y' || key == 'y' || key == 13;
}

}  // namespace

void Run(console::WindowConsole& con) {
  const uint8_t saved = con.textAttr();
  fieldentry::FieldUnit fields(con);
  fields.DetectVideoKind();
  con.setTextAttr(kTextAttr);
  con.clrScr();
  do {
    const PiInputs in = PiDialogue(con, fields);
    const PiReactanceResult r = PiReactances(in);
    if (r.lNetwork) ShowWarning(con, "L-network");
    if (r.noSolution || !r.solvable) ShowWarning(con, "No solution");
    const Real48 f = ReadPositive(con, fields, 15, "Enter the frequency of operation [MHz]  ");
    const Components k = r.solvable ? ComponentValues(r.x, f) : Components{f * 1000000_r, 0_r, 0_r, 0_r, 0_r, 0_r};
    PiSummary(con, in, r, k);
  } while (AnotherRun(con));
  con.setTextAttr(saved);
  con.clrScr();
}

}  // namespace pinet
