#include "qelvo/pages.hpp"

#include <string>
#include <string_view>

#include "numeric/number_format.hpp"
#include "console/colours.hpp"
#include "console/screen.hpp"

namespace qelvo {

namespace {

using console::LineChannel;
using console::TextConsole;

constexpr int kValueColumn = 40;

void Rule(LineChannel& out, char c, int count) {
  out.text(std::string(count, c));
  out.newline();
}

// A label at column 1, its value in the free format after the value column.
void ValueLine(LineChannel& out, std::string_view label, float v, int column = kValueColumn) {
  out.text(label);
  out.tab(column);
  out.number(v);
  out.newline();
}

bool IsKey(const std::string& k, char lower) {
  return k.size() == 1 && (k[0] == lower || k[0] == lower - 'a' + 'A');
}

// Reads keys until D or N (either case); true for D. The question is
// written again at row 24 after every other key when `rewrite` is given.
bool AskYesNo(TextConsole& con, std::string_view rewrite) {
  for (;;) {
    std::string k = con.waitKey();
    if (IsKey(k, 'd')) return true;
    if (IsKey(k, 'n')) return false;
    con.locate(24, 1);
    con.text(rewrite);
  }
}

std::string_view SummaryConstruction(Construction t) {
  switch (t) {
    case Construction::Insulated: return "Elementi su IZOLOVANI od booma ili je boom izolator";
    case Construction::InsulatedThroughBoom: return "Elementi su IZOLOVANI i prolaze kroz metalni boom";
    case Construction::ThroughBoom: break;
  }
  return "Elementi NISU IZOLOVANI i prolaze kroz metalni boom";
}

std::string_view PrintoutConstruction(Construction t) {
  switch (t) {
    case Construction::Insulated: return "Elementi su POTPUNO IZOLOVANI od booma";
    case Construction::InsulatedThroughBoom: return "Elementi su IZOLOVANI i prolaze kroz metalni boom";
    case Construction::ThroughBoom: break;
  }
  return "Elementi NISU IZOLOVANI i prolaze kroz metalni boom";
}

// Element rows: length after lengthTab, distance from the reflector after
// reflectorTab (the reflector's "0") or positionTab (the others).
void ElementRows(LineChannel& out, const Entry& e, const Design& d, int lengthTab, int reflectorTab,
                 int positionTab) {
  const float lambda = d.basic.wavelength;
  out.text("REFLEKTOR");
  out.tab(lengthTab);
  out.number(RoundTo(d.elements.length[1], 10));
  out.tab(reflectorTab);
  out.text("0");
  out.newline();
  out.text("DIPOL");
  out.tab(lengthTab);
  out.number(ShownDipoleLength(d.elements.length[2]));
  out.tab(positionTab);
  out.number(DipolePosition(lambda));
  out.newline();
  const int directors = CountUpTo(e.elements - 2);
  const auto position = DirectorPositions(lambda, directors);
  for (int j = 1; j <= directors; ++j) {
    out.text("DIREKTOR ");
    out.number(static_cast<float>(j));
    out.tab(lengthTab);
    out.number(RoundTo(d.elements.length[j + 2], 10));
    out.tab(positionTab);
    out.number(RoundTo(position[j], 10));
    out.newline();
  }
}

void SpacingRows(LineChannel& out, const Design& d, int valueTab) {
  const BasicDesign& b = d.basic;
  out.text("REFLEKTOR");
  out.tab(13);
  out.text("- DIPOL");
  out.tab(valueTab);
  out.number(RoundTo(b.gap[1], 10));
  out.newline();
  out.text("DIPOL");
  out.tab(13);
  out.text("- DIREKTOR 1");
  out.tab(valueTab);
  out.number(RoundTo(b.gap[2], 10));
  out.newline();
  for (int i = 3; i <= b.gapCount; ++i) {
    out.text("DIREKTOR");
    out.tab(9);
    out.number(static_cast<float>(i - 2));
    out.tab(13);
    out.text("- DIREKTOR");
    out.tab(23);
    out.number(static_cast<float>(i - 1));
    out.tab(valueTab);
    out.number(RoundTo(b.gap[i], 10));
    out.newline();
  }
}

// Row 24 in light red, the next page's colour, a key, a cleared screen.
void PageBreak(TextConsole& con, int nextColour) {
  con.locate(24, 1);
  con.color(console::LightRed);
  con.text("Bilo koja tipka za nastavak");
  con.color(nextColour);
  con.waitKey();
  con.cls();
  con.newline();
}

void SummaryPage(TextConsole& con, const Entry& e, const Design& d) {
  con.cls();
  con.color(console::Yellow);
  con.newline();
  con.newline();
  SummaryLines(con, e, d);
  PageBreak(con, console::Yellow);
}

void ElementPage(TextConsole& con, const Entry& e, const Design& d) {
  ElementTable(con, e, d);
  PageBreak(con, console::Yellow);
}

void SpacingPage(TextConsole& con, const Design& d) {
  SpacingTable(con, d);
  PageBreak(con, console::LightGreen);
}

void NotesPage(TextConsole& con) {
  static constexpr std::string_view kNotes[] = {
      " 1. Dimenzije su u svim slucajevima od centra do centra. To na primer znaci",
      "    da nosac (boom) treba biti nesto duzi kako bi reflektor i poslednji",
      "    direktor mogli da budu montirani.",
      " 2. Ukoliko je potrbna sirokopojasna antena preporucuje se upotreba savijenog",
      "    dipola kao zraceceg elementa.",
      " 3. Odstupanje dimenzija pri izradi treba biti ispod 1 mm za frekvencije",
      "    preko 400 MHz i ispod 1.5 mm za frekvencije ispod 400 MHz.",
      " 4. Simetrija elemenata u odnosu na nosac treba biti ± 0.5 mm.",
      " 5. Posebnu paznju pri izradi posvetiti na zarceci element, reflektor,",
      "    prvi direktor i poslednji direktor.",
  };
  con.line("                   N E K O L I K O   N A P O M E N A");
  con.line("               _________________________________________");
  con.newline();
  for (std::string_view note : kNotes) con.line(console::cp437(note));
  con.newline();
  con.newline();
  con.line("           Mnogo uspeha u gradnji i dobre rezultate u radu zeli Vam");
  con.newline();
  con.line("                                                  projekat rfcalc, 2026");
  con.locate(23, 1);
  con.color(console::LightRed);
  con.text("Bilo koja tipka za nastavak");
  con.waitKey();
}

void Printout(TextConsole& con, const Entry& e, const Design& d) {
  con.cls();
  con.line("Kada ukljucite printer, pritisnite bilo koju tipku !");
  con.waitKey();
  // The job's title names the design, as the print queue lists it.
  auto trimmed = [](float v) {
    std::string t = numeric::formatFree(v);
    return t.substr(1, t.size() - 2);
  };
  con.beginPrintout("qelvo " + trimmed(e.frequency) + " MHz " + trimmed(e.elements) + " el.");
  PrintResults(con.printer(), e, d);
  if (!con.endPrintout()) {
    // No printer took the job, or it waits for a paused one: say so and go
    // on as after a printout.
    con.locate(3, 1);
    con.color(console::LightRed);
    con.text(con.printoutWaitsInQueue() ? "Stampac je pauziran, posao ceka u redu - pritisnite bilo koji taster"
                                        : "Stampac nije dostupan - pritisnite bilo koji taster");
    con.color(console::LightGreen);
    con.waitKey();
  }
}

}  // namespace

void SummaryLines(LineChannel& con, const Entry& e, const Design& d) {
  const BasicDesign& b = d.basic;
  con.text("LONG YAGI ANTENA PO QELVO");
  con.newline();
  Rule(con, '-', 50);
  ValueLine(con, "Frekvencija  ( MHz )", RoundTo(e.frequency, 10));
  ValueLine(con, "Talasna duzina  ( m )", RoundTo(b.wavelength, 1000));
  ValueLine(con, "Broj elemenata", e.elements);
  ValueLine(con, "Precnik dipola  ( mm )", RoundTo(e.dipoleDiameter, 10));
  ValueLine(con, "Precnik elemenata  ( mm )", RoundTo(e.elementDiameter, 10));
  ValueLine(con, "Precnik booma  ( mm )", RoundTo(e.boomDiameter, 1));
  con.text(SummaryConstruction(e.type));
  con.newline();
  ValueLine(con, "Elektricna duzina booma  ( mm )", RoundTo(b.boomLength, 10));
  ValueLine(con, "Duzina booma u talasnim duzinama", RoundTo(b.boomWavelengths, 100));
  ValueLine(con, "Maksimalno pojacanje  ( dBD )", Gain(b.boomWavelengths));
  ValueLine(con, console::cp437("Horizontalni ugao zracenja  ( ° )"), RoundTo(b.beamH, 10));
  ValueLine(con, console::cp437("Vertikalni ugao zracenja  ( ° )"), RoundTo(b.beamV, 10));
  con.text("Rastojanja za stakiranje:");
  con.newline();
  ValueLine(con, "               - Horizontalno  ( m )", RoundTo(b.stackH, 100));
  ValueLine(con, "               - Vertikalno  ( m )", RoundTo(b.stackV, 100));
  Rule(con, '-', 50);
}

void ElementTable(LineChannel& con, const Entry& e, const Design& d) {
  con.tab(15);
  con.text("DUZINA ELEM. (mm)");
  con.tab(36);
  con.text("RAST. OD REFL. (mm)");
  con.newline();
  Rule(con, '-', 55);
  ElementRows(con, e, d, 22, 43, 42);
  Rule(con, '-', 55);
}

void SpacingTable(LineChannel& con, const Design& d) {
  con.text("RASTOJANJE IZMEDJU ELEMENATA  (mm)");
  con.newline();
  Rule(con, '-', 53);
  SpacingRows(con, d, 35);
  Rule(con, '-', 53);
}

void ShowBasicPage(TextConsole& con, const Entry& e, const BasicDesign& b) {
  con.cls();
  con.color(console::LightCyan);
  for (int i = 0; i < 4; ++i) con.newline();
  con.line("OSNOVNI PODACI O ANTENI");
  Rule(con, '-', 50);
  ValueLine(con, "Frekvencija  ( MHz )", RoundTo(e.frequency, 10));
  ValueLine(con, "Talasna duzina  ( m )", TruncateTo3(b.wavelength));
  ValueLine(con, "Broj elemenata", e.elements);
  ValueLine(con, "Precnik booma  ( mm )", e.boomDiameter);
  ValueLine(con, "Elektricna duzina booma ( mm )", RoundTo(b.boomLength, 10));
  ValueLine(con, "Duzina booma u talasnim duzinama", RoundTo(b.boomWavelengths, 100));
  ValueLine(con, "Maksimalno pojacanje  ( dBD )", Gain(b.boomWavelengths));
  ValueLine(con, console::cp437("Horizontalni ugao zracenja  ( ° )"), RoundTo(b.beamH, 10));
  ValueLine(con, console::cp437("Vertikalni ugao zracenja ( ° )"), RoundTo(b.beamV, 10));
  con.newline();
  con.line("Rastojanja za stakiranje:");
  ValueLine(con, "             - Horizontalno  ( m )", RoundTo(b.stackH, 100));
  ValueLine(con, "             - Vertikalno  ( m )", RoundTo(b.stackV, 100));
  Rule(con, '-', 50);
}

void PrintResults(LineChannel& out, const Entry& e, const Design& d) {
  const BasicDesign& b = d.basic;
  out.text("LONG YAGI ANTENA PO QELVO");
  out.newline();
  Rule(out, '-', 52);
  ValueLine(out, "Frekvencija  ( MHz )", RoundTo(e.frequency, 10));
  ValueLine(out, "Talasna duzina  ( m )", RoundTo(b.wavelength, 1000));
  ValueLine(out, "Broj elemenata", e.elements);
  ValueLine(out, "Precnik dipola  ( mm )", e.dipoleDiameter);
  ValueLine(out, "Precnik elemenata  ( mm )", e.elementDiameter);
  ValueLine(out, "Precnik booma  ( mm )", e.boomDiameter);
  out.text(PrintoutConstruction(e.type));
  out.newline();
  ValueLine(out, "Elektricna duzina booma  ( mm )", RoundTo(b.boomLength, 10));
  ValueLine(out, "Duzina booma u talasnim duzinama", RoundTo(b.boomWavelengths, 100));
  ValueLine(out, "Maksimalno pojacanje  ( dBD )", Gain(b.boomWavelengths));
  ValueLine(out, console::cp437("Horizontalni ugao zracenja  ( ° )"), RoundTo(b.beamH, 10));
  ValueLine(out, console::cp437("Vertikalni ugao zracenja  ( ° )"), RoundTo(b.beamV, 10));
  out.text("Rastojanja za stakiranje");
  out.newline();
  ValueLine(out, "          - Horizontalno  ( m )", RoundTo(b.stackH, 1000));
  ValueLine(out, "          - Vertikalno  ( m )", RoundTo(b.stackV, 1000));
  Rule(out, '=', 52);
  out.newline();
  out.text("               DUZINA ELEM.(mm)    RAST.OD REFL.(mm)");
  out.newline();
  Rule(out, '-', 52);
  ElementRows(out, e, d, 20, 41, 40);
  Rule(out, '=', 52);
  out.newline();
  out.text("RASTOJANJE IZMEDJU ELEMENATA  ( mm )");
  out.newline();
  Rule(out, '-', 52);
  SpacingRows(out, d, 40);
  Rule(out, '=', 52);
}

void ShowResults(TextConsole& con, const Entry& e, const Design& d) {
  static constexpr std::string_view kPrintQuestion = "Stampanje rezultata  ( D / N )";
  static constexpr std::string_view kAgainQuestion = "Ponovni prikaz rezultata  ( D / N )";
  for (;;) {
    SummaryPage(con, e, d);
    ElementPage(con, e, d);
    SpacingPage(con, d);
    NotesPage(con);
    // The notes page left the colour at light red for the question's first showing.
    con.locate(24, 1);
    con.text(kPrintQuestion);
    con.color(console::LightGreen);
    if (AskYesNo(con, kPrintQuestion)) Printout(con, e, d);
    con.locate(24, 1);
    con.color(console::LightRed);
    con.text(kAgainQuestion);
    con.color(console::LightGreen);
    if (!AskYesNo(con, kAgainQuestion)) return;
  }
}

}  // namespace qelvo
