// The window of the screen a smaller terminal shows, and the renderer drawing
// through it: after every frame a terminal emulator fed the frames shows, in
// its top left window-sized corner, exactly the window's cells (screen cells
// and markers); the window lies inside the screen; with nothing written since
// the last key it holds a shown cursor; and a marker never stands on a
// character or on the cursor.
//
// Input: operations of a few bytes each: a write of a character at a place,
// a cursor move or shape, a key read, a new terminal size, a frame.
#include <algorithm>

#include "console/fuzz/fuzz_check.hpp"
#include "console/renderer.hpp"
#include "console/testing/vt.hpp"
#include "console/viewport.hpp"

using console::Cell;
using console::Screen;

namespace {

bool isText(uint8_t ch) { return ch != ' ' && ch != 0 && ch != 0xFF; }

void checkFrame(const Screen& screen, const console::Viewport& v, const console::Vt& vt, uint64_t seen) {
  FUZZ_CHECK(v.col >= 1 && v.col + v.cols - 1 <= Screen::kCols && v.row >= 1 && v.row + v.rows - 1 <= Screen::kRows,
             "window %d,%d %dx%d", v.col, v.row, v.cols, v.rows);
  const console::ViewCells cells(screen, v);
  bool writtenText = false;
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols && screen.rowWritten(r) > seen; ++c)
      writtenText = writtenText || isText(screen.at(c, r).ch);
  if (!writtenText && screen.cursorShape() != console::CursorShape::Hidden)
    FUZZ_CHECK(cells.cursorShown(), "cursor %d,%d outside window %d,%d %dx%d", screen.cursorCol(), screen.cursorRow(),
               v.col, v.row, v.cols, v.rows);
  for (int y = 1; y <= v.rows; ++y) {
    for (int x = 1; x <= v.cols; ++x) {
      const Cell shown = cells.at(x, y);
      const Cell under = screen.at(v.col + x - 1, v.row + y - 1);
      if (shown != under) {
        FUZZ_CHECK(!isText(under.ch), "a marker hides '%c' at %d,%d", under.ch, x, y);
        FUZZ_CHECK(!(cells.cursorShown() && cells.cursorX() == x && cells.cursorY() == y), "a marker on the cursor");
      }
      const char32_t want = console::cp437ToUnicode(shown.ch);
      const char32_t got = vt.grid()[static_cast<size_t>((y - 1) * console::Vt::kCols + (x - 1))].ch;
      FUZZ_CHECK(got == want, "terminal shows U+%04X at %d,%d, window U+%04X", unsigned(got), x, y, unsigned(want));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Bytes in(data, size);
  Screen screen;
  console::Renderer renderer;
  console::Vt vt;
  console::Viewport view;
  uint64_t seen = 0;
  int cols = 80, rows = 24;
  while (!in.empty()) {
    const uint8_t op = in.byte();
    switch (op % 6) {
      case 0: {  // a write: character, column, row
        const uint8_t ch = in.byte();
        const int c = in.byte() % Screen::kCols + 1, r = in.byte() % Screen::kRows + 1;
        screen.at(c, r) = Cell{ch, in.byte()};
        break;
      }
      case 1: {
        const int c = in.byte() % Screen::kCols + 1, r = in.byte() % Screen::kRows + 1;
        screen.setCursor(c, r);
        break;
      }
      case 2: screen.setCursorShape(static_cast<console::CursorShape>(in.byte() % 3)); break;
      case 3: seen = screen.writes(); break;
      case 4:  // a new size, from the least window size to larger than the screen
        cols = console::kMinViewCols + in.byte() % 50;
        rows = console::kMinViewRows + in.byte() % 20;
        break;
      default: {
        view = console::followView(screen, seen, view, cols, rows);
        const std::string bytes = renderer.frame(screen, view);
        vt.feed(bytes.data(), bytes.size());
        checkFrame(screen, view, vt, seen);
        break;
      }
    }
  }
  return 0;
}
