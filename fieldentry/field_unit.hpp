// The field entry unit: a numeric entry field drawn straight into the screen
// cells in its own colour, edited with insert/overwrite, cursor keys,
// Backspace and Del, and read back as a real or an integer. Around it: three
// cursor shapes, a classifying key reader and a tone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/window_console.hpp"
#include "numeric/real48.hpp"

namespace fieldentry {

// Key classes as readFieldKey assigns them; F1 to F10 are the classes 1 to 10.
enum class KeyClass : uint8_t {
  None = 0,
  F1 = 1,
  F10 = 10,
  Enter = 11,
  Tab,
  ShiftTab,
  Backspace,
  Up,
  Down,
  Right,
  Left,
  Del,
  Ins,
  Home,
  Esc,
  End,
  Other,
  Numeric,
  Blank,
  PgUp,
  PgDn,
};

// The cursor shape before and after a key read.
enum class Shape { Keep, Underline, Block, Hidden };

// The characters a field takes: digits, sign, point and blank, or any.
enum class Accept { Numeric, Any };

// The pad character of the readers' fields, shown as a blank field-coloured cell.
constexpr char kPad = static_cast<char>(255);

// An entry field: `width` cells from (x, y) on, in the attribute, holding at
// most `length` characters; the cells after the text show the pad.
struct Field {
  int x = 1;
  int y = 1;
  int width = 1;
  int length = 1;
  Accept accept = Accept::Numeric;
  uint8_t attr = 0x07;
  char pad = kPad;
};

class FieldUnit {
 public:
  explicit FieldUnit(console::WindowConsole& con);

  console::WindowConsole& console() { return con_; }

  KeyClass LastKeyClass = KeyClass::None;  // class of the last key readFieldKey read

  // Blanks in front up to n characters; trailing blanks removed.
  static std::string padLeft(int n, std::string s);
  static std::string trimRight(std::string s);

  // Edit an empty numeric field of width W at the cursor, then rewrite it
  // right-aligned in the console's colours; unreadable text gives 0.
  int16_t readIntField(int width, uint8_t attr);
  numeric::Real48 readRealField(int width, uint8_t attr);

  void hideCursor();
  void normalCursor();
  void blockCursor();

  // Writes cells from (X, Y) on, without moving the cursor or touching the
  // console's attribute; past column 80 the text goes on in the next row.
  void putFieldText(int x, int y, uint8_t attr, std::string_view cp437Text);
  // One key, read with the cursor in the first shape and left in the second.
  console::Key readFieldKey(Shape before, Shape after);
  void beep(int hz, int ms);
  // The tone of a refused key. Tones do not queue: a refused key that arrived
  // while the last refusal tone sounded is refused without one, so that a
  // paste into a field costs one tone, not one per key.
  void refuseKey(int hz, int ms);
  // Edits the text in the field with insert/overwrite, the cursor keys,
  // Backspace and Del until Enter or Esc, or a cursor key beyond either end;
  // returns the text as edited.
  std::string editField(std::string text, const Field& field);

 private:
  void setShape(Shape shape);
  console::WindowConsole& con_;
  bool quiet_ = false;  // the keys waiting now arrived during a refusal tone
};

// The class of a key: extended keys by scan code, the others by character.
KeyClass classifyKey(console::Key key);

}  // namespace fieldentry
