#include "console/renderer.hpp"

#include <algorithm>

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

// Cursor forward n columns on the same row.
std::string forward(int n) { return n == 1 ? std::string("\x1b[C") : "\x1b[" + std::to_string(n) + "C"; }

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

// Only the parts that change: the terminal already shows `from`.
std::string Renderer::sgrChange(uint8_t from, uint8_t to) {
  std::string s = "\x1b[";
  auto add = [&](int v) {
    if (s.size() > 2) s += ';';
    s += std::to_string(v);
  };
  int fg = to & 0x0F, bg = (to >> 4) & 0x07;
  if ((from & 0x0F) != fg) add(fg < 8 ? 30 + ansiIndex(fg) : 90 + ansiIndex(fg - 8));
  if (((from >> 4) & 0x07) != bg) add(40 + ansiIndex(bg));
  if ((from & 0x80) != (to & 0x80)) add(to & 0x80 ? 5 : 25);
  s += 'm';
  return s;
}

void Renderer::invalidate() {
  valid_ = false;
  col_ = row_ = 0;
  attr_ = -1;
  shape_ = -1;
}

// Brings the terminal cursor to (col, row) by the shortest of: a full cursor
// position, a jump forward on the same row, a new line, or rewriting the
// unchanged cells in between when they already carry the current attribute.
void Renderer::reach(std::string& out, const ViewCells& cells, int col, int row) {
  std::string best;
  moveTo(best, col, row);
  if (row_ == row && col_ != 0 && col > col_) {
    std::string jump = forward(col - col_);
    if (jump.size() < best.size()) best = jump;
    std::string same;
    bool ok = true;
    for (int c = col_; c < col && ok && same.size() < best.size(); ++c) {
      const Cell cell = cells.at(c, row);
      ok = cell.attr == attr_;
      appendGlyph(same, cell.ch, charset_);
    }
    if (ok && same.size() < best.size()) best = same;
  } else if (row_ != 0 && row == row_ + 1) {
    // No autowrap and never at the last row here, so a new line cannot scroll.
    std::string down = col == 1 ? std::string("\r\n") : "\r\n" + forward(col - 1);
    if (down.size() < best.size()) best = down;
  }
  out += best;
}

std::string Renderer::frame(const Screen& screen, const Viewport& view) {
  std::string out;
  const ViewCells cells(screen, view);
  if (view.cols != cols_ || view.rows != rows_) valid_ = false;
  cols_ = view.cols;
  rows_ = view.rows;
  if (!valid_) {
    out += "\x1b[?7l";  // no autowrap: the bottom-right cell must not scroll
  }
  for (int row = 1; row <= rows_; ++row) {
    Cell* shownRow = &shown_[static_cast<size_t>((row - 1) * Screen::kCols)];
    const Cell* screenRow = cells.screenRow(row);
    const bool marked = cells.markerOnRow(row);
    // Most rows of most frames are unchanged: one comparison passes them.
    if (valid_ && !marked && std::equal(screenRow, screenRow + cols_, shownRow)) continue;
    for (int col = 1; col <= cols_; ++col) {
      const Cell c = marked ? cells.at(col, row) : screenRow[col - 1];
      Cell& s = shownRow[col - 1];
      if (valid_ && s == c) continue;
      if (col_ != col || row_ != row) reach(out, cells, col, row);
      if (attr_ != c.attr) {
        out += attr_ < 0 ? sgr(c.attr) : sgrChange(static_cast<uint8_t>(attr_), c.attr);
        attr_ = c.attr;
      }
      appendGlyph(out, c.ch, charset_);
      s = c;
      // Without autowrap the cursor sticks at the last column.
      col_ = col < cols_ ? col + 1 : 0;
      row_ = col < cols_ ? row : 0;
    }
  }
  valid_ = true;
  // A cursor outside the window is hidden until it comes back into it.
  const bool hidden = !cells.cursorShown();
  if (!hidden && (col_ != cells.cursorX() || row_ != cells.cursorY())) {
    reach(out, cells, cells.cursorX(), cells.cursorY());
    col_ = cells.cursorX();
    row_ = cells.cursorY();
  }
  const CursorShape shown = hidden ? CursorShape::Hidden : screen.cursorShape();
  int shape = int(shown);
  if (shape != shape_) {
    if (shown == CursorShape::Hidden) {
      out += "\x1b[?25l";
    } else {
      // Blinking underline or block, as the PC cursor blinked.
      out += shown == CursorShape::Block ? "\x1b[1 q" : "\x1b[3 q";
      if (shape_ == int(CursorShape::Hidden) || shape_ == -1) out += "\x1b[?25h";
    }
    shape_ = shape;
  }
  return out;
}

}  // namespace console
