#include "console/screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace console {
namespace {

TEST(Cp437, GlyphsOfTheCodePage) {
  struct {
    uint8_t ch;
    char32_t cp;
  } cases[] = {{0xF8, 0x00B0}, {0xF1, 0x00B1}, {0xE6, 0x00B5}, {0xEA, 0x03A9}, {0xC9, 0x2554}, {0xCD, 0x2550},
               {0xBB, 0x2557}, {0xB3, 0x2502}, {0xC4, 0x2500}, {0x18, 0x2191}, {0x19, 0x2193}, {0x1A, 0x2192},
               {0x1B, 0x2190}, {0x10, 0x25BA}, {0xDB, 0x2588}, {0xFF, 0x00A0}, {'A', 'A'},     {0x7F, 0x2302},
               {0x80, 0x00C7}, {0xE0, 0x03B1}, {0xFE, 0x25A0}};
  for (const auto& c : cases) EXPECT_EQ(cp437ToUnicode(c.ch), c.cp) << int(c.ch);
  // Every byte maps to a distinct glyph (bytes 0 and 32 are both blank).
  for (int a = 1; a < 256; ++a)
    for (int b = a + 1; b < 256; ++b)
      if (a != 32 && b != 32) {
        ASSERT_NE(cp437ToUnicode(uint8_t(a)), cp437ToUnicode(uint8_t(b))) << a << " " << b;
      }
}

TEST(Cp437, FromUtf8SourceText) {
  EXPECT_EQ(cp437("30°±5 µH Ω"),
            "30\xF8\xF1"
            "5 \xE6H \xEA");
  EXPECT_EQ(cp437("╔═╗"), "\xC9\xCD\xBB");
  EXPECT_EQ(cp437("plain"), "plain");
}

// Text from outside (a folder's name): one cell per character whatever it
// holds, so the columns after it stay where they are.
TEST(Cp437, OneStandInPerCharacterCp437Lacks) {
  struct Case {
    const char* utf8;
    const char* cp437;
  };
  const Case cases[] = {
      {"/home/jürgen", "/home/j\x81rgen"},             // ü is in CP437
      {"Šabac Čačak Đurđa Ž", "Sabac Cacak Durda Z"},  // Serbian Latin
      {"a€b", "a?b"},                                  // €: none, one ?
      {"a📡b", "a?b"},                                  // a four-byte character
      {"caf\xE9 x", "caf? x"},                         // Latin-1, not UTF-8
      {"x\xE2\x82", "x??"},                            // cut short at the end
      {"\xC3(", "?("},                                 // no continuation byte
  };
  for (const Case& c : cases) EXPECT_EQ(cp437(c.utf8), c.cp437) << c.utf8;
}

TEST(Screen, RowsAndDump) {
  Screen s;
  s.at(1, 1).ch = 'a';
  s.at(3, 1).ch = 0xF8;
  EXPECT_EQ(s.row(1), "a \xF8");
  EXPECT_EQ(s.rowUtf8(1), "a \xC2\xB0");
  EXPECT_EQ(s.row(2), "");
  std::string d = s.dump();
  EXPECT_EQ(std::count(d.begin(), d.end(), '\n'), 25);
}

TEST(Screen, ScrollWithinARectangle) {
  Screen s;
  s.at(2, 2).ch = 'x';
  s.at(2, 3).ch = 'y';
  s.at(1, 3).ch = 'z';
  s.scrollUp(2, 2, 10, 3, 0x1F);
  EXPECT_EQ(s.at(2, 2).ch, 'y');
  EXPECT_EQ(s.at(2, 3), (Cell{' ', 0x1F}));
  EXPECT_EQ(s.at(1, 3).ch, 'z');  // outside the rectangle
}

}  // namespace
}  // namespace console
