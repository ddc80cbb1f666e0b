#include "console/renderer.hpp"

namespace console {

namespace {

// The PC palette orders colours blue-green-red, ANSI red-green-blue.
int ansiIndex(int c) { return (c & 2) | ((c & 1) << 2) | ((c & 4) >> 2); }

void moveTo(std::string& out, int col, int row) {
  out += "\x1b[";
  out += std::to_string(row);
  out += ';';
  out += std::to_string(col);
  out += 'H';
}

}  // namespace

std::string Renderer::sgr(uint8_t attr) {
  int fg = attr & 0x0F;
  int bg = (attr >> 4) & 0x07;
  std::string s = "\x1b[0;";
  s += std::to_string(fg < 8 ? 30 + ansiIndex(fg) : 90 + ansiIndex(fg - 8));
  s += ';';
  s += std::to_string(40 + ansiIndex(bg));
  if (attr & 0x80) s += ";5";
  s += 'm';
  return s;
}

void Renderer::invalidate() {
  valid_ = false;
  col_ = row_ = 0;
  attr_ = -1;
  shape_ = -1;
}

std::string Renderer::frame(const Screen& screen) {
  std::string out;
  bool hidden = screen.cursorShape() == CursorShape::Hidden;
  if (!valid_) {
    out += "\x1b[?7l";  // no autowrap: the bottom-right cell must not scroll
  }
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int col = 1; col <= Screen::kCols; ++col) {
      const Cell& c = screen.at(col, row);
      Cell& s = shown_[(row - 1) * Screen::kCols + (col - 1)];
      if (valid_ && s == c) continue;
      if (col_ != col || row_ != row) moveTo(out, col, row);
      if (attr_ != c.attr) {
        out += sgr(c.attr);
        attr_ = c.attr;
      }
      appendUtf8(out, c.ch);
      s = c;
      // Without autowrap the cursor sticks at the last column.
      col_ = col < Screen::kCols ? col + 1 : 0;
      row_ = col < Screen::kCols ? row : 0;
    }
  }
  valid_ = true;
  if (!hidden && (col_ != screen.cursorCol() || row_ != screen.cursorRow())) {
    moveTo(out, screen.cursorCol(), screen.cursorRow());
    col_ = screen.cursorCol();
    row_ = screen.cursorRow();
  }
  int shape = int(screen.cursorShape());
  if (shape != shape_) {
    if (screen.cursorShape() == CursorShape::Hidden) {
      out += "\x1b[?25l";
    } else {
      // Blinking underline or block, as the PC cursor blinked.
      out += screen.cursorShape() == CursorShape::Block ? "\x1b[1 q" : "\x1b[3 q";
      if (shape_ == int(CursorShape::Hidden) || shape_ == -1) out += "\x1b[?25h";
    }
    shape_ = shape;
  }
  return out;
}

}  // namespace console
