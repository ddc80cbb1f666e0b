#include "pimatch/dialogue.hpp"

#include <string>
#include <utility>

#include "fieldentry/field_unit.hpp"
#include "fieldentry/prompts.hpp"
#include "numeric/number_format.hpp"
#include "pimatch/sweep.hpp"
#include "pimatch/design.hpp"

namespace pimatch {

using numeric::operator""_r;

namespace {

class Program {
 public:
  explicit Program(console::WindowConsole& con) : con_(con), unit_(con) {}

  void run() {
    con_.setTextAttr(kTextAttr);
    unit_.normalCursor();
    do {
      designRun();
    } while (anotherRun());
  }

 private:
  static bool isYes(console::Key k) { return !k.extended && (k.code == 'Y' || k.code == 'y' || k.code == '\r'); }

  Real48 askPositive(int x, int y, const char* prompt) {
    return fieldentry::readPositive(unit_, x, y, prompt, {5, FieldAttr});
  }

  void designRun() {
    std::string firstLabel = "Capacitance at the source end:  ";
    std::string secondLabel = "Capacitance at the load end:    ";
    con_.clrScr();
    DesignInputs in;
    in.Ra = askPositive(10, 10, "Amplifier output impedance [ohms] ");
    in.Rl = fieldentry::readOhmsOr50(unit_, 10, 11, "Line impedance [ohms] ", {5, FieldAttr});
    in.F1 = askPositive(10, 14, "Lower band edge [MHz] ");
    in.F2 = askPositive(10, 16, "Upper band edge [MHZ] ");
    in.Cs = askPositive(10, 18, "Stray capacitance at the source end [pF] ");

    design_ = synthesize(in);
    if (design_.Swapped) std::swap(firstLabel, secondLabel);
    if (!design_.solved) {
      con_.write("There is no solution... ");
      return;
    }
    con_.clrScr();
    if (design_.strayTooLarge) {
      // A negative capacitor is no network, and its sweep would mean nothing.
      con_.gotoXY(10, 9);
      con_.write(design_.Swapped ? "No solution: the stray capacitance exceeds C2 = "
                                 : "No solution: the stray capacitance exceeds C1 = ");
      con_.writeReal(design_.sourceEndC * 1e12_r, 0, 3);
      con_.write(" pF");
      return;
    }
    con_.gotoXY(10, 9);
    con_.write(firstLabel);
    con_.write("C1 = ");
    con_.writeReal(design_.C1 * 1e12_r, 12, 3);
    con_.write(" pF");
    con_.gotoXY(10, 11);
    con_.write(secondLabel);
    con_.write("C2 = ");
    con_.writeReal(design_.C2 * 1e12_r, 12, 3);
    con_.write(" pF");
    con_.gotoXY(10, 13);
    con_.write("L = ");
    con_.writeReal(design_.L * 1000000, 12, 3);
    con_.write(" uH");
    con_.gotoXY(10, 15);
    con_.write("Loaded Q = ");
    con_.writeReal(design_.QL, 6, 2);
    con_.gotoXY(10, 17);
    con_.write("Check VSWR vs frequency (Y/n)  ");
    if (isYes(con_.readWholeKey())) {
      con_.write("Y");
      sweepRun();
    }
  }

  // The sweep's fields are asked again without a beep.
  Real48 askSweepReal(int y, const char* prompt, int width, bool clearRest = false) {
    for (;;) {
      con_.gotoXY(10, y);
      con_.write(prompt);
      if (clearRest) con_.clrEol();
      Real48 v = unit_.readRealField(width, FieldAttr);
      if (v > 0) return v;
    }
  }

  void sweepRun() {
    Real48 Fs = askSweepReal(18, "Start frequency [MHz] ", 6, true);
    Real48 St = askSweepReal(19, "Step [MHz] ", 5);
    int N;
    for (;;) {
      con_.gotoXY(10, 20);
      con_.write("Number of steps ");
      N = unit_.readIntField(5, FieldAttr);
      if (N > 0) break;
    }
    Real48 Qu = askSweepReal(21, "Unloaded Q = ", 5);
    Sweep sweep(design_, {Fs, St, N, Qu});

    int done = 0;
    while (done < N) {
      con_.clrScr();
      con_.gotoXY(10, 2);
      con_.write("f [MHz]      VSWR      Norm. Delay   Loss [dB]");
      con_.writeln();
      for (int i = 0; i < kPageRows && done < N; ++i, ++done) {
        SweepRow row = sweep.next();
        con_.writeln();
        con_.gotoXY(4, con_.whereY());
        con_.write(columnText(row.MHz));
        con_.write(columnText(row.vswr));
        con_.write(columnText(row.delay));
        con_.write(columnText(row.loss));
      }
      if (done < N) {
        con_.gotoXY(10, 25);
        con_.write("Press any key");
        const console::Key key = con_.readWholeKey();
        if (!key.extended && key.code == 27) break;  // Esc ends the listing
      }
    }
  }

  bool anotherRun() {
    con_.gotoXY(10, 25);
    con_.write("Another run (Y/n) ? ");
    return isYes(con_.readWholeKey());
  }

  console::WindowConsole& con_;
  fieldentry::FieldUnit unit_;
  Design design_;
};

}  // namespace

std::string columnText(numeric::Checked v) {
  if (!v.ok()) return kNoValue;
  std::string text = numeric::formatFixed(v.value().toLongDouble(), kColumnWidth, 3, numeric::NumberBuild::Real48);
  // A value that fills its cell would run into the one before it.
  return text.size() > static_cast<size_t>(kColumnWidth) || text[0] != ' ' ? kNoValue : text;
}

void run(console::WindowConsole& con) { Program(con).run(); }

}  // namespace pimatch
