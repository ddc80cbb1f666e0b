// A small terminal emulator: enough of xterm to follow what our renderer and
// ncurses programs send, so that the renderer's tests can look at what a
// terminal shows and the benchmark can wait for a text to appear and count
// the cells that differ between two screens.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace console {

struct VtCell {
  char32_t ch = U' ';
  uint32_t attr = 0;  // fg | bg << 8 | flags << 16, as the SGR state set them
  friend bool operator==(const VtCell&, const VtCell&) = default;
};

class Vt {
 public:
  static constexpr int kCols = 80, kRows = 25;
  using Grid = std::array<VtCell, kCols * kRows>;

  Vt() { clear(); }
  void feed(const char* data, size_t n);
  const Grid& grid() const { return cells_; }
  // The text of row r (1-based) as UTF-8, trailing blanks kept.
  std::string rowText(int r) const;
  bool contains(const std::string& utf8) const;
  // The cursor (1-based), whether it is shown, and its DECSCUSR style.
  int cursorCol() const { return col_ + 1; }
  int cursorRow() const { return row_ + 1; }
  bool cursorVisible() const { return cursorVisible_; }
  int cursorStyle() const { return cursorStyle_; }

  // Cells that differ between two screens, and the UTF-8 bytes their new
  // glyphs need: the floor for any program that writes only what changed.
  // floorBytes adds the least a terminal stream needs to reach each run and
  // set its colour: the cheapest of a cursor position (ESC [ r ; c H), a jump
  // forward (ESC [ n C), a new line, or rewriting the skipped cells; and 4
  // bytes per colour change (ESC [ n m).
  struct Diff {
    int cells = 0;
    int glyphBytes = 0;
    int runs = 0;  // maximal horizontal runs of differing cells
    int floorBytes = 0;
  };
  static Diff diff(const Grid& before, const Grid& after);

 private:
  void clear();
  void put(char32_t ch);
  void csi(char final);
  void sgr();
  int param(size_t i, int dflt) const;
  void eraseCells(int from, int to);  // linear indices, inclusive-exclusive

  Grid cells_{};
  int col_ = 0, row_ = 0;  // 0-based
  bool wrapPending_ = false;
  bool autowrap_ = true;
  uint32_t fg_ = 7, bg_ = 0, flags_ = 0;
  char32_t lastChar_ = U' ';
  bool cursorVisible_ = true;
  int cursorStyle_ = 0;

  enum class St { Ground, Esc, EscSkipOne, Csi, Osc, OscEsc } st_ = St::Ground;
  std::string params_;
  bool privateMarker_ = false;
  char intermediate_ = 0;
  // UTF-8 decoding
  char32_t cp_ = 0;
  int need_ = 0;
};

}  // namespace console
