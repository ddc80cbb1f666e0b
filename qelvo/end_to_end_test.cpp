#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "console/testing/built_program.hpp"
#include "console/testing/tmux_session.hpp"

namespace {

void enter(console::TmuxSession& tmux, const std::string& text) {
  tmux.type(text);
  tmux.press("Enter");
}

// From the title to the summary page: 144 MHz, a 20 mm boom, construction 1,
// a 10 mm dipole and 6 mm elements; the basic page's boom row on the way.
void designToSummary(console::TmuxSession& tmux, const char* elements, std::string& boomRow) {
  ASSERT_TRUE(tmux.waitFor("Za nastavak bilo koji taster"));
  tmux.press("Space");
  ASSERT_TRUE(tmux.waitFor("SREDNJA FREKVENCIJA"));
  for (const char* entry : {"144", elements, "20", "1"}) enter(tmux, entry);
  ASSERT_TRUE(tmux.waitFor("Da li su podaci ispravni ?"));
  tmux.type("d");
  ASSERT_TRUE(tmux.waitFor("Nastavljas sa ovom antenom ?"));
  boomRow = tmux.row(11);
  tmux.type("D");
  ASSERT_TRUE(tmux.waitFor("PRECNIK DIPOLA"));
  enter(tmux, "10");
  ASSERT_TRUE(tmux.waitFor("PRECNIK ELEMENATA"));
  enter(tmux, "6");
  ASSERT_TRUE(tmux.waitFor("LONG YAGI ANTENA PO QELVO"));
}

TEST(YagiEndToEnd, SixteenElementsAt144MHzInARealTerminal) {
  if (!console::TmuxSession::available()) GTEST_SKIP() << "tmux not available";
  console::TmuxSession tmux(console::builtProgram("qelvo"));
  std::string boom;
  ASSERT_NO_FATAL_FAILURE(designToSummary(tmux, "16", boom));
  EXPECT_EQ(boom, "Elektricna duzina booma ( mm )          9233.2");
  tmux.press("Down");  // an extended key turns the page as well
  ASSERT_TRUE(tmux.waitFor("DUZINA ELEM. (mm)"));
  EXPECT_EQ(tmux.row(2), "              DUZINA ELEM. (mm)    RAST. OD REFL. (mm)");
  EXPECT_EQ(tmux.row(4), "REFLEKTOR             1021.2              0");
  EXPECT_EQ(tmux.row(5), "DIPOL                 981.2               499.7");
  EXPECT_EQ(tmux.row(6), "DIREKTOR  1           932.4               655.8");
  EXPECT_EQ(tmux.row(12), "DIREKTOR  7           885.2               3861.9");
  EXPECT_EQ(tmux.row(15), "DIREKTOR  10          869.4               6016.7");
  EXPECT_EQ(tmux.row(19), "DIREKTOR  14          855.7               9233.2");
  EXPECT_EQ(tmux.row(20), "-------------------------------------------------------");
  EXPECT_EQ(tmux.row(24), "Bilo koja tipka za nastavak");
  tmux.press("Space");
  ASSERT_TRUE(tmux.waitFor("RASTOJANJE IZMEDJU ELEMENATA"));
  tmux.press("Space");
  ASSERT_TRUE(tmux.waitFor("N E K O L I K O"));
  tmux.press("Space");
  ASSERT_TRUE(tmux.waitFor("Stampanje rezultata"));
  tmux.type("n");
  ASSERT_TRUE(tmux.waitFor("Ponovni prikaz rezultata"));
  tmux.type("n");
  ASSERT_TRUE(tmux.waitFor("R - Restart"));
  tmux.type("k");
  EXPECT_EQ(tmux.waitExit(), 0);
  EXPECT_TRUE(tmux.terminalRestored());
}

// At 40 elements the table scrolls the heading, the reflector, the dipole and
// directors 1-15 off the screen; the look-back view brings them back.
TEST(YagiEndToEnd, LookingBackOverTheFortyElementTable) {
  if (!console::TmuxSession::available()) GTEST_SKIP() << "tmux not available";
  console::TmuxSession tmux(console::builtProgram("qelvo"));
  std::string boom;
  ASSERT_NO_FATAL_FAILURE(designToSummary(tmux, "40", boom));
  tmux.press("Space");
  ASSERT_TRUE(tmux.waitFor("DIREKTOR  38"));
  const std::string live = tmux.screen();
  EXPECT_EQ(live.find("REFLEKTOR"), std::string::npos);
  tmux.press("PPage");
  ASSERT_TRUE(tmux.waitFor("Pregled unazad"));
  EXPECT_EQ(tmux.row(2), "              DUZINA ELEM. (mm)    RAST. OD REFL. (mm)");
  EXPECT_EQ(tmux.row(4), "REFLEKTOR             1021.2              0");
  EXPECT_EQ(tmux.row(5), "DIPOL                 981.2               499.7");
  EXPECT_EQ(tmux.row(20), "DIREKTOR  15          853                 10065.9");
  EXPECT_EQ(tmux.row(25), " Pregled unazad: PgUp PgDn strelice gore/dole; drugi taster - povratak");
  tmux.press("Down");
  ASSERT_TRUE(tmux.waitFor("DIREKTOR  16          850"));
  EXPECT_EQ(tmux.row(4), "DIPOL                 981.2               499.7");
  tmux.press("PPage");  // the top is as far as it goes
  tmux.press("Up");
  ASSERT_TRUE(tmux.waitFor("REFLEKTOR"));
  EXPECT_EQ(tmux.row(4), "REFLEKTOR             1021.2              0");
  tmux.press("NPage");  // a page down from the top reaches the live screen, still at its wait
  ASSERT_TRUE(tmux.waitFor("DIREKTOR  38          816.8"));
  EXPECT_EQ(tmux.screen(), live);
  tmux.press("PPage");
  ASSERT_TRUE(tmux.waitFor("Pregled unazad"));
  tmux.press("Space");  // any other key: the live screen, and the page turns as before
  ASSERT_TRUE(tmux.waitFor("DIREKTOR 37 - DIREKTOR 38"));  // the spacing table, scrolled as well
  EXPECT_EQ(tmux.screen().find("Pregled unazad"), std::string::npos);
  tmux.press("PPage");
  ASSERT_TRUE(tmux.waitFor("RASTOJANJE IZMEDJU ELEMENATA"));
}

// In an 80x24 terminal the window shows the view from its top.
TEST(YagiEndToEnd, LookingBackIn80x24) {
  if (!console::TmuxSession::available()) GTEST_SKIP() << "tmux not available";
  console::TmuxSession tmux(console::builtProgram("qelvo"), 80, 24);
  std::string boom;
  ASSERT_NO_FATAL_FAILURE(designToSummary(tmux, "40", boom));
  tmux.press("Space");
  ASSERT_TRUE(tmux.waitFor("DIREKTOR  38"));
  tmux.press("PPage");
  ASSERT_TRUE(tmux.waitFor("REFLEKTOR             1021.2"));
  EXPECT_NE(tmux.screen().find("DUZINA ELEM. (mm)"), std::string::npos);
  EXPECT_NE(tmux.screen().find("DIREKTOR  15          853"), std::string::npos);
  tmux.press("Space");
  ASSERT_TRUE(tmux.waitFor("DIREKTOR 37 - DIREKTOR 38"));
}

}  // namespace
