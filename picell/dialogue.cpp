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

  void run() {
    const uint8_t saved = con_.textAttr();
    con_.setTextAttr(kTextAttr);
    con_.clrScr();
    fields_.hideCursor();
    menuText();
    while (cellMenu()) {
      con_.clrScr();
      fields_.hideCursor();
      menuText();
    }
    fields_.normalCursor();
    con_.clrScr();
    con_.setTextAttr(saved);
    con_.clrScr();
  }

 private:
  void menuText() {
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
  bool cellMenu() {
    int row = kFirstOption;
    paintAttributes(con_.screen(), kBarColumn, row, kBarWidth, kBarAttr);
    for (;;) {
      const console::Key key = fields_.readFieldKey(fieldentry::Shape::Keep, fieldentry::Shape::Keep);
      if (key.extended && (key.code == console::scan::Up || key.code == console::scan::Down)) {
        paintAttributes(con_.screen(), kBarColumn, row, kBarWidth, kTextAttr);
        if (key.code == console::scan::Up) {
          row = row == kFirstOption ? kLastOption : row - 1;
        } else {
          row = row == kLastOption ? kFirstOption : row + 1;
        }
        paintAttributes(con_.screen(), kBarColumn, row, kBarWidth, kBarAttr);
      } else if (!key.extended && (key.code == 13 || key.code == 27)) {
        switch (row - kFirstOption + 1) {
          case 1: kind_ = CellKind::Pi; break;
          case 2: kind_ = CellKind::PiL; break;
          default: return false;
        }
        design();
        return true;
      }
    }
  }

  void design() {
    if (!cellDialogue()) return;
    const CellReactanceResult r = cellReactances(in_);
    const pinet::Verdict v = verdictOf(r);
    if (v.reason == pinet::Reason::QTooLow) {
      // No values at any frequency: nothing more to ask.
      writeCellResult(con_, t_.language(), kind_, v, {});
      noteDesign(1_r);
      waitKeyAfterMessage();
      return;
    }
    if (v.lNetwork) message(t_[Text::LNetwork]);
    if (v.noSolution) message(t_[Text::NoSolution]);
    do {
      const Real48 f = readPositive(17, t_[Text::FrequencyPrompt]);
      writeCellResult(con_, t_.language(), kind_, v, pinet::componentValues(r.x, f));
      noteDesign(f);
    } while (newFrequencyQuestion());
  }

  // Reads Rs, RL, Ri and Q; false when the Pi-L cell cannot take these
  // resistances and the user goes back to the menu.
  bool cellDialogue() {
    con_.noteDesign({});
    in_ = CellInputs{};
    in_.kind = kind_;
    con_.clrScr();
    in_.Rs = readPositive(9, t_[Text::SourcePrompt]);
    in_.RL =
        fieldentry::readOhmsOr50(fields_, 10, 11, t_[Text::LoadPrompt], kField, entryAccepted, t_[Text::ReturnFor50]);
    if (kind_ == CellKind::PiL) {
      if (!piLResistancesAccepted(in_.Rs, in_.RL)) {
        // No intermediate resistance lies between the two: nothing to ask.
        message(t_[Text::LoadAboveSource]);
        waitKeyAfterMessage();
        return false;
      }
      for (;;) {
        con_.gotoXY(10, 13);
        con_.write(t_[Text::IntermediatePrompt]);
        con_.gotoXY(10, 14);
        con_.write(t_[Text::ReturnForDefault]);
        in_.Ri = fields_.readRealField(kField.width, kField.attr);
        if (in_.Ri == 0_r) {
          in_.Ri = defaultRi(in_.Rs, in_.RL);
          con_.writeReal(in_.Ri, 6, 2);
        }
        if (!entryAccepted(in_.Ri)) fieldentry::refuse(fields_);
        if (!riAccepted(in_.Rs, in_.RL, in_.Ri)) {
          message(t_[Text::ChooseAnotherRi]);
          waitKeyAfterMessage();
        }
        if (entryAccepted(in_.Ri) && riAccepted(in_.Rs, in_.RL, in_.Ri)) break;
      }
    }
    in_.Q = readPositive(15, t_[Text::QPrompt]);
    return true;
  }

  Real48 readPositive(int row, std::string_view prompt) {
    return fieldentry::readAccepted(fields_, 10, row, prompt, kField, entryAccepted);
  }

  // The cell at frequency f, for a saved screen.
  void noteDesign(Real48 f) {
    console::DesignNote note{"picell", kind_ == CellKind::Pi ? "pi" : "pil", {}};
    note.entries.push_back({"rs", in_.Rs.toDouble()});
    note.entries.push_back({"rl", in_.RL.toDouble()});
    if (kind_ == CellKind::PiL) note.entries.push_back({"ri", in_.Ri.toDouble()});
    note.entries.push_back({"q", in_.Q.toDouble()});
    note.entries.push_back({"freq", f.toDouble()});
    con_.noteDesign(std::move(note));
  }

  bool newFrequencyQuestion() {
    message(t_[Text::NewFrequency]);
    const console::Key key = con_.readWholeKey();
    return !key.extended && (key.code == 13 || t_.answers(Text::NewFrequencyKeys, static_cast<char>(key.code)));
  }

  void message(std::string_view text) {
    con_.gotoXY(10, 25);
    con_.write(text);
  }
  // A message that ends the design waits for a key, and says so.
  void waitKeyAfterMessage() {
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

void paintAttributes(console::Screen& screen, int x, int y, int n, uint8_t attr) {
  if (y < 1 || y > console::Screen::kRows) return;
  for (int col = x; col < x + n; ++col) {
    if (col >= 1 && col <= console::Screen::kCols) screen.at(col, y).attr = attr;
  }
}

void writeCellResult(console::WindowConsole& con, console::Language language, CellKind kind, const pinet::Verdict& v,
                     const pinet::Components& k) {
  const Texts t(kTexts, language);
  if (v.reason == pinet::Reason::QTooLow) {
    con.gotoXY(10, 25);
    con.write(t[Text::NoSolution]);
    return;
  }
  // A wider earlier line (huge values wrap) must not leave digits behind.
  for (int row : {20, 21}) {
    con.gotoXY(1, row);
    con.clrEol();
  }
  // The warnings of the frequency question, where the next question leaves them.
  con.gotoXY(10, 24);
  con.clrEol();
  if (v.lNetwork) {
    con.write(t[Text::LNetwork]);
    con.write("  ");
  }
  if (v.noSolution) con.write(t[Text::NoSolution]);
  con.gotoXY(5, 20);
  if (v.status != verdict::Status::Made) {
    con.write(t[v.reason == pinet::Reason::C1Negative ? Text::C1Negative : Text::C2Negative]);
    return;
  }
  pinet::writeComponentValues(con, k, 2);
  if (kind == CellKind::PiL) {
    con.write(" L2 = ");
    con.writeReal(k.L2 * 1000000_r, 8, 2);
    con.write(" uH");
  }
}

void run(console::WindowConsole& con, console::Language language) { CellProgram(con, language).run(); }

}  // namespace picell
