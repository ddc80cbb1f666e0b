#include "fieldentry/field_unit.hpp"

#include <algorithm>

namespace fieldentry {

using console::CursorShape;

FieldUnit::FieldUnit(console::WindowConsole& con) : con_(con) {}

std::string FieldUnit::PadLeft(int n, std::string s) {
  if (static_cast<int>(s.size()) < n) s.insert(0, static_cast<size_t>(n) - s.size(), ' ');
  return s;
}

std::string FieldUnit::TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void FieldUnit::HideCursor() { con_.screen().setCursorShape(CursorShape::Hidden); }
void FieldUnit::NormalCursor() { con_.screen().setCursorShape(CursorShape::Underline); }
void FieldUnit::BlockCursor() { con_.screen().setCursorShape(CursorShape::Block); }

void FieldUnit::PutFieldText(int x, int y, uint8_t attr, std::string_view text) {
  int offset = (y - 1) * console::Screen::kCols + (x - 1);
  for (char c : text) {
    int col = offset % console::Screen::kCols + 1, row = offset / console::Screen::kCols + 1;
    if (offset < 0 || row > console::Screen::kRows) break;  // beyond the text memory
    con_.screen().at(col, row) = console::Cell{static_cast<uint8_t>(c), attr};
    ++offset;
  }
}

KeyClass ClassifyKey(console::Key key) {
  namespace scan = console::scan;
  const uint8_t code = key.code;
  if (key.extended) {
    if (code >= scan::F1 && code <= scan::F10) return static_cast<KeyClass>(code - scan::F1 + 1);
    switch (code) {
      case scan::ShiftTab: return KeyClass::ShiftTab;
      case scan::Up: return KeyClass::Up;
      case scan::Down: return KeyClass::Down;
      case scan::Right: return KeyClass::Right;
      case scan::Left: return KeyClass::Left;
      case scan::Del: return KeyClass::Del;
      case scan::Ins: return KeyClass::Ins;
      case scan::Home: return KeyClass::Home;
      case scan::End: return KeyClass::End;
      case scan::PgUp: return KeyClass::PgUp;
      case scan::PgDn: return KeyClass::PgDn;
      default: return KeyClass::None;
    }
  }
  switch (code) {
    case 13: return KeyClass::Enter;
    case 9: return KeyClass::Tab;
    case 8: return KeyClass::Backspace;
    case 27: return KeyClass::Esc;
    case 32: return KeyClass::Blank;
    case 45: case 46: return KeyClass::Numeric;
    default: break;
  }
  if (code >= '0' && code <= '9') return KeyClass::Numeric;
  if ((code >= 33 && code <= 44) || code == 47 || (code >= 58 && code <= 254)) return KeyClass::Other;
  return KeyClass::None;
}

void FieldUnit::setShape(Shape shape) {
  switch (shape) {
    case Shape::Block: BlockCursor(); break;
    case Shape::Underline: NormalCursor(); break;
    case Shape::Hidden: HideCursor(); break;
    case Shape::Keep: break;
  }
}

console::Key FieldUnit::ReadFieldKey(Shape before, Shape after) {
  setShape(before);
  const console::Key key = con_.readWholeKey();
  LastKeyClass = ClassifyKey(key);
  setShape(after);
  return key;
}

void FieldUnit::Beep(int hz, int ms) {
  con_.sound(hz);
  con_.delay(ms);
  con_.noSound();
}

std::string FieldUnit::EditField(std::string text, const Field& field) {
  const int x = field.x, y = field.y;
  const int w = std::max(field.width, 1), l = std::max(field.length, 1);
  const char pad = field.pad;
  // From here on the text holds exactly L characters, its tail pad characters.
  if (static_cast<int>(text.size()) > l) text.resize(static_cast<size_t>(l));
  text.append(static_cast<size_t>(l) - text.size(), pad);
  int p = 1, v = 1;  // cursor index and first visible index, both 1-based
  bool insert = true;
  auto redraw = [&] {
    PutFieldText(x, y, field.attr, std::string_view(text).substr(static_cast<size_t>(v - 1), static_cast<size_t>(w)));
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

    const console::Key key = ReadFieldKey(insert ? Shape::Underline : Shape::Block, Shape::Hidden);
    KeyClass cls = LastKeyClass;
    if (field.accept == Accept::Numeric && cls == KeyClass::Other) {
      Beep(600, 250);
      cls = LastKeyClass = KeyClass::None;
    }
    bool done = false;
    switch (cls) {
      case KeyClass::Other:
      case KeyClass::Numeric:
      case KeyClass::Blank: {
        char k = static_cast<char>(key.code);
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
      case KeyClass::Backspace:
        if (p > 1) {
          --p;
          removeAt(p);
          if (v > 1) --v;
          redraw();
        } else {
          Beep(600, 250);
        }
        break;
      case KeyClass::Left:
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
      case KeyClass::Right:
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
      case KeyClass::Del:
        removeAt(p);
        redraw();
        break;
      case KeyClass::Ins:
        insert = !insert;
        break;
      case KeyClass::ShiftTab:
      case KeyClass::Home:
      case KeyClass::End:
        Beep(600, 250);
        break;
      case KeyClass::Enter:
      case KeyClass::Esc:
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
  return text;
}

namespace {

// Edits an empty field at the cursor and rewrites it right-aligned in the
// console's own colours; returns the text as typed.
std::string readField(FieldUnit& unit, console::WindowConsole& con, int width, uint8_t attr) {
  const int col = con.screen().cursorCol();
  const Field field{col, con.screen().cursorRow(), width, width, Accept::Numeric, attr, kPad};
  std::string text = FieldUnit::PadLeft(width, FieldUnit::TrimRight(unit.EditField("", field)));
  con.screen().setCursor(col, con.screen().cursorRow());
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
