#include "console/viewport.hpp"

#include <gtest/gtest.h>

#include "console/renderer.hpp"

namespace console {
namespace {

void put(Screen& s, int col, int row, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) s.at(col + static_cast<int>(i), row).ch = static_cast<uint8_t>(text[i]);
}

// A screen as a program leaves it at a key wait: what was on it before the
// last key, then what was written after it (in order), and the cursor.
struct Write {
  int col, row;
  const char* text;
};

struct Case {
  const char* what;
  int termCols, termRows;
  int prevCol, prevRow;       // where the window was
  std::vector<Write> before;  // written before the last key
  std::vector<Write> after;   // written since
  int cursorCol, cursorRow;   // 0: cursor hidden
  int wantCol, wantRow;
};

Viewport place(const Case& c) {
  Screen s;
  for (const Write& w : c.before) put(s, w.col, w.row, w.text);
  const uint64_t seen = s.writes();
  for (const Write& w : c.after) put(s, w.col, w.row, w.text);
  if (c.cursorCol == 0)
    s.setCursorShape(CursorShape::Hidden);
  else
    s.setCursor(c.cursorCol, c.cursorRow);
  Viewport prev;
  prev.col = c.prevCol;
  prev.row = c.prevRow;
  return followView(s, seen, prev, c.termCols, c.termRows);
}

TEST(Viewport, WindowFollowsTheCursorAndMessages) {
  const std::string longPrompt = "What is the source resistance [ohms] and more words to it";
  const Case cases[] = {
      {"80x24: the cursor on row 10 leaves the window at the top", 80, 24, 1, 1, {}, {}, 10, 10, 1, 1},
      {"80x24: a prompt on row 25 moves the window down one row",
       80,
       24,
       1,
       1,
       {},
       {{10, 25, "Another run (Y/n) ? "}},
       30,
       25,
       1,
       2},
      {"80x24: back at row 1 the window goes up again", 80, 24, 1, 2, {}, {{1, 1, "title"}}, 6, 1, 1, 1},
      {"80x24: a page and its key prompt show as much of the page as fits",
       80,
       24,
       1,
       1,
       {},
       {{1, 1, "page top"}, {1, 12, "middle"}, {1, 24, "Press any key"}},
       14,
       25,
       1,
       2},
      {"40x12: a message on row 25 after the prompt takes the window",
       40,
       12,
       1,
       1,
       {{10, 10, "Value: "}},
       {{10, 25, "Out of range"}},
       17,
       10,
       1,
       14},
      {"40x12: a warning and a prompt 10 rows apart share the window",
       40,
       12,
       1,
       1,
       {},
       {{10, 25, "L-network"}, {10, 15, "Frequency "}},
       20,
       15,
       1,
       14},
      {"40x12: a prompt written after a far warning keeps the cursor",
       40,
       12,
       1,
       1,
       {},
       {{10, 25, "L-network"}, {10, 5, "Frequency "}},
       20,
       5,
       1,
       1},
      {"40x12: with nothing new the window goes back to the cursor",
       40,
       12,
       1,
       14,
       {{10, 25, "Out of range"}},
       {},
       17,
       8,
       1,
       8},
      {"40x12: the cursor inside the window leaves it where it is", 40, 12, 1, 5, {}, {}, 1, 9, 1, 5},
      {"40x12: blanks written (a cleared screen) are no message",
       40,
       12,
       1,
       1,
       {},
       {{1, 25, "                    "}, {10, 3, "Rs "}},
       13,
       3,
       1,
       1},
      {"hidden cursor, nothing new: the window stays", 40, 12, 5, 7, {}, {}, 0, 0, 5, 7},
      {"hidden cursor: the window goes to what was just written", 40, 12, 1, 1, {}, {{5, 20, "Option 2"}}, 0, 0, 1, 9},
      {"60x20: the prompt from its start when it fits with the field",
       60,
       20,
       1,
       1,
       {},
       {{10, 10, "What is the source resistance [ohms] "}},
       47,
       10,
       1,
       1},
      {"40x12: the prompt from its start before room for the field",
       40,
       12,
       1,
       1,
       {},
       {{10, 10, "What is the source resistance [ohms] "}},
       47,
       10,
       8,
       1},
      {"40x12: a prompt too long to fit keeps the cursor and the field's room",
       40,
       12,
       1,
       1,
       {},
       {{10, 10, longPrompt.c_str()}},
       68,
       10,
       37,
       1},
      {"40x12: a message far right is shown from its start",
       40,
       12,
       1,
       1,
       {},
       {{45, 11, "more than forty columns away"}},
       0,
       0,
       33,
       1},
      {"a terminal larger than 80x25 shows the screen at its top left",
       100,
       40,
       1,
       1,
       {},
       {{10, 25, "bottom"}},
       17,
       25,
       1,
       1},
  };
  for (const Case& c : cases) {
    const Viewport v = place(c);
    EXPECT_EQ(v.col, c.wantCol) << c.what;
    EXPECT_EQ(v.row, c.wantRow) << c.what;
    EXPECT_EQ(v.cols, std::min(c.termCols, 80)) << c.what;
    EXPECT_EQ(v.rows, std::min(c.termRows, 25)) << c.what;
  }
}

// Markers sit at the edges beyond which there is more, moving along the edge
// rather than hide a character or the cursor.
TEST(Viewport, EdgeMarkers) {
  struct MarkerCase {
    const char* what;
    int col, row;                     // window origin, 40x12
    int textCol, textRow;             // a character on the screen, 0 for none
    int cursorCol, cursorRow;         // on the screen
    std::string leftEdge, rightEdge;  // the window's first and last column, top down
  };
  const MarkerCase cases[] = {
      {"top left: more below and to the right", 1, 1, 0, 0, 1, 1, "            ", "          >v"},
      {"bottom right: more above and to the left", 41, 14, 0, 0, 41, 14, "           <", "^           "},
      {"middle: all four", 20, 5, 0, 0, 30, 10, "           <", "^         >v"},
      {"a character in the corner moves them up", 1, 1, 40, 12, 1, 1, "            ", "         >vK"},
      {"so does the cursor", 1, 1, 0, 0, 40, 12, "            ", "         >v "},
      {"the left pointer too", 20, 5, 20, 16, 30, 10, "          <L", "^         >v"},
  };
  for (const MarkerCase& c : cases) {
    Screen s;
    if (c.textCol != 0) s.at(c.textCol, c.textRow).ch = c.textCol == 40 ? 'K' : 'L';
    s.setCursor(c.cursorCol, c.cursorRow);
    ViewCells cells(s, Viewport{c.col, c.row, 40, 12, true});
    auto edge = [&](int x) {
      std::string out;
      for (int y = 1; y <= 12; ++y) {
        Cell cell = cells.at(x, y);
        char ch = static_cast<char>(cell.ch);
        if (cell.attr == ViewCells::kMarkerAttr)
          ch = cell.ch == 0x1E ? '^' : cell.ch == 0x1F ? 'v' : cell.ch == 0x11 ? '<' : '>';
        out += ch;
      }
      return out;
    };
    EXPECT_EQ(edge(1), c.leftEdge) << c.what;
    EXPECT_EQ(edge(40), c.rightEdge) << c.what;
  }
  Screen s;
  ViewCells cells(s, Viewport{});
  EXPECT_EQ(cells.at(80, 25), Cell{}) << "the whole screen has no markers";
}

TEST(Viewport, RendererSendsOnlyWhatChangesThroughTheWindow) {
  Screen s;
  put(s, 1, 20, "bottom text");
  s.setCursor(5, 5);
  Renderer r;
  Viewport v{1, 1, 80, 24, true};
  std::string first = r.frame(s, v);
  EXPECT_NE(first.find("bottom text"), std::string::npos);
  // A typed character in the window is one byte, as on a whole screen (once
  // the colour is back from the last marker drawn).
  s.at(5, 5).ch = '7';
  s.setCursor(6, 5);
  EXPECT_EQ(r.frame(s, v), "\x1b[37;40m7");
  s.at(6, 5).ch = '8';
  s.setCursor(7, 5);
  EXPECT_EQ(r.frame(s, v), "8");
  // Moving the window one row down redraws only the cells that differ: the
  // two text rows, the rows they leave, and the markers.
  v.row = 2;
  std::string moved = r.frame(s, v);
  EXPECT_EQ(moved,
            "\x1b[1;80H\x1b[30;47m\xe2\x96\xb2"  // the up arrow
            "\x1b[4;5H\x1b[37;40m78\x1b[5;5H  "
            "\x1b[19;1Hbottom text\r\n           "
            "\x1b[24;80H \x1b[4;7H");
  // A cursor outside the window is hidden, and shown again when it is back.
  s.setCursor(1, 1);
  EXPECT_NE(r.frame(s, v).find("\x1b[?25l"), std::string::npos);
  s.setCursor(1, 2);
  EXPECT_NE(r.frame(s, v).find("\x1b[?25h"), std::string::npos);
  // A window of another size draws every cell again.
  Viewport smaller{1, 2, 60, 20, true};
  EXPECT_GT(r.frame(s, smaller).size(), 60u * 20u);
}

TEST(Viewport, SmallTerminalNoticeIsWrappedCentredAndWhole) {
  struct NoticeCase {
    int cols, rows;
    std::vector<std::string> lines;
  };
  const NoticeCase cases[] = {
      {30,
       8,
       {"This program needs a terminal", "of at least 40 x 12, and", "80 x 25 to show its whole",
        "screen; this one is 30 x 8. It", "goes on when the window is", "enlarged."}},
      {39,
       11,
       {"This program needs a terminal of at", "least 40 x 12, and 80 x 25 to show its",
        "whole screen; this one is 39 x 11. It", "goes on when the window is enlarged."}},
      {20, 4, {"Needs at least", "40 x 12; this is", "20 x 4. Enlarge the", "window to go on."}},
      {12, 2, {"Needs", "40 x 12"}},
      {6, 1, {"40x12"}},
      {3, 1, {"40x"}},
  };
  for (const NoticeCase& c : cases) {
    auto notice = smallTerminalNotice(c.cols, c.rows);
    ASSERT_EQ(notice.size(), c.lines.size()) << c.cols << "x" << c.rows;
    const int top = (c.rows - static_cast<int>(notice.size())) / 2 + 1;
    for (size_t i = 0; i < notice.size(); ++i) {
      EXPECT_EQ(notice[i].text, c.lines[i]) << c.cols << "x" << c.rows;
      const int len = static_cast<int>(notice[i].text.size());
      EXPECT_EQ(notice[i].col, (c.cols - len) / 2 + 1) << notice[i].text;
      EXPECT_EQ(notice[i].row, top + static_cast<int>(i)) << notice[i].text;
    }
  }
}

}  // namespace
}  // namespace console
