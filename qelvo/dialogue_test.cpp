#include "qelvo/dialogue.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/testing/scripted_terminal.hpp"
#include "programs/testing/dialogue_fixture.hpp"

namespace qelvo {
namespace {

// A label in columns 1 to 40, then the digits of a free-format value.
std::string value(std::string label, const std::string& digits) {
  label.resize(40, ' ');
  return label + digits;
}

const std::string kFrequencyPrompt = "SREDNJA FREKVENCIJA  ( MHz )                   ";
const std::string kCountPrompt = "BROJ ELEMENATA  ( 9 - 40 )                     ";
const std::string kBoomPrompt = "PRECNIK BOOMA  ( mm )                          ";
const std::string kDipolePrompt = "PRECNIK DIPOLA   ( mm )                        ";
const std::string kElementPrompt = "PRECNIK ELEMENATA    ( mm )                    ";
const std::string kRestartLine = "              R - Restart                                  K - Kraj";

// Title key, then 144 MHz, 9 elements, a 20 mm boom, construction 1.
const std::string kData = " 144\r9\r20\r1\r";
// Confirmed, gone on with, dipole 10 mm and elements 6 mm.
const std::string kDesign = kData + "dd10\r6\r";
// The three page breaks and the notes page, no printout, no re-display.
const std::string kPagesToClosing = "    nn";

struct YagiDialogue : programs::testing::DialogueTest<console::TextConsole> {
  YagiDialogue() : DialogueTest("qelvo", qelvo::run) {}
  uint8_t attr(int col, int row) const { return screen.at(col, row).attr; }
};

TEST_F(YagiDialogue, TitleScreenWaitsForAKey) {
  runOut("");
  EXPECT_EQ(screen.row(4), "*****************************  PROGRAM QELVO  ********************************");
  EXPECT_EQ(screen.row(7), "          PROGRAM OMOGUCAVA PRORACUN QELVO ANTENA SA 9 DO 40 ELEMENATA");
  EXPECT_EQ(screen.row(11), "                        Prema casopisu HAM RADIO 1986");
  EXPECT_EQ(screen.row(22).size(), 78u);
  EXPECT_EQ(screen.row(25), "Za nastavak bilo koji taster");
  EXPECT_EQ(attr(1, 4), 0x02);
  EXPECT_EQ(attr(11, 7), 0x0E);
  EXPECT_EQ(attr(1, 22), 0x02);
  EXPECT_EQ(attr(1, 25), 0x0C);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(screen.row(r).find("2026") == std::string::npos, r != 17 && r != 22) << r;
}

TEST_F(YagiDialogue, ElementCountAskedAgainWithoutAMessage) {
  runOut(" 144\r8.9\r41\r0\r12.5\r");
  EXPECT_EQ(screen.row(4), kFrequencyPrompt + "144");
  EXPECT_EQ(screen.row(5), kCountPrompt + "8.9");
  EXPECT_EQ(screen.row(6), kCountPrompt + "41");
  EXPECT_EQ(screen.row(7), kCountPrompt + "0");
  EXPECT_EQ(screen.row(8), kCountPrompt + "12.5");
  EXPECT_EQ(screen.row(9), "PRECNIK BOOMA  ( mm )");
  EXPECT_EQ(screen.cursorCol(), 48);
  EXPECT_EQ(attr(1, 4), 0x0A);
}

TEST_F(YagiDialogue, BoomTooThickBlinksAndAsksAgain) {
  runOut(" 144\r40\r208.19\r208.18\r");
  EXPECT_EQ(screen.row(5), kCountPrompt + "40");
  EXPECT_EQ(screen.row(6), kBoomPrompt + "208.19");
  EXPECT_EQ(screen.row(7), "Precnik booma je prevelik za izabranu frekvenciju - izaberi manji");
  EXPECT_EQ(attr(1, 7), 0x8C);
  EXPECT_EQ(screen.row(8), kBoomPrompt + "208.18");
  EXPECT_EQ(attr(1, 8), 0x0A);
  EXPECT_EQ(screen.row(9), "");
  EXPECT_EQ(screen.row(10), "KAKVU KONSTRUKCIJU ANTENE ZELITE:");
}

// No wavelength for F <= 0 and no boom correction for a negative boom: the
// same prompt again, as for the element count.
TEST_F(YagiDialogue, FrequencyAndBoomWithoutADesignAskedAgain) {
  runOut(" 0\r-144\r144\r9\r-1\r0\r");
  EXPECT_EQ(screen.row(4), kFrequencyPrompt + "0");
  EXPECT_EQ(screen.row(5), kFrequencyPrompt + "-144");
  EXPECT_EQ(screen.row(6), kFrequencyPrompt + "144");
  EXPECT_EQ(screen.row(8), kBoomPrompt + "-1");
  EXPECT_EQ(screen.row(9), kBoomPrompt + "0");
  EXPECT_EQ(screen.row(11), "KAKVU KONSTRUKCIJU ANTENE ZELITE:");
}

TEST_F(YagiDialogue, ConstructionMenuRepeatsForAnythingBut123) {
  runOut(" 144\r9\r20\r1.\r\r");
  // Each menu is printed below the last; the third one scrolled the screen.
  EXPECT_EQ(screen.row(5), "Vas izbor   ( 1  -  2  -  3 )                  1.");
  EXPECT_EQ(screen.row(6), "");
  EXPECT_EQ(screen.row(7), "KAKVU KONSTRUKCIJU ANTENE ZELITE:");
  EXPECT_EQ(screen.row(8), "");
  EXPECT_EQ(screen.row(9), "     1. Elementi POTPUNO IZOLOVANI od booma ili je boom od nemetala");
  EXPECT_EQ(screen.row(10), "     2. Elementi IZOLOVANI i prolaze kroz metalni boom");
  EXPECT_EQ(screen.row(11), "     3. Elementi NISU IZOLOVANI i prolaze kroz metalni boom");
  EXPECT_EQ(screen.row(14), "");
  EXPECT_EQ(screen.row(15), "Vas izbor   ( 1  -  2  -  3 )");
  EXPECT_EQ(screen.row(17), "KAKVU KONSTRUKCIJU ANTENE ZELITE:");
  EXPECT_EQ(screen.row(25), "Vas izbor   ( 1  -  2  -  3 )");
  EXPECT_EQ(screen.cursorCol(), 48);
}

TEST_F(YagiDialogue, ConstructionChoiceWithBlanksAround) {
  runOut(" 144\r9\r20\r 2 \r");
  EXPECT_EQ(screen.row(10), "Elementi IZOLOVANI i prolaze kroz metalni boom");
}

TEST_F(YagiDialogue, ConfirmationPage) {
  runOut(" 144.04\r12.5\r19.6\r3\r");
  EXPECT_EQ(screen.row(5), "IZABRANE KARAKTERISTIKE ANTENE");
  EXPECT_EQ(screen.row(6), std::string(60, '-'));
  EXPECT_EQ(screen.row(7), value("Frekvencija   ( MHz )", "144"));
  EXPECT_EQ(screen.row(8), value("Precnik booma  ( mm )", "19.6"));
  EXPECT_EQ(screen.row(9), value("Broj elemenata", "12.5"));
  EXPECT_EQ(screen.row(10), "Elementi NISU IZOLOVANI i prolaze kroz metalni boom");
  EXPECT_EQ(screen.row(11), std::string(60, '-'));
  EXPECT_EQ(screen.row(24), "Da li su podaci ispravni ?     ( D / N )");
  EXPECT_EQ(attr(1, 5), 0x0B);
  EXPECT_EQ(attr(1, 24), 0x0C);
}

TEST_F(YagiDialogue, ConfirmationKeys) {
  struct Case {
    console::Key key;
    bool accepted;
  };
  const Case cases[] = {{{false, 'd'}, true},
                        {{false, 'D'}, true},
                        {{false, 'n'}, false},
                        {{false, '\r'}, false},
                        {{true, console::scan::Up}, false}};
  for (const Case& c : cases) {
    console::Screen s;
    console::ScriptedTerminal t;
    console::TextConsole tc{t, s, printer};
    t.keys(kData).key(c.key);
    EXPECT_THROW(qelvo::run(tc), console::ScriptExhausted);
    if (c.accepted) {
      EXPECT_EQ(s.row(5), "OSNOVNI PODACI O ANTENI") << c.key.code;
    } else {
      EXPECT_EQ(s.row(4), "SREDNJA FREKVENCIJA  ( MHz )") << c.key.code;
      EXPECT_EQ(s.row(5), "") << c.key.code;
    }
  }
}

TEST_F(YagiDialogue, BasicDataPage) {
  runOut(" 144\r9\r19.6\r1\rd");
  EXPECT_EQ(screen.row(5), "OSNOVNI PODACI O ANTENI");
  EXPECT_EQ(screen.row(6), std::string(50, '-'));
  EXPECT_EQ(screen.row(7), value("Frekvencija  ( MHz )", "144"));
  EXPECT_EQ(screen.row(8), value("Talasna duzina  ( m )", "2.081"));
  EXPECT_EQ(screen.row(9), value("Broj elemenata", "9"));
  EXPECT_EQ(screen.row(10), value("Precnik booma  ( mm )", "19.6"));
  EXPECT_EQ(screen.row(11), value("Elektricna duzina booma ( mm )", "3861.9"));
  EXPECT_EQ(screen.row(12), value("Duzina booma u talasnim duzinama", "1.85"));
  EXPECT_EQ(screen.row(13), value("Maksimalno pojacanje  ( dBD )", "11.37"));
  EXPECT_EQ(screen.row(14), value(console::cp437("Horizontalni ugao zracenja  ( ° )"), "38.8"));
  EXPECT_EQ(screen.at(31, 14).ch, 0xF8);
  EXPECT_EQ(screen.row(15), value(console::cp437("Vertikalni ugao zracenja ( ° )"), "46.9"));
  EXPECT_EQ(screen.row(16), "");
  EXPECT_EQ(screen.row(17), "Rastojanja za stakiranje:");
  EXPECT_EQ(screen.row(18), value("             - Horizontalno  ( m )", "2.73"));
  EXPECT_EQ(screen.row(19), value("             - Vertikalno  ( m )", "2.26"));
  EXPECT_EQ(screen.row(20), std::string(50, '-'));
  EXPECT_EQ(screen.row(24), "Nastavljas sa ovom antenom ?      ( D / N )");
  EXPECT_EQ(attr(1, 5), 0x0B);
  EXPECT_EQ(attr(1, 24), 0x0C);
}

TEST_F(YagiDialogue, GoOnIgnoresOtherKeys) {
  runOut(kData + "dx\r");
  EXPECT_EQ(screen.row(5), "OSNOVNI PODACI O ANTENI");
  EXPECT_EQ(screen.row(24), "Nastavljas sa ovom antenom ?      ( D / N )");
}

TEST_F(YagiDialogue, GoOnWithNReturnsToTheData) {
  runOut(kData + "dxN");
  EXPECT_EQ(screen.row(4), "SREDNJA FREKVENCIJA  ( MHz )");
  EXPECT_EQ(screen.row(5), "");
}

TEST_F(YagiDialogue, DiameterPromptsAndNonPositiveDiametersAskedAgain) {
  runOut(kData + "dd0\r-3\r10\r0\r");
  EXPECT_EQ(screen.row(4), kDipolePrompt + "0");
  EXPECT_EQ(screen.row(5), kDipolePrompt + "-3");
  EXPECT_EQ(screen.row(6), kDipolePrompt + "10");
  EXPECT_EQ(screen.row(7), kElementPrompt + "0");
  EXPECT_EQ(screen.row(8), "PRECNIK ELEMENATA    ( mm )");
}

TEST_F(YagiDialogue, RefusedDipoleDiameterRestarts) {
  runOut(kData + "dd70.2\r");
  // The refusal was written at row 24; the restart point's two lines scrolled it up one.
  EXPECT_EQ(screen.row(3), kDipolePrompt + "70.2");
  EXPECT_EQ(screen.row(4), "");  // no element prompt
  EXPECT_EQ(screen.row(23), "MENJAJ PARAMETRE!");
  EXPECT_EQ(attr(1, 23), 0x8C);
  EXPECT_EQ(screen.row(25), "Za nastavak bilo koji taster");
}

TEST_F(YagiDialogue, RefusedElementDiameterRestartsAtTheData) {
  runOut(kData + "dd10\r70.2\rx");
  EXPECT_EQ(screen.row(4), "SREDNJA FREKVENCIJA  ( MHz )");
  EXPECT_EQ(screen.row(5), "");
}

// At 10 GHz a thick dipole or thick elements fall beyond the thickness
// formula's pole: lengths below zero, directors longer than the reflector.
TEST_F(YagiDialogue, LengthsThatCannotBeBuiltAreRefusedWithTheReason) {
  const std::string at10GHz = " 10000\r16\r1\r1\rdd";
  for (const char* diameters : {"10\r", "1\r10\r", "1\r15\r"}) {
    SCOPED_TRACE(diameters);
    programs::testing::Dialogue<console::TextConsole> run("qelvo", qelvo::run);
    const console::Screen& s = run.screen;
    run.runOut(at10GHz + diameters);
    EXPECT_EQ(s.row(22), "DUZINE ELEMENATA BEZ SMISLA - PRECNIK PREVELIK ZA OVU FREKVENCIJU");
    EXPECT_EQ(s.at(1, 22).attr, 0x0C);
    EXPECT_EQ(s.row(23), "MENJAJ PARAMETRE!");
    EXPECT_EQ(s.row(25), "Za nastavak bilo koji taster");
    EXPECT_EQ(s.dump().find("REFLEKTOR"), std::string::npos);
  }
  // Thin elements at 10 GHz are built as before.
  runOut(at10GHz + "1\r1\r ");
  EXPECT_NE(screen.dump().find("DIREKTOR  1 "), std::string::npos);
}

// Any key but R and K only writes the choice line again.
TEST_F(YagiDialogue, ClosingPage) {
  runOut(kDesign + kPagesToClosing + "x");
  EXPECT_EQ(screen.row(5), "                 PRORACUN LONG-YAGI ANTENA PREMA QELVO ALGORITMU");
  EXPECT_NE(screen.row(10).find("HAM RADIO"), std::string::npos);
  EXPECT_NE(screen.row(13), "");
  EXPECT_EQ(screen.row(24), kRestartLine);
  EXPECT_EQ(screen.row(25), "");
  EXPECT_EQ(attr(15, 24), 0x8D);
  EXPECT_EQ(attr(1, 5), 0x0E);
}

// R: the restart line two lines lower on the same screen.
TEST_F(YagiDialogue, ClosingPageRestartKeepsTheScreen) {
  runOut(kDesign + kPagesToClosing + "xR");
  EXPECT_EQ(screen.row(4), "                 PRORACUN LONG-YAGI ANTENA PREMA QELVO ALGORITMU");
  EXPECT_EQ(screen.row(23), kRestartLine);
  EXPECT_EQ(screen.row(24), "");
  EXPECT_EQ(screen.row(25), "Za nastavak bilo koji taster");
  EXPECT_EQ(attr(1, 25), 0x0C);
}

TEST_F(YagiDialogue, RestartAsksForTheFrequencyOnAClearedScreen) {
  runOut(kDesign + kPagesToClosing + "r 145\r");
  EXPECT_EQ(screen.row(1), "");
  EXPECT_EQ(screen.row(4), kFrequencyPrompt + "145");
  EXPECT_EQ(screen.row(5), "BROJ ELEMENATA  ( 9 - 40 )");
}

TEST_F(YagiDialogue, KEndsTheProgramOnAClearedScreen) {
  term.keys(kDesign + kPagesToClosing + "xk");
  EXPECT_NO_THROW(qelvo::run(con));
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(screen.row(r), "") << r;
  EXPECT_EQ(term.pending(), 0u);
}

TEST_F(YagiDialogue, ReDisplayShowsTheSameResultsAgain) {
  runOut(kDesign + "    n" + "xD");
  EXPECT_EQ(screen.row(3), "LONG YAGI ANTENA PO QELVO");
  EXPECT_EQ(screen.row(8), value("Precnik dipola  ( mm )", "10"));
  EXPECT_EQ(screen.row(24), "Bilo koja tipka za nastavak");
  EXPECT_TRUE(printer.jobs.empty());
}

}  // namespace
}  // namespace qelvo
