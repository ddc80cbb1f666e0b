// The field entry unit: a numeric entry field drawn straight into the screen
// cells in its own colour, edited with insert/overwrite, cursor keys,
// Backspace and Del, and read back as a real or an integer. Around it: the
// display kind, three cursor shapes, a classifying key reader and a tone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "numeric/real48.hpp"
#include "console/window_console.hpp"

namespace fieldentry {

// Key classes as ReadFieldKey assigns them.
namespace keyclass {
constexpr uint8_t None = 0, Enter = 11, Tab = 12, ShiftTab = 13, Backspace = 14, Up = 15, Down = 16, Right = 17,
                  Left = 18, Del = 19, Ins = 20, Home = 21, Esc = 22, End = 23, Other = 24, Numeric = 25, Blank = 26,
                  PgUp = 27, PgDn = 28;
}

// The pad character of the readers' fields, shown as a blank field-coloured cell.
constexpr char kPad = static_cast<char>(255);

class FieldUnit {
 public:
  explicit FieldUnit(console::WindowConsole& con);

  char VideoKind = 'C';      // 'M' monochrome, 'C' colour
  uint8_t LastKeyClass = 0;  // class of the last key ReadFieldKey read

  static void PadLeft(int n, std::string& s);
  static void TrimRight(std::string& s);

  // Edit an empty numeric field of width W at the cursor, then rewrite it
  // right-aligned in the console's colours; unreadable text gives 0.
  int16_t ReadIntField(int width, uint8_t attr);
  numeric::Real48 ReadRealField(int width, uint8_t attr);

  void DetectVideoKind();
  void HideCursor();
  void NormalCursor();
  void BlockCursor();
  // The scan lines of the last cursor shape set (as the video BIOS took them).
  int CursorStartLine = 6, CursorEndLine = 7;

  // Writes cells from (X, Y) on, without moving the cursor or touching the
  // console's attribute; past column 80 the text goes on in the next row.
  void PutFieldText(int x, int y, int fg, int bg, std::string_view cp437Text);
  // Shapes: 'B' block, 'S' underline, 'O' hidden, anything else unchanged.
  void ReadFieldKey(bool& extended, uint8_t& code, char shapeBefore, char shapeAfter);
  void Beep(int hz, int ms);
  // Edits text in place in a field of W cells holding at most L characters at
  // (X, Y); mode 'N' takes only numeric characters.
  void EditField(std::string& text, int w, int l, int x, int y, char mode, int fg, int bg, char pad);

 private:
  void setShape(char shape);
  console::WindowConsole& con_;
};

// The class of a key: extended keys by scan code, the others by character.
uint8_t ClassifyKey(bool extended, uint8_t code);

}  // namespace fieldentry
