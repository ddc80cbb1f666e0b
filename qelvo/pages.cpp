#include "qelvo/pages.hpp"

#include <string>
#include <string_view>

#include "console/colours.hpp"
#include "console/screen.hpp"
#include "numeric/number_format.hpp"

namespace qelvo {

namespace {

using console::LineChannel;
using console::TextConsole;

constexpr int kValueColumn = 40;

void rule(LineChannel& out, char c, int count) {
  out.text(std::string(count, c));
  out.newline();
}

// A label at column 1, its value in the free format after the value column.
void valueLine(LineChannel& out, std::string_view label, float v, int column = kValueColumn) {
  out.text(label);
  out.tab(column);
  out.number(v);
  out.newline();
}

// Reads keys until yes or no (D or N, in English also Y; either case); true
// for yes. The question is written again at row 24 after every other key.
bool askYesNo(TextConsole& con, const Texts& t, std::string_view rewrite) {
  for (;;) {
    std::string k = con.waitKey();
    if (isKey(t, k, Text::YesKeys)) return true;
    if (isKey(t, k, Text::NoKeys)) return false;
    con.locate(24, 1);
    con.text(rewrite);
  }
}

std::string_view summaryConstruction(const Texts& t, Construction c) {
  switch (c) {
    case Construction::Insulated: return t[Text::SummaryConstruction1];
    case Construction::InsulatedThroughBoom: return t[Text::InsulatedThroughBoom];
    case Construction::ThroughBoom: break;
  }
  return t[Text::NotInsulated];
}

std::string_view printoutConstruction(const Texts& t, Construction c) {
  switch (c) {
    case Construction::Insulated: return t[Text::PrintoutConstruction1];
    case Construction::InsulatedThroughBoom: return t[Text::InsulatedThroughBoom];
    case Construction::ThroughBoom: break;
  }
  return t[Text::NotInsulated];
}

// Element rows: length after lengthTab, distance from the reflector after
// reflectorTab (the reflector's "0") or positionTab (the others).
void elementRows(LineChannel& out, const Texts& t, const Entry& e, const Design& d, int lengthTab, int reflectorTab,
                 int positionTab) {
  const float lambda = d.basic.wavelength;
  out.text(t[Text::Reflector]);
  out.tab(lengthTab);
  out.number(roundTo(d.elements.length[1], 10));
  out.tab(reflectorTab);
  out.text("0");
  out.newline();
  out.text(t[Text::Dipole]);
  out.tab(lengthTab);
  out.number(shownDipoleLength(d.elements.length[2]));
  out.tab(positionTab);
  out.number(dipolePosition(lambda));
  out.newline();
  const int directors = countUpTo(e.elements - 2);
  const auto position = directorPositions(lambda, directors);
  for (int j = 1; j <= directors; ++j) {
    out.text(t[Text::Director]);
    out.text(" ");
    out.number(static_cast<float>(j));
    out.tab(lengthTab);
    out.number(roundTo(d.elements.length[j + 2], 10));
    out.tab(positionTab);
    out.number(roundTo(position[j], 10));
    out.newline();
  }
}

void spacingRows(LineChannel& out, const Texts& t, const Design& d, int valueTab) {
  const BasicDesign& b = d.basic;
  out.text(t[Text::Reflector]);
  out.tab(13);
  out.text(t[Text::ToDipole]);
  out.tab(valueTab);
  out.number(roundTo(b.gap[1], 10));
  out.newline();
  out.text(t[Text::Dipole]);
  out.tab(13);
  out.text(t[Text::ToFirstDirector]);
  out.tab(valueTab);
  out.number(roundTo(b.gap[2], 10));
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
    out.number(roundTo(b.gap[i], 10));
    out.newline();
  }
}

// Row 24 in light red, the next page's colour, a key, a cleared screen.
void pageBreak(TextConsole& con, const Texts& t, int nextColour) {
  con.locate(24, 1);
  con.color(console::LightRed);
  con.text(t[Text::PageKey]);
  con.color(nextColour);
  con.waitKey();
  con.cls();
  con.newline();
}

void summaryPage(TextConsole& con, const Texts& t, const Entry& e, const Design& d) {
  con.cls();
  con.color(console::Yellow);
  con.newline();
  con.newline();
  summaryLines(con, t, e, d);
  pageBreak(con, t, console::Yellow);
}

void elementPage(TextConsole& con, const Texts& t, const Entry& e, const Design& d) {
  elementTable(con, t, e, d);
  pageBreak(con, t, console::Yellow);
}

void spacingPage(TextConsole& con, const Texts& t, const Design& d) {
  spacingTable(con, t, d);
  pageBreak(con, t, console::LightGreen);
}

void notesPage(TextConsole& con, const Texts& t) {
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

void printout(TextConsole& con, const Texts& t, const Entry& e, const Design& d) {
  con.cls();
  con.line(t[Text::SwitchPrinterOn]);
  con.waitKey();
  // The job's title names the design, as the print queue lists it.
  auto trimmed = [](float v) {
    std::string t = numeric::formatFree(v);
    return t.substr(1, t.size() - 2);
  };
  con.beginPrintout("qelvo " + trimmed(e.frequency) + " MHz " + trimmed(e.elements) + " el.");
  printResults(con.printer(), t, e, d);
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

void summaryLines(LineChannel& con, const Texts& t, const Entry& e, const Design& d) {
  const BasicDesign& b = d.basic;
  con.text(t[Text::SummaryTitle]);
  con.newline();
  rule(con, '-', 50);
  valueLine(con, t[Text::Frequency], roundTo(e.frequency, 10));
  valueLine(con, t[Text::Wavelength], roundTo(b.wavelength, 1000));
  valueLine(con, t[Text::ElementCount], e.elements);
  valueLine(con, t[Text::DipoleDiameter], roundTo(e.dipoleDiameter, 10));
  valueLine(con, t[Text::ElementDiameter], roundTo(e.elementDiameter, 10));
  valueLine(con, t[Text::BoomDiameter], roundTo(e.boomDiameter, 1));
  con.text(summaryConstruction(t, e.type));
  con.newline();
  valueLine(con, t[Text::BoomLength], roundTo(b.boomLength, 10));
  valueLine(con, t[Text::BoomWavelengths], roundTo(b.boomWavelengths, 100));
  valueLine(con, t[Text::Gain], gain(b.boomWavelengths));
  valueLine(con, console::cp437(t[Text::HorizontalAngle]), roundTo(b.beamH, 10));
  valueLine(con, console::cp437(t[Text::VerticalAngle]), roundTo(b.beamV, 10));
  con.text(t[Text::StackingColon]);
  con.newline();
  valueLine(con, t[Text::SummaryStackH], roundTo(b.stackH, 100));
  valueLine(con, t[Text::SummaryStackV], roundTo(b.stackV, 100));
  rule(con, '-', 50);
}

void elementTable(LineChannel& con, const Texts& t, const Entry& e, const Design& d) {
  con.tab(15);
  con.text(t[Text::LengthHeader]);
  con.tab(36);
  con.text(t[Text::PositionHeader]);
  con.newline();
  rule(con, '-', 55);
  elementRows(con, t, e, d, 22, 43, 42);
  rule(con, '-', 55);
}

void spacingTable(LineChannel& con, const Texts& t, const Design& d) {
  con.text(t[Text::SpacingTitle]);
  con.newline();
  rule(con, '-', 53);
  spacingRows(con, t, d, 35);
  rule(con, '-', 53);
}

void showBasicPage(TextConsole& con, const Texts& t, const Entry& e, const BasicDesign& b) {
  con.cls();
  con.color(console::LightCyan);
  for (int i = 0; i < 4; ++i) con.newline();
  con.line(t[Text::BasicData]);
  rule(con, '-', 50);
  valueLine(con, t[Text::Frequency], roundTo(e.frequency, 10));
  valueLine(con, t[Text::Wavelength], truncateTo3(b.wavelength));
  valueLine(con, t[Text::ElementCount], e.elements);
  valueLine(con, t[Text::BoomDiameter], e.boomDiameter);
  valueLine(con, t[Text::BasicBoomLength], roundTo(b.boomLength, 10));
  valueLine(con, t[Text::BoomWavelengths], roundTo(b.boomWavelengths, 100));
  valueLine(con, t[Text::Gain], gain(b.boomWavelengths));
  valueLine(con, console::cp437(t[Text::HorizontalAngle]), roundTo(b.beamH, 10));
  valueLine(con, console::cp437(t[Text::BasicVerticalAngle]), roundTo(b.beamV, 10));
  con.newline();
  con.line(t[Text::StackingColon]);
  valueLine(con, t[Text::BasicStackH], roundTo(b.stackH, 100));
  valueLine(con, t[Text::BasicStackV], roundTo(b.stackV, 100));
  rule(con, '-', 50);
}

void printResults(LineChannel& out, const Texts& t, const Entry& e, const Design& d) {
  const BasicDesign& b = d.basic;
  out.text(t[Text::SummaryTitle]);
  out.newline();
  rule(out, '-', 52);
  valueLine(out, t[Text::Frequency], roundTo(e.frequency, 10));
  valueLine(out, t[Text::Wavelength], roundTo(b.wavelength, 1000));
  valueLine(out, t[Text::ElementCount], e.elements);
  valueLine(out, t[Text::DipoleDiameter], e.dipoleDiameter);
  valueLine(out, t[Text::ElementDiameter], e.elementDiameter);
  valueLine(out, t[Text::BoomDiameter], e.boomDiameter);
  out.text(printoutConstruction(t, e.type));
  out.newline();
  valueLine(out, t[Text::BoomLength], roundTo(b.boomLength, 10));
  valueLine(out, t[Text::BoomWavelengths], roundTo(b.boomWavelengths, 100));
  valueLine(out, t[Text::Gain], gain(b.boomWavelengths));
  valueLine(out, console::cp437(t[Text::HorizontalAngle]), roundTo(b.beamH, 10));
  valueLine(out, console::cp437(t[Text::VerticalAngle]), roundTo(b.beamV, 10));
  out.text(t[Text::PrintStacking]);
  out.newline();
  valueLine(out, t[Text::PrintStackH], roundTo(b.stackH, 1000));
  valueLine(out, t[Text::PrintStackV], roundTo(b.stackV, 1000));
  rule(out, '=', 52);
  out.newline();
  out.text(t[Text::PrintTableHeader]);
  out.newline();
  rule(out, '-', 52);
  elementRows(out, t, e, d, 20, 41, 40);
  rule(out, '=', 52);
  out.newline();
  out.text(t[Text::PrintSpacingTitle]);
  out.newline();
  rule(out, '-', 52);
  spacingRows(out, t, d, 40);
  rule(out, '=', 52);
}

void showResults(TextConsole& con, const Texts& t, const Entry& e, const Design& d) {
  const std::string_view kPrintQuestion = t[Text::PrintQuestion];
  const std::string_view kAgainQuestion = t[Text::AgainQuestion];
  for (;;) {
    summaryPage(con, t, e, d);
    elementPage(con, t, e, d);
    spacingPage(con, t, d);
    notesPage(con, t);
    // The notes page left the colour at light red for the question's first showing.
    con.locate(24, 1);
    con.text(kPrintQuestion);
    con.color(console::LightGreen);
    if (askYesNo(con, t, kPrintQuestion)) printout(con, t, e, d);
    con.locate(24, 1);
    con.color(console::LightRed);
    con.text(kAgainQuestion);
    con.color(console::LightGreen);
    if (!askYesNo(con, t, kAgainQuestion)) return;
  }
}

}  // namespace qelvo
