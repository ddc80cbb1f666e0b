#include "console/viewport.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

namespace console {

namespace {

// Room kept to the right of the cursor for the field being typed.
constexpr int kFieldRoom = 8;

bool isText(uint8_t ch) { return ch != ' ' && ch != 0 && ch != 0xFF; }

// The columns of a row's first and last text, {0, 0} for a row without any.
std::pair<int, int> textExtent(const Screen& s, int row) {
  int first = 0, last = 0;
  for (int c = 1; c <= Screen::kCols; ++c) {
    if (!isText(s.at(c, row).ch)) continue;
    if (first == 0) first = c;
    last = c;
  }
  return {first, last};
}

// Positions (rows or columns) the window must hold, grown one at a time while
// they still fit in its size.
struct Span {
  int lo = 0, hi = 0;  // 0: nothing to hold yet
  bool add(int v, int size) {
    if (lo == 0) {
      lo = hi = v;
      return true;
    }
    if (std::max(hi, v) - std::min(lo, v) + 1 > size) return false;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    return true;
  }
  // The window's first position: the one nearest `previous` that holds the
  // span, on a line of `total` positions seen `size` at a time.
  int place(int previous, int size, int total) const {
    int first = 1, last = total - size + 1;
    if (lo != 0) {
      first = std::max(first, hi - size + 1);
      last = std::min(last, lo);
    }
    return std::clamp(previous, first, std::max(first, last));
  }
};

}  // namespace

Viewport followView(const Screen& screen, uint64_t seen, const Viewport& previous, int termCols, int termRows) {
  Viewport v = previous;
  v.cols = std::min(termCols, Screen::kCols);
  v.rows = std::min(termRows, Screen::kRows);

  // Rows with text written since `seen`, the latest first.
  struct Written {
    uint64_t when;
    int row;
  };
  std::vector<Written> written;
  for (int r = 1; r <= Screen::kRows; ++r)
    if (screen.rowWritten(r) > seen && textExtent(screen, r).first != 0) written.push_back({screen.rowWritten(r), r});
  std::sort(written.begin(), written.end(), [](const Written& a, const Written& b) { return a.when > b.when; });

  const bool cursor = screen.cursorShape() != CursorShape::Hidden;
  const int cursorRow = screen.cursorRow();
  int anchor = 0;  // the row that decides the columns
  bool message = false;
  if (cursor && (written.empty() || std::abs(written.front().row - cursorRow) < v.rows)) {
    anchor = cursorRow;
  } else if (!written.empty()) {
    anchor = written.front().row;
    message = true;
  }

  Span rows;
  if (anchor != 0) rows.add(anchor, v.rows);
  for (const Written& w : written)
    if (!rows.add(w.row, v.rows)) break;
  v.row = rows.place(previous.row, v.rows, Screen::kRows);

  // Columns: the cursor, the start of the prompt or message, room for the
  // field being typed, the rest of that row, then the other rows just
  // written, as far as each fits.
  Span cols;
  if (anchor != 0) {
    const bool field = !message;
    auto [first, last] = textExtent(screen, anchor);
    if (field) cols.add(screen.cursorCol(), v.cols);
    if (first != 0) cols.add(first, v.cols);
    if (field) cols.add(std::min(Screen::kCols, screen.cursorCol() + std::min(kFieldRoom, v.cols / 4)), v.cols);
    if (last != 0) cols.add(last, v.cols);
    // The other rows just written that the window shows, latest first (their
    // starts before their ends).
    std::vector<std::pair<int, int>> others;
    for (const Written& w : written)
      if (w.row != anchor && w.row >= v.row && w.row < v.row + v.rows) others.push_back(textExtent(screen, w.row));
    for (auto [from, to] : others) cols.add(from, v.cols);
    for (auto [from, to] : others) cols.add(to, v.cols);
  }
  v.col = cols.place(previous.col, v.cols, Screen::kCols);
  return v;
}

ViewCells::ViewCells(const Screen& screen, const Viewport& view) : screen_(screen), view_(view) {
  const Screen& s = screen;
  if (s.cursorShape() != CursorShape::Hidden) {
    int x = s.cursorCol() - view.col + 1, y = s.cursorRow() - view.row + 1;
    if (x >= 1 && x <= view.cols && y >= 1 && y <= view.rows) {
      cursorX_ = x;
      cursorY_ = y;
    }
  }
  if (!view.markers) return;
  const bool above = view.row > 1;
  const bool below = view.row + view.rows - 1 < Screen::kRows;
  const bool left = view.col > 1;
  const bool right = view.col + view.cols - 1 < Screen::kCols;
  // Each marker starts at its corner and moves along its edge column past
  // text and the cursor, so that it never hides a character.
  struct Wanted {
    bool shown;
    uint8_t ch;
    int x, y, step;
  };
  const Wanted wanted[4] = {
      {above, 0x1E, view.cols, 1, +1},          // up arrow, top right
      {below, 0x1F, view.cols, view.rows, -1},  // down arrow, bottom right
      {right, 0x10, view.cols, view.rows, -1},  // right pointer, above the down arrow
      {left, 0x11, 1, view.rows, -1},           // left pointer, bottom left
  };
  for (const Wanted& w : wanted) {
    if (!w.shown) continue;
    for (int y = w.y; y >= 1 && y <= view.rows; y += w.step) {
      bool taken = (w.x == cursorX_ && y == cursorY_) || isText(s.at(view.col + w.x - 1, view.row + y - 1).ch);
      for (int i = 0; i < markerCount_; ++i) taken = taken || (markers_[i].x == w.x && markers_[i].y == y);
      if (taken) continue;
      markers_[markerCount_++] = Marker{w.x, y, w.ch};
      break;
    }
  }
}

namespace {

// Words of the text as lines of at most `width` characters; none when a word
// is longer. A no-break space (0xA0) holds a size like "40 x 12" together.
std::optional<std::vector<std::string>> wrap(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(i, end - i);
    std::replace(word.begin(), word.end(), '\xA0', ' ');
    i = end + 1;
    if (word.empty()) continue;
    if (static_cast<int>(word.size()) > width) return std::nullopt;
    if (line.empty()) {
      line = word;
    } else if (static_cast<int>(line.size() + 1 + word.size()) <= width) {
      line += ' ' + word;
    } else {
      lines.push_back(line);
      line = word;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string size(int cols, int rows) { return std::to_string(cols) + "\xA0x\xA0" + std::to_string(rows); }

}  // namespace

std::vector<NoticeLine> smallTerminalNotice(int termCols, int termRows) {
  if (termCols <= 0 || termRows <= 0) return {};
  const std::string needed = size(kMinViewCols, kMinViewRows);
  const std::string found = size(termCols, termRows);
  // The fullest text that fits, down to the bare size.
  const std::string texts[] = {
      "This program needs a terminal of at least " + needed + ", and " + size(Screen::kCols, Screen::kRows) +
          " to show its whole screen; this one is " + found + ". It goes on when the window is enlarged.",
      "Needs at least " + needed + "; this is " + found + ". Enlarge the window to go on.",
      "Needs " + needed,
      std::to_string(kMinViewCols) + "x" + std::to_string(kMinViewRows),
  };
  std::vector<std::string> lines;
  for (const std::string& t : texts) {
    auto w = wrap(t, termCols);
    if (w && static_cast<int>(w->size()) <= termRows) {
      lines = *w;
      break;
    }
  }
  // Smaller than the bare size itself: as much of it as there is room for.
  if (lines.empty()) lines.push_back(texts[3].substr(0, static_cast<size_t>(termCols)));
  std::vector<NoticeLine> out;
  const int top = (termRows - static_cast<int>(lines.size())) / 2 + 1;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int len = static_cast<int>(lines[i].size());
    out.push_back({(termCols - len) / 2 + 1, top + static_cast<int>(i), lines[i]});
  }
  return out;
}

}  // namespace console
