#include "pimatch/dialogue.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/app.hpp"
#include "console/key_decoder.hpp"
#include "console/testing/scripted_terminal.hpp"
#include "programs/testing/dialogue_fixture.hpp"

namespace pimatch {
namespace {

using console::Tone;

const char* const kWorkedExample = "50\r12.5\r3.5\r7.5\r100\r";

// C1 of the worked design: 50 to 12.5 ohms, 3.5 to 7.5 MHz, 100 pF.
const std::string kWorkedC1Row = "         Capacitance at the source end:  C1 =     1771.801 pF";

// One run of the program on a scripted keyboard.
struct Session : programs::testing::Dialogue<console::WindowConsole> {
  Session() : Dialogue("pimatch", pimatch::run) {}
};

struct PimatchDialogue : programs::testing::DialogueTest<console::WindowConsole> {
  PimatchDialogue() : DialogueTest("pimatch", pimatch::run) {}
  static std::vector<Tone> refusals(int count) { return std::vector<Tone>(count, Tone{500, 25}); }
};

TEST_F(PimatchDialogue, InputScreenOfTheWorkedExample) {
  runOut("50\r12.5\r3.5\r7.5\r");
  EXPECT_EQ(screen.row(10), "         Amplifier output impedance [ohms]    50");
  EXPECT_EQ(screen.row(11), "         Line impedance [ohms]");
  EXPECT_EQ(screen.row(12), "         <RETURN> for 50 ohms  12.5");
  EXPECT_EQ(screen.row(14), "         Lower band edge [MHz]   3.5");
  EXPECT_EQ(screen.row(16), "         Upper band edge [MHZ]   7.5");
  EXPECT_EQ(screen.text(10, 18, 41), "Stray capacitance at the source end [pF] ");
  // The waiting field: a bar of five cells in the field colour.
  for (int c = 51; c <= 55; ++c) EXPECT_EQ(screen.at(c, 18).attr, FieldAttr) << c;
  EXPECT_EQ(screen.at(56, 18).attr, kTextAttr);
  EXPECT_EQ(screen.at(10, 10).attr, kTextAttr);
  EXPECT_EQ(screen.at(80, 1).attr, kTextAttr);  // the whole screen cleared in it
  EXPECT_TRUE(term.tones.empty());
}

TEST_F(PimatchDialogue, ResultScreenOfTheWorkedExample) {
  runOut(kWorkedExample);
  EXPECT_EQ(screen.row(9), kWorkedC1Row);
  EXPECT_EQ(screen.row(11), "         Capacitance at the load end:    C2 =     3063.124 pF");
  EXPECT_EQ(screen.row(13), "         L =        0.654 uH");
  EXPECT_EQ(screen.row(15), "         Loaded Q =   4.25");
  EXPECT_EQ(screen.text(10, 17, 31), "Check VSWR vs frequency (Y/n)  ");
  EXPECT_EQ(screen.row(18), "");
  EXPECT_EQ(screen.cursorCol(), 41);
  EXPECT_EQ(screen.cursorRow(), 17);
}

TEST_F(PimatchDialogue, SwappedDesignSwapsTheLabels) {
  runOut("12.5\r50\r3.5\r7.5\r100\r");
  EXPECT_EQ(screen.row(9), "         Capacitance at the load end:    C1 =     1871.801 pF");
  EXPECT_EQ(screen.row(11), "         Capacitance at the source end:  C2 =     2963.124 pF");
  EXPECT_EQ(screen.row(13), "         L =        0.654 uH");
}

TEST_F(PimatchDialogue, LabelsAreFreshForEveryDesign) {
  runOut(std::string("12.5\r50\r3.5\r7.5\r100\rny") + kWorkedExample);
  EXPECT_EQ(screen.row(9), kWorkedC1Row);
  EXPECT_EQ(screen.row(11), "         Capacitance at the load end:    C2 =     3063.124 pF");
}

TEST_F(PimatchDialogue, EnterOnTheLineImpedanceGivesFiftyOhms) {
  for (const char* entry : {"", "0", "1.2.3"}) {
    SCOPED_TRACE(entry);
    Session run;
    run.runOut(std::string("12.5\r") + entry + "\r");
    const console::Screen& s = run.screen;
    const console::ScriptedTerminal& t = run.term;
    EXPECT_EQ(s.text(10, 12, 31),
              "<RETURN> for 50 ohms " + std::string(5 - std::string(entry).size(), ' ') + entry + "   50");
    EXPECT_TRUE(t.tones.empty());
    EXPECT_EQ(s.cursorRow(), 14);  // on to the lower band edge
  }
  // And the design uses 50 ohms: the swapped mirror of the worked example.
  runOut("12.5\r\r3.5\r7.5\r100\r");
  EXPECT_EQ(screen.row(9), "         Capacitance at the load end:    C1 =     1871.801 pF");
}

TEST_F(PimatchDialogue, NegativeLineImpedanceBeepsAndAsksAgain) {
  runOut("50\r-5\r");
  EXPECT_EQ(term.tones, refusals(1));
  EXPECT_EQ(screen.cursorRow(), 12);
  EXPECT_EQ(screen.cursorCol(), 31);
  EXPECT_EQ(screen.at(31, 12).attr, FieldAttr);  // a fresh field
}

TEST_F(PimatchDialogue, RefusedEntriesBeepAndAreAskedAgainInPlace) {
  struct Case {
    const char* keys;
    int row, col;
  };
  const Case cases[] = {
      {"0\r", 10, 44},       {"1.2.3\r", 10, 44},       {"-50\r", 10, 44},
      {"50\r\r0\r", 14, 32}, {"50\r\r3.5\r\r", 16, 32}, {"50\r\r3.5\r7.5\r0\r", 18, 51},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Session run;
    run.runOut(c.keys);
    const console::Screen& s = run.screen;
    const console::ScriptedTerminal& t = run.term;
    EXPECT_EQ(t.tones, refusals(1));
    EXPECT_EQ(s.cursorRow(), c.row);
    EXPECT_EQ(s.cursorCol(), c.col);
    for (int x = c.col; x < c.col + 5; ++x) EXPECT_EQ(s.at(x, c.row).attr, FieldAttr);
  }
}

TEST_F(PimatchDialogue, AmplifierImpedanceAskedUntilAccepted) {
  runOut("0\r1.2.3\r75\r");
  EXPECT_EQ(term.tones, refusals(2));
  EXPECT_EQ(screen.row(10), "         Amplifier output impedance [ohms]    75");
  EXPECT_EQ(screen.cursorRow(), 12);
}

TEST_F(PimatchDialogue, EnterAtTheVswrQuestionStartsTheSweep) {
  runOut(std::string(kWorkedExample) + "\r");
  EXPECT_EQ(screen.row(17), "         Check VSWR vs frequency (Y/n)  Y");
  EXPECT_EQ(screen.text(10, 18, 22), "Start frequency [MHz] ");
  EXPECT_EQ(screen.cursorCol(), 32);
}

TEST_F(PimatchDialogue, OtherKeysAtTheVswrQuestionMeanNo) {
  for (bool extended : {false, true}) {
    SCOPED_TRACE(extended);
    Session run;
    console::Screen& s = run.screen;
    console::ScriptedTerminal& t = run.term;
    t.keys(kWorkedExample);
    if (extended) {
      t.extended(80);  // Down: one key, its scan code answers nothing else
    } else {
      t.keys("n");
    }
    EXPECT_THROW(pimatch::run(run.con), console::ScriptExhausted);
    EXPECT_EQ(s.row(17), "         Check VSWR vs frequency (Y/n)");
    EXPECT_EQ(s.text(10, 25, 20), "Another run (Y/n) ? ");
    EXPECT_EQ(s.row(9), kWorkedC1Row);
    // Still waiting at the another-run question: a left-over scan code would
    // have answered it and ended the run.
    EXPECT_EQ(t.keysRead, static_cast<int>(std::string(kWorkedExample).size()) + 1);
  }
}

TEST_F(PimatchDialogue, AnotherRunStartsOnAClearedScreen) {
  runOut(std::string(kWorkedExample) + "n\r");
  EXPECT_EQ(screen.row(9), "");
  EXPECT_EQ(screen.row(25), "");
  EXPECT_EQ(screen.text(10, 10, 34), "Amplifier output impedance [ohms] ");
}

TEST_F(PimatchDialogue, EscAtTheAnotherRunQuestionEndsWithExitCodeZero) {
  term.keys(std::string(kWorkedExample) + "n");
  term.keys("\x1b");
  std::string error;
  int code = console::runOn(
      term, screen, [this](console::Terminal&, console::Screen&) { pimatch::run(con); }, &error);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(error, "");
  EXPECT_EQ(term.pending(), 0u);
  EXPECT_EQ(screen.text(10, 25, 20), "Another run (Y/n) ? ");
  EXPECT_EQ(screen.row(9), kWorkedC1Row);
}

const char* const kHeader = "         f [MHz]      VSWR      Norm. Delay   Loss [dB]";

TEST_F(PimatchDialogue, SweepOfOneStep) {
  runOut(std::string(kWorkedExample) + "y3.0\r0.5\r1\r200\r");
  EXPECT_EQ(screen.row(1), "");
  EXPECT_EQ(screen.row(2), kHeader);
  EXPECT_EQ(screen.row(3), "");
  EXPECT_EQ(screen.row(4), "          3.500       3.667       1.946       0.042");
  EXPECT_EQ(screen.row(5), "");
  EXPECT_EQ(screen.row(25), "         Another run (Y/n) ?");
}

TEST_F(PimatchDialogue, SweepRowsAcrossTheBand) {
  runOut(std::string(kWorkedExample) + "y3\r.5\r9\r200\r");
  EXPECT_EQ(screen.row(4), "          3.500       3.667       1.946       0.042");
  EXPECT_EQ(screen.row(7), "          5.000       1.176       4.033       0.088");
  EXPECT_EQ(screen.row(12), "          7.500      32.310       1.457       0.032");
}

TEST_F(PimatchDialogue, SweepPages) {
  struct Case {
    int steps;
    int lastRow;  // screen row of the last page's last row
    const char* lastFrequency;
  };
  const Case cases[] = {{20, 8, "         21.000"}, {30, 18, "         31.000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    const std::string keys = std::string(kWorkedExample) + "y1\r1\r" + std::to_string(c.steps) + "\r200\r";
    // The first page: 15 rows, then a wait for a key.
    Session first;
    first.runOut(keys);
    EXPECT_EQ(first.screen.row(2), kHeader);
    EXPECT_EQ(first.screen.row(4).substr(0, 15), "          2.000");
    EXPECT_EQ(first.screen.row(18).substr(0, 15), "         16.000");
    EXPECT_EQ(first.screen.row(19), "");
    EXPECT_EQ(first.screen.row(25), "         Press any key");

    // Any key, an extended one too, turns to the last page, which goes on
    // without a gap and ends with the another-run question.
    Session last;
    last.term.keys(keys).extended(72);
    EXPECT_THROW(pimatch::run(last.con), console::ScriptExhausted);
    EXPECT_EQ(last.screen.row(2), kHeader);
    EXPECT_EQ(last.screen.row(4).substr(0, 15), "         17.000");
    EXPECT_EQ(last.screen.row(c.lastRow).substr(0, 15), c.lastFrequency);
    EXPECT_EQ(last.screen.row(c.lastRow + 1), "");
    EXPECT_EQ(last.screen.row(25), "         Another run (Y/n) ?");
  }
}

TEST_F(PimatchDialogue, EscEndsALongListingAtTheAnotherRunQuestion) {
  // 1000 steps are 67 pages; Esc on the first leaves it on the screen.
  runOut(std::string(kWorkedExample) + "y1\r1\r1000\r200\r\x1b");
  EXPECT_EQ(screen.row(2), kHeader);
  EXPECT_EQ(screen.row(18).substr(0, 15), "         16.000");
  EXPECT_EQ(screen.row(25), "         Another run (Y/n) ?");
  EXPECT_EQ(term.keysRead, static_cast<int>(std::string(kWorkedExample).size()) + 15);
}

TEST_F(PimatchDialogue, StrayCapacitanceAboveTheSourceCapacitorIsNoNetwork) {
  struct Case {
    const char* keys;
    const char* row9;
  };
  const Case cases[] = {
      {"1000\r50\r28\r29.7\r50\r", "         No solution: the stray capacitance exceeds C1 = 36.107 pF"},
      {"1000\r50\r28\r29.7\r5000\r", "         No solution: the stray capacitance exceeds C1 = 36.107 pF"},
      {"50\r1000\r28\r29.7\r5000\r", "         No solution: the stray capacitance exceeds C2 = 120.416 pF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Session s;
    s.runOut(c.keys);
    EXPECT_EQ(s.screen.row(9), c.row9);
    EXPECT_EQ(s.screen.row(17), "");  // no sweep of a network that cannot be built
    EXPECT_EQ(s.screen.row(25), "         Another run (Y/n) ?");
  }
}

TEST_F(PimatchDialogue, SweepFieldsAreAskedAgainWithoutABeep) {
  runOut(std::string(kWorkedExample) + "y0\r");
  EXPECT_TRUE(term.tones.empty());
  EXPECT_EQ(screen.cursorRow(), 18);
  EXPECT_EQ(screen.cursorCol(), 32);
  for (int x = 32; x <= 37; ++x) EXPECT_EQ(screen.at(x, 18).attr, FieldAttr);
  EXPECT_EQ(screen.text(38, 18, 43), std::string(43, ' '));  // the rest of the row cleared
  EXPECT_EQ(screen.at(80, 18).attr, kTextAttr);
}

TEST_F(PimatchDialogue, SweepQuestionsStandAtTheirPlaces) {
  // Refused: a step of 0; step counts of -1, 0 and 99999 (beyond 16 bits); a Q of -3.
  runOut(std::string(kWorkedExample) + "y3\r0\r.5\r-1\r0\r99999\r2\r-3\r");
  EXPECT_EQ(screen.row(18), "         Start frequency [MHz]      3");
  EXPECT_EQ(screen.row(19), "         Step [MHz]    .5");
  EXPECT_EQ(screen.row(20), "         Number of steps     2");
  EXPECT_EQ(screen.text(10, 21, 13), "Unloaded Q = ");
  EXPECT_EQ(screen.cursorCol(), 23);
  EXPECT_EQ(screen.cursorRow(), 21);
  EXPECT_TRUE(term.tones.empty());
}

TEST_F(PimatchDialogue, SweepFarAboveTheBandKeepsItsColumns) {
  runOut(std::string(kWorkedExample) + "y400\r10\r6\r200\r");
  EXPECT_EQ(screen.row(4), "        410.000    ********       0.000       0.000");
  EXPECT_EQ(screen.row(9), "        460.000    ********       0.000       0.000");

  // The extremes the fields admit: no row stops the program or breaks a column.
  const std::string extremes = "99999\r.0001\r.0001\r.0001\r99999\r";
  Session result;
  result.runOut(extremes);
  EXPECT_EQ(result.screen.row(11), "         Capacitance at the load end:    C2 = 14302853443000.000 pF");
  Session limits;
  limits.runOut(extremes + "y999999\r99999\r3\r.0001\r");
  EXPECT_EQ(limits.screen.row(4), "    1099998.000    ********    ********    ********");
  EXPECT_EQ(limits.screen.row(6), "    1299996.000    ********    ********    ********");
}

}  // namespace
}  // namespace pimatch
