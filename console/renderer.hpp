// From the Screen and a shadow copy of what the terminal shows, the bytes that
// bring the terminal up to date: cursor moves only where needed, SGR only where
// the attribute changes, CP437 as UTF-8, the cursor's shape and visibility.
#pragma once

#include <array>
#include <string>

#include "console/screen.hpp"

namespace console {

class Renderer {
 public:
  // Forget what the terminal shows: the next frame redraws every cell.
  void invalidate();
  // The bytes of one frame; updates the shadow copy as if they were written.
  std::string frame(const Screen& screen);
  // The SGR sequence for an attribute byte.
  static std::string sgr(uint8_t attr);
  // The shortest SGR sequence from one attribute to another.
  static std::string sgrChange(uint8_t from, uint8_t to);

 private:
  void reach(std::string& out, const Screen& screen, int col, int row);
  std::array<Cell, Screen::kCols * Screen::kRows> shown_{};
  bool valid_ = false;
  int col_ = 0, row_ = 0;  // terminal cursor, 0 when unknown
  int attr_ = -1;          // terminal attribute, -1 when unknown
  int shape_ = -1;         // CursorShape shown, -1 when unknown
};

}  // namespace console
