#include "console/renderer.hpp"

#include <gtest/gtest.h>

namespace console {
namespace {

TEST(Renderer, AttributeToSgr) {
  EXPECT_EQ(Renderer::sgr(0x07), "\x1b[0;37;40m");
  EXPECT_EQ(Renderer::sgr(0x1E), "\x1b[0;93;44m");  // yellow on blue: PC blue is ANSI 4
  EXPECT_EQ(Renderer::sgr(0x4C), "\x1b[0;91;41m");  // light red on red
  EXPECT_EQ(Renderer::sgr(0x71), "\x1b[0;34;47m");  // blue on light grey
  EXPECT_EQ(Renderer::sgr(0x8C), "\x1b[0;91;40;5m");
  EXPECT_EQ(Renderer::sgr(0x3B), "\x1b[0;96;46m");  // light cyan on cyan
}

// Between two known attributes only what changes is sent.
TEST(Renderer, AttributeChangeSendsOnlyTheDifference) {
  EXPECT_EQ(Renderer::sgrChange(0x07, 0x0F), "\x1b[97m");
  EXPECT_EQ(Renderer::sgrChange(0x07, 0x17), "\x1b[44m");
  EXPECT_EQ(Renderer::sgrChange(0x07, 0x1E), "\x1b[93;44m");
  EXPECT_EQ(Renderer::sgrChange(0x07, 0x87), "\x1b[5m");
  EXPECT_EQ(Renderer::sgrChange(0x8C, 0x0C), "\x1b[25m");
  EXPECT_EQ(Renderer::sgrChange(0x71, 0x17), "\x1b[37;44m");
}

TEST(Renderer, FirstFrameDrawsEverythingWithoutAutowrap) {
  Screen s;
  Renderer r;
  std::string f = r.frame(s);
  EXPECT_EQ(f.rfind("\x1b[?7l", 0), 0u);
  EXPECT_NE(f.find("\x1b[1;1H"), std::string::npos);
}

TEST(Renderer, OneTypedCharacterAtTheCursorIsOneByte) {
  Screen s;
  Renderer r;
  s.setCursor(10, 5);
  r.frame(s);
  s.at(10, 5).ch = '7';
  s.setCursor(11, 5);
  EXPECT_EQ(r.frame(s), "7");
  EXPECT_EQ(r.frame(s), "");
}

TEST(Renderer, MovesOnlyWhereNeededAndSetsColourOnChange) {
  Screen s;
  Renderer r;
  r.frame(s);
  s.at(5, 3) = Cell{'a', 0x1E};
  s.at(6, 3) = Cell{'b', 0x1E};
  s.at(70, 20) = Cell{0xB0, 0x1E};
  s.setCursor(1, 1);
  EXPECT_EQ(r.frame(s), "\x1b[3;5H\x1b[93;44mab\x1b[20;70H\xe2\x96\x91\x1b[1;1H");
}

// A page change in a table rewrites numbers whose digits partly stay: the
// shortest way from one changed run to the next is taken, so the terminal
// gets little more than the changed cells.
TEST(Renderer, ShortestWayBetweenChangedRuns) {
  struct Case {
    const char* what;
    int col2;           // second changed cell on row 4 (the first is column 10)
    uint8_t gapAttr;    // attribute of the unchanged cells in between
    const char* bytes;  // after the first cell
  };
  const Case cases[] = {
      {"one unchanged cell of the same colour is rewritten", 12, 0x07, "x.y"},
      {"a long gap is jumped", 30, 0x07, "x\x1b[19Cy"},
      {"a gap of another colour is jumped, not rewritten", 12, 0x1E, "x\x1b[Cy"},
  };
  for (const Case& c : cases) {
    Screen s;
    for (int col = 11; col < c.col2; ++col) s.at(col, 4) = Cell{'.', c.gapAttr};
    Renderer r;
    s.setCursor(1, 1);
    r.frame(s);
    s.at(10, 4).ch = 'x';
    s.at(c.col2, 4).ch = 'y';
    EXPECT_EQ(r.frame(s), std::string("\x1b[4;10H") + c.bytes + "\x1b[1;1H") << c.what;
  }
}

TEST(Renderer, NextRowIsReachedByANewLine) {
  Screen s;
  Renderer r;
  s.setCursor(1, 1);
  r.frame(s);
  s.at(5, 7).ch = 'a';
  s.at(2, 8).ch = 'b';
  s.at(1, 9).ch = 'c';
  EXPECT_EQ(r.frame(s), "\x1b[7;5Ha\r\n\x1b[Cb\r\nc\x1b[1;1H");
}

TEST(Renderer, LastColumnLeavesCursorUnknown) {
  Screen s;
  Renderer r;
  r.frame(s);
  s.at(80, 1).ch = 'x';
  s.at(1, 2).ch = 'y';
  s.setCursor(2, 2);
  EXPECT_EQ(r.frame(s), "\x1b[79Cx\x1b[2;1Hy");
}

TEST(Renderer, CursorShapes) {
  Screen s;
  Renderer r;
  r.frame(s);
  s.setCursorShape(CursorShape::Hidden);
  EXPECT_EQ(r.frame(s), "\x1b[?25l");
  s.setCursorShape(CursorShape::Block);
  EXPECT_EQ(r.frame(s), "\x1b[1 q\x1b[?25h");
  s.setCursorShape(CursorShape::Underline);
  EXPECT_EQ(r.frame(s), "\x1b[3 q");
}

TEST(Renderer, InvalidateRedrawsAll) {
  Screen s;
  Renderer r;
  r.frame(s);
  r.invalidate();
  EXPECT_GT(r.frame(s).size(), 2000u);
}

}  // namespace
}  // namespace console
