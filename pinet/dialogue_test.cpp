#include "pinet/dialogue.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/testing/scripted_terminal.hpp"
#include "programs/testing/dialogue_fixture.hpp"

namespace pinet {
namespace {

using console::Tone;

// The values of the worked design: 2000 to 50 ohms, Q 12, 7 MHz.
const std::string kWorkedValues = "         C1 =   120.94 pF  C2 =  619.22 pF  L1 =    4.779 uH";

struct PinetDialogue : programs::testing::DialogueTest<console::WindowConsole> {
  PinetDialogue() : DialogueTest("pinet", pinet::run) {}
  // The refusals, when no other tone sounded.
  int beeps() const {
    EXPECT_EQ(refusals(), static_cast<int>(term.tones.size()));
    return refusals();
  }
};

TEST_F(PinetDialogue, WorkedDesignSummary) {
  runOut("2000\r50\r12\r7\r");
  EXPECT_EQ(screen.row(10), "         What is the source resistance [ohms]  2000");
  EXPECT_EQ(screen.row(11), "         What is the load resistance [ohms]");
  EXPECT_EQ(screen.row(12), "         <RETURN> for 50 ohms    50");
  EXPECT_EQ(screen.row(13), "         Enter desired loaded Q    12");
  EXPECT_EQ(screen.row(15), "         Enter the frequency of operation [MHz]      7");
  EXPECT_EQ(screen.row(18), "         For source resistance of Rs = 2000.00 ohms,");
  EXPECT_EQ(screen.row(19), "         load   resistance of RL =  50.00 ohms");
  EXPECT_EQ(screen.row(20), "         loaded Q =    12 and at frequency f =       7.000 MHz");
  EXPECT_EQ(screen.row(21), "");
  EXPECT_EQ(screen.row(22), kWorkedValues);
  EXPECT_EQ(screen.row(25), "         Another run (Y/n) ?");
  EXPECT_EQ(screen.text(10, 25, 20), "Another run (Y/n) ? ");
  // The whole screen is light cyan on blue once the fields are left.
  for (int row : {1, 10, 22, 25})
    for (int col : {1, 47, 80}) EXPECT_EQ(screen.at(col, row).attr, 0x1B) << col << "," << row;
  EXPECT_EQ(beeps(), 0);
}

TEST_F(PinetDialogue, FieldIsDrawnInItsOwnColour) {
  runOut("");
  EXPECT_EQ(screen.row(10), "         What is the source resistance [ohms] \xFF\xFF\xFF\xFF\xFF");
  for (int col = 47; col <= 51; ++col) EXPECT_EQ(screen.at(col, 10).attr, 0x39) << col;
  EXPECT_EQ(screen.at(52, 10).attr, 0x1B);
  EXPECT_EQ(screen.cursorCol(), 47);
  EXPECT_EQ(screen.cursorRow(), 10);
}

TEST_F(PinetDialogue, EmptyLoadFieldMeansFiftyOhms) {
  runOut("2000\r\r12\r7\r");
  EXPECT_EQ(screen.row(12), "         <RETURN> for 50 ohms         50");
  EXPECT_EQ(screen.row(19), "         load   resistance of RL =  50.00 ohms");
  EXPECT_EQ(screen.row(22), kWorkedValues);
}

TEST_F(PinetDialogue, EntriesThatAreNotPositiveBeepAndAskAgain) {
  // Rs: 0, then empty; RL: -5; Q: -1 and 0; f: 0 and -2.
  runOut("0\r\r2000\r-5\r50\r-1\r0\r12\r0\r-2\r7\r");
  EXPECT_EQ(beeps(), 7);
  EXPECT_EQ(screen.row(10), "         What is the source resistance [ohms]  2000");
  EXPECT_EQ(screen.row(12), "         <RETURN> for 50 ohms    50");
  EXPECT_EQ(screen.row(13), "         Enter desired loaded Q    12");
  EXPECT_EQ(screen.row(15), "         Enter the frequency of operation [MHz]      7");
  EXPECT_EQ(screen.row(22), kWorkedValues);
}

// The warnings show on row 25 while the frequency is asked, and again on row
// 24 with the values, where the next question does not cover them.
TEST_F(PinetDialogue, WarningsShowWhileTheFrequencyIsAskedAndWithTheValues) {
  struct Case {
    const char* keys;
    const char* row25;
    const char* row22;
    const char* row24;
  };
  const Case cases[] = {
      {"1000\r50\r4.36\r", "         L-network", "", ""},
      {"1000\r50\r4.3\r", "         No solution", "", ""},
      {"5\r50\r3\r", "         L-network", "", ""},  // the step-up ratio is checked too
      {"1000\r50\r4.36\r3.5\r", "         Another run (Y/n) ?",
       "         C1 =   198.21 pF  C2 =    1.00 pF  L1 =    9.913 uH", "         L-network"},
      // A capacitor that comes out negative is no result (C2 = -63.83 pF).
      {"1000\r50\r4.3\r3.5\r", "         Another run (Y/n) ?", "         No solution: C2 would be negative",
       "         No solution"},
      {"50\r1000\r4.3\r3.5\r", "         Another run (Y/n) ?", "         No solution: C1 would be negative",
       "         No solution"},
      {"50\r200\r10\r14\r", "         Another run (Y/n) ?",
       "         C1 =   740.73 pF  C2 =  383.23 pF  L1 =    0.489 uH", ""},
      {"50\r50\r10\r10\r", "         Another run (Y/n) ?",
       "         C1 =  1591.55 pF  C2 = 1591.55 pF  L1 =    0.306 uH", ""},
      // Exact L-network ratio: that capacitor's reactance is infinite, so it is 0.
      {"500\r50\r3\r1\r", "         Another run (Y/n) ?",
       "         C1 =   954.93 pF  C2 =    0.00 pF  L1 =   23.873 uH", "         L-network"},
      {"5\r50\r3\r1\r", "         Another run (Y/n) ?", "         C1 =     0.00 pF  C2 = 9549.30 pF  L1 =    2.387 uH",
       "         L-network"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    programs::testing::Dialogue<console::WindowConsole> run("pinet", pinet::run);
    run.runOut(c.keys);
    [[maybe_unused]] const console::Screen& s = run.screen;
    [[maybe_unused]] const console::ScriptedTerminal& t = run.term;
    EXPECT_EQ(s.row(25), c.row25);
    EXPECT_EQ(s.row(22), c.row22);
    EXPECT_EQ(s.row(24), c.row24);
  }
}

// A sixth character into a full five-character field is refused with the
// field's tone: 1296.5 MHz stays 1296. (the design is not silently for 12965).
TEST_F(PinetDialogue, AFullFieldRefusesTheSixthCharacter) {
  runOut("2000\r50\r12\r1296.5\r");
  EXPECT_EQ(screen.row(20), "         loaded Q =    12 and at frequency f =    1296.000 MHz");
  EXPECT_EQ(term.tones, (std::vector<Tone>{{600, 250}}));
}

TEST_F(PinetDialogue, NoNetworkShowsNoSolutionInsteadOfValues) {
  // 50 to 1000 ohms with Q 4 trips no warning, but no network exists.
  runOut("50\r1000\r4\r");
  EXPECT_EQ(screen.row(25), "         No solution");
}

TEST_F(PinetDialogue, NoNetworkSummary) {
  runOut("50\r1000\r4\r7\r");
  EXPECT_EQ(screen.row(18), "         For source resistance of Rs =  50.00 ohms,");
  EXPECT_EQ(screen.row(19), "         load   resistance of RL = 1000.00 ohms");
  EXPECT_EQ(screen.row(20), "         loaded Q =     4 and at frequency f =       7.000 MHz");
  EXPECT_EQ(screen.row(22), "         No solution");
  EXPECT_EQ(screen.row(25), "         Another run (Y/n) ?");
}

TEST_F(PinetDialogue, OnlyYesOrEnterRunsAgain) {
  for (const char* answer : {"Y", "y", "\r"}) {
    SCOPED_TRACE(answer);
    programs::testing::Dialogue<console::WindowConsole> run("pinet", pinet::run);
    run.runOut(std::string("2000\r50\r12\r7\r") + answer);
    [[maybe_unused]] const console::Screen& s = run.screen;
    [[maybe_unused]] const console::ScriptedTerminal& t = run.term;
    // A fresh dialogue on a cleared screen.
    EXPECT_EQ(s.row(10), "         What is the source resistance [ohms] \xFF\xFF\xFF\xFF\xFF");
    EXPECT_EQ(s.row(22), "");
  }
}

TEST_F(PinetDialogue, AnyOtherAnswerEndsInTheStartColours) {
  for (const char* answer : {"n", "N", "\x1b", "x", " ", "\x1b[A", "\x1bOP"}) {
    SCOPED_TRACE(testing::PrintToString(answer));
    programs::testing::Dialogue<console::WindowConsole> run("pinet", pinet::run);
    const console::Screen& s = run.screen;
    run.term.keys(std::string("2000\r50\r12\r7\r") + answer);
    EXPECT_NO_THROW(pinet::run(run.con));
    EXPECT_EQ(run.term.pending(), 0u);
    EXPECT_EQ(run.con.textAttr(), 0x07);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(s.row(row), "") << row;
    EXPECT_EQ(s.at(40, 22).attr, 0x07);
  }
}

}  // namespace
}  // namespace pinet
