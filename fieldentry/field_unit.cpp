#include "fieldentry/field_unit.hpp"

namespace fieldentry {

using console::CursorShape;

FieldUnit::FieldUnit(console::WindowConsole& con) : con_(con) {}

void FieldUnit::PadLeft(int n, std::string& s) {
  if (static_cast<int>(s.size()) < n) s.insert(0, static_cast<size_t>(n) - s.size(), ' ');
}

void FieldUnit::TrimRight(std::string& s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
}

void FieldUnit::DetectVideoKind() { VideoKind = con_.terminal().colour() ? 'C' : 'M'; }

void FieldUnit::HideCursor() {
  CursorStartLine = 32;
  CursorEndLine = 0;
  con_.screen().setCursorShape(CursorShape::Hidden);
}

void FieldUnit::NormalCursor() {
  CursorStartLine = VideoKind == 'M' ? 12 : 6;
  CursorEndLine = VideoKind == 'M' ? 13 : 7;
  con_.screen().setCursorShape(CursorShape::Underline);
}

void FieldUnit::BlockCursor() {
  CursorStartLine = VideoKind == 'M' ? 0 : 4;
  CursorEndLine = VideoKind == 'M' ? 13 : 7;
  con_.screen().setCursorShape(CursorShape::Block);
}

void FieldUnit::PutFieldText(int x, int y, int fg, int bg, std::string_view text) {
  auto attr = static_cast<uint8_t>(bg * 16 + fg);
  int offset = (y - 1) * console::Screen::kCols + (x - 1);
  for (char c : text) {
    int col = offset % console::Screen::kCols + 1, row = offset / console::Screen::kCols + 1;
    if (offset < 0 || row > console::Screen::kRows) break;  // beyond the text memory
    con_.screen().at(col, row) = console::Cell{static_cast<uint8_t>(c), attr};
    ++offset;
  }
}

uint8_t ClassifyKey(bool extended, uint8_t code) {
  if (extended) {
    if (code >= 59 && code <= 68) return static_cast<uint8_t>(code - 58);
    switch (code) {
      case 15: return keyclass::ShiftTab;
      case 72: return keyclass::Up;
      case 80: return keyclass::Down;
      case 77: return keyclass::Right;
      case 75: return keyclass::Left;
      case 83: return keyclass::Del;
      case 82: return keyclass::Ins;
      case 71: return keyclass::Home;
      case 79: return keyclass::End;
      case 73: return keyclass::PgUp;
      case 81: return keyclass::PgDn;
      default: return keyclass::None;
    }
  }
  switch (code) {
    case 13: return keyclass::Enter;
    case 9: return keyclass::Tab;
    case 8: return keyclass::Backspace;
    case 27: return keyclass::Esc;
    case 32: return keyclass::Blank;
    case 45: case 46: return keyclass::Numeric;
    default: break;
  }
  if (code >= '0' && code <= '9') return keyclass::Numeric;
  if ((code >= 33 && code <= 44) || code == 47 || (code >= 58 && code <= 254)) return keyclass::Other;
  return keyclass::None;
}

void FieldUnit::setShape(char shape) {
  switch (shape) {
    case 'B': BlockCursor(); break;
    case 'S': NormalCursor(); break;
    case 'O': HideCursor(); break;
    default: break;
  }
}

void FieldUnit::ReadFieldKey(bool& extended, uint8_t& code, char shapeBefore, char shapeAfter) {
  setShape(shapeBefore);
  extended = false;
  code = con_.readKey();
  if (code == 0) {
    extended = true;
    code = con_.readKey();
  }
  LastKeyClass = ClassifyKey(extended, code);
  setShape(shapeAfter);
}

void FieldUnit::Beep(int hz, int ms) {
  con_.sound(hz);
  con_.delay(ms);
  con_.noSound();
}

void FieldUnit::EditField(std::string& text, int w, int l, int x, int y, char mode, int fg, int bg, char pad) {
  if (l < 1) l = 1;
  if (w < 1) w = 1;
  // From here on the text holds exactly L characters, its tail pad characters.
  if (static_cast<int>(text.size()) > l) text.resize(static_cast<size_t>(l));
  text.append(static_cast<size_t>(l) - text.size(), pad);
  int p = 1, v = 1;  // cursor index and first visible index, both 1-based
  bool insert = true;
  auto redraw = [&] {
    PutFieldText(x, y, fg, bg, std::string_view(text).substr(static_cast<size_t>(v - 1), static_cast<size_t>(w)));
  };
  auto removeAt = [&](int pos) {
    text.erase(static_cast<size_t>(pos - 1), 1);
    text += pad;
  };
  redraw();
  for (;;) {
    int c = x + p - v;
    if (p - v == w) --c;  // just past the visible cells: stay on the last one
    int row = y;
    while (c > console::Screen::kCols) {
      c -= console::Screen::kCols;
      ++row;
    }
    con_.screen().setCursor(c, row);

    bool extended;
    uint8_t code;
    ReadFieldKey(extended, code, insert ? 'S' : 'B', 'O');
    uint8_t cls = LastKeyClass;
    if (mode == 'N' && cls == keyclass::Other) {
      Beep(600, 250);
      cls = LastKeyClass = keyclass::None;
    }
    bool done = false;
    switch (cls) {
      case keyclass::Other:
      case keyclass::Numeric:
      case keyclass::Blank: {
        char k = static_cast<char>(code);
        if (p == l) {
          text[static_cast<size_t>(l - 1)] = k;
        } else if (insert) {
          text.pop_back();
          text.insert(static_cast<size_t>(p - 1), 1, k);
        } else {
          text[static_cast<size_t>(p - 1)] = k;
        }
        if (p == v + w) ++v;
        if (p < l) ++p;
        redraw();
        break;
      }
      case keyclass::Backspace:
        if (p > 1) {
          --p;
          removeAt(p);
          if (v > 1) --v;
          redraw();
        } else {
          Beep(600, 250);
        }
        break;
      case keyclass::Left:
        if (p > 1) {
          --p;
          if (p < v) {
            --v;
            redraw();
          }
        } else {
          done = true;
        }
        break;
      case keyclass::Right:
        if (text[static_cast<size_t>(p - 1)] == pad || p >= l) {
          done = true;
        } else {
          ++p;
          if (p == v + w) {
            ++v;
            redraw();
          }
        }
        break;
      case keyclass::Del:
        removeAt(p);
        redraw();
        break;
      case keyclass::Ins:
        insert = !insert;
        break;
      case keyclass::ShiftTab:
      case keyclass::Home:
      case keyclass::End:
        Beep(600, 250);
        break;
      case keyclass::Enter:
      case keyclass::Esc:
        DetectVideoKind();
        done = true;
        break;
      default:
        break;
    }
    if (done) break;
  }
  // FinishField: the pad tail goes, the cursor is an underline again.
  size_t last = text.find_last_not_of(pad);
  text.resize(last == std::string::npos ? 0 : last + 1);
  NormalCursor();
}

namespace {

// Edits an empty field at the cursor and rewrites it right-aligned in the
// console's own colours; returns the text as typed.
std::string readField(FieldUnit& unit, console::WindowConsole& con, int width, uint8_t attr) {
  std::string text;
  int col = con.screen().cursorCol();
  unit.EditField(text, width, width, col, con.screen().cursorRow(), 'N', attr % 16, attr / 16, kPad);
  con.screen().setCursor(col, con.screen().cursorRow());
  FieldUnit::TrimRight(text);
  FieldUnit::PadLeft(width, text);
  con.write(text);
  return text;
}

}  // namespace

numeric::Real48 FieldUnit::ReadRealField(int width, uint8_t attr) {
  std::string text = readField(*this, con_, width, attr);
  numeric::RealConversion r = numeric::convertReal(text, numeric::NumberBuild::Real48);
  return r.errorPos == 0 ? numeric::Real48(r.value) : numeric::Real48();
}

int16_t FieldUnit::ReadIntField(int width, uint8_t attr) {
  std::string text = readField(*this, con_, width, attr);
  numeric::IntConversion r = numeric::convertInteger(text);
  // Five digits reach beyond 16 bits: such a text counts as unreadable.
  if (r.errorPos != 0 || r.value < -32768 || r.value > 32767) return 0;
  return static_cast<int16_t>(r.value);
}

}  // namespace fieldentry
