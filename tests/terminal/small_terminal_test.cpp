// Every program in the terminal most users have, 80x24 (a tmux pane cannot
// grow, so the screen shows through a window), and two in 60x20: a whole
// design, each prompt and message on the terminal while it is answered.
#include <gtest/gtest.h>

#include <string>

#include "console/testing/built_program.hpp"
#include "console/testing/tmux_session.hpp"

namespace {

using console::builtProgram;
using console::TmuxSession;

class SmallTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }
};

// The text is on the terminal now (each prompt before it is answered).
#define SHOWN(t, text) ASSERT_TRUE((t).waitFor(text)) << "not shown: " << (text) << "\n" << (t).screen()

void enter(TmuxSession& t, const std::string& text) {
  t.type(text);
  t.press("Enter");
}

// A normal end: exit status 0, the terminal's modes as they were.
void endsNormally(TmuxSession& t) {
  EXPECT_EQ(t.waitExit(), 0);
  EXPECT_TRUE(t.terminalRestored());
}

// Answers each prompt once it shows.
void answer(TmuxSession& t, std::initializer_list<std::pair<const char*, const char*>> steps) {
  for (auto [prompt, text] : steps) {
    SHOWN(t, prompt);
    enter(t, text);
  }
}

// pinet's worked example, from its first prompt to "Another run".
void pinetReferenceDesign(TmuxSession& t) {
  answer(t, {{"What is the source resistance [ohms]", "2000"},
             {"What is the load resistance [ohms]", "50"},
             {"Enter desired loaded Q", "12"},
             {"Enter the frequency of operation [MHz]", "7"}});
  SHOWN(t, "C1 =   120.94 pF  C2 =  619.22 pF  L1 =    4.779 uH");
  SHOWN(t, "Another run (Y/n) ?");
}

void pinetDesign(int cols, int rows) {
  TmuxSession t(builtProgram("pinet"), cols, rows);
  answer(t, {{"What is the source resistance [ohms]", "7250"},
             {"What is the load resistance [ohms]", "50"},
             {"Enter desired loaded Q", "12"}});
  // The warning on row 25 and the frequency's prompt, both while it is typed.
  SHOWN(t, "Enter the frequency of operation [MHz]");
  EXPECT_NE(t.screen().find("L-network"), std::string::npos) << t.screen();
  enter(t, "7");
  SHOWN(t, "Another run (Y/n) ?");
  SHOWN(t, "For source resistance of Rs = 7250.00 ohms,");
  SHOWN(t, "loaded Q =    12 and at frequency f =       7.000 MHz");
  SHOWN(t, "C1 =    37.63 pF  C2 =    0.00 pF  L1 =   13.642 uH");
  t.press("y");
  pinetReferenceDesign(t);
  t.press("n");
  endsNormally(t);
}

void qelvoDesign(int cols, int rows) {
  TmuxSession t(builtProgram("qelvo"), cols, rows);
  SHOWN(t, "Za nastavak bilo koji taster");
  t.press("Space");
  answer(t, {{"SREDNJA FREKVENCIJA", "144"}, {"BROJ ELEMENATA", "16"}, {"PRECNIK BOOMA", "20"}});
  SHOWN(t, "KAKVU KONSTRUKCIJU ANTENE ZELITE:");
  answer(t, {{"Vas izbor", "1"}});
  SHOWN(t, "Da li su podaci ispravni ?");
  SHOWN(t, "Frekvencija   ( MHz )                   144");
  t.type("d");
  SHOWN(t, "Nastavljas sa ovom antenom ?");
  SHOWN(t, "Elektricna duzina booma ( mm )          9233.2");
  SHOWN(t, "Maksimalno pojacanje  ( dBD )           14.31");
  t.type("D");
  answer(t, {{"PRECNIK DIPOLA", "10"}, {"PRECNIK ELEMENATA", "6"}});
  SHOWN(t, "Bilo koja tipka za nastavak");
  SHOWN(t, "Vertikalni ugao zracenja  ( ° )         28.7");
  t.press("Space");
  SHOWN(t, "DIREKTOR  14          855.7               9233.2");
  SHOWN(t, "DIREKTOR  1           932.4               655.8");
  SHOWN(t, "Bilo koja tipka za nastavak");
  t.press("Space");
  SHOWN(t, "DIREKTOR 13 - DIREKTOR 14          822.3");
  t.press("Space");
  SHOWN(t, "prvi direktor i poslednji direktor.");
  t.press("Space");
  SHOWN(t, "Stampanje rezultata");
  t.type("n");
  SHOWN(t, "Ponovni prikaz rezultata");
  t.type("n");
  SHOWN(t, "R - Restart");
  SHOWN(t, "K - Kraj");
  t.type("k");
  endsNormally(t);
}

TEST_F(SmallTerminal, PinetIn80x24) { pinetDesign(80, 24); }
TEST_F(SmallTerminal, PinetIn60x20) { pinetDesign(60, 20); }
TEST_F(SmallTerminal, QelvoIn80x24) { qelvoDesign(80, 24); }
TEST_F(SmallTerminal, QelvoIn60x20) { qelvoDesign(60, 20); }

TEST_F(SmallTerminal, TormelixIn80x24) {
  TmuxSession t(builtProgram("tormelix"), 80, 24);
  SHOWN(t, "Program to calculate inductance V3.11 (9/1/86)");
  t.type(" ");
  answer(t, {{"YOUR CHOICE", "w"}});
  SHOWN(t, "All dimensions are consider in ( MM )");
  answer(t, {{"ANALYSIS OR SYNTHESIS", "a"}, {"WIRE DIAMETER", "1"}, {"LENGTH", "100"}});
  SHOWN(t, "INDUCTANCE IN ( nH )      104.83");
  answer(t, {{"WANT HARD COPY", "n"}, {"DO YOU WANT TO TRY OTHER VALUES ( Y OR N)", "n"}});
  SHOWN(t, "O  P  T  I  O  N  S");
  SHOWN(t, "< Q >  EXIT TO DOS");
  answer(t, {{"YOUR CHOICE", "q"}});
  endsNormally(t);
}

TEST_F(SmallTerminal, PimatchIn80x24) {
  TmuxSession t(builtProgram("pimatch"), 80, 24);
  answer(t, {{"Amplifier output impedance [ohms]", "50"},
             {"Line impedance [ohms]", "12.5"},
             {"Lower band edge [MHz]", "3.5"},
             {"Upper band edge [MHZ]", "7.5"},
             {"Stray capacitance at the source end [pF]", "100"}});
  SHOWN(t, "Check VSWR vs frequency (Y/n)");
  SHOWN(t, "Capacitance at the source end:  C1 =     1771.801 pF");
  SHOWN(t, "Loaded Q =   4.25");
  t.press("Enter");
  answer(t, {{"Start frequency [MHz]", "3"}, {"Step [MHz]", ".5"}, {"Number of steps", "20"}, {"Unloaded Q", "200"}});
  SHOWN(t, "Press any key");
  SHOWN(t, "f [MHz]      VSWR      Norm. Delay   Loss [dB]");
  SHOWN(t, "3.500       3.667       1.946       0.042");
  t.press("Space");
  SHOWN(t, "Another run (Y/n) ?");
  SHOWN(t, "13.000");
  t.press("Escape");
  endsNormally(t);
}

TEST_F(SmallTerminal, CoilhelixIn80x24) {
  TmuxSession t(builtProgram("coilhelix"), 80, 24);
  answer(t, {{"Working Frequency (MHz) =", "100"}});
  SHOWN(t, "Coil, Helix or Quit (c/h/Q) =");
  t.type("c");
  answer(t, {{"Coil Inductance (nH) =", "1000"}, {"Coil Inner Diam. (mm) =", "10"}, {"Coil Lenght (mm) =", "20"}});
  SHOWN(t, "New Coil Dim./Induct. (y/N) =");
  SHOWN(t, "Turns Numb. =   15.8");
  SHOWN(t, "Coil Qu = 197.0");
  t.type("n");
  SHOWN(t, "Change Coil-Helix Choice (y/N) =");
  t.type("n");
  SHOWN(t, "New Choice or Quit ? (C/q) =");
  t.type("C");
  answer(t, {{"Working Frequency (MHz) =", "144"}});
  SHOWN(t, "Coil, Helix or Quit (c/h/Q) =");
  t.type("h");
  answer(t, {{"Helix Inductance (nH) =", "100"},
             {"Shield Inner Diam.(round) or Dimen.(square) (mm) =", "87"},
             {"(> 95.7 mm) =", "100"}});
  SHOWN(t, "New Helix Dim./Induct. (y/N) =");
  SHOWN(t, "Helix Coil  Mean  Diam. =  47.8 mm");
  SHOWN(t, "Helix Coil Lenght =  56.5 mm");
  t.type("n");
  SHOWN(t, "Change Coil-Helix Choice (y/N) =");
  t.type("n");
  SHOWN(t, "New Choice or Quit ? (C/q) =");
  t.type("q");
  endsNormally(t);
}

TEST_F(SmallTerminal, PicellIn80x24) {
  TmuxSession t(builtProgram("picell"), 80, 24);
  SHOWN(t, "3 - Kraj");
  t.press("Down");
  t.press("Enter");
  answer(t, {{"What is the source resistance [ohms]", "2000"},
             {"What is the load resistance [ohms]", "50"},
             {"What is the intermidiate resistance [ohms]", "10"}});
  // The refusal on row 25, while it waits for a key.
  SHOWN(t, "Choose another value of intermidiate resistance");
  t.press("Space");
  answer(t, {{"What is the intermidiate resistance [ohms]", ""},
             {"Enter desired loaded Q", "12"},
             {"Enter the frequency of operation [MHz]", "7"}});
  SHOWN(t, "Nova frekvencija (D/n) ?");
  SHOWN(t, "C1 =    80.09 pF  C2 =  356.22 pF  L1 =     8.70 uH L2 =     2.62 uH");
  t.press("n");
  SHOWN(t, "Odaberite opciju:");
  t.press("Up");
  t.press("Escape");
  endsNormally(t);
}

TEST_F(SmallTerminal, VhfampIn80x24) {
  TmuxSession t(builtProgram("vhfamp"), 80, 24);
  SHOWN(t, "Proracun VHF pojacavaca");
  answer(t, {{"Unesi Rul pojacavaca (Ω)?", "50"},
             {"Unesi Rb tranzistora (Ω)?", "5"},
             {"Unesi Riz pojacavaca (Ω)?", "50"},
             {"Unesi Vcc (V)?", "12"},
             {"Unesi Po (W)?", "10"},
             {"Unesi F, radnu frekvenciju (MHz)?", "144"},
             {"Unesi Cout (pF)?", "30"},
             {"Unesi Q faktor?", "5"}});
  SHOWN(t, "Jos jedan proracun (Y,N)?");
  for (const char* row :
       {"C1 = 17 pF", "C2 = 32 pF", "C3 = 31 pF", "C4 = 54 pF", "L1 = 28 nH", "L3 = 41 nH", "L4 = 59 nH"})
    SHOWN(t, row);
  t.press("x");  // not an answer: the question is asked again
  t.press("q");
  endsNormally(t);
}

TEST_F(SmallTerminal, LauncherIn80x24) {
  TmuxSession t(builtProgram("rfcalc"), 80, 24);
  SHOWN(t, "rfcalc - RF design calculators");
  SHOWN(t, "Up/Down choose, Enter or 1-7 starts, L language, Esc or q leaves");
  t.type("6");
  pinetReferenceDesign(t);
  t.press("n");
  SHOWN(t, "Up/Down choose, Enter or 1-7 starts, L language, Esc or q leaves");
  t.type("q");
  endsNormally(t);
}

}  // namespace
