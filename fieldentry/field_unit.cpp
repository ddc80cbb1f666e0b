#include "fieldentry/field_unit.hpp"

#include <algorithm>
#include <utility>

namespace fieldentry {

using console::CursorShape;

FieldUnit::FieldUnit(console::WindowConsole& con) : con_(con) {}

std::string FieldUnit::padLeft(int n, std::string s) {
  if (static_cast<int>(s.size()) < n) s.insert(0, static_cast<size_t>(n) - s.size(), ' ');
  return s;
}

std::string FieldUnit::trimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void FieldUnit::hideCursor() { con_.screen().setCursorShape(CursorShape::Hidden); }
void FieldUnit::normalCursor() { con_.screen().setCursorShape(CursorShape::Underline); }
void FieldUnit::blockCursor() { con_.screen().setCursorShape(CursorShape::Block); }

void FieldUnit::putFieldText(int x, int y, uint8_t attr, std::string_view text) {
  int offset = (y - 1) * console::Screen::kCols + (x - 1);
  for (char c : text) {
    int col = offset % console::Screen::kCols + 1, row = offset / console::Screen::kCols + 1;
    if (offset < 0 || row > console::Screen::kRows) break;  // beyond the text memory
    con_.screen().at(col, row) = console::Cell{static_cast<uint8_t>(c), attr};
    ++offset;
  }
}

KeyClass classifyKey(console::Key key) {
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
    case 45:
    case 46: return KeyClass::Numeric;
    default: break;
  }
  if (code >= '0' && code <= '9') return KeyClass::Numeric;
  if ((code >= 33 && code <= 44) || code == 47 || (code >= 58 && code <= 254)) return KeyClass::Other;
  return KeyClass::None;
}

void FieldUnit::setShape(Shape shape) {
  switch (shape) {
    case Shape::Block: blockCursor(); break;
    case Shape::Underline: normalCursor(); break;
    case Shape::Hidden: hideCursor(); break;
    case Shape::Keep: break;
  }
}

console::Key FieldUnit::readFieldKey(Shape before, Shape after) {
  // A wait for a key ends the burst that came during the last tone.
  if (quiet_ && !con_.keyWaiting()) quiet_ = false;
  setShape(before);
  const console::Key key = con_.readWholeKey();
  LastKeyClass = classifyKey(key);
  setShape(after);
  return key;
}

void FieldUnit::beep(int hz, int ms) {
  con_.sound(hz);
  con_.delay(ms);
  con_.noSound();
}

void FieldUnit::refuseKey(int hz, int ms) {
  if (quiet_) return;
  beep(hz, ms);
  quiet_ = con_.keyWaiting();
}

namespace {

// One edit of a field. The text holds exactly L characters, its tail the pad;
// p is the cursor's index in it and v the first one shown (both 1-based).
class FieldEditor {
 public:
  FieldEditor(FieldUnit& unit, console::Screen& screen, std::string text, const Field& field)
      : unit_(unit),
        screen_(screen),
        f_(field),
        w_(std::max(field.width, 1)),
        l_(std::max(field.length, 1)),
        text_(std::move(text)) {
    if (static_cast<int>(text_.size()) > l_) text_.resize(static_cast<size_t>(l_));
    text_.append(static_cast<size_t>(l_) - text_.size(), f_.pad);
  }

  // Edits until a key ends the field; the text without its pad tail.
  std::string run() {
    redraw();
    while (!step()) {
    }
    const size_t last = text_.find_last_not_of(f_.pad);
    text_.resize(last == std::string::npos ? 0 : last + 1);
    return text_;
  }

 private:
  void refuse() { unit_.refuseKey(600, 250); }

  void redraw() {
    unit_.putFieldText(f_.x, f_.y, f_.attr,
                       std::string_view(text_).substr(static_cast<size_t>(v_ - 1), static_cast<size_t>(w_)));
  }

  void placeCursor() {
    int c = f_.x + p_ - v_;
    if (p_ - v_ == w_) --c;  // just past the visible cells: stay on the last one
    int row = f_.y;
    while (c > console::Screen::kCols) {
      c -= console::Screen::kCols;
      ++row;
    }
    screen_.setCursor(c, row);
  }

  void removeAt(int pos) {
    text_.erase(static_cast<size_t>(pos - 1), 1);
    text_ += f_.pad;
  }

  // One key; true when it ends the field.
  bool step() {
    placeCursor();
    const console::Key key = unit_.readFieldKey(insert_ ? Shape::Underline : Shape::Block, Shape::Hidden);
    KeyClass cls = unit_.LastKeyClass;
    if (f_.accept == Accept::Numeric && cls == KeyClass::Other) {
      refuse();
      cls = unit_.LastKeyClass = KeyClass::None;
    }
    switch (cls) {
      case KeyClass::Other:
      case KeyClass::Numeric:
      case KeyClass::Blank: type(static_cast<char>(key.code)); return false;
      case KeyClass::Backspace: backspace(); return false;
      case KeyClass::Left: return left();
      case KeyClass::Right: return right();
      case KeyClass::Del:
        removeAt(p_);
        redraw();
        return false;
      case KeyClass::Ins: insert_ = !insert_; return false;
      case KeyClass::ShiftTab:
      case KeyClass::Home:
      case KeyClass::End: refuse(); return false;
      case KeyClass::Enter:
      case KeyClass::Esc: return true;
      default: return false;
    }
  }

  // A character: in the last place it overwrites, else it goes in or over.
  // A full field takes no more: inserting would push its last character out,
  // and at the last place the key would replace it unseen.
  void type(char k) {
    if (text_[static_cast<size_t>(l_ - 1)] != f_.pad && (insert_ || p_ == l_)) {
      refuse();
      return;
    }
    if (p_ == l_) {
      text_[static_cast<size_t>(l_ - 1)] = k;
    } else if (insert_) {
      text_.pop_back();
      text_.insert(static_cast<size_t>(p_ - 1), 1, k);
    } else {
      text_[static_cast<size_t>(p_ - 1)] = k;
    }
    if (p_ == v_ + w_) ++v_;
    if (p_ < l_) ++p_;
    redraw();
  }

  void backspace() {
    if (p_ == 1) {
      refuse();
      return;
    }
    --p_;
    removeAt(p_);
    if (v_ > 1) --v_;
    redraw();
  }

  // Left of the first character the field is left.
  bool left() {
    if (p_ == 1) return true;
    --p_;
    if (p_ < v_) {
      --v_;
      redraw();
    }
    return false;
  }

  // Right of the text (or of the last place) the field is left.
  bool right() {
    if (text_[static_cast<size_t>(p_ - 1)] == f_.pad || p_ >= l_) return true;
    ++p_;
    if (p_ == v_ + w_) {
      ++v_;
      redraw();
    }
    return false;
  }

  FieldUnit& unit_;
  console::Screen& screen_;
  const Field f_;
  const int w_, l_;
  std::string text_;
  int p_ = 1, v_ = 1;
  bool insert_ = true;
};

}  // namespace

std::string FieldUnit::editField(std::string text, const Field& field) {
  std::string edited = FieldEditor(*this, con_.screen(), std::move(text), field).run();
  normalCursor();  // FinishField: the cursor is an underline again
  return edited;
}

namespace {

// Edits an empty field at the cursor and rewrites it right-aligned in the
// console's own colours; returns the text as typed.
std::string readField(FieldUnit& unit, console::WindowConsole& con, int width, uint8_t attr) {
  const int col = con.screen().cursorCol();
  const Field field{col, con.screen().cursorRow(), width, width, Accept::Numeric, attr, kPad};
  std::string text = FieldUnit::padLeft(width, FieldUnit::trimRight(unit.editField("", field)));
  con.screen().setCursor(col, con.screen().cursorRow());
  con.write(text);
  return text;
}

}  // namespace

numeric::Real48 FieldUnit::readRealField(int width, uint8_t attr) {
  std::string text = readField(*this, con_, width, attr);
  numeric::RealConversion r = numeric::convertReal(text, numeric::NumberBuild::Real48);
  return r.errorPos == 0 ? numeric::Real48(r.value) : numeric::Real48();
}

int16_t FieldUnit::readIntField(int width, uint8_t attr) {
  std::string text = readField(*this, con_, width, attr);
  numeric::IntConversion r = numeric::convertInteger(text);
  // Five digits reach beyond 16 bits: such a text counts as unreadable.
  if (r.errorPos != 0 || r.value < -32768 || r.value > 32767) return 0;
  return static_cast<int16_t>(r.value);
}

}  // namespace fieldentry
