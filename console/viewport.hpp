// The part of the 80x25 screen a smaller terminal shows: a window (origin and
// size) that follows the cursor, or a message written elsewhere while the
// program waits for a key after it, with a marker at each edge beyond which
// there is more. Pure: the terminal backend decides when to move it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/screen.hpp"

namespace console {

// Below this size the window would be too small to work in; a notice asks
// for a larger terminal instead.
constexpr int kMinViewCols = 40;
constexpr int kMinViewRows = 12;

inline bool viewFits(int termCols, int termRows) { return termCols >= kMinViewCols && termRows >= kMinViewRows; }

struct Viewport {
  int col = 1, row = 1;                            // the screen cell at the terminal's top left
  int cols = Screen::kCols, rows = Screen::kRows;  // how many screen cells it shows across and down
  bool markers = true;                             // edge markers where there is more to see
  friend bool operator==(const Viewport&, const Viewport&) = default;
};

// The window for a terminal of termCols x termRows (at least the minimum
// size). Rows written since the screen's write count was `seen` and holding
// text count as just written. The window holds the cursor and as many of
// those rows, the latest first, as fit with it; when the latest lies too far
// from the cursor to share the window, that message holds it instead. Across,
// it holds the cursor with the start of its row, a little room for the field
// being typed, and then as much of the rows just written as fits. Of the
// places that hold what they must, the one nearest `previous` is taken.
Viewport followView(const Screen& screen, uint64_t seen, const Viewport& previous, int termCols, int termRows);

// The cells a terminal shows through a window: the screen's, or an edge
// marker (reverse video: more above at the top right, more below at the
// bottom right, more to the right just above it, more to the left at the
// bottom left). A marker moves along its edge rather than cover a character
// or the cursor.
class ViewCells {
 public:
  static constexpr uint8_t kMarkerAttr = 0x70;

  ViewCells(const Screen& screen, const Viewport& view);
  // (x, y) is a 1-based terminal position inside the window.
  Cell at(int x, int y) const {
    for (int i = 0; i < markerCount_; ++i)
      if (markers_[i].x == x && markers_[i].y == y) return Cell{markers_[i].ch, kMarkerAttr};
    return screen_.at(view_.col + x - 1, view_.row + y - 1);
  }
  // The screen's cells shown on row y, from its first column; markers apart.
  const Cell* screenRow(int y) const {
    return &screen_.cells()[static_cast<size_t>((view_.row + y - 2) * Screen::kCols + view_.col - 1)];
  }
  bool markerOnRow(int y) const {
    for (int i = 0; i < markerCount_; ++i)
      if (markers_[i].y == y) return true;
    return false;
  }
  int cols() const { return view_.cols; }
  int rows() const { return view_.rows; }
  // The cursor's terminal position; none when it is hidden or outside the window.
  bool cursorShown() const { return cursorX_ != 0; }
  int cursorX() const { return cursorX_; }
  int cursorY() const { return cursorY_; }

 private:
  struct Marker {
    int x = 0, y = 0;
    uint8_t ch = ' ';
  };
  const Screen& screen_;
  Viewport view_;
  Marker markers_[4];
  int markerCount_ = 0;
  int cursorX_ = 0, cursorY_ = 0;
};

// The notice for a terminal too small for any window: what size is needed and
// that the program goes on when the window is enlarged, wrapped to the width
// and centred. Each line is placed at (col, row) of the terminal.
struct NoticeLine {
  int col, row;
  std::string text;
};
std::vector<NoticeLine> smallTerminalNotice(int termCols, int termRows);

}  // namespace console
