// The 80x25 text "video memory": cells of a CP437 character and an attribute
// byte, the cursor and its shape. No I/O: a Terminal presents it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

namespace console {

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  friend bool operator==(Cell a, Cell b) { return a.ch == b.ch && a.attr == b.attr; }
  friend bool operator!=(Cell a, Cell b) { return !(a == b); }
};

enum class CursorShape : uint8_t { Underline, Block, Hidden };

class Screen {
 public:
  static constexpr int kCols = 80;
  static constexpr int kRows = 25;

  // Columns and rows are 1-based screen positions. Every write goes through
  // the non-const form, which records when its row was last written.
  Cell& at(int col, int row) {
    rowWritten_[static_cast<size_t>(row - 1)] = ++writes_;
    return cells_[index(col, row)];
  }
  const Cell& at(int col, int row) const { return cells_[index(col, row)]; }
  static bool inside(int col, int row) { return col >= 1 && col <= kCols && row >= 1 && row <= kRows; }

  int cursorCol() const { return cursorCol_; }
  int cursorRow() const { return cursorRow_; }
  void setCursor(int col, int row) {
    if (inside(col, row)) {
      cursorCol_ = col;
      cursorRow_ = row;
    }
  }
  CursorShape cursorShape() const { return shape_; }
  void setCursorShape(CursorShape s) { shape_ = s; }

  // A row's characters as CP437 bytes with trailing blanks dropped.
  std::string row(int r) const;
  // The same row as UTF-8 (CP437 glyphs as Unicode), trailing blanks dropped.
  std::string rowUtf8(int r) const;
  // Characters from (col, row), count of them, as CP437 bytes.
  std::string text(int col, int row, int count) const;
  // The whole screen as 25 UTF-8 lines, each ended by '\n', trailing blanks
  // dropped; the field pad character is a plain space here.
  std::string dump() const;

  // Filling the whole screen starts a new page: the scrolled-off lines of
  // the old one are forgotten.
  void fill(int x1, int y1, int x2, int y2, Cell c);
  // Moves rows y1+1..y2 of the rectangle up one and blanks its bottom row. A
  // full-width row that leaves the top of the screen is kept (scrolledOff).
  void scrollUp(int x1, int y1, int x2, int y2, uint8_t attr);

  using Line = std::array<Cell, kCols>;
  static constexpr size_t kKeptLines = 500;
  // The lines that left the top of the screen since it was last cleared,
  // oldest first, at most kKeptLines of them.
  const std::deque<Line>& scrolledOff() const { return scrolledOff_; }

  const std::array<Cell, kCols * kRows>& cells() const { return cells_; }

  // A count of cell writes so far, and its value at a row's latest write (0:
  // never written): what changed since a moment, in the order it was written.
  uint64_t writes() const { return writes_; }
  uint64_t rowWritten(int row) const { return rowWritten_[static_cast<size_t>(row - 1)]; }

 private:
  static int index(int col, int row) { return (row - 1) * kCols + (col - 1); }
  std::array<Cell, kCols * kRows> cells_{};
  std::deque<Line> scrolledOff_;
  int cursorCol_ = 1;
  int cursorRow_ = 1;
  CursorShape shape_ = CursorShape::Underline;
  uint64_t writes_ = 0;
  std::array<uint64_t, kRows> rowWritten_{};
};

// CP437 byte to Unicode code point (control codes as their glyphs).
char32_t cp437ToUnicode(uint8_t ch);
// Appends the UTF-8 form of a CP437 byte.
void appendUtf8(std::string& out, uint8_t ch);
// The CP437 byte for a Unicode code point, or 0 when it has none.
uint8_t unicodeToCp437(char32_t cp);
// A CP437 text from UTF-8 source text, so that program texts can be written
// with their real glyphs ("°", "±", "µ", "Ω", box drawing). A character CP437
// lacks is one ASCII stand-in: Serbian Latin's letters without their accents,
// anything else (and a byte of no whole UTF-8 character) '?'.
std::string cp437(std::string_view utf8);

}  // namespace console
