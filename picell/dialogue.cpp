#include "picell/dialogue.hpp"

#include "fieldentry/field_unit.hpp"
#include "picell/design.hpp"
#include "pinet/design.hpp"

namespace picell {

namespace {

using numeric::operator""_r;

constexpr uint8_t kTextAttr = 0x17;   // light grey on blue
constexpr uint8_t kFieldAttr = 0x7F;  // white on light grey
// The bar is the text attribute with its two halves exchanged: blue on grey.
constexpr uint8_t kBarAttr = static_cast<uint8_t>((kTextAttr & 0x0F) << 4 | kTextAttr >> 4);
constexpr int kBarColumn = 25;
constexpr int kBarWidth = 22;
constexpr int kFirstOption = 12;
constexpr int kLastOption = 14;
constexpr int kFieldWidth = 5;
constexpr uint8_t kScanUp = 72, kScanDown = 80;

class CellProgram {
 public:
  explicit CellProgram(console::WindowConsole& con) : con_(con), fields_(con) {}

  void Run() {
    const uint8_t saved = con_.textAttr();
    con_.setTextAttr(kTextAttr);
    fields_.DetectVideoKind();
    con_.clrScr();
    fields_.HideCursor();
    MenuText();
    while (CellMenu()) {
      con_.clrScr();
      fields_.HideCursor();
      MenuText();
    }
    fields_.NormalCursor();
    con_.clrScr();
    con_.setTextAttr(saved);
    con_.clrScr();
  }

 private:
  void MenuText() {
    con_.gotoXY(28, 10);
    con_.writeln("Odaberite opciju:");
    con_.gotoXY(28, 12);
    con_.writeln("1 - PI  celija");
    con_.gotoXY(28, 13);
    con_.writeln("2 - PI-L celija");
    con_.gotoXY(28, 14);
    con_.writeln("3 - Kraj ");
  }

  // Moves the bar until Enter or Esc; false when the choice is to end.
  bool CellMenu() {
    int row = kFirstOption;
    PaintAttributes(con_.screen(), kBarColumn, row, kBarWidth, kBarAttr);
    for (;;) {
      bool extended = false;
      uint8_t code = 0;
      fields_.ReadFieldKey(extended, code, ' ', ' ');
      if (extended && (code == kScanUp || code == kScanDown)) {
        PaintAttributes(con_.screen(), kBarColumn, row, kBarWidth, kTextAttr);
        if (code == kScanUp) {
          row = row == kFirstOption ? kLastOption : row - 1;
        } else {
          row = row == kLastOption ? kFirstOption : row + 1;
        }
        PaintAttributes(con_.screen(), kBarColumn, row, kBarWidth, kBarAttr);
      } else if (!extended && (code == 13 || code == 27)) {
        switch (row - kFirstOption + 1) {
          case 1:
            kind_ = CellKind::Pi;
            break;
          case 2:
            kind_ = CellKind::PiL;
            break;
          default:
            return false;
        }
        Design();
        return true;
      }
    }
  }

  void Design() {
    if (!CellDialogue()) return;
    const CellReactanceResult r = CellReactances(in_);
    if (r.lNetwork) Message("L-network");
    if (r.noSolution || !r.solvable) Message("No solution");
    do {
      const Real48 f = ReadPositive(17, "Enter the frequency of operation [MHz]  ");
      CellResultLine(r, f);
    } while (NewFrequencyQuestion());
  }

  // Reads Rs, RL, Ri and Q; false when the Pi-L cell cannot take these
  // resistances and the user goes back to the menu.
  bool CellDialogue() {
    in_ = CellInputs{};
    in_.kind = kind_;
    con_.clrScr();
    in_.Rs = ReadPositive(9, "What is the source resistance [ohms] ");
    for (;;) {
      con_.gotoXY(10, 11);
      con_.write("What is the load resistance [ohms] ");
      con_.gotoXY(10, 12);
      con_.write("<RETURN> for 50 ohms ");
      in_.RL = fields_.ReadRealField(kFieldWidth, kFieldAttr);
      if (in_.RL == 0_r) {
        in_.RL = 50_r;
        con_.write("   50");
      } else if (in_.RL < 0_r) {
        fields_.Beep(500, 25);
      }
      if (in_.RL > 0_r) break;
    }
    if (kind_ == CellKind::PiL) {
      if (in_.Rs < in_.RL) {
        // No intermediate resistance lies between the two: nothing to ask.
        Message("Source resistance lower than load resistance, no PI-L cell");
        WaitKey();
        ClearMessage();
        return false;
      }
      for (;;) {
        con_.gotoXY(10, 13);
        con_.write("What is the intermidiate resistance [ohms] ");
        con_.gotoXY(10, 14);
        con_.write("<RETURN> for default ");
        in_.Ri = fields_.ReadRealField(kFieldWidth, kFieldAttr);
        if (in_.Ri == 0_r) {
          in_.Ri = DefaultRi(in_.Rs, in_.RL);
          con_.writeReal(in_.Ri, 6, 2);
        }
        if (in_.Ri < 0_r) fields_.Beep(500, 25);
        if (!RiAccepted(in_.Rs, in_.RL, in_.Ri)) {
          Message("Choose another value of intermidiate resistance");
          WaitKey();
          ClearMessage();
        }
        if (in_.Ri > 0_r && RiAccepted(in_.Rs, in_.RL, in_.Ri)) break;
      }
    }
    in_.Q = ReadPositive(15, "Enter desired loaded Q ");
    return true;
  }

  Real48 ReadPositive(int row, const char* prompt) {
    for (;;) {
      con_.gotoXY(10, row);
      con_.write(prompt);
      const Real48 v = fields_.ReadRealField(kFieldWidth, kFieldAttr);
      if (v > 0_r) return v;
      fields_.Beep(500, 25);
    }
  }

  void CellResultLine(const CellReactanceResult& r, Real48 f) {
    // A wider earlier line (huge values wrap) must not leave digits behind.
    for (int row : {20, 21}) {
      con_.gotoXY(1, row);
      con_.clrEol();
    }
    con_.gotoXY(5, 20);
    if (!r.solvable) {
      con_.write("No solution");
      return;
    }
    const pinet::Components k = pinet::ComponentValues(r.x, f);
    con_.write("C1 = ");
    con_.writeReal(k.C1 * 1000000000000_r, 8, 2);
    con_.write(" pF  ");
    con_.write("C2 =");
    con_.writeReal(k.C2 * 1000000000000_r, 8, 2);
    con_.write(" pF  ");
    con_.write("L1 = ");
    con_.writeReal(k.L1 * 1000000_r, 8, 2);
    con_.write(" uH");
    if (kind_ == CellKind::PiL) {
      con_.write(" L2 = ");
      con_.writeReal(k.L2 * 1000000_r, 8, 2);
      con_.write(" uH");
    }
  }

  bool NewFrequencyQuestion() {
    Message("Nova frekvencija (D/n) ? ");
    const uint8_t key = WaitKey();
    return key == 'D' || key == 'd' || key == 13;
  }

  void Message(const char* text) {
    con_.gotoXY(10, 25);
    con_.write(text);
  }
  void ClearMessage() {
    con_.gotoXY(10, 25);
    con_.clrEol();
  }
  // One key without echo; an extended key's scan code is taken with it.
  uint8_t WaitKey() {
    const uint8_t key = con_.readKey();
    if (key == 0) con_.readKey();
    return key;
  }

  console::WindowConsole& con_;
  fieldentry::FieldUnit fields_;
  CellKind kind_ = CellKind::Pi;
  CellInputs in_;
};

}  // namespace

void PaintAttributes(console::Screen& screen, int x, int y, int n, uint8_t attr) {
  if (y < 1 || y > console::Screen::kRows) return;
  for (int col = x; col < x + n; ++col) {
    if (col >= 1 && col <= console::Screen::kCols) screen.at(col, y).attr = attr;
  }
}

void Run(console::WindowConsole& con) { CellProgram(con).Run(); }

}  // namespace picell
