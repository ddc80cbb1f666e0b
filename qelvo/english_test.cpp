// qelvo in English: every text of the table fits the place of the Serbian
// one, every page keeps its rows and value columns, and no Serbian word is
// left on an English screen or printout.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "console/testing/translations.hpp"
#include "programs/testing/dialogue_fixture.hpp"
#include "qelvo/dialogue.hpp"
#include "qelvo/texts.hpp"

namespace qelvo {
namespace {

using console::Language;

// s padded with blanks up to column col - 1, then t from column col.
std::string at(std::string s, int col, const std::string& t) {
  s.resize(col - 1, ' ');
  return s + t;
}
// A value line: the digits of a free-format value from column 41.
std::string value(const std::string& label, const std::string& digits) { return at(label, 41, digits); }

const auto kSerbianOnly = console::testing::wordsOnlyIn(kTexts, Language::Serbian, Language::English);

struct English : programs::testing::Dialogue<console::TextConsole> {
  English() : Dialogue("qelvo", qelvo::run, Language::English) {}
};

TEST(QelvoTexts, EveryTextHasAnEnglishOneThatFitsItsPlace) {
  console::testing::expectEveryTextFits(kTexts);
  EXPECT_TRUE(kSerbianOnly.count("PRECNIK"));  // the check below has words to look for
}

// 144 MHz, 9 elements, a 20 mm boom, construction 1; then Y, Y, 10 and 6 mm.
const std::string kData = " 144\r9\r20\r1\r";
const std::string kDesign = kData + "yy10\r6\r";

TEST(QelvoInEnglish, EveryPageKeepsItsRowsAndColumns) {
  struct Stop {
    std::string keys;
    std::map<int, std::string> rows;
  };
  const Stop stops[] = {
      {"",
       {{7, "            DESIGN OF QELVO LONG YAGI ANTENNAS WITH 9 TO 40 ELEMENTS"},
        {22, "************  rfcalc 2026  -  RF calculators for radio amateurs  *************"},
        {25, "Press any key to continue"}}},
      {" 144\r9\r300\r20\r",
       {{4, "CENTRE FREQUENCY  ( MHz )                      144"},
        {5, "NUMBER OF ELEMENTS  ( 9 - 40 )                 9"},
        {6, "BOOM DIAMETER  ( mm )                          300"},
        {7, "Boom diameter too large for this frequency - choose a smaller one"},
        {8, "BOOM DIAMETER  ( mm )                          20"},
        {10, "WHICH KIND OF CONSTRUCTION DO YOU WANT?"},
        {12, "     1. Elements FULLY INSULATED from the boom, or on an insulating boom"},
        {13, "     2. Elements INSULATED from a metal boom they pass through"},
        {14, "     3. Elements NOT INSULATED from a metal boom they pass through"},
        {18, "Your choice ( 1  -  2  -  3 )"}}},
      {" 144\r9\r20\r0\r",
       {{15, "Your choice ( 1  -  2  -  3 )                  0"}, {17, "WHICH KIND OF CONSTRUCTION DO YOU WANT?"}}},
      {" 144\r9\r20\r2\r",
       {{5, "THE ANTENNA YOU HAVE CHOSEN"},
        {7, value("Frequency   ( MHz )", "144")},
        {8, value("Boom diameter  ( mm )", "20")},
        {9, value("Number of elements", "9")},
        {10, "Elements INSULATED from a metal boom they pass through"},
        {24, "Are these values correct?      ( Y / N )"}}},
      {" 144\r9\r20\r3\ry",
       {{5, "BASIC ANTENNA DATA"},
        {8, value("Wavelength  ( m )", "2.081")},
        {11, value("Electrical boom length ( mm )", "3861.9")},
        {13, value("Maximum gain  ( dBd )", "11.37")},
        {17, "Stacking distances:"},
        {18, value("             - Horizontal  ( m )", "2.73")},
        {24, "Continue with this antenna?        ( Y / N )"}}},
      {" 144\r9\r20\r1\ryy10\r",
       {{4, "DIPOLE DIAMETER   ( mm )                       10"}, {5, "ELEMENT DIAMETER    ( mm )"}}},
      {kData + "yy70.2\r", {{23, "CHANGE THE PARAMETERS!"}, {25, "Press any key to continue"}}},
      {kDesign,
       {{3, "QELVO LONG YAGI ANTENNA"},
        {11, "Elements FULLY INSULATED from the boom, or on an insulating boom"},
        {24, "Press any key to continue"}}},
      {kDesign + " ",
       {{2, "              ELEM. LENGTH (mm)    DIST. FROM REFL. (mm)"},
        {4, "REFLECTOR             1021.2              0"},
        {5, "DIPOLE                981.2               499.7"},
        {6, "DIRECTOR  1           932.4               655.8"}}},
      {kDesign + "  ",
       {{2, "SPACING BETWEEN ELEMENTS  (mm)"},
        {4, at("REFLECTOR   - DIPOLE", 36, "499.7")},
        {5, at("DIPOLE      - DIRECTOR 1", 36, "156.1")},
        {6, at("DIRECTOR 1  - DIRECTOR 2", 36, "374.7")}}},
      {kDesign + "   ",
       {{2, "                         A   F E W   N O T E S"},
        {5, " 1. All dimensions are from centre to centre. This means, for example, that"},
        {23, "Press any key to continue"}}},
      {kDesign + "    ", {{24, "Print the results?  ( Y / N )"}}},
      {kDesign + "    y", {{1, "Switch the printer on, then press any key!"}}},
      {kDesign + "    n", {{24, "Show the results again?  ( Y / N )"}}},
      {kDesign + "    nn",
       {{5, "                 LONG YAGI ANTENNA DESIGN BY THE QELVO ALGORITHM"},
        {24, "              R - Restart                                  Q - Quit"}}},
      {kDesign + "    nnr",
       {{23, "              R - Restart                                  Q - Quit"},
        {25, "Press any key to continue"}}},
  };
  for (const Stop& stop : stops) {
    English run;
    run.runOut(stop.keys);
    for (const auto& [row, text] : stop.rows) EXPECT_EQ(run.screen.row(row), text) << stop.keys << " row " << row;
    console::testing::expectNoneOf(kSerbianOnly, run.screen.dump(), stop.keys);
  }
}

TEST(QelvoInEnglish, ThePrintoutIsInEnglishToo) {
  English run;
  run.runOut(kDesign + "    y ");
  const std::vector<std::string> lines = run.printer.lines();
  ASSERT_GE(lines.size(), 20u);
  EXPECT_EQ(lines[0], "QELVO LONG YAGI ANTENNA");
  EXPECT_EQ(lines[8], "Elements FULLY INSULATED from the boom, or on an insulating boom");
  EXPECT_EQ(lines[11], value("Maximum gain  ( dBd )", "11.37 "));
  EXPECT_EQ(lines[15], value("          - Horizontal  ( m )", "2.734 "));
  EXPECT_EQ(lines[19], "               ELEM. LENGTH(mm)    DIST.FROM REFL.(mm)");
  EXPECT_EQ(run.printer.jobs[0].title, "qelvo 144 MHz 9 el.");
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  console::testing::expectNoneOf(kSerbianOnly, all, "printout");
  EXPECT_EQ(run.screen.row(24), "Show the results again?  ( Y / N )");

  English refused;
  refused.printer.succeed = false;
  refused.runOut(kDesign + "    y ");
  EXPECT_EQ(refused.screen.row(3), "Printer not available - press any key");

  English paused;
  paused.printer.succeed = false;
  paused.printer.paused = true;
  paused.runOut(kDesign + "    y ");
  EXPECT_EQ(paused.screen.row(3), "The printer is paused; the job is waiting in its queue - press any key");
}

// A construction type has one English name: on the menu, the confirmation
// page, the summary page and the printout.
TEST(QelvoInEnglish, EachConstructionHasOneNameOnEveryPage) {
  const std::string names[] = {"Elements FULLY INSULATED from the boom, or on an insulating boom",
                               "Elements INSULATED from a metal boom they pass through",
                               "Elements NOT INSULATED from a metal boom they pass through"};
  English menu;
  menu.runOut(" 144\r9\r20\r");
  for (int type = 1; type <= 3; ++type) {
    const std::string& name = names[type - 1];
    EXPECT_EQ(menu.screen.row(9 + type), "     " + std::to_string(type) + ". " + name);
    const std::string data = " 144\r9\r20\r" + std::to_string(type) + "\r";
    English confirmation;
    confirmation.runOut(data);
    EXPECT_EQ(confirmation.screen.row(10), name) << "confirmation page";
    English design;
    design.runOut(data + "yy10\r6\r    y ");
    const std::vector<std::string> printed = design.printer.lines();
    ASSERT_GE(printed.size(), 9u);
    EXPECT_EQ(printed[8], name) << "printout";
    English summary;
    summary.runOut(data + "yy10\r6\r");
    EXPECT_EQ(summary.screen.row(11), name) << "summary page";
  }
}

// The English questions name Y and Q and take them; the Serbian D and K still
// answer. In Serbian, Y and Q answer nothing, as in the original.
// Lengths that cannot be built are refused with the reason in English too.
TEST(QelvoInEnglish, LengthsThatCannotBeBuilt) {
  English run;
  run.runOut(" 10000\r16\r1\r1\ryy10\r");
  EXPECT_EQ(run.screen.row(22), "ELEMENT LENGTHS MEANINGLESS - DIAMETER TOO LARGE FOR THIS FREQUENCY");
  EXPECT_EQ(run.screen.row(23), "CHANGE THE PARAMETERS!");
  console::testing::expectNoneOf(kSerbianOnly, run.screen.dump(), "refused lengths");
}

TEST(QelvoInEnglish, TakesTheKeysItNamesAndTheSerbianOnes) {
  struct Case {
    Language language;
    std::string keys;
    int row;
    std::string text;
  };
  const Case cases[] = {
      {Language::English, kData + "Y", 5, "BASIC ANTENNA DATA"},
      {Language::English, kData + "D", 5, "BASIC ANTENNA DATA"},
      {Language::English, kData + "x", 4, "CENTRE FREQUENCY  ( MHz )"},
      {Language::English, kData + "yN", 4, "CENTRE FREQUENCY  ( MHz )"},
      {Language::English, kData + "yxD", 4, "DIPOLE DIAMETER   ( mm )"},
      {Language::English, kDesign + "    nN", 24,
       "              R - Restart                                  Q - Quit"},
      {Language::English, kDesign + "    xd", 1, "Switch the printer on, then press any key!"},
      {Language::English, kDesign + "    nD", 3, "QELVO LONG YAGI ANTENNA"},
      {Language::Serbian, kData + "y", 4, "SREDNJA FREKVENCIJA  ( MHz )"},
      {Language::Serbian, kData + "dyd", 4, "PRECNIK DIPOLA   ( mm )"},
      {Language::Serbian, kData + "dd10\r6\r    nnq", 24,
       "              R - Restart                                  K - Kraj"},
  };
  for (const Case& c : cases) {
    programs::testing::Dialogue<console::TextConsole> run("qelvo", qelvo::run, c.language);
    run.runOut(c.keys);
    EXPECT_EQ(run.screen.row(c.row), c.text) << c.keys;
  }
  for (const char* end : {"q", "Q", "k", "K"}) {
    English run;
    run.term.keys(kDesign + "    nn" + end);
    EXPECT_NO_THROW(qelvo::run(run.con, Language::English)) << end;
    EXPECT_EQ(run.screen.dump().find_first_not_of(" \n"), std::string::npos) << end;
  }
}

}  // namespace
}  // namespace qelvo
