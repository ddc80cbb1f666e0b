// picell in English: the menu and the new-frequency question fit the places
// of the Serbian ones, inside the bar and over the cell's warnings.
#include <gtest/gtest.h>

#include <string>

#include "console/testing/translations.hpp"
#include "picell/dialogue.hpp"
#include "picell/texts.hpp"
#include "programs/testing/dialogue_fixture.hpp"

namespace picell {
namespace {

using console::Language;

constexpr const char* kDown = "\x1b[B";
const auto kSerbianOnly = console::testing::wordsOnlyIn(kTexts, Language::Serbian, Language::English);

struct English : programs::testing::Dialogue<console::WindowConsole> {
  explicit English(const std::string& keys) : Dialogue("picell", picell::run, Language::English) { term.keys(keys); }
};

TEST(PicellTexts, EveryTextHasAnEnglishOneThatFitsItsPlace) {
  console::testing::expectEveryTextFits(kTexts);
  EXPECT_TRUE(kSerbianOnly.count("celija"));
}

TEST(PicellInEnglish, MenuInsideTheBar) {
  English s("");
  s.runOut();
  EXPECT_EQ(s.screen.row(10), "                           Choose an option:");
  EXPECT_EQ(s.screen.row(12), "                           1 - PI  cell");
  EXPECT_EQ(s.screen.row(13), "                           2 - PI-L cell");
  EXPECT_EQ(s.screen.row(14), "                           3 - Quit");
  for (int col = 25; col <= 46; ++col) EXPECT_EQ(s.screen.at(col, 12).attr, 0x71) << col;
  EXPECT_EQ(s.screen.at(47, 12).attr, 0x17);
  console::testing::expectNoneOf(kSerbianOnly, s.screen.dump(), "menu");
}

// The question covers the Pi cell's warnings as the Serbian one does; Y, D
// and Enter ask for another frequency, anything else returns to the menu.
TEST(PicellInEnglish, NewFrequencyQuestion) {
  const char* const worked = "\r2000\r50\r12\r7\r";
  English warned("\r1000\r50\r4.3\r3.5\r");
  warned.runOut();
  EXPECT_EQ(warned.screen.row(25), "         New frequency (Y/n) ?");
  for (const char* yes : {"Y", "y", "D", "d", "\r"}) {
    English s(std::string(worked) + yes);
    s.runOut();
    EXPECT_EQ(s.screen.cursorRow(), 17) << yes;  // the frequency asked again
    EXPECT_EQ(s.screen.row(20), "    C1 =   120.94 pF  C2 =  619.22 pF  L1 =     4.78 uH") << yes;
  }
  for (const char* other : {"n", "x", "\x1b"}) {
    English s(std::string(worked) + other);
    s.runOut();
    EXPECT_EQ(s.screen.row(10), "                           Choose an option:") << other;
  }
  English piL(std::string(kDown) + "\r2000\r50\r\r12\r7\r");
  piL.runOut();
  EXPECT_EQ(piL.screen.row(20), "    C1 =    80.09 pF  C2 =  356.22 pF  L1 =     8.70 uH L2 =     2.62 uH");
  // The original's spelling stays on the Serbian screen only.
  EXPECT_EQ(piL.screen.row(13), "         What is the intermediate resistance [ohms]");
  console::testing::expectNoneOf(kSerbianOnly, piL.screen.dump(), "Pi-L");

  // In Serbian, Y is no answer: back to the menu.
  programs::testing::Dialogue<console::WindowConsole> serbian("picell", picell::run);
  serbian.runOut(std::string(worked) + "Y");
  EXPECT_EQ(serbian.screen.row(10), "                           Odaberite opciju:");
}

// The mends' messages in English: a capacitor that would be negative, and
// the key prompt below a message that ends the design or refuses Ri.
TEST(PicellInEnglish, NoResultMessages) {
  English negative("\r1000\r50\r4.3\r3.5\r");
  negative.runOut();
  EXPECT_EQ(negative.screen.row(20), "    No solution: C2 would be negative");
  EXPECT_EQ(negative.screen.row(24), "         No solution");
  English piL(std::string(kDown) + "\r50\r2000\r");
  piL.runOut();
  EXPECT_EQ(piL.screen.row(24), "         Press any key");
  EXPECT_EQ(piL.screen.row(25), "         Source resistance lower than load resistance, no PI-L cell");
  English outside(std::string(kDown) + "\r2000\r50\r3000\r");
  outside.runOut();
  EXPECT_EQ(outside.screen.row(24), "         Press any key");
  EXPECT_EQ(outside.screen.row(25), "         Choose another value of intermediate resistance");
  for (const English* s : {&negative, &piL, &outside})
    console::testing::expectNoneOf(kSerbianOnly, s->screen.dump(), "mends");
}

}  // namespace
}  // namespace picell
