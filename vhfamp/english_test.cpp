// vhfamp in English: every text of the table fits the place of the Serbian
// one, the title stays in its box, the prompts keep their rows, and no
// Serbian word is left on an English screen.
#include <gtest/gtest.h>

#include <string>

#include "console/testing/translations.hpp"
#include "programs/testing/dialogue_fixture.hpp"
#include "vhfamp/dialogue.hpp"
#include "vhfamp/texts.hpp"

namespace vhfamp {
namespace {

using console::Language;

const char* const kExample = "50\r5\r50\r12\r10\r144\r30\r5\r";
const auto kSerbianOnly = console::testing::wordsOnlyIn(kTexts, Language::Serbian, Language::English);

struct English : programs::testing::Dialogue<console::WindowConsole> {
  explicit English(const std::string& keys) : Dialogue("vhfamp", vhfamp::run, Language::English) { term.keys(keys); }
  std::string row(int r) const { return screen.rowUtf8(r); }
};

TEST(VhfampTexts, EveryTextHasAnEnglishOneThatFitsItsPlace) {
  console::testing::expectEveryTextFits(kTexts);
  EXPECT_EQ(kSchematic[1], kTexts[static_cast<size_t>(Text::TitleRow)].text[0]);
  EXPECT_EQ(kSchematic[8], kTexts[static_cast<size_t>(Text::RizRow)].text[0]);
  EXPECT_EQ(kSchematic[9], kTexts[static_cast<size_t>(Text::RulRow)].text[0]);
  // The Serbian names of the two resistances never show in English.
  for (const char* word : {"Unesi", "Rul", "Riz"}) EXPECT_TRUE(kSerbianOnly.count(word)) << word;
}

// Each prompt stands on row 14 with the entry echoed below it, the first two
// resistances explained where they are first named; the drawing keeps every
// row but the title's words and the names Rin and Rout beside their arrows.
TEST(VhfampInEnglish, PromptsAndResultsKeepTheirRows) {
  const std::string entries[] = {"50\r", "5\r", "50\r", "12\r", "10\r", "144\r", "30\r", "5\r"};
  const char* const prompts[] = {"What is Rin, the input resistance of the amplifier (Ω)?",
                                 "What is Rb, the base resistance of the transistor (Ω)?",
                                 "What is Rout, the output resistance of the amplifier (Ω)?",
                                 "What is Vcc, the supply voltage (V)?",
                                 "What is Po, the output power (W)?",
                                 "What is F, the working frequency (MHz)?",
                                 "What is Cout, the output capacitance of the transistor (pF)?",
                                 "What is the Q factor?"};
  std::string typed;
  for (size_t i = 0; i < 8; ++i) {
    English s(typed);
    s.runOut();
    EXPECT_EQ(s.row(14), prompts[i]) << i;
    EXPECT_EQ(s.screen.cursorRow(), 15) << i;
    typed += entries[i];
  }
  English s(kExample);
  s.runOut();
  EXPECT_EQ(s.row(2), "                   │ VHF amplifier matching                │");
  EXPECT_EQ(s.screen.at(60, 2).ch, 179);
  EXPECT_EQ(s.row(9), "            ↑        │         ↑  │└┐    Cout               │   Rout");
  EXPECT_EQ(s.row(10), "           Rin      ═╪═C2      Rb   └─┐                     │");
  EXPECT_EQ(s.screen.at(65, 9).ch, 'R');
  for (int r = 1; r <= 12; ++r) {
    std::string drawn(kSchematic[static_cast<size_t>(r - 1)]);
    drawn.erase(drawn.find_last_not_of(' ') + 1);
    if (r != 2 && r != 9 && r != 10) {
      EXPECT_EQ(s.row(r), drawn) << r;
    }
  }
  EXPECT_EQ(s.row(14), std::string(80, '_'));
  EXPECT_EQ(s.row(16), "C1 = 17 pF");
  EXPECT_EQ(s.row(22), "L4 = 59 nH");
  EXPECT_EQ(s.row(23), "Another run (Y,N)?");
  console::testing::expectNoneOf(kSerbianOnly, s.screen.dump(), "worked example");
}

TEST(VhfampInEnglish, NoDesignMessages) {
  const std::pair<std::string, std::string> cases[] = {
      {"50\r5\r5\r12\r10\r144\r30\r5\r", "No solution: Rout must be greater than Rc = Vcc*Vcc/(2*Po)!"},
      {"50\r5\r50\r12\r0\r144\r30\r5\r", "No solution: Po must not be zero!"},
      {"50\r5\r50\r12\r-10\r144\r30\r5\r", "No solution: Po must be greater than zero!"},
      {"50\r5\r50\r12\r10\r0\r30\r5\r", "No solution: F must not be zero!"},
      {"50\r5\r50\r12\r10\r144\r0\r5\r", "No solution: Cout must not be zero!"},
      {"0\r5\r50\r12\r10\r144\r30\r5\r", "No solution: Rin must not be zero!"},
      {"50\r1\r50\r12\r10\r144\r30\r1\r", "No solution: Rb*(Q*Q+1)/Rin must be at least 1!"},
      {"50\r50\r50\r12\r10\r144\r30\r5\r", "No solution: C2 is infinite for this Q!"},
      {"50\r5\r50\r0\r10\r144\r30\r5\r", "No solution: C4 is infinite!"},
      {"50\r5\r50\r12\r10\r1e-9\r30\r5\r", "No solution: C1 is out of range!"},
      {"50\r5\r50\r1e30\r10\r144\r30\r5\r", "No solution: the values are out of range!"},
      {"50\r100\r50\r12\r10\r144\r30\r1\r", "No solution: C2 is negative!"},
      {"50\r5\r50\r12\r10\r-1\r30\r5\r", "No solution: F must be greater than zero!"},
  };
  for (const auto& [keys, message] : cases) {
    English s(keys);
    s.runOut();
    EXPECT_EQ(s.row(16), message) << keys;
    EXPECT_EQ(s.row(23), "Another run (Y,N)?") << keys;
    console::testing::expectNoneOf(kSerbianOnly, s.screen.dump(), keys);
  }
}

// The question names Y and N: the same keys as in Serbian, in either case;
// any other key asks again.
TEST(VhfampInEnglish, RepeatQuestionTakesTheSameKeys) {
  English other(std::string(kExample) + "x");
  other.runOut();
  EXPECT_EQ(other.row(23), "Another run (Y,N)?");
  for (const char* on : {"y", "Y"}) {
    English again(std::string(kExample) + on);
    again.runOut();
    EXPECT_EQ(again.row(14), "What is Rin, the input resistance of the amplifier (Ω)?") << on;
  }
  for (const char* end : {"n", "N", "q", "Q"}) {
    English s(std::string(kExample) + end);
    EXPECT_NO_THROW(vhfamp::run(s.con, Language::English)) << end;
  }
}

}  // namespace
}  // namespace vhfamp
