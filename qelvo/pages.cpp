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

// Reads keys until yes or no (D or N, in English also Y; either case); true
// for yes. The question is written again at row 24 after every other key.
bool AskYesNo(TextConsole& con, const Texts& t, std::string_view rewrite) {
  for (;;) {
    std::string k = con.waitKey();
    if (IsKey(t, k, Text::YesKeys)) return true;
    if (IsKey(t, k, Text::NoKeys)) return false;
    con.locate(24, 1);
    con.text(rewrite);
  }
}

std::string_view SummaryConstruction(const Texts& t, Construction c) {
  switch (c) {
    case Construction::Insulated: return t[Text::SummaryConstruction1];
    case Construction::InsulatedThroughBoom: return t[Text::InsulatedThroughBoom];
    case Construction::ThroughBoom: break;
  }
  return t[Text::NotInsulated];
}

std::string_view PrintoutConstruction(const Texts& t, Construction c) {
  switch (c) {
    case Construction::Insulated: return t[Text::PrintoutConstruction1];
    case Construction::InsulatedThroughBoom: return t[Text::InsulatedThroughBoom];
    case Construction::ThroughBoom: break;
  }
  return t[Text::NotInsulated];
}

// Element rows: length after lengthTab, distance from the reflector after
// reflectorTab (the reflector's "0") or positionTab (the others).
void ElementRows(LineChannel& out, const Texts& t, const Entry& e, const Design& d, int lengthTab, int reflectorTab,
                 int positionTab) {
  const float lambda = d.basic.wavelength;
  out.text(t[Text::Reflector]);
  out.tab(lengthTab);
  out.number(RoundTo(d.elements.length[1], 10));
  out.tab(reflectorTab);
  out.text("0");
  out.newline();
  out.text(t[Text::Dipole]);
  out.tab(lengthTab);
  out.number(ShownDipoleLength(d.elements.length[2]));
  out.tab(positionTab);
  out.number(DipolePosition(lambda));
  out.newline();
  const int directors = CountUpTo(e.elements - 2);
  const auto position = DirectorPositions(lambda, directors);
  for (int j = 1; j <= directors; ++j) {
    out.text(t[Text::Director]);
    out.text(" ");
    out.number(static_cast<float>(j));
    out.tab(lengthTab);
    out.number(RoundTo(d.elements.length[j + 2], 10));
    out.tab(positionTab);
    out.number(RoundTo(position[j], 10));
    out.newline();
  }
}

void SpacingRows(LineChannel& out, const Texts& t, const Design& d, int valueTab) {
  const BasicDesign& b = d.basic;
  out.text(t[Text::Reflector]);
  out.tab(13);
  out.text(t[Text::ToDipole]);
  out.tab(valueTab);
  out.number(RoundTo(b.gap[1], 10));
  out.newline();
  out.text(t[Text::Dipole]);
  out.tab(13);
  out.text(t[Text::ToFirstDirector]);
  out.tab(valueTab);
  out.number(RoundTo(b.gap[2], 10));
  out.newline();
  for (int i = 3; i <= b.gapCount; ++i) {
    out.text(t[Text::Director]);
    out.tab(9);
    out.number(static_cast<float>(i - 2));
    out.tab(13);
    out.text(t[Text::ToDirector]);
    out.tab(23);
    out.number(static_cast<float>(i - 1));
    out.tab(valueTab);
    out.number(RoundTo(b.gap[i], 10));
    out.newline();
  }
}

// Row 24 in light red, the next page's colour, a key, a cleared screen.
void PageBreak(TextConsole& con, const Texts& t, int nextColour) {
  con.locate(24, 1);
  con.color(console::LightRed);
  con.text(t[Text::PageKey]);
  con.color(nextColour);
  con.waitKey();
  con.cls();
  con.newline();
}

void SummaryPage(TextConsole& con, const Texts& t, const Entry& e, const Design& d) {
  con.cls();
  con.color(console::Yellow);
  con.newline();
  con.newline();
  SummaryLines(con, t, e, d);
  PageBreak(con, t, console::Yellow);
}

void ElementPage(TextConsole& con, const Texts& t, const Entry& e, const Design& d) {
  ElementTable(con, t, e, d);
  PageBreak(con, t, console::Yellow);
}

void SpacingPage(TextConsole& con, const Texts& t, const Design& d) {
  SpacingTable(con, t, d);
  PageBreak(con, t, console::LightGreen);
}

void NotesPage(TextConsole& con, const Texts& t) {
  static constexpr Text kNotes[] = {Text::Note1a, Text::Note1b, Text::Note1c, Text::Note2a, Text::Note2b,
                                     Text::Note3a, Text::Note3b, Text::Note4,  Text::Note5a, Text::Note5b};

  con.line(t[Text::NotesTitle]);
  con.line("               _________________________________________");
  con.newline();
  for (Text note : kNotes) con.line(console::cp437(t[note]));
  con.newline();
  con.newline();
  con.line(t[Text::GoodLuck]);
  con.newline();
  con.line(t[Text::Signature]);
  con.locate(23, 1);
  con.color(console::LightRed);
  con.text(t[Text::PageKey]);
  con.waitKey();
}

void Printout(TextConsole& con, const Texts& t, const Entry& e, const Design& d) {
  con.cls();
  con.line(t[Text::SwitchPrinterOn]);
  con.waitKey();
  // The job's title names the design, as the print queue lists it.
  auto trimmed = [](float v) {
    std::string t = numeric::formatFree(v);
    return t.substr(1, t.size() - 2);
  };
  con.beginPrintout("qelvo " + trimmed(e.frequency) + " MHz " + trimmed(e.elements) + " el.");
  PrintResults(con.printer(), t, e, d);
  if (!con.endPrintout()) {
    // No printer took the job, or it waits for a paused one: say so and go
    // on as after a printout.
    con.locate(3, 1);
    con.color(console::LightRed);
    con.text(con.printoutWaitsInQueue() ? t[Text::PrinterPaused] : t[Text::NoPrinter]);
    con.color(console::LightGreen);
    con.waitKey();
  }
}

}  // namespace

void SummaryLines(LineChannel& con, const Texts& t, const Entry& e, const Design& d) {
  const BasicDesign& b = d.basic;
  con.text(t[Text::SummaryTitle]);
  con.newline();
  Rule(con, '-', 50);
  ValueLine(con, t[Text::Frequency], RoundTo(e.frequency, 10));
  ValueLine(con, t[Text::Wavelength], RoundTo(b.wavelength, 1000));
  ValueLine(con, t[Text::ElementCount], e.elements);
  ValueLine(con, t[Text::DipoleDiameter], RoundTo(e.dipoleDiameter, 10));
  ValueLine(con, t[Text::ElementDiameter], RoundTo(e.elementDiameter, 10));
  ValueLine(con, t[Text::BoomDiameter], RoundTo(e.boomDiameter, 1));
  con.text(SummaryConstruction(t, e.type));
  con.newline();
  ValueLine(con, t[Text::BoomLength], RoundTo(b.boomLength, 10));
  ValueLine(con, t[Text::BoomWavelengths], RoundTo(b.boomWavelengths, 100));
  ValueLine(con, t[Text::Gain], Gain(b.boomWavelengths));
  ValueLine(con, console::cp437(t[Text::HorizontalAngle]), RoundTo(b.beamH, 10));
  ValueLine(con, console::cp437(t[Text::VerticalAngle]), RoundTo(b.beamV, 10));
  con.text(t[Text::StackingColon]);
  con.newline();
  ValueLine(con, t[Text::SummaryStackH], RoundTo(b.stackH, 100));
  ValueLine(con, t[Text::SummaryStackV], RoundTo(b.stackV, 100));
  Rule(con, '-', 50);
}

void ElementTable(LineChannel& con, const Texts& t, const Entry& e, const Design& d) {
  con.tab(15);
  con.text(t[Text::LengthHeader]);
  con.tab(36);
  con.text(t[Text::PositionHeader]);
  con.newline();
  Rule(con, '-', 55);
  ElementRows(con, t, e, d, 22, 43, 42);
  Rule(con, '-', 55);
}

void SpacingTable(LineChannel& con, const Texts& t, const Design& d) {
  con.text(t[Text::SpacingTitle]);
  con.newline();
  Rule(con, '-', 53);
  SpacingRows(con, t, d, 35);
  Rule(con, '-', 53);
}

void ShowBasicPage(TextConsole& con, const Texts& t, const Entry& e, const BasicDesign& b) {
  con.cls();
  con.color(console::LightCyan);
  for (int i = 0; i < 4; ++i) con.newline();
  con.line(t[Text::BasicData]);
  Rule(con, '-', 50);
  ValueLine(con, t[Text::Frequency], RoundTo(e.frequency, 10));
  ValueLine(con, t[Text::Wavelength], TruncateTo3(b.wavelength));
  ValueLine(con, t[Text::ElementCount], e.elements);
  ValueLine(con, t[Text::BoomDiameter], e.boomDiameter);
  ValueLine(con, t[Text::BasicBoomLength], RoundTo(b.boomLength, 10));
  ValueLine(con, t[Text::BoomWavelengths], RoundTo(b.boomWavelengths, 100));
  ValueLine(con, t[Text::Gain], Gain(b.boomWavelengths));
  ValueLine(con, console::cp437(t[Text::HorizontalAngle]), RoundTo(b.beamH, 10));
  ValueLine(con, console::cp437(t[Text::BasicVerticalAngle]), RoundTo(b.beamV, 10));
  con.newline();
  con.line(t[Text::StackingColon]);
  ValueLine(con, t[Text::BasicStackH], RoundTo(b.stackH, 100));
  ValueLine(con, t[Text::BasicStackV], RoundTo(b.stackV, 100));
  Rule(con, '-', 50);
}

void PrintResults(LineChannel& out, const Texts& t, const Entry& e, const Design& d) {
  const BasicDesign& b = d.basic;
  out.text(t[Text::SummaryTitle]);
  out.newline();
  Rule(out, '-', 52);
  ValueLine(out, t[Text::Frequency], RoundTo(e.frequency, 10));
  ValueLine(out, t[Text::Wavelength], RoundTo(b.wavelength, 1000));
  ValueLine(out, t[Text::ElementCount], e.elements);
  ValueLine(out, t[Text::DipoleDiameter], e.dipoleDiameter);
  ValueLine(out, t[Text::ElementDiameter], e.elementDiameter);
  ValueLine(out, t[Text::BoomDiameter], e.boomDiameter);
  out.text(PrintoutConstruction(t, e.type));
  out.newline();
  ValueLine(out, t[Text::BoomLength], RoundTo(b.boomLength, 10));
  ValueLine(out, t[Text::BoomWavelengths], RoundTo(b.boomWavelengths, 100));
  ValueLine(out, t[Text::Gain], Gain(b.boomWavelengths));
  ValueLine(out, console::cp437(t[Text::HorizontalAngle]), RoundTo(b.beamH, 10));
  ValueLine(out, console::cp437(t[Text::VerticalAngle]), RoundTo(b.beamV, 10));
  out.text(t[Text::PrintStacking]);
  out.newline();
  ValueLine(out, t[Text::PrintStackH], RoundTo(b.stackH, 1000));
  ValueLine(out, t[Text::PrintStackV], RoundTo(b.stackV, 1000));
  Rule(out, '=', 52);
  out.newline();
  out.text(t[Text::PrintTableHeader]);
  out.newline();
  Rule(out, '-', 52);
  ElementRows(out, t, e, d, 20, 41, 40);
  Rule(out, '=', 52);
  out.newline();
  out.text(t[Text::PrintSpacingTitle]);
  out.newline();
  Rule(out, '-', 52);
  SpacingRows(out, t, d, 40);
  Rule(out, '=', 52);
}

void ShowResults(TextConsole& con, const Texts& t, const Entry& e, const Design& d) {
  const std::string_view kPrintQuestion = t[Text::PrintQuestion];
  const std::string_view kAgainQuestion = t[Text::AgainQuestion];
  for (;;) {
    SummaryPage(con, t, e, d);
    ElementPage(con, t, e, d);
    SpacingPage(con, t, d);
    NotesPage(con, t);
    // The notes page left the colour at light red for the question's first showing.
    con.locate(24, 1);
    con.text(kPrintQuestion);
    con.color(console::LightGreen);
    if (AskYesNo(con, t, kPrintQuestion)) Printout(con, t, e, d);
    con.locate(24, 1);
    con.color(console::LightRed);
    con.text(kAgainQuestion);
    con.color(console::LightGreen);
    if (!AskYesNo(con, t, kAgainQuestion)) return;
  }
}

}  // namespace qelvo
