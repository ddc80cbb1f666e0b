#include "console/renderer.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "console/testing/vt.hpp"

namespace console {
namespace {

// The colour a terminal shows for an attribute byte: the PC's red and blue
// bits change places for the ANSI index, foregrounds 8 to 15 are the bright
// ones, bit 7 blinks (the terminal's SGR 5).
uint32_t shownAttr(uint8_t a) {
  auto ansi = [](uint32_t c) { return (c & 2) | (c & 1) << 2 | (c & 4) >> 2; };
  uint32_t fg = ansi(a & 7u) + (a & 8u);
  uint32_t bg = ansi(a >> 4 & 7u);
  uint32_t flags = (a & 0x80) ? 1u << 5 : 0;
  return fg | bg << 8 | flags << 16;
}

// Feeds a frame to the terminal and checks that it shows the screen: every
// glyph, every colour, the cursor's place, visibility and shape.
class Shown {
 public:
  std::string frame(const Screen& s) {
    std::string bytes = r_.frame(s);
    vt_.feed(bytes.data(), bytes.size());
    return bytes;
  }
  void expectShows(const Screen& s, const std::string& what) {
    int wrong = 0;
    for (int row = 1; row <= Screen::kRows; ++row) {
      for (int col = 1; col <= Screen::kCols; ++col) {
        const Cell c = s.at(col, row);
        const VtCell v = vt_.grid()[static_cast<size_t>((row - 1) * Screen::kCols + col - 1)];
        if (v.ch != cp437ToUnicode(c.ch) || v.attr != shownAttr(c.attr)) {
          if (++wrong <= 3)
            ADD_FAILURE() << what << ": cell " << col << "," << row << " shows U+" << std::hex << uint32_t(v.ch)
                          << " attr " << v.attr << ", the screen has " << int(c.ch) << " attr " << int(c.attr);
        }
      }
    }
    EXPECT_EQ(wrong, 0) << what;
    const bool hidden = s.cursorShape() == CursorShape::Hidden;
    EXPECT_EQ(vt_.cursorVisible(), !hidden) << what;
    if (hidden) return;
    EXPECT_EQ(vt_.cursorCol(), s.cursorCol()) << what;
    EXPECT_EQ(vt_.cursorRow(), s.cursorRow()) << what;
    EXPECT_EQ(vt_.cursorStyle(), s.cursorShape() == CursorShape::Block ? 1 : 3) << what;
  }
  Renderer& renderer() { return r_; }

 private:
  Renderer r_;
  Vt vt_;
};

// Random edits, frame after frame: runs of text in random colours, single
// cells, the last column and row, cleared rows, cursor moves and shapes.
TEST(Renderer, TerminalShowsTheScreenAfterEveryFrame) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Screen s;
    Shown t;
    t.frame(s);
    for (int f = 0; f < 40; ++f) {
      for (int edits = pick(0, 6); edits > 0; --edits) {
        const int row = pick(1, Screen::kRows), col = pick(1, Screen::kCols);
        const auto attr = static_cast<uint8_t>(pick(0, 255));
        switch (pick(0, 3)) {
          case 0:
            for (int c = col; c <= std::min(Screen::kCols, col + pick(0, 12)); ++c)
              s.at(c, row) = Cell{static_cast<uint8_t>(pick(32, 255)), attr};
            break;
          case 1: s.at(Screen::kCols, row) = Cell{static_cast<uint8_t>(pick(1, 255)), attr}; break;
          case 2:
            for (int c = 1; c <= Screen::kCols; ++c) s.at(c, row) = Cell{' ', attr};
            break;
          default: s.at(col, row).ch = static_cast<uint8_t>(pick(32, 126)); break;
        }
      }
      s.setCursor(pick(1, Screen::kCols), pick(1, Screen::kRows));
      if (pick(0, 4) == 0) s.setCursorShape(static_cast<CursorShape>(pick(0, 2)));
      t.frame(s);
      t.expectShows(s, "seed " + std::to_string(seed) + " frame " + std::to_string(f));
      if (HasFailure()) return;
    }
  }
}

TEST(Renderer, ColoursAsTheTerminalShowsThem) {
  for (int a : {0x07, 0x1E, 0x4C, 0x71, 0x8C, 0x3B, 0xF0, 0x0F, 0x70, 0x00}) {
    Screen s;
    for (int c = 1; c <= 10; ++c) s.at(c, 3) = Cell{'x', static_cast<uint8_t>(a)};
    Shown t;
    t.frame(s);
    t.expectShows(s, "attribute " + std::to_string(a));
  }
  // One blink flag, once: not sent again for the next cell of the same kind.
  EXPECT_EQ(Renderer::sgr(0x8C), "\x1b[0;91;40;5m");
}

// A few sizes: what the renderer is for is sending little.
TEST(Renderer, SendsLittle) {
  Screen s;
  Shown t;
  s.setCursor(10, 5);
  EXPECT_GT(t.frame(s).size(), 2000u);  // the first frame draws every cell
  s.at(10, 5).ch = '7';
  s.setCursor(11, 5);
  EXPECT_EQ(t.frame(s), "7");  // a typed digit at the cursor: one byte
  EXPECT_EQ(t.frame(s), "");   // nothing changed: nothing sent
  t.renderer().invalidate();
  EXPECT_GT(t.frame(s).size(), 2000u);
  t.expectShows(s, "after invalidate");
  // The next rows are reached by new lines, not by positions.
  s.setCursor(1, 1);
  t.frame(s);
  s.at(5, 7).ch = 'a';
  s.at(2, 8).ch = 'b';
  s.at(1, 9).ch = 'c';
  EXPECT_EQ(t.frame(s).size(), std::string("\x1b[7;5Ha\r\n\x1b[Cb\r\nc\x1b[1;1H").size());
  t.expectShows(s, "three rows");
}

// Between two changed runs the cheapest way is taken: a cell of the same
// colour is rewritten, a long gap or one of another colour is jumped.
TEST(Renderer, ShortestWayBetweenChangedRuns) {
  struct Case {
    const char* what;
    int col2;         // second changed cell on row 4 (the first is column 10)
    uint8_t gapAttr;  // attribute of the unchanged cells in between
    size_t bytes;     // the frame's size
  };
  const Case cases[] = {
      {"one unchanged cell of the same colour is rewritten", 12, 0x07, 7 + 3 + 6},
      {"a long gap is jumped", 30, 0x07, 7 + 7 + 6},
      {"a gap of another colour is jumped, not rewritten", 12, 0x1E, 7 + 5 + 6},
  };
  for (const Case& c : cases) {
    Screen s;
    for (int col = 11; col < c.col2; ++col) s.at(col, 4) = Cell{'.', c.gapAttr};
    Shown t;
    s.setCursor(1, 1);
    t.frame(s);
    s.at(10, 4).ch = 'x';
    s.at(c.col2, 4).ch = 'y';
    EXPECT_EQ(t.frame(s).size(), c.bytes) << c.what;
    t.expectShows(s, c.what);
  }
}

}  // namespace
}  // namespace console
