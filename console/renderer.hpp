// From the Screen and a shadow copy of what the terminal shows, the bytes that
// bring the terminal up to date: cursor moves only where needed, SGR only where
// the attribute changes, CP437 as UTF-8, the cursor's shape and visibility.
#pragma once

#include <array>
#include <string>

#include "console/charset.hpp"
#include "console/screen.hpp"
#include "console/viewport.hpp"

namespace console {

class Renderer {
 public:
  // Forget what the terminal shows: the next frame redraws every cell.
  void invalidate();
  // The bytes of one frame; updates the shadow copy as if they were written.
  std::string frame(const Screen& screen) { return frame(screen, Viewport{}); }
  // The same through a window of the screen; a window of another size than
  // the last frame's redraws every cell.
  std::string frame(const Screen& screen, const Viewport& view);
  // The SGR sequence for an attribute byte.
  static std::string sgr(uint8_t attr);
  // The shortest SGR sequence from one attribute to another.
  static std::string sgrChange(uint8_t from, uint8_t to);
  // The character set glyphs are written in (UTF-8 unless told otherwise).
  void setCharset(Charset charset) { charset_ = charset; }

 private:
  void reach(std::string& out, const ViewCells& cells, int col, int row);
  std::array<Cell, Screen::kCols * Screen::kRows> shown_{};  // by terminal position, kCols a row
  bool valid_ = false;
  int cols_ = 0, rows_ = 0;  // the window size shown
  int col_ = 0, row_ = 0;    // terminal cursor, 0 when unknown
  int attr_ = -1;            // terminal attribute, -1 when unknown
  int shape_ = -1;           // CursorShape shown, -1 when unknown
  Charset charset_ = Charset::Utf8;
};

}  // namespace console
