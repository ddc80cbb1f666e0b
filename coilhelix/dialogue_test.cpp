#include "coilhelix/dialogue.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/halt.hpp"
#include "console/testing/scripted_terminal.hpp"
#include "programs/testing/dialogue_fixture.hpp"

namespace coilhelix {
namespace {

struct CoilhelixDialogue : programs::testing::DialogueTest<console::WindowConsole> {
  CoilhelixDialogue() : DialogueTest("coilhelix", coilhelix::run) {}
  // The bottom-most row that holds text.
  std::string lastRow() const {
    for (int r = console::Screen::kRows; r >= 1; --r)
      if (!screen.row(r).empty()) return screen.row(r);
    return "";
  }
  // The row holding the text, 0 when none does; the lowest one when several do.
  int rowWith(const std::string& text) const {
    for (int r = console::Screen::kRows; r >= 1; --r)
      if (screen.row(r).find(text) != std::string::npos) return r;
    return 0;
  }
  uint8_t attr(int col, int row) const { return screen.at(col, row).attr; }
};

TEST_F(CoilhelixDialogue, TitleAndCoilWorkedFigures) {
  runOut("100\rc1000\r10\r20\r");
  EXPECT_EQ(screen.row(1), "");
  EXPECT_EQ(screen.row(2), "                        rfcalc project, 2026");
  EXPECT_EQ(screen.row(3), "");
  EXPECT_EQ(screen.row(4), "                     C O I L   A N D   H E L I X");
  EXPECT_EQ(screen.row(5), "                       C A L C U L A T I O N S");
  // The title's trailing blank is written in its colour; the cell behind it is not.
  EXPECT_EQ(attr(47, 5), 0x0A);
  EXPECT_EQ(attr(48, 5), 0x07);
  EXPECT_EQ(screen.row(9), "           Working Frequency (MHz) = 100");
  EXPECT_EQ(screen.row(12), "           Coil, Helix or Quit (c/h/Q) =");
  EXPECT_EQ(screen.row(13), "");
  EXPECT_EQ(screen.row(14), "           Coil Inductance (nH) = 1000");
  EXPECT_EQ(screen.row(15), "           Coil Inner Diam. (mm) = 10");
  EXPECT_EQ(screen.row(16), "           Coil Lenght (mm) = 20");
  EXPECT_EQ(screen.row(17), "           Turns Numb. =   15.8");
  EXPECT_EQ(screen.row(18), "           Wire Diam. (Space Between Turns) =    0.6  to    0.8 mm");
  EXPECT_EQ(screen.row(19), "           Wire Diam. (No Space Between Turns) =  1.3");
  EXPECT_EQ(screen.row(20), "           Coil Qu = 197.0");
  EXPECT_EQ(screen.row(21), "");
  EXPECT_EQ(screen.row(22), "           New Coil Dim./Induct. (y/N) =");
  EXPECT_EQ(attr(41, 22), 0x0F);  // the question's trailing blank
  EXPECT_EQ(attr(42, 22), 0x07);
  EXPECT_EQ(screen.cursorRow(), 23);
  EXPECT_EQ(screen.cursorCol(), 1);
  // Light red credit, light cyan and light green title, light cyan frequency,
  // white questions, light magenta coil entries, light red coil results.
  EXPECT_EQ(attr(25, 2), 0x0C);
  EXPECT_EQ(attr(22, 4), 0x0B);
  EXPECT_EQ(attr(24, 5), 0x0A);
  EXPECT_EQ(attr(12, 9), 0x0B);
  EXPECT_EQ(attr(38, 9), 0x0B);
  EXPECT_EQ(attr(12, 12), 0x0F);
  for (int row : {14, 15, 16}) EXPECT_EQ(attr(12, row), 0x0D) << row;
  for (int row : {17, 18, 19, 20}) EXPECT_EQ(attr(12, row), 0x0C) << row;
  EXPECT_EQ(attr(12, 22), 0x0F);
}

TEST_F(CoilhelixDialogue, ShortCoilWorkedFigures) {
  runOut("100\rc1000\r30\r5\r");
  EXPECT_EQ(screen.row(17), "           Turns Numb. =    4.5");
  EXPECT_EQ(screen.row(18), "           Wire Diam. (Space Between Turns) =    0.6  to    0.7 mm");
  EXPECT_EQ(screen.row(19), "           Wire Diam. (No Space Between Turns) =  1.1");
  EXPECT_EQ(screen.row(20), "           Coil Qu = 591.0");
}

TEST_F(CoilhelixDialogue, HelixWorkedFigures) {
  runOut("144\rh100\r20\r30\r");
  EXPECT_EQ(screen.row(14), "           Helix Inductance (nH) = 100");
  EXPECT_EQ(screen.row(15), "           Shield Inner Diam.(round) or Dimen.(square) (mm) = 20");
  EXPECT_EQ(screen.row(16), "           Shield Inner Lenght (mm) (> 22.0 mm) = 30");
  EXPECT_EQ(screen.row(17), "           Helix Coil  Mean  Diam. =  11.0 mm");
  EXPECT_EQ(screen.row(18), "           Helix Coil Lenght =  20.0 mm");
  EXPECT_EQ(screen.row(19), "           Helix Turns Numb. =   4.9");
  EXPECT_EQ(screen.row(20), "           Helix Wire Diam. =   2.1 to   2.6 mm");
  EXPECT_EQ(screen.row(21), "           Round Helix Shield:  Helix  Qu = 472.8");
  EXPECT_EQ(screen.row(22), "           Square Helix Shield: Helix  Qu = 567.4");
  EXPECT_EQ(screen.row(23), "");
  EXPECT_EQ(screen.row(24), "           New Helix Dim./Induct. (y/N) =");
  for (int row : {14, 15, 16}) EXPECT_EQ(attr(12, row), 0x0A) << row;
  EXPECT_EQ(attr(45, 16), 0x0A);  // the hint is written in the entry colour
  for (int row : {17, 18, 19, 20, 21, 22}) EXPECT_EQ(attr(12, row), 0x0E) << row;
  EXPECT_EQ(attr(12, 24), 0x0F);
}

TEST_F(CoilhelixDialogue, HelixHintAndTieDigitsOnScreen) {
  struct Case {
    const char* keys;
    const char* hintRow;
    const char* meanRow;
  };
  const Case cases[] = {
      {"144\rh100\r1000\r2000\r", "           Shield Inner Lenght (mm) (>1100.0 mm) = 2000",
       "           Helix Coil  Mean  Diam. = 550.0 mm"},
      {"144\rh100\r3\r30\r", "           Shield Inner Lenght (mm) (>  3.3 mm) = 30",
       "           Helix Coil  Mean  Diam. =   1.6 mm"},
      {"144\rh100\r87\r100\r", "           Shield Inner Lenght (mm) (> 95.7 mm) = 100",
       "           Helix Coil  Mean  Diam. =  47.8 mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    programs::testing::Dialogue<console::WindowConsole> run("coilhelix", coilhelix::run);
    run.runOut(c.keys);
    [[maybe_unused]] const console::Screen& s = run.screen;
    [[maybe_unused]] const console::ScriptedTerminal& t = run.term;
    EXPECT_EQ(s.row(16), c.hintRow);
    EXPECT_EQ(s.row(17), c.meanRow);
  }
}

TEST_F(CoilhelixDialogue, RangedEntryTakesOneWholeNumberInRange) {
  struct Case {
    const char* typed;
    bool accepted;
    long double value;
  };
  const Case cases[] = {
      {"12", true, 12},
      {" 12", true, 12},
      {"+12", true, 12},
      {"1.2e1", true, 12},
      {"12.", true, 12},
      {"0", true, 0},
      {".", true, 0},
      {"1000000000000", true, 1e12L},
      {"12 ", false, 0},
      {"1e13", false, 0},
      {"1000000000001", false, 0},
      {"-1", false, 0},
      {"-0.000001", false, 0},
      {"", false, 0},
      {"abc", false, 0},
      {"12,5", false, 0},
      {"1e39", false, 0},
      {"1e5000", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.typed));
    programs::testing::Dialogue<console::WindowConsole> d("coilhelix", coilhelix::run);
    console::WindowConsole& k = d.con;
    const console::Screen& s = d.screen;
    d.term.keys(std::string(c.typed) + "\r");
    if (c.accepted) {
      EXPECT_EQ(rangedEntry(k, "  N = "), numeric::Real48(c.value));
      EXPECT_EQ(s.row(2), "");
    } else {
      EXPECT_THROW(rangedEntry(k, "  N = "), console::ScriptExhausted);
      // The prompt again on the next row, waiting for a new line.
      EXPECT_EQ(s.row(2), "  N =");
      EXPECT_EQ(s.cursorRow(), 2);
      EXPECT_EQ(s.cursorCol(), 7);
    }
    std::string echoed = "  N = " + std::string(c.typed);
    EXPECT_EQ(s.row(1), echoed.substr(0, echoed.find_last_not_of(' ') + 1));
  }
}

TEST_F(CoilhelixDialogue, EntryIsAskedUntilAccepted) {
  term.keys("x\r1e13\r12 \r12\r");
  EXPECT_EQ(rangedEntry(con, "F = "), numeric::Real48(12));
  EXPECT_EQ(screen.row(1), "F = x");
  EXPECT_EQ(screen.row(2), "F = 1e13");
  EXPECT_EQ(screen.row(3), "F = 12");
  EXPECT_EQ(screen.row(4), "F = 12");
  EXPECT_EQ(term.pending(), 0u);
}

TEST_F(CoilhelixDialogue, ShieldLengthRetryShowsOnlyTheInputLine) {
  runOut("144\rh100\r20\rabc\r-3\r30\r");
  int r = rowWith("(> 22.0 mm) = ");
  ASSERT_GT(r, 0);
  EXPECT_EQ(screen.row(r), "           Shield Inner Lenght (mm) (> 22.0 mm) = abc");
  EXPECT_EQ(screen.row(r + 1), "-3");
  EXPECT_EQ(screen.row(r + 2), "30");
  EXPECT_EQ(screen.row(r + 3), "           Helix Coil  Mean  Diam. =  11.0 mm");
}

TEST_F(CoilhelixDialogue, OnlyLowerCaseYRepeatsADesign) {
  struct Case {
    const char* keys;
    const char* last;
  };
  const Case cases[] = {
      {"100\rc1000\r10\r20\ry", "           Coil Inductance (nH) ="},
      {"100\rc1000\r10\r20\rY", "           Change Coil-Helix Choice (y/N) ="},
      {"100\rc1000\r10\r20\r\r", "           Change Coil-Helix Choice (y/N) ="},
      {"144\rh100\r20\r30\ry", "           Helix Inductance (nH) ="},
      {"144\rh100\r20\r30\rY", "           Change Coil-Helix Choice (y/N) ="},
      {"144\rh100\r20\r30\rn", "           Change Coil-Helix Choice (y/N) ="},
      // The menu: only c and h design; q and Q skip to the change question.
      {"100\rq", "           Change Coil-Helix Choice (y/N) ="},
      {"100\rQ", "           Change Coil-Helix Choice (y/N) ="},
      {"100\rC", "           Change Coil-Helix Choice (y/N) ="},
      {"100\rH", "           Change Coil-Helix Choice (y/N) ="},
      {"100\rqy", "           Coil, Helix or Quit (c/h/Q) ="},
      {"100\rqY", "           New Choice or Quit ? (C/q) ="},
      // Anything but q at the last question asks for a new frequency.
      {"100\rqnQ", "           Working Frequency (MHz) ="},
      {"100\rqnC", "           Working Frequency (MHz) ="},
      {"100\rqn\r", "           Working Frequency (MHz) ="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    programs::testing::Dialogue<console::WindowConsole> run("coilhelix", coilhelix::run);
    run.runOut(c.keys);
    [[maybe_unused]] const console::Screen& s = run.screen;
    [[maybe_unused]] const console::ScriptedTerminal& t = run.term;
    std::string last;
    for (int r = 25; r >= 1 && last.empty(); --r) last = s.row(r);
    EXPECT_EQ(last, c.last);
  }
}

TEST_F(CoilhelixDialogue, LowerCaseQAtTheLastQuestionEnds) {
  term.keys("100\rqnq");
  EXPECT_NO_THROW(coilhelix::run(con));
  EXPECT_EQ(term.pending(), 0u);
  EXPECT_EQ(lastRow(), "           New Choice or Quit ? (C/q) =");
  EXPECT_EQ(screen.row(2), "                        rfcalc project, 2026");  // left as it is
}

TEST_F(CoilhelixDialogue, ChangedChoiceKeepsTheFrequency) {
  runOut("144\rc1000\r20\r30\rnyh100\r20\r30\r");
  EXPECT_EQ(lastRow(), "           New Helix Dim./Induct. (y/N) =");
  EXPECT_EQ(screen.row(rowWith("Round Helix")), "           Round Helix Shield:  Helix  Qu = 472.8");
  EXPECT_EQ(screen.row(rowWith("Coil Qu")), "           Coil Qu = 472.8");
}

TEST_F(CoilhelixDialogue, ExtendedKeyAnswersOneQuestionOnly) {
  // Down arrow's scan code is 80, "P": it must not answer the next question.
  runOut("100\rc1000\r10\r20\r\x1b[B");
  EXPECT_EQ(lastRow(), "           Change Coil-Helix Choice (y/N) =");
  EXPECT_EQ(term.pending(), 0u);
}

TEST_F(CoilhelixDialogue, DialogueScrollsAndIsNeverCleared) {
  runOut("100\rc1000\r10\r20\ry1000\r30\r5\r");
  EXPECT_EQ(lastRow(), "           New Coil Dim./Induct. (y/N) =");
  EXPECT_EQ(screen.row(25), "");
  EXPECT_EQ(screen.row(24), "           New Coil Dim./Induct. (y/N) =");
  EXPECT_EQ(screen.row(19), "           Turns Numb. =    4.5");
  EXPECT_EQ(screen.row(16), "           Coil Inductance (nH) = 1000");
  // The first pass has moved up by the eight rows the second one needed.
  EXPECT_EQ(screen.row(9), "           Turns Numb. =   15.8");
  EXPECT_EQ(screen.row(14), "           New Coil Dim./Induct. (y/N) =");
  EXPECT_EQ(screen.row(1), "           Working Frequency (MHz) = 100");
  EXPECT_EQ(rowWith("C O I L"), 0);
}

TEST_F(CoilhelixDialogue, ImpossibleDesignsSayWhyAndAskAgain) {
  struct Case {
    const char* keys;
    const char* message;
    const char* firstPrompt;
  };
  const char* coil = "           Coil Inductance (nH) =";
  const char* helix = "           Helix Inductance (nH) =";
  const Case cases[] = {
      {"100\rc0\r10\r20\r", "           Coil Inductance Must Be Above 0 nH !", coil},
      {"100\rc1000\r0\r20\r", "           Coil Inner Diam. Must Be Above 0 mm !", coil},
      {"100\rc1000\r10\r0\r", "           Coil Length Must Be Above 0 mm !", coil},
      {"100\rc1000\r100\r1\r", "           Coil Too Short For Its Diam. !", coil},
      {"100\rc1e-35\r10\r20\r", "           Coil Out Of Calculation Range !", coil},
      {"100\rc1e12\r1e-36\r1e12\r", "           Coil Out Of Calculation Range !", coil},
      {"144\rh0\r20\r30\r", "           Helix Inductance Must Be Above 0 nH !", helix},
      {"144\rh100\r0\r30\r", "           Shield Inner Diam. Must Be Above 0 mm !", helix},
      {"144\rh100\r20\r10\r", "           Shield Inner Length Must Exceed Diam./2 !", helix},
      {"144\rh100\r20\r0\r", "           Shield Inner Length Must Exceed Diam./2 !", helix},
      {"144\rh1e12\r1e-35\r1e12\r", "           Helix Out Of Calculation Range !", helix},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    programs::testing::Dialogue<console::WindowConsole> run("coilhelix", coilhelix::run);
    run.runOut(c.keys);
    [[maybe_unused]] const console::Screen& s = run.screen;
    [[maybe_unused]] const console::ScriptedTerminal& t = run.term;
    EXPECT_EQ(s.row(17), c.message);
    EXPECT_EQ(s.at(12, 17).attr, 0x0C);
    EXPECT_EQ(s.row(18), "");
    EXPECT_EQ(s.row(19), c.firstPrompt);
    EXPECT_EQ(s.cursorRow(), 19);
  }
}

TEST_F(CoilhelixDialogue, NoWorkingFrequencySaysWhyAndAsksAgain) {
  runOut("0\r");
  EXPECT_EQ(screen.row(9), "           Working Frequency (MHz) = 0");
  EXPECT_EQ(screen.row(10), "           Working Frequency Must Be Above 0 MHz !");
  EXPECT_EQ(attr(12, 10), 0x0C);
  EXPECT_EQ(screen.row(11), "");
  EXPECT_EQ(screen.row(12), "           Working Frequency (MHz) =");
  EXPECT_EQ(attr(12, 12), 0x0B);
  term.keys("100\rc1000\r10\r20\r");
  EXPECT_THROW(coilhelix::run(con), console::ScriptExhausted);
  EXPECT_EQ(screen.row(rowWith("Coil Qu")), "           Coil Qu = 197.0");
}

// The dialogue scrolls: at its single-key questions PgUp and Up look back
// over the rows that left the top, and the question still takes its answer.
TEST_F(CoilhelixDialogue, QuestionsLookBackOverTheScrolledRows) {
  std::vector<std::string> shown;
  term.onRead = [&](const console::Screen& s) { shown.push_back(s.dump()); };
  runOut("100\rc1000\r10\r20\ry1000\r30\r5\r\x1b[5~y");
  ASSERT_GE(shown.size(), 3u);
  const std::string& view = shown[shown.size() - 2];                       // while y was typed
  EXPECT_NE(view.find("C O I L   A N D   H E L I X"), std::string::npos);  // the title, scrolled off
  EXPECT_NE(view.find(" Looking back: PgUp PgDn Up Down scroll"), std::string::npos);
  EXPECT_EQ(screen.dump().find("Looking back"), std::string::npos);
  EXPECT_EQ(lastRow(), "           Coil Inductance (nH) =");  // y still answered
}

TEST_F(CoilhelixDialogue, AfterAMessageTheDesignGoesOn) {
  runOut("144\rh100\r20\r10\r100\r20\r30\r");
  EXPECT_EQ(screen.row(rowWith("Round Helix")), "           Round Helix Shield:  Helix  Qu = 472.8");
  EXPECT_EQ(lastRow(), "           New Helix Dim./Induct. (y/N) =");
}

// Whatever keys arrive, the program asks on, ends through q, or stops at
// Ctrl-C; it never fails and never shows a value that is not a number.
TEST_F(CoilhelixDialogue, SurvivesAnyKeys) {
  const std::string alphabet = "0123456789.e-+ chyqYCQn\r\r\r\x08\x1b";
  std::mt19937 rng(8);
  int coils = 0, helices = 0, ended = 0;
  for (int run = 0; run < 200; ++run) {
    programs::testing::Dialogue<console::WindowConsole> d("coilhelix", coilhelix::run);
    const console::Screen& s = d.screen;
    std::string keys;
    for (int i = 0; i < 400; ++i) keys += alphabet[rng() % alphabet.size()];
    d.term.keys(keys);
    try {
      coilhelix::run(d.con);
      ++ended;
    } catch (const console::ScriptExhausted&) {
    }
    for (int r = 1; r <= 25; ++r) {
      if (s.row(r).find("           Turns Numb.") == 0) ++coils;
      if (s.row(r).find("Helix Turns Numb.") != std::string::npos) ++helices;
      EXPECT_EQ(s.row(r).find("NAN"), std::string::npos) << keys;
      EXPECT_EQ(s.row(r).find("INF"), std::string::npos) << keys;
    }
  }
  // The keys reach both designs and the end, not only the first prompt.
  EXPECT_GT(coils, 0);
  EXPECT_GT(helices, 0);
  EXPECT_GT(ended, 0);
}

}  // namespace
}  // namespace coilhelix
