#include "pimatch/dialogue.hpp"

#include <string>
#include <utility>

#include "fieldentry/field_unit.hpp"
#include "fieldentry/prompts.hpp"
#include "numeric/number_format.hpp"
#include "pimatch/design.hpp"
#include "pimatch/sweep.hpp"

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
    return fieldentry::readAccepted(unit_, x, y, prompt, {5, FieldAttr}, entryAccepted);
  }

  void designRun() {
    con_.noteDesign({});
    con_.clrScr();
    DesignInputs in;
    in.Ra = askPositive(10, 10, "Amplifier output impedance [ohms] ");
    in.Rl = fieldentry::readOhmsOr50(unit_, 10, 11, "Line impedance [ohms] ", {5, FieldAttr}, entryAccepted);
    in.F1 = askPositive(10, 14, "Lower band edge [MHz] ");
    in.F2 = askPositive(10, 16, "Upper band edge [MHZ] ");
    in.Cs = askPositive(10, 18, "Stray capacitance at the source end [pF] ");

    design_ = synthesize(in);
    entries_ = {{"ra", in.Ra.toDouble()},
                {"rl", in.Rl.toDouble()},
                {"f1", in.F1.toDouble()},
                {"f2", in.F2.toDouble()},
                {"cs", in.Cs.toDouble()}};
    if (design_.solved) con_.clrScr();
    writeDesign(con_, design_);
    con_.noteDesign({"pimatch", "", entries_});
    if (design_.status() != verdict::Status::Made) return;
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
      if (entryAccepted(v)) return v;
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
    std::vector<console::NotedEntry> sweepEntries = entries_;
    sweepEntries.insert(
        sweepEntries.end(),
        {{"start", Fs.toDouble()}, {"step", St.toDouble()}, {"steps", static_cast<double>(N)}, {"qu", Qu.toDouble()}});
    con_.noteDesign({"pimatch", "sweep", sweepEntries});

    int done = 0;
    while (done < N) {
      con_.clrScr();
      con_.gotoXY(10, 2);
      con_.write(kSweepHeading);
      con_.writeln();
      for (int i = 0; i < kPageRows && done < N; ++i, ++done) {
        con_.writeln();
        con_.gotoXY(4, con_.whereY());
        con_.write(sweepRowText(sweep.next()));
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
  std::vector<console::NotedEntry> entries_;  // the design's, for a saved screen
};

}  // namespace

void writeDesign(console::WindowConsole& con, const Design& d) {
  if (!d.solved) {
    // Where the stray capacitance's field leaves the cursor.
    con.gotoXY(56, 18);
    con.write("There is no solution... ");
    return;
  }
  if (d.strayTooLarge) {
    // A negative capacitor is no network, and its sweep would mean nothing.
    con.gotoXY(10, 9);
    con.write(d.Swapped ? "No solution: the stray capacitance exceeds C2 = "
                        : "No solution: the stray capacitance exceeds C1 = ");
    con.writeReal(d.sourceEndC * 1e12_r, 0, 3);
    con.write(" pF");
    return;
  }
  std::string firstLabel = "Capacitance at the source end:  ";
  std::string secondLabel = "Capacitance at the load end:    ";
  if (d.Swapped) std::swap(firstLabel, secondLabel);
  con.gotoXY(10, 9);
  con.write(firstLabel);
  con.write("C1 = ");
  con.writeReal(d.C1 * 1e12_r, 12, 3);
  con.write(" pF");
  con.gotoXY(10, 11);
  con.write(secondLabel);
  con.write("C2 = ");
  con.writeReal(d.C2 * 1e12_r, 12, 3);
  con.write(" pF");
  con.gotoXY(10, 13);
  con.write("L = ");
  con.writeReal(d.L * 1000000, 12, 3);
  con.write(" uH");
  con.gotoXY(10, 15);
  con.write("Loaded Q = ");
  con.writeReal(d.QL, 6, 2);
}

std::string sweepRowText(const SweepRow& row) {
  return columnText(row.MHz) + columnText(row.vswr) + columnText(row.delay) + columnText(row.loss);
}

std::string columnText(numeric::Checked v) {
  if (!v.ok()) return kNoValue;
  std::string text = numeric::formatFixed(v.value().toLongDouble(), kColumnWidth, 3, numeric::NumberBuild::Real48);
  // A value that fills its cell would run into the one before it.
  return text.size() > static_cast<size_t>(kColumnWidth) || text[0] != ' ' ? kNoValue : text;
}

void run(console::WindowConsole& con) { Program(con).run(); }

}  // namespace pimatch
