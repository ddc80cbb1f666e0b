#include "picell/dialogue.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/testing/scripted_terminal.hpp"
#include "programs/testing/dialogue_fixture.hpp"

namespace picell {
namespace {

using console::Tone;

constexpr const char* kUp = "\x1b[A";
constexpr const char* kDown = "\x1b[B";

// The values of the worked Pi cell: 2000 to 50 ohms, Q 12, 7 MHz.
const std::string kWorkedPiValues = "    C1 =   120.94 pF  C2 =  619.22 pF  L1 =     4.78 uH";

// The row whose cells 25 to 46 carry the bar colour (0 when none does).
int barRow(const console::Screen& screen) {
  int found = 0;
  for (int row = 1; row <= 25; ++row) {
    bool bar = true;
    for (int col = 25; col <= 46; ++col) bar = bar && screen.at(col, row).attr == 0x71;
    if (bar) {
      EXPECT_EQ(found, 0) << "two bars";
      found = row;
    }
  }
  return found;
}

struct PicellDialogue : programs::testing::DialogueTest<console::WindowConsole> {
  PicellDialogue() : DialogueTest("picell", picell::run) {}
  int beeps() const { return refusals(); }
};

TEST_F(PicellDialogue, MenuWithTheBarOnTheFirstOption) {
  runOut("");
  EXPECT_EQ(screen.row(10), "                           Odaberite opciju:");
  EXPECT_EQ(screen.row(11), "");
  EXPECT_EQ(screen.row(12), "                           1 - PI  celija");
  EXPECT_EQ(screen.row(13), "                           2 - PI-L celija");
  EXPECT_EQ(screen.row(14), "                           3 - Kraj");
  EXPECT_EQ(screen.text(28, 14, 9), "3 - Kraj ");
  EXPECT_EQ(barRow(screen), 12);
  EXPECT_EQ(screen.at(24, 12).attr, 0x17);
  EXPECT_EQ(screen.at(47, 12).attr, 0x17);
  EXPECT_EQ(screen.at(1, 1).attr, 0x17);
  EXPECT_EQ(screen.at(80, 25).attr, 0x17);
  EXPECT_EQ(screen.cursorShape(), console::CursorShape::Hidden);
}

TEST_F(PicellDialogue, BarMovesAndWrapsAround) {
  struct Case {
    std::string keys;
    int row;
  };
  const Case cases[] = {
      {kUp, 14},
      {std::string(kUp) + kUp, 13},
      {kDown, 13},
      {std::string(kDown) + kDown + kDown, 12},
      {std::string(kUp) + kDown, 12},
      // Letters, digits, other keys and function keys leave the bar alone.
      {"aD5 \t\x01\x08", 12},
      {std::string(kDown) + "\x1bOP" + "\x1b[C" + "\x1b[6~" + "x", 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    programs::testing::Dialogue<console::WindowConsole> run("picell", picell::run);
    run.runOut(c.keys);
    [[maybe_unused]] const console::Screen& screen = run.screen;
    [[maybe_unused]] const console::ScriptedTerminal& t = run.term;
    EXPECT_EQ(barRow(screen), c.row);
    // Painting keeps the characters.
    EXPECT_EQ(screen.row(13), "                           2 - PI-L celija");
    EXPECT_EQ(screen.row(14), "                           3 - Kraj");
  }
}

TEST_F(PicellDialogue, OptionThreeEndsWithEnterOrEscape) {
  for (std::string keys : {std::string(kUp) + "\r", std::string(kUp) + "\x1b", std::string(kDown) + kDown + "\x1b"}) {
    SCOPED_TRACE(testing::PrintToString(keys));
    programs::testing::Dialogue<console::WindowConsole> run("picell", picell::run);
    [[maybe_unused]] const console::Screen& screen = run.screen;
    run.term.keys(keys);
    EXPECT_NO_THROW(picell::run(run.con));
    EXPECT_EQ(run.con.textAttr(), 0x07);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(screen.row(row), "") << row;
    EXPECT_EQ(screen.at(25, 12).attr, 0x07);
    EXPECT_EQ(screen.cursorShape(), console::CursorShape::Underline);
  }
}

TEST_F(PicellDialogue, EscapeOnOptionOneStartsAPiDesign) {
  runOut("\x1b");
  EXPECT_EQ(screen.row(9), "         What is the source resistance [ohms] \xFF\xFF\xFF\xFF\xFF");
  for (int col = 47; col <= 51; ++col) EXPECT_EQ(screen.at(col, 9).attr, 0x7F) << col;
  EXPECT_EQ(screen.row(12), "");
}

TEST_F(PicellDialogue, PiCellDesign) {
  runOut("\r2000\r50\r12\r7\r");
  EXPECT_EQ(screen.row(9), "         What is the source resistance [ohms]  2000");
  EXPECT_EQ(screen.row(11), "         What is the load resistance [ohms]");
  EXPECT_EQ(screen.row(12), "         <RETURN> for 50 ohms    50");
  EXPECT_EQ(screen.row(13), "");
  EXPECT_EQ(screen.row(15), "         Enter desired loaded Q    12");
  EXPECT_EQ(screen.row(17), "         Enter the frequency of operation [MHz]      7");
  EXPECT_EQ(screen.row(20), kWorkedPiValues);
  EXPECT_EQ(screen.row(25), "         Nova frekvencija (D/n) ?");
  EXPECT_EQ(screen.text(10, 25, 25), "Nova frekvencija (D/n) ? ");
  EXPECT_EQ(screen.at(50, 20).attr, 0x17);
  EXPECT_EQ(beeps(), 0);
}

TEST_F(PicellDialogue, EmptyFieldsGiveTheDefaults) {
  runOut(std::string(kDown) + "\r2000\r\r\r12\r7\r");
  EXPECT_EQ(screen.row(12), "         <RETURN> for 50 ohms         50");
  EXPECT_EQ(screen.row(13), "         What is the intermidiate resistance [ohms]");
  EXPECT_EQ(screen.row(14), "         <RETURN> for default      316.23");
  EXPECT_EQ(screen.row(20), "    C1 =    80.09 pF  C2 =  356.22 pF  L1 =     8.70 uH L2 =     2.62 uH");
}

TEST_F(PicellDialogue, NewFrequencyChangesOnlyTheFrequencyAndTheResults) {
  const std::string design = std::string(kDown) + "\r2000\r50\r500\r12\r7\r";
  runOut(design);
  console::Screen first = screen;
  EXPECT_EQ(first.row(20), "    C1 =    69.16 pF  C2 =  269.02 pF  L1 =    10.77 uH L2 =     3.41 uH");

  programs::testing::Dialogue<console::WindowConsole> run("picell", picell::run);
  run.runOut(design + "D14\r");
  [[maybe_unused]] const console::Screen& screen = run.screen;
  [[maybe_unused]] const console::ScriptedTerminal& t = run.term;
  for (int row = 1; row <= 25; ++row) {
    if (row != 17 && row != 20) {
      EXPECT_EQ(screen.row(row), first.row(row)) << row;
    }
  }
}

TEST_F(PicellDialogue, AnsweringDAsksOnlyTheFrequencyAgain) {
  for (const char* yes : {"D", "d", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(yes));
    programs::testing::Dialogue<console::WindowConsole> run("picell", picell::run);
    run.runOut(std::string(kDown) + "\r2000\r50\r500\r12\r7\r" + yes + "14\r");
    [[maybe_unused]] const console::Screen& screen = run.screen;
    [[maybe_unused]] const console::ScriptedTerminal& t = run.term;
    EXPECT_EQ(screen.row(13), "         What is the intermidiate resistance [ohms]");
    EXPECT_EQ(screen.row(14), "         <RETURN> for default   500");
    EXPECT_EQ(screen.row(15), "         Enter desired loaded Q    12");
    EXPECT_EQ(screen.row(17), "         Enter the frequency of operation [MHz]     14");
    EXPECT_EQ(screen.row(20), "    C1 =    34.58 pF  C2 =  134.51 pF  L1 =     5.38 uH L2 =     1.71 uH");
    EXPECT_EQ(screen.row(25), "         Nova frekvencija (D/n) ?");
  }
}

TEST_F(PicellDialogue, AnyOtherAnswerReturnsToTheMenuAndAFreshDesign) {
  // Option 2, a design, "n": the menu again with the bar on option 1, even
  // though option 2 was used; then option 2 asks everything anew.
  runOut(std::string(kDown) + "\r2000\r50\r500\r12\r7\rn");
  EXPECT_EQ(screen.row(10), "                           Odaberite opciju:");
  EXPECT_EQ(screen.row(20), "");
  EXPECT_EQ(barRow(screen), 12);
  EXPECT_EQ(screen.cursorShape(), console::CursorShape::Hidden);

  programs::testing::Dialogue<console::WindowConsole> run("picell", picell::run);
  run.runOut(std::string(kDown) + "\r2000\r50\r500\r12\r7\r\x1b[B" + kDown + "\r3000\r");
  [[maybe_unused]] const console::Screen& screen = run.screen;
  [[maybe_unused]] const console::ScriptedTerminal& t = run.term;
  EXPECT_EQ(screen.row(9), "         What is the source resistance [ohms]  3000");
  EXPECT_EQ(screen.row(11), "         What is the load resistance [ohms]");
  EXPECT_EQ(screen.row(13), "");
}

TEST_F(PicellDialogue, EntriesThatAreNotPositiveBeepAndAskAgain) {
  runOut("\r0\r-3\r2000\r-50\r50\r0\r12\r-7\r\r7\r");
  EXPECT_EQ(beeps(), 6);
  EXPECT_EQ(screen.row(9), "         What is the source resistance [ohms]  2000");
  EXPECT_EQ(screen.row(20), kWorkedPiValues);
}

TEST_F(PicellDialogue, IntermediateResistanceOutsideTheRangeIsRefused) {
  const std::string start = std::string(kDown) + "\r2000\r50\r";
  runOut(start + "3000\r");
  EXPECT_EQ(screen.row(24), "         Pritisnite bilo koji taster");
  EXPECT_EQ(screen.row(25), "         Choose another value of intermidiate resistance");
  EXPECT_EQ(beeps(), 0);

  // After any key the message goes and the prompt is asked again; 20 is
  // refused the same way, a negative value also beeps, 1000 is taken.
  programs::testing::Dialogue<console::WindowConsole> run("picell", picell::run);
  run.runOut(start + "3000\rx20\r\x1b[A-5\r 1000\r");
  [[maybe_unused]] const console::Screen& screen = run.screen;
  [[maybe_unused]] const console::ScriptedTerminal& t = run.term;
  EXPECT_EQ(screen.row(25), "");
  EXPECT_EQ(screen.row(14), "         <RETURN> for default  1000");
  EXPECT_EQ(screen.row(15), "         Enter desired loaded Q \xFF\xFF\xFF\xFF\xFF");
  ASSERT_EQ(t.tones.size(), 1u);
  EXPECT_EQ(t.tones[0], (Tone{500, 25}));
}

TEST_F(PicellDialogue, PiCellWarningsStayUntilTheQuestion) {
  runOut("\r1000\r50\r4.3\r");
  EXPECT_EQ(screen.row(25), "         No solution");
  EXPECT_EQ(screen.row(17), "         Enter the frequency of operation [MHz]  \xFF\xFF\xFF\xFF\xFF");
  programs::testing::Dialogue<console::WindowConsole> run("picell", picell::run);
  run.runOut("\r1000\r50\r4.36\r");
  [[maybe_unused]] const console::Screen& screen = run.screen;
  [[maybe_unused]] const console::ScriptedTerminal& t = run.term;
  EXPECT_EQ(screen.row(25), "         L-network");
}

// A capacitor that comes out negative is no result; the warnings of the
// frequency question stay on row 24 with the result line.
TEST_F(PicellDialogue, PiCellResultLineWithItsWarnings) {
  struct Case {
    const char* keys;
    const char* row20;
    const char* row24;
  };
  const Case cases[] = {
      {"\r1000\r50\r4.3\r3.5\r", "    Nema resenja: C2 bi bio negativan", "         No solution"},  // -63.83 pF
      {"\r600\r50\r3.3\r7\r", "    Nema resenja: C2 bi bio negativan", "         No solution"},     // -5.41 pF
      {"\r50\r600\r3.3\r7\r", "    Nema resenja: C1 bi bio negativan", "         No solution"},
      {"\r1000\r50\r4.36\r3.5\r", "    C1 =   198.21 pF  C2 =    1.00 pF  L1 =     9.91 uH", "         L-network"},
      {"\r2000\r50\r12\r7\r", "    C1 =   120.94 pF  C2 =  619.22 pF  L1 =     4.78 uH", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    programs::testing::Dialogue<console::WindowConsole> run("picell", picell::run);
    [[maybe_unused]] const console::Screen& screen = run.screen;
    run.runOut(c.keys);
    EXPECT_EQ(screen.row(20), c.row20);
    EXPECT_EQ(screen.row(24), c.row24);
    EXPECT_EQ(screen.row(25), "         Nova frekvencija (D/n) ?");
  }
}

TEST_F(PicellDialogue, CellsWithoutASolutionShowNoValues) {
  struct Case {
    const char* name;
    std::string keys;
  };
  const Case cases[] = {
      {"Pi, no real root", "\r50\r1000\r4\r"},
      {"Pi-L, Ri = RL", std::string(kDown) + "\r2000\r50\r50\r12\r"},
      {"Pi-L, Ri = Rs", std::string(kDown) + "\r2000\r50\r2000\r12\r"},
      {"Pi-L, QL >= Q", std::string(kDown) + "\r2000\r50\r500\r3\r"},
      {"Pi-L, no real root", std::string(kDown) + "\r2000\r50\r500\r3.5\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    programs::testing::Dialogue<console::WindowConsole> run("picell", picell::run);
    run.runOut(c.keys);
    [[maybe_unused]] const console::Screen& screen = run.screen;
    [[maybe_unused]] const console::ScriptedTerminal& t = run.term;
    EXPECT_EQ(screen.row(25), "         No solution");
  }
}

// Without values to show there is no frequency to ask: the message stays
// until a key, which goes back to the menu.
TEST_F(PicellDialogue, NoSolutionWithoutValuesWaitsForAKeyAndSaysSo) {
  runOut(std::string(kDown) + "\r2000\r50\r2000\r12\r");
  EXPECT_EQ(screen.row(17), "");
  EXPECT_EQ(screen.row(24), "         Pritisnite bilo koji taster");
  EXPECT_EQ(screen.row(25), "         No solution");
  runOut("7");
  EXPECT_EQ(screen.row(10), "                           Odaberite opciju:");
  EXPECT_EQ(screen.row(24), "");
  EXPECT_EQ(screen.row(25), "");
}

TEST_F(PicellDialogue, PiLCellRefusedWhenTheLoadExceedsTheSource) {
  runOut(std::string(kDown) + "\r50\r2000\r");
  EXPECT_EQ(screen.row(24), "         Pritisnite bilo koji taster");
  EXPECT_EQ(screen.row(25), "         Source resistance lower than load resistance, no PI-L cell");
  EXPECT_EQ(screen.row(13), "");

  // Any key goes back to the menu.
  programs::testing::Dialogue<console::WindowConsole> run("picell", picell::run);
  run.runOut(std::string(kDown) + "\r50\r2000\r\x1b[B");
  [[maybe_unused]] const console::Screen& screen = run.screen;
  [[maybe_unused]] const console::ScriptedTerminal& t = run.term;
  EXPECT_EQ(screen.row(10), "                           Odaberite opciju:");
  EXPECT_EQ(screen.row(25), "");
  EXPECT_EQ(barRow(screen), 12);
}

TEST(PicellPaint, PaintKeepsCharactersAndStaysOnTheScreen) {
  console::Screen s;
  s.at(79, 3).ch = 'x';
  paintAttributes(s, 78, 3, 22, 0x71);
  EXPECT_EQ(s.at(77, 3).attr, 0x07);
  EXPECT_EQ(s.at(78, 3).attr, 0x71);
  EXPECT_EQ(s.at(80, 3).attr, 0x71);
  EXPECT_EQ(s.at(79, 3).ch, 'x');
  EXPECT_EQ(s.at(1, 4).attr, 0x07);  // no spill into the next row
  paintAttributes(s, 1, 26, 5, 0x71);
  paintAttributes(s, -3, 0, 5, 0x71);
  paintAttributes(s, -3, 1, 5, 0x71);
  EXPECT_EQ(s.at(1, 1).attr, 0x71);
  EXPECT_EQ(s.at(2, 1).attr, 0x07);
}

}  // namespace
}  // namespace picell
