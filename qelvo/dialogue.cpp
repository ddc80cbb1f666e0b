#include "qelvo/dialogue.hpp"

#include <string>
#include <string_view>

#include "console/colours.hpp"
#include "qelvo/design.hpp"
#include "qelvo/pages.hpp"

namespace qelvo {

namespace {

using console::TextConsole;

void Lines(TextConsole& con, int count) {
  for (int i = 0; i < count; ++i) con.newline();
}

bool IsKey(const std::string& k, char lower) {
  return k.size() == 1 && (k[0] == lower || k[0] == lower - 'a' + 'A');
}

void TitleScreen(TextConsole& con) {
  con.cls();
  con.color(console::Green);
  Lines(con, 4);
  con.line("*****************************  PROGRAM QELVO  ********************************");
  con.color(console::Yellow);
  Lines(con, 2);
  con.line("          PROGRAM OMOGUCAVA PRORACUN QELVO ANTENA SA 9 DO 40 ELEMENATA");
  Lines(con, 3);
  con.line("                        Prema casopisu HAM RADIO 1986");
  Lines(con, 1);
  con.line("                        Program: projekat rfcalc");
  Lines(con, 3);
  con.line("                 Prilagodjeno za savremene terminale, 2026");
  Lines(con, 1);
  con.line("                        rfcalc - RF kalkulatori");
  con.color(console::Green);
  Lines(con, 2);
  con.line("*************  rfcalc 2026  -  RF kalkulatori za radio-amatere  **************");
}

void RestartPoint(TextConsole& con) {
  Lines(con, 2);
  con.color(console::LightRed);
  con.text("Za nastavak bilo koji taster");
  con.waitKey();
  con.color(console::LightGreen);
}

// A numeric prompt asked again on the next line until `ok` holds.
template <typename Check>
float AskUntil(TextConsole& con, std::string_view prompt, Check ok) {
  for (;;) {
    float v = con.inputNumber(prompt);
    if (ok(v)) return v;
  }
}

Entry DataEntry(TextConsole& con) {
  Entry e;
  con.cls();
  Lines(con, 3);
  // A frequency of 0 or below has no wavelength: asked again like N.
  e.frequency = AskUntil(con, "SREDNJA FREKVENCIJA  ( MHz )                   ", UsableFrequency);
  e.elements = AskUntil(con, "BROJ ELEMENATA  ( 9 - 40 )                     ", ElementCountAccepted);
  for (;;) {
    e.boomDiameter = AskUntil(con, "PRECNIK BOOMA  ( mm )                          ", BoomAccepted);
    if (!BoomTooThick(e.boomDiameter, e.frequency)) break;
    con.color(console::LightRed + console::kBlink);
    con.line("Precnik booma je prevelik za izabranu frekvenciju - izaberi manji");
    con.color(console::LightGreen);
  }
  for (;;) {
    Lines(con, 1);
    con.line("KAKVU KONSTRUKCIJU ANTENE ZELITE:");
    Lines(con, 1);
    con.line("     1. Elementi POTPUNO IZOLOVANI od booma ili je boom od nemetala");
    con.line("     2. Elementi IZOLOVANI i prolaze kroz metalni boom");
    con.line("     3. Elementi NISU IZOLOVANI i prolaze kroz metalni boom");
    Lines(con, 3);
    std::string choice = con.inputString("Vas izbor   ( 1  -  2  -  3 )                  ");
    if (choice == "1" || choice == "2" || choice == "3") {
      e.type = static_cast<Construction>(choice[0] - '0');
      return e;
    }
  }
}

void ValueLine(TextConsole& con, std::string_view label, float v) {
  con.text(label);
  con.tab(40);
  con.number(v);
  con.newline();
}

// True when the user accepts the data with D.
bool Confirm(TextConsole& con, const Entry& e) {
  con.cls();
  con.color(console::LightCyan);
  Lines(con, 4);
  con.line("IZABRANE KARAKTERISTIKE ANTENE");
  con.line(std::string(60, '-'));
  ValueLine(con, "Frekvencija   ( MHz )", RoundTo(e.frequency, 10));
  ValueLine(con, "Precnik booma  ( mm )", e.boomDiameter);
  ValueLine(con, "Broj elemenata", e.elements);
  switch (e.type) {
    case Construction::Insulated: con.line("Elementi POTPUNO IZOLOVANI od booma ili je boom izolator"); break;
    case Construction::InsulatedThroughBoom: con.line("Elementi IZOLOVANI i prolaze kroz metalni boom"); break;
    case Construction::ThroughBoom: con.line("Elementi NISU IZOLOVANI i prolaze kroz metalni boom"); break;
  }
  con.line(std::string(60, '-'));
  con.locate(24, 1);
  con.color(console::LightRed);
  con.text("Da li su podaci ispravni ?     ( D / N )");
  con.color(console::LightGreen);
  return IsKey(con.waitKey(), 'd');
}

// True to go on with this antenna; keys other than D and N are ignored.
bool GoOn(TextConsole& con) {
  con.locate(24, 1);
  con.color(console::LightRed);
  con.text("Nastavljas sa ovom antenom ?      ( D / N )");
  con.color(console::LightGreen);
  for (;;) {
    std::string k = con.waitKey();
    if (IsKey(k, 'd')) return true;
    if (IsKey(k, 'n')) return false;
  }
}

// Lengths that cannot be built: the reason above the refusal.
void RefuseLengths(TextConsole& con) {
  con.locate(23, 1);
  con.color(12);
  con.text("DUZINE ELEMENATA BEZ SMISLA - PRECNIK PREVELIK ZA OVU FREKVENCIJU");
}

void Refuse(TextConsole& con) {
  con.locate(24, 1);
  con.color(console::LightRed + console::kBlink);
  con.text("MENJAJ PARAMETRE!");
  con.color(console::LightGreen);
}

// One design from data entry to the last result page; false when a diameter
// was refused.
bool DesignRun(TextConsole& con) {
  Entry e;
  Design d;
  for (;;) {
    e = DataEntry(con);
    if (!Confirm(con, e)) continue;
    d.basic = ComputeBasic({e.frequency, e.elements, e.boomDiameter});
    ShowBasicPage(con, e, d.basic);
    if (GoOn(con)) break;
    con.cls();
  }
  con.cls();
  Lines(con, 3);
  e.dipoleDiameter = AskUntil(con, "PRECNIK DIPOLA   ( mm )                        ", DiameterAccepted);
  d.dipole = ComputeDipole(e.dipoleDiameter, d.basic.wavelength);
  if (!d.dipole.pick.accepted) {
    Refuse(con);
    return false;
  }
  if (!Realizable(d.dipole)) {
    RefuseLengths(con);
    Refuse(con);
    return false;
  }
  e.elementDiameter = AskUntil(con, "PRECNIK ELEMENATA    ( mm )                    ", DiameterAccepted);
  d.elements = ComputeElements(d.basic, e.elements, e.type, d.dipole.length, e.elementDiameter);
  if (!d.elements.pick.accepted) {
    Refuse(con);
    return false;
  }
  if (!Realizable(d.elements)) {
    RefuseLengths(con);
    Refuse(con);
    return false;
  }
  ShowResults(con, e, d);
  return true;
}

// True for R (restart), false for K (end).
bool ClosingPage(TextConsole& con) {
  con.cls();
  con.color(console::Yellow);
  con.locate(5, 1);
  con.line("                 PRORACUN LONG-YAGI ANTENA PREMA QELVO ALGORITMU");
  con.locate(10, 1);
  con.line("          Prema casopisu HAM RADIO 1986, program pripremio projekat rfcalc");
  Lines(con, 2);
  con.line("                                  rfcalc 2026");
  for (;;) {
    con.locate(24, 1);
    con.color(console::LightMagenta + console::kBlink);
    con.text("              R - Restart                                  K - Kraj");
    std::string k = con.waitKey();
    if (IsKey(k, 'r')) return true;
    if (IsKey(k, 'k')) {
      con.cls();
      return false;
    }
  }
}

}  // namespace

void Run(TextConsole& con) {
  TitleScreen(con);
  for (;;) {
    // The design tables are constants, so passing the restart point needs no reload.
    RestartPoint(con);
    if (!DesignRun(con)) continue;
    if (!ClosingPage(con)) return;
  }
}

}  // namespace qelvo
