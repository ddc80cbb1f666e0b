#include "picell/dialogue.hpp"

#include "console/colours.hpp"
#include "fieldentry/field_unit.hpp"
#include "fieldentry/prompts.hpp"
#include "picell/design.hpp"
#include "picell/texts.hpp"
#include "pinet/design.hpp"
#include "pinet/dialogue.hpp"

namespace picell {

namespace {

using numeric::operator""_r;

constexpr uint8_t kTextAttr = console::attr(console::LightGray, console::Blue);
constexpr uint8_t kFieldAttr = console::attr(console::White, console::LightGray);
// The bar is the text attribute with its two halves exchanged: blue on grey.
constexpr uint8_t kBarAttr = static_cast<uint8_t>((kTextAttr & 0x0F) << 4 | kTextAttr >> 4);
constexpr int kBarColumn = 25;
constexpr int kBarWidth = 22;
constexpr int kFirstOption = 12;
constexpr int kLastOption = 14;
constexpr fieldentry::Prompt kField{5, kFieldAttr};

class CellProgram {
 public:
  CellProgram(console::WindowConsole& con, console::Language language)
      : con_(con), fields_(con), t_(kTexts, language) {}

  void Run() {
    const uint8_t saved = con_.textAttr();
    con_.setTextAttr(kTextAttr);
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
    con_.writeln(t_[Text::ChooseOption]);
    con_.gotoXY(28, 12);
    con_.writeln(t_[Text::PiOption]);
    con_.gotoXY(28, 13);
    con_.writeln(t_[Text::PiLOption]);
    con_.gotoXY(28, 14);
    con_.writeln(t_[Text::EndOption]);
  }

  // Moves the bar until Enter or Esc; false when the choice is to end.
  bool CellMenu() {
    int row = kFirstOption;
    PaintAttributes(con_.screen(), kBarColumn, row, kBarWidth, kBarAttr);
    for (;;) {
      const console::Key key = fields_.ReadFieldKey(fieldentry::Shape::Keep, fieldentry::Shape::Keep);
      if (key.extended && (key.code == console::scan::Up || key.code == console::scan::Down)) {
        PaintAttributes(con_.screen(), kBarColumn, row, kBarWidth, kTextAttr);
        if (key.code == console::scan::Up) {
          row = row == kFirstOption ? kLastOption : row - 1;
        } else {
          row = row == kLastOption ? kFirstOption : row + 1;
        }
        PaintAttributes(con_.screen(), kBarColumn, row, kBarWidth, kBarAttr);
      } else if (!key.extended && (key.code == 13 || key.code == 27)) {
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
    if (!r.solvable) {
      // No values at any frequency: nothing more to ask.
      Message(t_[Text::NoSolution]);
      WaitKeyAfterMessage();
      return;
    }
    if (r.lNetwork) Message(t_[Text::LNetwork]);
    if (r.noSolution) Message(t_[Text::NoSolution]);
    do {
      const Real48 f = ReadPositive(17, t_[Text::FrequencyPrompt]);
      CellResultLine(r, f);
    } while (NewFrequencyQuestion());
  }

  // Reads Rs, RL, Ri and Q; false when the Pi-L cell cannot take these
  // resistances and the user goes back to the menu.
  bool CellDialogue() {
    in_ = CellInputs{};
    in_.kind = kind_;
    con_.clrScr();
    in_.Rs = ReadPositive(9, t_[Text::SourcePrompt]);
    in_.RL = fieldentry::ReadOhmsOr50(fields_, 10, 11, t_[Text::LoadPrompt], kField, t_[Text::ReturnFor50]);
    if (kind_ == CellKind::PiL) {
      if (in_.Rs < in_.RL) {
        // No intermediate resistance lies between the two: nothing to ask.
        Message(t_[Text::LoadAboveSource]);
        WaitKeyAfterMessage();
        return false;
      }
      for (;;) {
        con_.gotoXY(10, 13);
        con_.write(t_[Text::IntermediatePrompt]);
        con_.gotoXY(10, 14);
        con_.write(t_[Text::ReturnForDefault]);
        in_.Ri = fields_.ReadRealField(kField.width, kField.attr);
        if (in_.Ri == 0_r) {
          in_.Ri = DefaultRi(in_.Rs, in_.RL);
          con_.writeReal(in_.Ri, 6, 2);
        }
        if (in_.Ri < 0_r) fieldentry::Refuse(fields_);
        if (!RiAccepted(in_.Rs, in_.RL, in_.Ri)) {
          Message(t_[Text::ChooseAnotherRi]);
          WaitKeyAfterMessage();
        }
        if (in_.Ri > 0_r && RiAccepted(in_.Rs, in_.RL, in_.Ri)) break;
      }
    }
    in_.Q = ReadPositive(15, t_[Text::QPrompt]);
    return true;
  }

  Real48 ReadPositive(int row, std::string_view prompt) { return fieldentry::ReadPositive(fields_, 10, row, prompt, kField); }

  void CellResultLine(const CellReactanceResult& r, Real48 f) {
    // A wider earlier line (huge values wrap) must not leave digits behind.
    for (int row : {20, 21}) {
      con_.gotoXY(1, row);
      con_.clrEol();
    }
    // The warnings of the frequency question, where the next question leaves them.
    con_.gotoXY(10, 24);
    con_.clrEol();
    if (r.lNetwork) {
      con_.write(t_[Text::LNetwork]);
      con_.write("  ");
    }
    if (r.noSolution) con_.write(t_[Text::NoSolution]);
    con_.gotoXY(5, 20);
    if (const int c = pinet::NegativeCapacitor(r.x)) {
      con_.write(t_[c == 1 ? Text::C1Negative : Text::C2Negative]);
      return;
    }
    const pinet::Components k = pinet::ComponentValues(r.x, f);
    pinet::WriteComponentValues(con_, k, 2);
    if (kind_ == CellKind::PiL) {
      con_.write(" L2 = ");
      con_.writeReal(k.L2 * 1000000_r, 8, 2);
      con_.write(" uH");
    }
  }

  bool NewFrequencyQuestion() {
    Message(t_[Text::NewFrequency]);
    const console::Key key = con_.readWholeKey();
    return !key.extended && (key.code == 13 || t_.answers(Text::NewFrequencyKeys, static_cast<char>(key.code)));
  }

  void Message(std::string_view text) {
    con_.gotoXY(10, 25);
    con_.write(text);
  }
  // A message that ends the design waits for a key, and says so.
  void WaitKeyAfterMessage() {
    con_.gotoXY(10, 24);
    con_.write(t_[Text::AnyKey]);
    con_.readWholeKey();
    for (int row : {24, 25}) {
      con_.gotoXY(10, row);
      con_.clrEol();
    }
  }

  console::WindowConsole& con_;
  fieldentry::FieldUnit fields_;
  CellKind kind_ = CellKind::Pi;
  CellInputs in_;
  const Texts t_;
};

}  // namespace

void PaintAttributes(console::Screen& screen, int x, int y, int n, uint8_t attr) {
  if (y < 1 || y > console::Screen::kRows) return;
  for (int col = x; col < x + n; ++col) {
    if (col >= 1 && col <= console::Screen::kCols) screen.at(col, y).attr = attr;
  }
}

void Run(console::WindowConsole& con, console::Language language) { CellProgram(con, language).Run(); }

}  // namespace picell
