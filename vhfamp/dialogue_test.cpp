#include "vhfamp/dialogue.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/app.hpp"
#include "console/halt.hpp"
#include "console/testing/scripted_terminal.hpp"
#include "programs/run.hpp"
#include "programs/testing/dialogue_fixture.hpp"

namespace vhfamp {
namespace {

using console::cp437;

const char* const kExample = "50\r5\r50\r12\r10\r144\r30\r5\r";

const std::vector<std::string> kExampleRows{
    "C1 = 17 pF", "C2 = 32 pF", "C3 = 31 pF", "C4 = 54 pF", "L1 = 28 nH", "L3 = 41 nH", "L4 = 59 nH",
};

// A program run on a scripted keyboard; the script ends while the program
// waits for a key.
struct Session : programs::testing::Dialogue<console::WindowConsole> {
  explicit Session(const std::string& keys) : Dialogue("vhfamp", vhfamp::run) { term.keys(keys); }
  std::string row(int r) const { return screen.rowUtf8(r); }
};

std::string trimRight(std::string_view s) {
  size_t n = s.find_last_not_of(' ');
  return std::string(s.substr(0, n == std::string_view::npos ? 0 : n + 1));
}

TEST(VhfampDialogue, SchematicRowsAreSixtyNineCodePageCharacters) {
  // Leading and trailing blanks of rows 1 to 12.
  const std::array<std::pair<size_t, size_t>, 12> blanks{{
      {19, 9},
      {19, 9},
      {19, 9},
      {40, 20},
      {37, 14},
      {36, 2},
      {16, 2},
      {12, 7},
      {12, 1},
      {11, 8},
      {12, 2},
      {11, 1},
  }};
  for (size_t i = 0; i < kSchematic.size(); ++i) {
    std::string row = cp437(kSchematic[i]);
    EXPECT_EQ(row.size(), 69u) << "row " << i + 1;
    EXPECT_EQ(row.find_first_not_of(' '), blanks[i].first) << "row " << i + 1;
    EXPECT_EQ(row.size() - 1 - row.find_last_not_of(' '), blanks[i].second) << "row " << i + 1;
    EXPECT_EQ(row.find('?'), std::string::npos) << "row " << i + 1 << " has a glyph without a code";
  }
}

TEST(VhfampDialogue, WorkedExampleScreen) {
  Session s(kExample);
  s.runOut();
  for (int r = 1; r <= 12; ++r) EXPECT_EQ(s.row(r), trimRight(kSchematic[static_cast<size_t>(r - 1)])) << r;
  // The glyphs are the code page's own characters.
  EXPECT_EQ(s.screen.at(20, 1).ch, 218);
  EXPECT_EQ(s.screen.at(60, 1).ch, 191);
  EXPECT_EQ(s.screen.at(20, 2).ch, 179);
  EXPECT_EQ(s.screen.at(38, 5).ch, 218);
  EXPECT_EQ(s.screen.at(37, 6).ch, 218);
  EXPECT_EQ(s.screen.at(38, 6).ch, 193);
  EXPECT_EQ(s.screen.at(54, 6).ch, 180);
  EXPECT_EQ(s.screen.at(55, 6).ch, 195);
  EXPECT_EQ(s.screen.at(42, 7).ch, 24);
  EXPECT_EQ(s.screen.at(35, 8).ch, 197);
  EXPECT_EQ(s.screen.at(60, 8).ch, 205);
  EXPECT_EQ(s.screen.at(61, 8).ch, 216);
  EXPECT_EQ(s.screen.at(13, 11).ch, 25);
  EXPECT_EQ(s.screen.at(13, 12).ch, 193);

  EXPECT_EQ(s.row(13), "");
  EXPECT_EQ(s.row(14), std::string(80, '_'));
  EXPECT_EQ(s.row(15), "");
  EXPECT_EQ(s.rows(16, 22), kExampleRows);
  EXPECT_EQ(s.row(23), "Jos jedan proracun (Y,N)?");
  EXPECT_EQ(s.row(24), "");
  EXPECT_EQ(s.screen.cursorRow(), 24);
  EXPECT_EQ(s.screen.cursorCol(), 1);
  EXPECT_EQ(s.term.bells, 0);
  // Nothing changes the colours.
  for (const console::Cell& c : s.screen.cells()) EXPECT_EQ(c.attr, 0x07);
}

TEST(VhfampDialogue, PromptAreaHoldsOnePromptAndItsEcho) {
  Session first("");
  first.runOut();
  EXPECT_EQ(first.row(13), "");
  EXPECT_EQ(first.row(14), "Unesi Rul pojacavaca (Ω)?");
  EXPECT_EQ(first.screen.at(23, 14).ch, 234);
  EXPECT_EQ(first.screen.cursorRow(), 15);

  Session typing("50\r5\r5");
  typing.runOut();
  EXPECT_EQ(typing.rows(14, 16), (std::vector<std::string>{"Unesi Riz pojacavaca (Ω)?", "5", ""}));

  Session all("50\r5\r50\r12\r10\r144\r30\r");
  all.runOut();
  EXPECT_EQ(all.rows(14, 16), (std::vector<std::string>{"Unesi Q faktor?", "", ""}));
}

TEST(VhfampDialogue, OnlyTheFirstWordOfALineCounts) {
  Session s("50\r5\r50\r12 more text\r10\r  144\t \r30\r5 6 7\r");
  s.runOut();
  EXPECT_EQ(s.rows(16, 22), kExampleRows);
}

TEST(VhfampDialogue, EmptyLinesMoveTheEchoDown) {
  Session s("\r\r50");
  s.runOut();
  EXPECT_EQ(s.rows(14, 17), (std::vector<std::string>{"Unesi Rul pojacavaca (Ω)?", "", "", "50"}));

  // The clearing takes rows 14 and 15 only; the results write over the rest.
  Session next("\r\r50\r");
  next.runOut();
  EXPECT_EQ(next.rows(14, 17), (std::vector<std::string>{"Unesi Rb tranzistora (Ω)?", "", "", "50"}));

  Session whole(std::string("\r\r\r") + kExample);
  whole.runOut();
  EXPECT_EQ(whole.rows(16, 22), kExampleRows);
}

TEST(VhfampDialogue, ANonNumberAsksTheSamePromptAgainWithABeep) {
  Session first("abc\r");
  first.runOut();
  EXPECT_EQ(first.term.bells, 1);
  EXPECT_EQ(first.rows(14, 16), (std::vector<std::string>{"Unesi Rul pojacavaca (Ω)?", "", ""}));

  // Earlier values are kept; "12V" does not convert completely either.
  Session later("50\r5\r50\r12V\rx\r12\r10\r144\r30\r5\r");
  later.runOut();
  EXPECT_EQ(later.term.bells, 2);
  EXPECT_EQ(later.rows(16, 22), kExampleRows);
}

TEST(VhfampDialogue, RepeatQuestionTakesYNQInEitherCase) {
  Session other(std::string(kExample) + "xa ");
  other.term.extended(console::scan::Down);
  other.runOut();
  EXPECT_EQ(other.rows(16, 22), kExampleRows);
  EXPECT_EQ(other.row(23), "Jos jedan proracun (Y,N)?");
  EXPECT_EQ(other.row(24), "");

  for (const char* end : {"n", "q", "N", "Q"}) {
    Session s(std::string(kExample) + "x" + end);
    EXPECT_NO_THROW(vhfamp::run(s.con)) << end;
    EXPECT_EQ(s.rows(16, 22), kExampleRows) << end;  // the screen stays as it is
    EXPECT_EQ(s.term.pending(), 0u) << end;
  }

  for (const char* yes : {"y", "Y"}) {
    Session again(std::string(kExample) + yes);
    again.runOut();
    EXPECT_EQ(again.row(1), trimRight(kSchematic[0]));
    EXPECT_EQ(again.row(14), "Unesi Rul pojacavaca (Ω)?");
    EXPECT_EQ(again.row(16), "");
    EXPECT_EQ(again.row(23), "");
  }
}

TEST(VhfampDialogue, ValuesWithoutADesignShowAMessageAndTheRepeatQuestion) {
  struct Case {
    const char* keys;
    const char* message;
  };
  const std::vector<Case> cases{
      {"50\r5\r5\r12\r10\r144\r30\r5\r", "Nema resenja: Riz mora biti veci od Rc = Vcc*Vcc/(2*Po)!"},
      {"50\r5\r50\r12\r0\r144\r30\r5\r", "Nema resenja: Po ne sme biti nula!"},
      {"50\r5\r50\r12\r-10\r144\r30\r5\r", "Nema resenja: Po mora biti veci od nule!"},
      {"50\r5\r50\r12\r10\r0\r30\r5\r", "Nema resenja: F ne sme biti nula!"},
      {"50\r5\r50\r12\r10\r144\r0\r5\r", "Nema resenja: Cout ne sme biti nula!"},
      {"0\r5\r50\r12\r10\r144\r30\r5\r", "Nema resenja: Rul ne sme biti nula!"},
      {"50\r1\r50\r12\r10\r144\r30\r1\r", "Nema resenja: Rb*(Q*Q+1)/Rul mora biti najmanje 1!"},
      {"50\r50\r50\r12\r10\r144\r30\r5\r", "Nema resenja: za ovaj Q je C2 beskonacan!"},
      {"50\r5\r50\r0\r10\r144\r30\r5\r", "Nema resenja: C4 je beskonacan!"},
      {"50\r5\r50\r12\r10\r1e-9\r30\r5\r", "Nema resenja: C1 je van opsega!"},
      {"50\r5\r50\r1e30\r10\r144\r30\r5\r", "Nema resenja: vrednosti su van opsega!"},
      // Values no component can have.
      {"50\r100\r50\r12\r10\r144\r30\r1\r", "Nema resenja: C2 je negativan!"},  // Q below k: -4 pF
      {"10\r50\r50\r12\r10\r144\r30\r1\r", "Nema resenja: C2 je negativan!"},
      {".0001\r5\r50\r12\r10\r144\r30\r5\r", "Nema resenja: C2 je negativan!"},  // -9651 pF
      {"50\r5\r50\r12\r10\r-1\r30\r5\r", "Nema resenja: F mora biti veci od nule!"},
  };
  for (const Case& c : cases) {
    Session stopped(c.keys);
    stopped.runOut();
    EXPECT_EQ(stopped.rows(14, 17), (std::vector<std::string>{std::string(80, '_'), "", c.message, ""})) << c.keys;
    EXPECT_EQ(stopped.row(23), "Jos jedan proracun (Y,N)?") << c.keys;

    // y after the message runs a sound design.
    Session again(std::string(c.keys) + "y" + kExample);
    again.runOut();
    EXPECT_EQ(again.rows(16, 22), kExampleRows) << c.keys;
  }
}

TEST(VhfampDialogue, ExitCodes) {
  struct Case {
    std::string keys;
    int code;
  };
  const std::vector<Case> cases{
      {std::string(kExample) + "n", 0},
      {"50\r5\x03", 255},
      {std::string(kExample) + "\x03", 255},
  };
  for (const Case& c : cases) {
    console::ScriptedTerminal term;
    term.keys(c.keys);
    console::Screen screen;
    std::string error;
    int code = console::runOn(
        term, screen,
        [](console::Terminal& t, console::Screen& sc) {
          console::CapturePrinter none;
          programs::runDialogue(programs::registered("vhfamp"), &vhfamp::run, t, sc, none);
        },
        &error);
    EXPECT_EQ(code, c.code) << c.keys;
    EXPECT_EQ(error, "") << c.keys;
  }
}

}  // namespace
}  // namespace vhfamp
