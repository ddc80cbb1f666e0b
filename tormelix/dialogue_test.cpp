#include "tormelix/dialogue.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/printer.hpp"
#include "console/screen.hpp"
#include "console/testing/scripted_terminal.hpp"
#include "console/text_console.hpp"
#include "programs/testing/dialogue_fixture.hpp"

namespace tormelix {
namespace {

using Rows = std::vector<std::string>;

std::string utf8(const std::string& cp437Text) {
  std::string out;
  for (char ch : cp437Text) console::appendUtf8(out, static_cast<uint8_t>(ch));
  return out;
}

// Letters count as capitals whatever their case; the scripts type them in
// lower case.
class InductanceDialogue : public programs::testing::DialogueTest<console::TextConsole> {
 protected:
  InductanceDialogue() : DialogueTest("tormelix", tormelix::run) {}
  std::string screenText() const { return screen.dump(); }
};

TEST_F(InductanceDialogue, TitleScreenWithItsFrameWaitsForAKey) {
  runOut("");
  EXPECT_EQ(screen.row(6), "    * * * * * * * * * * * * >>>  INDUCTANCES  <<< * * * * * * * * * * * *");
  EXPECT_EQ(screen.row(11), "    *           Program to calculate inductance V3.11 (9/1/86)          *");
  for (int r = 7; r <= 21; ++r) {
    EXPECT_EQ(screen.at(5, r).ch, '*') << r;
    EXPECT_EQ(screen.at(73, r).ch, '*') << r;
    EXPECT_EQ(screen.at(5, r).attr, 2) << r;
  }
  EXPECT_EQ(screen.at(5, 22).ch, ' ');
  EXPECT_EQ(screen.at(34, 6).attr, 12);  // INDUCTANCES in light red
  EXPECT_EQ(screen.at(17, 11).attr, 14);
  EXPECT_EQ(screen.at(20, 13).attr, 10);
  EXPECT_EQ(screen.at(12, 18).attr, 6);
  EXPECT_EQ(screen.at(30, 20).attr, 6);
  std::string all = screenText();
  EXPECT_NE(all.find("rfcalc"), std::string::npos);
  EXPECT_NE(all.find("2026"), std::string::npos);
}

TEST_F(InductanceDialogue, MenuAndItsChoicePrompt) {
  runOut(" ");
  EXPECT_EQ(rows(4, 16), (Rows{"              O  P  T  I  O  N  S :", "", "", "", "              < W >  STRAIGHT WIRE",
                               "", "              < S >  STRAP", "", "              < C >  COIL", "",
                               "              < M >  MICROSTRIP", "", "              < Q >  EXIT TO DOS"}));
  EXPECT_EQ(screen.text(1, 21, 55), "            YOUR CHOICE     ( W / S / C / M / Q )      ");
  EXPECT_EQ(screen.at(1, 4 + 4).attr, 10);
  EXPECT_EQ(screen.at(13, 21).attr, 14);
}

TEST_F(InductanceDialogue, MenuRefusesOtherAnswersAndClearsThem) {
  for (const char* answer : {"x", "WIRE", "a", "hello"}) {
    SCOPED_TRACE(answer);
    programs::testing::Dialogue<console::TextConsole> run("tormelix", tormelix::run);
    run.runOut(std::string(" ") + answer + "\r");
    [[maybe_unused]] const console::Screen& s = run.screen;
    [[maybe_unused]] const console::ScriptedTerminal& t = run.term;
    EXPECT_EQ(s.row(4), "              O  P  T  I  O  N  S :");
    EXPECT_EQ(s.cursorRow(), 21);
    EXPECT_EQ(s.cursorCol(), 56);
    // Nothing of the refused answer is left behind the prompt.
    EXPECT_EQ(s.row(21), "            YOUR CHOICE     ( W / S / C / M / Q )");
    EXPECT_EQ(s.row(22), "");
  }
  // After "hello" a retried "w" shows as W alone, not WELLO.
  runOut(" hello\rw");
  EXPECT_EQ(screen.row(21), "            YOUR CHOICE     ( W / S / C / M / Q )      W");
}

TEST_F(InductanceDialogue, LettersCountWhateverTheirCase) {
  // W as the menu shows it, w, and the answers of the structure's questions.
  for (const char* keys : {" W\rA\r", " w\ra\r"}) {
    SCOPED_TRACE(keys);
    programs::testing::Dialogue<console::TextConsole> run("tormelix", tormelix::run);
    run.runOut(keys);
    EXPECT_EQ(run.screen.row(run.screen.cursorRow()), "WIRE DIAMETER");
  }
}

TEST_F(InductanceDialogue, QEndsTheProgram) {
  term.keys(" x\rq\r");
  EXPECT_NO_THROW(tormelix::run(con));
  EXPECT_EQ(term.pending(), 0u);
}

TEST_F(InductanceDialogue, DimensionsNoticeAndAnalysisPrompt) {
  runOut(" w\r");
  EXPECT_EQ(rows(1, 8), (Rows{"", "", "", "", "All dimensions are consider in ( MM )", "", "", ""}));
  EXPECT_EQ(screen.text(1, 9, 34), "ANALYSIS OR SYNTHESIS  ( A / S )  ");
  EXPECT_EQ(screen.cursorCol(), 34);
  EXPECT_EQ(screen.at(1, 5).attr, 12);
  EXPECT_EQ(screen.at(1, 9).attr, 10);
}

// Wire and line section answer a wrong letter with the notice again; strap
// and coil ask once more below.
TEST_F(InductanceDialogue, WrongAnalysisAnswerWireRedrawsTheNotice) {
  runOut(" w\rx\r");
  EXPECT_EQ(screen.text(1, 9, 34), "ANALYSIS OR SYNTHESIS  ( A / S )  ");  // no X behind it
  EXPECT_EQ(screen.row(10), "");
  EXPECT_EQ(screen.cursorRow(), 9);
}

TEST_F(InductanceDialogue, WrongAnalysisAnswerLineSectionRedrawsTheNotice) {
  runOut(" m\rx\r");
  EXPECT_EQ(screen.row(9), "ANALYSIS OR SYNTHESIS   ( A / S )");
  EXPECT_EQ(screen.row(10), "");
}

TEST_F(InductanceDialogue, WrongAnalysisAnswerStrapAndCoilAskBelow) {
  struct {
    const char* keys;
    const char* prompt;
  } cases[] = {{" s\rx\r", "ANALYSIS OR SYNTHESIS  ( A / S )  "}, {" c\rx\r", "ANALYSIS OR SYNTHESIS    ( A / S )  "}};
  for (auto& k : cases) {
    programs::testing::Dialogue<console::TextConsole> run("tormelix", tormelix::run);
    run.runOut(k.keys);
    [[maybe_unused]] const console::Screen& s = run.screen;
    [[maybe_unused]] const console::ScriptedTerminal& t = run.term;
    std::string p = k.prompt;
    EXPECT_EQ(s.text(1, 9, static_cast<int>(p.size())), p);
    EXPECT_NE(s.row(9).size(), p.size() - 1) << "the wrong answer stays on its row";
    EXPECT_EQ(s.row(10), "");
    EXPECT_EQ(s.text(1, 11, static_cast<int>(p.size())), p);
    EXPECT_EQ(s.cursorRow(), 11);
  }
}

struct BranchCase {
  const char* name;
  const char* keys;  // from the menu to the hard-copy answer
  int firstRow;
  Rows screen;
  Rows printout;
};

// Every branch: its prompts, its result lines, its questions and its hard
// copy, digit for digit.
TEST_F(InductanceDialogue, EachBranchPromptsResultsAndHardCopy) {
  const BranchCase cases[] = {
      {"wire analysis",
       "w\ra\r1\r100\ry\r",
       10,
       {"", "WIRE DIAMETER             1", "LENGTH                    100", "", "INDUCTANCE IN ( nH )      104.83", "",
        "WANT HARD COPY   ( Y / N ) Y", "", "DO YOU WANT TO TRY OTHER VALUES ( Y OR N)"},
       {"", "WIRE DIAMETER          1 ", "", "LENGTH                 100 ", "", "INDUCTANCE IN ( nH )   104.83 "}},
      {"wire synthesis",
       "w\rs\r1\r104.83\ry\r",
       10,
       {"", "WIRE DIAMETER               1", "INDUCTANCE IN  ( nH )       104.83", "", "L = 100 mm    IND = 104.84 nH",
        "", "", "WANT HARD COPY    ( Y / N )  Y", "", "DO YOU WANT TO TRY OTHER VALUES   ( Y OR N)"},
       {"", "WIRE DIAMETER            1 ", "", "INDUCTANCE IN ( nH )     104.83 ", "", "LENGTH                   100 ",
        "", "INDUCTANCE IN ( nH )     104.84 "}},
      {"strap analysis, sides put in order",
       "s\ra\r5\r1\r50\ry\r",
       10,
       {"", "THICKNESS                5", "WIDTH                        1", "LENGTH                   50", "",
        "INDUCTANCE IN ( nH )     33.15", "", "WANT HARD COPY  ( Y / N )  Y", "",
        "DO YOU WANT TO TRY OTHER VALUES ( Y OR N )"},
       {"", "THICKNESS               1 ", "", "WIDTH                   5 ", "", "LENGTH                  50 ", "",
        "INDUCTANCE IN ( nH )    33.15 "}},
      {"strap analysis at the 0.1 ratio",
       "s\ra\r1\r10\r100\ry\r",
       10,
       {"", "THICKNESS                1", "WIDTH                        10", "LENGTH                   100", "",
        "INDUCTANCE IN ( nH )     68.03"},  // 68.05 with the shape term 0.002
       {"", "THICKNESS               1 ", "", "WIDTH                   10 ", "", "LENGTH                  100 ", "",
        "INDUCTANCE IN ( nH )    68.03 "}},
      {"strap synthesis",
       "s\rs\r5\r1\r50\ry\r",
       10,
       {"", "THICKNESS                 5", "WIDTH                     1", "INDUCTANCE IN ( nH )      50", "",
        "L = 68.8 MM   IND = 50 nH", "", "", "WANT HARD COPY   ( Y / N ) Y", "",
        "DO YOU WANT TO TRY OTHER VALUES  ( Y OR N)"},
       {"", "THICKNESS              1 ", "", "WIDTH                  5 ", "", "LENGTH                 68.8 ", "",
        "INDUCTANCE IN ( nH )   50 "}},
      {"coil analysis",
       "c\ra\r10\r20\r10\ry\r",
       10,
       {"", "COIL DIAMETER               10", "COIL LENGTH                 20", "# OF TURNS                  10", "",
        "INDUCTANCE IN  ( µH )       .4", "", "", "WANT HARD COPY   ( Y / N ) Y", "",
        "DO YOU WANT TO TRY OTHER VALUES  ( Y OR N)"},
       {"", "COIL DIAMETER          10 ", "", "COIL LENGTH            20 ", "", "# OF TURNS             10 ", "",
        "INDUCTANCE IN ( µH )   .4 "}},
      {"coil synthesis",
       "c\rs\r10\r20\r.4\ry\r",
       10,
       {"", "COIL DIAMETER              10", "LENGTH                     20", "INDUCTANCE IN  ( µH )      .4", "",
        "# OF TURNS                 10", "", "", "WANT HARD COPY    ( Y / N ) Y", "",
        "DO YOU WANT TO TRY OTHER VALUES    ( Y OR N)"},
       {"", "COIL DIAMETER           10 ", "", "LENGTH                  20 ", "", "INDUCTANCE IN ( µH )    .4 ", "",
        "# OF TURNS              10 "}},
      {"line section from inductance",
       "m\rs\r50\r100\r10\ry\r",
       10,
       {"", "Z0 OF LINE ( Ω )        50", "FREQ IN ( MHz )         100", "INDUCTANCE IN ( nH )    10", "",
        "XL/Z0 = .126     MUST BE << 1 FOR GOOD APPROX !", "SHUNT CAPACITOR          2 pF",
        "LENGTH IN WAVELENGTHS    .02", "", "WANT HARD COPY   ( Y / N ) Y", "",
        "DO YOU WANT TO TRY OTHER VALUES   ( Y OR N)"},
       {"", "LINE Z0 ( Ω )                  50 ", "", "LENGTH IN WAVELENGTHS          .02        SHUNT CAP = 2 ", "",
        "INDUCTANCE IN  ( nH )          10 "}},
      {"line section from length",
       "m\ra\r50\r100\r.125\ry\r",
       10,
       {"", "Z0 OF LINE  ( Ω )       50", "FREQ IN  ( MHz )        100", "LENGTH IN WAVELENGTHS   .125", "",
        "INDUCTANCE = 79.58 nH       REACTANCE = 50        SHUNT CAP = 12.5 pF", "", "WANT HARD COPY  ( Y / N )  Y", "",
        "DO YOU WANT TO TRY OTHER VALUES ( Y OR N)"},
       {"", "LINE Z0  ( Ω )          50 ", "", "LENGTH IN WAVELENGTHS   .13               SHUNT CAP = 12.5 ", "",
        "INDUCTANCE IN ( nH )    79.58             REACTANCE = 50 "}},
  };
  for (const BranchCase& k : cases) {
    SCOPED_TRACE(k.name);
    programs::testing::Dialogue<console::TextConsole> run("tormelix", tormelix::run);
    const console::Screen& s = run.screen;
    const console::CapturePrinter& p = run.printer;
    run.runOut(std::string(" ") + k.keys);
    Rows got;
    for (int r = k.firstRow; r < k.firstRow + static_cast<int>(k.screen.size()); ++r) got.push_back(s.rowUtf8(r));
    EXPECT_EQ(got, k.screen);
    ASSERT_EQ(p.jobs.size(), 1u);
    Rows printed;
    for (const std::string& line : p.lines()) printed.push_back(utf8(line));
    EXPECT_EQ(printed, k.printout);
    EXPECT_EQ(p.jobs[0].bytes.substr(p.jobs[0].bytes.size() - 2), "\r\n");
  }
}

TEST_F(InductanceDialogue, ResultsAndQuestionsInTheirColours) {
  runOut(" w\ra\r1\r100\r");
  EXPECT_EQ(screen.at(1, 11).attr, 10);  // prompts
  EXPECT_EQ(screen.at(1, 14).attr, 14);  // result
  EXPECT_EQ(screen.at(1, 16).attr, 11);  // hard-copy question
}

TEST_F(InductanceDialogue, NoHardCopyUnlessY) {
  runOut(" w\ra\r1\r100\rn\r");
  EXPECT_TRUE(printer.jobs.empty());
  EXPECT_EQ(screen.row(18), "DO YOU WANT TO TRY OTHER VALUES ( Y OR N)");
}

TEST_F(InductanceDialogue, TryAgainReturnsToTheSameStructure) {
  runOut(" c\ra\r10\r20\r10\r\ry\r");
  EXPECT_EQ(screen.row(5), "All dimensions are consider in ( MM )");
  EXPECT_EQ(screen.row(9), "ANALYSIS OR SYNTHESIS    ( A / S )");
  EXPECT_EQ(screen.row(11), "");
}

TEST_F(InductanceDialogue, AnythingButYAtTryAgainGoesToTheMenu) {
  runOut(" w\ra\r1\r100\r\rNO\r");
  EXPECT_EQ(screen.row(4), "              O  P  T  I  O  N  S :");
  EXPECT_EQ(screen.cursorRow(), 21);
}

// Zero or negative values leave the formulas without a value: refused at
// their prompt, which is asked again.
TEST_F(InductanceDialogue, ZeroAndNegativeEntriesAreAskedAgain) {
  runOut(" w\ra\r0\r-1\r\r1\r-100\r100\r");
  EXPECT_EQ(rows(11, 20), (Rows{"WIRE DIAMETER             0", "Redo from start", "WIRE DIAMETER             -1",
                                "Redo from start", "WIRE DIAMETER", "Redo from start", "WIRE DIAMETER             1",
                                "LENGTH                    -100", "Redo from start", "LENGTH                    100"}));
  EXPECT_EQ(screen.row(22), "INDUCTANCE IN ( nH )      104.83");
}

TEST_F(InductanceDialogue, EveryGuardedPromptRefusesZero) {
  struct {
    const char* keys;  // up to and including the zero
    int redoRow;
  } cases[] = {
      {"w\rs\r0\r", 12},         {"w\rs\r1\r0\r", 13},    {"s\ra\r0\r", 12},     {"s\ra\r1\r0\r", 13},
      {"s\ra\r1\r5\r0\r", 14},   {"s\rs\r1\r5\r0\r", 14}, {"c\ra\r0\r", 12},     {"c\ra\r10\r0\r", 13},
      {"c\rs\r10\r20\r0\r", 14}, {"m\rs\r0\r", 12},       {"m\rs\r50\r0\r", 13}, {"m\rs\r50\r100\r0\r", 14},
      {"m\ra\r50\r0\r", 13},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.keys);
    programs::testing::Dialogue<console::TextConsole> run("tormelix", tormelix::run);
    run.runOut(std::string(" ") + k.keys);
    [[maybe_unused]] const console::Screen& s = run.screen;
    [[maybe_unused]] const console::ScriptedTerminal& t = run.term;
    EXPECT_EQ(s.row(k.redoRow), "Redo from start");
    EXPECT_EQ(s.text(1, k.redoRow + 1, 10), s.text(1, k.redoRow - 1, 10)) << "the same prompt again";
  }
}

// Values the single-precision formulas cannot hold give a message, never
// inf or NaN, and no hard-copy question.
TEST_F(InductanceDialogue, ResultsOutOfRangeAreNotShown) {
  const char* cases[] = {
      "w\ra\r1\r1e37\r",      // the length in mils overflows
      "w\ra\r1e-40\r1e38\r",  // so does the inductance
      "w\rs\r1\r3e38\r",      // the length found overflows
      "s\rs\r1\r1\r3e38\r",     "c\ra\r1e30\r1e30\r1e30\r",
      "c\rs\r1e-20\r1e20\r1\r",  // the coil constant underflows to zero
      "m\ra\r1e38\r1\r.24\r",    // the reactance overflows
      "m\rs\r1\r3e38\r1\r",      // the frequency in Hz overflows
  };
  for (const char* keys : cases) {
    SCOPED_TRACE(keys);
    programs::testing::Dialogue<console::TextConsole> run("tormelix", tormelix::run);
    run.runOut(std::string(" ") + keys);
    [[maybe_unused]] const console::Screen& s = run.screen;
    [[maybe_unused]] const console::ScriptedTerminal& t = run.term;
    std::string all = s.dump();
    EXPECT_NE(all.find("VALUES OUT OF RANGE - NO RESULT"), std::string::npos);
    EXPECT_EQ(all.find("WANT HARD COPY"), std::string::npos);
    EXPECT_NE(all.find("DO YOU WANT TO TRY OTHER VALUES"), std::string::npos);
    for (const char* bad : {"inf", "INF", "nan", "NAN"}) EXPECT_EQ(all.find(bad), std::string::npos) << bad;
  }
}

// Results the formulas give but no component has: the reason in place of
// the values, no hard copy, and the reason still there at the next question.
TEST_F(InductanceDialogue, ResultsNoComponentHasAreNotShown) {
  struct Case {
    const char* keys;
    const char* message;
  };
  const Case cases[] = {
      {"w\ra\r10\r5\r", "LENGTH TOO SHORT FOR ITS CROSS-SECTION - NO RESULT"},      // -0.06 nH
      {"w\ra\r1000\r100\r", "LENGTH TOO SHORT FOR ITS CROSS-SECTION - NO RESULT"},  // -33.33 nH
      {"s\ra\r10\r10\r1\r", "LENGTH TOO SHORT FOR ITS CROSS-SECTION - NO RESULT"},  // -0.36 nH
      {"s\rs\r99999\r10\r100\r", "WANTED INDUCTANCE NOT REACHED - NO RESULT"},      // -2228.31 nH
      {"w\rs\r10\r.5\r", "WANTED INDUCTANCE NOT REACHED - NO RESULT"},
      {"m\ra\r50\r100\r.25\r", "THIS LINE LENGTH GIVES NO INDUCTANCE - NO RESULT"},  // -1.26425E+09 nH
      {"m\ra\r50\r100\r.2499999\r", "THIS LINE LENGTH GIVES NO INDUCTANCE - NO RESULT"},
      {"m\ra\r50\r100\r.375\r", "THIS LINE LENGTH GIVES NO INDUCTANCE - NO RESULT"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keys);
    programs::testing::Dialogue<console::TextConsole> run("tormelix", tormelix::run);
    run.runOut(std::string(" ") + k.keys);
    const console::Screen& s = run.screen;
    int row = s.cursorRow();
    EXPECT_EQ(s.row(row - 2), k.message);
    EXPECT_EQ(s.at(1, row - 2).attr, 12);  // light red, as the out-of-range message
    EXPECT_EQ(s.text(1, row, 31), "DO YOU WANT TO TRY OTHER VALUES");
    EXPECT_EQ(s.dump().find("WANT HARD COPY"), std::string::npos);
    // Nothing between the last entry and the reason.
    std::string keys = k.keys;
    keys.pop_back();
    std::string last = keys.substr(keys.rfind('\r') + 1);
    EXPECT_EQ(s.row(row - 3), "");
    EXPECT_TRUE(s.row(row - 4).ends_with(" " + last)) << s.row(row - 4);
  }
  // Close to a quarter wave, but not so close that the digits mean nothing.
  runOut(" m\ra\r50\r100\r.2499\r");
  EXPECT_NE(screen.dump().find("INDUCTANCE = 126658.1 nH       REACTANCE = 79581.65        SHUNT CAP = 25 pF"),
            std::string::npos);
}

TEST_F(InductanceDialogue, PrinterNotAvailableSaysSoWaitsAndGoesOn) {
  printer.succeed = false;
  runOut(" w\ra\r1\r100\ry\r");
  EXPECT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(screen.row(17), "PRINTER NOT AVAILABLE - PRESS ANY KEY");
  EXPECT_EQ(screen.row(19), "");  // waiting for the key

  programs::testing::Dialogue<console::TextConsole> run("tormelix", tormelix::run);
  const console::Screen& s = run.screen;
  run.printer.succeed = false;
  run.runOut(" w\ra\r1\r100\ry\rx");
  EXPECT_EQ(s.row(17), "PRINTER NOT AVAILABLE - PRESS ANY KEY");
  EXPECT_EQ(s.row(19), "DO YOU WANT TO TRY OTHER VALUES ( Y OR N)");
}

// A job accepted into a paused queue is not printed yet: its own message.
TEST_F(InductanceDialogue, PausedPrinterHasItsOwnMessage) {
  printer.succeed = false;
  printer.paused = true;
  runOut(" w\ra\r1\r100\ry\rx");
  EXPECT_EQ(screen.row(17), "PRINTER PAUSED - THE JOB WAITS IN THE QUEUE - PRESS ANY KEY");
  EXPECT_EQ(screen.row(19), "DO YOU WANT TO TRY OTHER VALUES ( Y OR N)");
}

}  // namespace
}  // namespace tormelix
