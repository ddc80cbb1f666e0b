#include "qelvo/pages.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/testing/scripted_terminal.hpp"

namespace qelvo {
namespace {

using console::cp437;

const Texts kSerbian{kTexts, console::Language::Serbian};

// s padded with blanks up to column col - 1, then t from column col.
std::string at(std::string s, int col, const std::string& t) {
  s.resize(col - 1, ' ');
  return s + t;
}

// A value line: the digits of a free-format value from column 41.
std::string value(const std::string& label, const std::string& digits) { return at(label, 41, digits); }

Design compute(const Entry& e) {
  Design d;
  d.basic = computeBasic({e.frequency, e.elements, e.boomDiameter});
  d.dipole = computeDipole(e.dipoleDiameter, d.basic.wavelength);
  d.elements = computeElements(d.basic, e.elements, e.type, d.dipole.length, e.elementDiameter);
  return d;
}

struct YagiPages : ::testing::Test {
  Entry entry{144, 9, 19.6f, Construction::Insulated, 10, 6};
  console::Screen screen;
  console::ScriptedTerminal term;
  console::CapturePrinter printer;
  console::TextConsole con{term, screen, printer};

  // Shows the results afresh on all the keys given; true when the user left
  // them, false when the keys ran out. The screen is kept for the test.
  bool show(const std::string& keys) {
    console::Screen s;
    console::ScriptedTerminal t;
    console::TextConsole c{t, s, printer};
    t.keys(keys);
    bool left = true;
    try {
      showResults(c, kSerbian, entry, compute(entry));
    } catch (const console::ScriptExhausted&) {
      left = false;
    }
    screen = s;
    return left;
  }
  uint8_t attr(int col, int row) const { return screen.at(col, row).attr; }
};

TEST_F(YagiPages, BasicDataPageTruncatesTheWavelength) {
  showBasicPage(con, kSerbian, entry, computeBasic({144, 9, 19.6f}));
  EXPECT_EQ(screen.row(8), value("Talasna duzina  ( m )", "2.081"));
  EXPECT_EQ(screen.row(10), value("Precnik booma  ( mm )", "19.6"));
  EXPECT_EQ(screen.row(20), std::string(50, '-'));
  EXPECT_EQ(screen.cursorRow(), 21);
}

TEST_F(YagiPages, SummaryPage) {
  EXPECT_FALSE(show(""));
  const std::vector<std::string> rows = {
      "",
      "",
      "LONG YAGI ANTENA PO QELVO",
      std::string(50, '-'),
      value("Frekvencija  ( MHz )", "144"),
      value("Talasna duzina  ( m )", "2.082"),
      value("Broj elemenata", "9"),
      value("Precnik dipola  ( mm )", "10"),
      value("Precnik elemenata  ( mm )", "6"),
      value("Precnik booma  ( mm )", "20"),
      "Elementi su IZOLOVANI od booma ili je boom izolator",
      value("Elektricna duzina booma  ( mm )", "3861.9"),
      value("Duzina booma u talasnim duzinama", "1.85"),
      value("Maksimalno pojacanje  ( dBD )", "11.37"),
      value(cp437("Horizontalni ugao zracenja  ( ° )"), "38.8"),
      value(cp437("Vertikalni ugao zracenja  ( ° )"), "46.9"),
      "Rastojanja za stakiranje:",
      value("               - Horizontalno  ( m )", "2.73"),
      value("               - Vertikalno  ( m )", "2.26"),
      std::string(50, '-'),
  };
  for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(screen.row(static_cast<int>(r) + 1), rows[r]) << r + 1;
  EXPECT_EQ(screen.row(24), "Bilo koja tipka za nastavak");
  EXPECT_EQ(attr(1, 3), 0x0E);
  EXPECT_EQ(attr(1, 24), 0x0C);
}

TEST_F(YagiPages, SummaryConstructionLines) {
  entry.type = Construction::InsulatedThroughBoom;
  show("");
  EXPECT_EQ(screen.row(11), "Elementi su IZOLOVANI i prolaze kroz metalni boom");
  entry.type = Construction::ThroughBoom;
  show("");
  EXPECT_EQ(screen.row(11), "Elementi NISU IZOLOVANI i prolaze kroz metalni boom");
}

TEST_F(YagiPages, ElementTableOfNineElements) {
  EXPECT_FALSE(show(" "));
  EXPECT_EQ(screen.row(1), "");
  EXPECT_EQ(screen.row(2), at(at("", 15, "DUZINA ELEM. (mm)"), 36, "RAST. OD REFL. (mm)"));
  EXPECT_EQ(screen.row(3), std::string(55, '-'));
  EXPECT_EQ(screen.row(4), at(at("REFLEKTOR", 23, "1021.2"), 43, "0"));
  // The dipole is shown 1.02 times its computed length.
  EXPECT_EQ(screen.row(5), at(at("DIPOL", 23, "981.2"), 43, "499.7"));
  EXPECT_EQ(screen.row(6), at(at("DIREKTOR  1", 23, "932.4"), 43, "655.8"));
  EXPECT_EQ(screen.row(7), at(at("DIREKTOR  2", 23, "923"), 43, "1030.5"));
  EXPECT_EQ(screen.row(12), at(at("DIREKTOR  7", 23, "885.2"), 43, "3861.9"));
  EXPECT_EQ(screen.row(13), std::string(55, '-'));
  EXPECT_EQ(screen.row(14), "");
  EXPECT_EQ(screen.row(24), "Bilo koja tipka za nastavak");
  EXPECT_EQ(attr(1, 4), 0x0E);
}

TEST_F(YagiPages, SpacingTableOfNineElements) {
  EXPECT_FALSE(show("  "));
  EXPECT_EQ(screen.row(2), "RASTOJANJE IZMEDJU ELEMENATA  (mm)");
  EXPECT_EQ(screen.row(3), std::string(53, '-'));
  EXPECT_EQ(screen.row(4), at(at("REFLEKTOR", 13, "- DIPOL"), 36, "499.7"));
  EXPECT_EQ(screen.row(5), at(at("DIPOL", 13, "- DIREKTOR 1"), 36, "156.1"));
  EXPECT_EQ(screen.row(6), at("DIREKTOR 1  - DIREKTOR 2", 36, "374.7"));
  EXPECT_EQ(screen.row(11), at("DIREKTOR 6  - DIREKTOR 7", 36, "655.8"));
  EXPECT_EQ(screen.row(12), std::string(53, '-'));
  EXPECT_EQ(attr(1, 4), 0x0E);
}

TEST_F(YagiPages, NotesPageAndPrintQuestion) {
  EXPECT_FALSE(show("   "));
  EXPECT_EQ(screen.row(2), "                   N E K O L I K O   N A P O M E N A");
  EXPECT_EQ(screen.row(3), "               _________________________________________");
  EXPECT_EQ(screen.row(5), " 1. Dimenzije su u svim slucajevima od centra do centra. To na primer znaci");
  EXPECT_EQ(screen.row(12), cp437(" 4. Simetrija elemenata u odnosu na nosac treba biti ± 0.5 mm."));
  EXPECT_EQ(screen.at(54, 12).ch, 0xF1);
  EXPECT_EQ(screen.row(14), "    prvi direktor i poslednji direktor.");
  EXPECT_EQ(screen.row(17), "           Mnogo uspeha u gradnji i dobre rezultate u radu zeli Vam");
  EXPECT_NE(screen.row(19), "");
  EXPECT_EQ(screen.row(23), "Bilo koja tipka za nastavak");
  EXPECT_EQ(screen.row(24), "");
  EXPECT_EQ(attr(2, 5), 0x0A);
  EXPECT_EQ(attr(1, 23), 0x0C);

  EXPECT_FALSE(show("    "));
  EXPECT_EQ(screen.row(24), "Stampanje rezultata  ( D / N )");
  EXPECT_EQ(attr(1, 24), 0x0C);  // first written in the notes' light red
  EXPECT_FALSE(show("    X"));
  EXPECT_EQ(attr(1, 24), 0x0A);  // written again in light green
  EXPECT_TRUE(printer.jobs.empty());
}

TEST_F(YagiPages, PrintoutLines) {
  EXPECT_FALSE(show("    D"));
  EXPECT_EQ(screen.row(1), "Kada ukljucite printer, pritisnite bilo koju tipku !");
  EXPECT_TRUE(printer.jobs.empty());  // waiting for the printer to be switched on
  EXPECT_FALSE(show("    D "));
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0].bytes.substr(0, 27), "LONG YAGI ANTENA PO QELVO\r\n");
  const std::vector<std::string> lines = {
      "LONG YAGI ANTENA PO QELVO",
      std::string(52, '-'),
      value("Frekvencija  ( MHz )", "144 "),
      value("Talasna duzina  ( m )", "2.082 "),
      value("Broj elemenata", "9 "),
      value("Precnik dipola  ( mm )", "10 "),
      value("Precnik elemenata  ( mm )", "6 "),
      value("Precnik booma  ( mm )", "19.6 "),
      "Elementi su POTPUNO IZOLOVANI od booma",
      value("Elektricna duzina booma  ( mm )", "3861.9 "),
      value("Duzina booma u talasnim duzinama", "1.85 "),
      value("Maksimalno pojacanje  ( dBD )", "11.37 "),
      value(cp437("Horizontalni ugao zracenja  ( ° )"), "38.8 "),
      value(cp437("Vertikalni ugao zracenja  ( ° )"), "46.9 "),
      "Rastojanja za stakiranje",
      value("          - Horizontalno  ( m )", "2.734 "),
      value("          - Vertikalno  ( m )", "2.263 "),
      std::string(52, '='),
      "",
      "               DUZINA ELEM.(mm)    RAST.OD REFL.(mm)",
      std::string(52, '-'),
      at(at("REFLEKTOR", 21, "1021.2 "), 41, "0"),
      at(at("DIPOL", 21, "981.2 "), 41, "499.7 "),
      at(at("DIREKTOR  1 ", 21, "932.4 "), 41, "655.8 "),
      at(at("DIREKTOR  2 ", 21, "923 "), 41, "1030.5 "),
      at(at("DIREKTOR  3 ", 21, "913.9 "), 41, "1478.1 "),
      at(at("DIREKTOR  4 ", 21, "906.6 "), 41, "1998.6 "),
      at(at("DIREKTOR  5 ", 21, "898.7 "), 41, "2581.5 "),
      at(at("DIREKTOR  6 ", 21, "891.4 "), 41, "3206.1 "),
      at(at("DIREKTOR  7 ", 21, "885.2 "), 41, "3861.9 "),
      std::string(52, '='),
      "",
      "RASTOJANJE IZMEDJU ELEMENATA  ( mm )",
      std::string(52, '-'),
      at(at("REFLEKTOR", 13, "- DIPOL"), 41, "499.7 "),
      at(at("DIPOL", 13, "- DIREKTOR 1"), 41, "156.1 "),
      at("DIREKTOR 1  - DIREKTOR 2 ", 41, "374.7 "),
      at("DIREKTOR 2  - DIREKTOR 3 ", 41, "447.6 "),
      at("DIREKTOR 3  - DIREKTOR 4 ", 41, "520.5 "),
      at("DIREKTOR 4  - DIREKTOR 5 ", 41, "582.9 "),
      at("DIREKTOR 5  - DIREKTOR 6 ", 41, "624.6 "),
      at("DIREKTOR 6  - DIREKTOR 7 ", 41, "655.8 "),
      std::string(52, '='),
  };
  EXPECT_EQ(printer.lines(), lines);
  // The request stays on the screen; the re-display question follows.
  EXPECT_EQ(screen.row(1), "Kada ukljucite printer, pritisnite bilo koju tipku !");
  EXPECT_EQ(screen.row(24), "Ponovni prikaz rezultata  ( D / N )");
  EXPECT_EQ(attr(1, 24), 0x0C);
}

TEST_F(YagiPages, PrintoutWithoutAPrinterSaysSoAndGoesOn) {
  printer.succeed = false;
  EXPECT_FALSE(show("    d "));
  EXPECT_EQ(screen.row(3), "Stampac nije dostupan - pritisnite bilo koji taster");
  EXPECT_EQ(screen.row(24), "");
  EXPECT_FALSE(show("    d x"));
  EXPECT_EQ(screen.row(24), "Ponovni prikaz rezultata  ( D / N )");
}

TEST_F(YagiPages, PrintoutIntoAPausedQueueSaysItWaits) {
  printer.succeed = false;
  printer.paused = true;
  EXPECT_FALSE(show("    d x"));
  EXPECT_EQ(screen.row(3), "Stampac je pauziran, posao ceka u redu - pritisnite bilo koji taster");
  EXPECT_EQ(screen.row(24), "Ponovni prikaz rezultata  ( D / N )");
}

TEST_F(YagiPages, ReDisplayQuestion) {
  EXPECT_FALSE(show("    nx"));
  EXPECT_EQ(screen.row(24), "Ponovni prikaz rezultata  ( D / N )");
  EXPECT_EQ(attr(1, 24), 0x0A);  // written again after the x
  EXPECT_FALSE(show("    nxd"));
  EXPECT_EQ(screen.row(3), "LONG YAGI ANTENA PO QELVO");
  EXPECT_TRUE(show("    nxd    nN"));
}

TEST_F(YagiPages, FortyElementTableScrollsUnderThePageBreak) {
  entry.elements = 40;
  entry.boomDiameter = 30;
  entry.type = Construction::ThroughBoom;
  EXPECT_FALSE(show(" "));
  // 44 lines: the screen scrolled, the page-break text is written over row 24.
  EXPECT_EQ(screen.row(23).substr(0, 12), "DIREKTOR  38");
  EXPECT_EQ(screen.row(24), "Bilo koja tipka za nastavak" + std::string(28, '-'));
  EXPECT_EQ(screen.row(25), "");
  EXPECT_FALSE(show("  "));
  EXPECT_EQ(screen.row(23).substr(0, 25), "DIREKTOR 37 - DIREKTOR 38");
  EXPECT_EQ(screen.row(23).substr(35), "832.8");
}

TEST_F(YagiPages, DipoleOf1000mmShowsAs1020) {
  Design d = compute(entry);
  d.elements.length[2] = 1000;
  console::CapturePrinter p;
  console::TextConsole c{term, screen, p};
  term.keys(" ");
  EXPECT_THROW(showResults(c, kSerbian, entry, d), console::ScriptExhausted);
  EXPECT_EQ(screen.row(5), at(at("DIPOL", 23, "1020"), 43, "499.7"));
  printResults(c.printer(), kSerbian, entry, d);
  EXPECT_EQ(p.lines()[22], at(at("DIPOL", 21, "1020 "), 41, "499.7 "));
}

}  // namespace
}  // namespace qelvo
