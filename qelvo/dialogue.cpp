#include "qelvo/dialogue.hpp"

#include <string>
#include <string_view>

#include "console/colours.hpp"
#include "qelvo/design.hpp"
#include "qelvo/pages.hpp"
#include "qelvo/texts.hpp"

namespace qelvo {

namespace {

using console::TextConsole;

void lines(TextConsole& con, int count) {
  for (int i = 0; i < count; ++i) con.newline();
}

void titleScreen(TextConsole& con, const Texts& t) {
  con.cls();
  con.color(console::Green);
  lines(con, 4);
  con.line(t[Text::Banner]);
  con.color(console::Yellow);
  lines(con, 2);
  con.line(t[Text::Purpose]);
  lines(con, 3);
  con.line(t[Text::Source]);
  lines(con, 1);
  con.line(t[Text::Author]);
  lines(con, 3);
  con.line(t[Text::Adaptation]);
  lines(con, 1);
  con.line(t[Text::Adapter]);
  con.color(console::Green);
  lines(con, 2);
  con.line(t[Text::CreditRule]);
}

void restartPoint(TextConsole& con, const Texts& t) {
  lines(con, 2);
  con.color(console::LightRed);
  con.text(t[Text::AnyKeyToGoOn]);
  con.waitKey();
  con.color(console::LightGreen);
}

// A numeric prompt asked again on the next line until `ok` holds.
template <typename Check>
float askUntil(TextConsole& con, std::string_view prompt, Check ok) {
  for (;;) {
    float v = con.inputNumber(prompt);
    if (ok(v)) return v;
  }
}

Entry dataEntry(TextConsole& con, const Texts& t) {
  Entry e;
  con.cls();
  lines(con, 3);
  // A frequency of 0 or below has no wavelength: asked again like N.
  e.frequency = askUntil(con, t[Text::FrequencyPrompt], usableFrequency);
  e.elements = askUntil(con, t[Text::CountPrompt], elementCountAccepted);
  for (;;) {
    e.boomDiameter = askUntil(con, t[Text::BoomPrompt], boomAccepted);
    if (!boomTooThick(e.boomDiameter, e.frequency)) break;
    con.color(console::LightRed + console::kBlink);
    con.line(t[Text::BoomTooThick]);
    con.color(console::LightGreen);
  }
  for (;;) {
    lines(con, 1);
    con.line(t[Text::ConstructionQuestion]);
    lines(con, 1);
    con.line(t[Text::ConstructionMenu1]);
    con.line(t[Text::ConstructionMenu2]);
    con.line(t[Text::ConstructionMenu3]);
    lines(con, 3);
    std::string choice = con.inputString(t[Text::ChoicePrompt]);
    if (choice == "1" || choice == "2" || choice == "3") {
      e.type = static_cast<Construction>(choice[0] - '0');
      return e;
    }
  }
}

void valueLine(TextConsole& con, std::string_view label, float v) {
  con.text(label);
  con.tab(40);
  con.number(v);
  con.newline();
}

// True when the user accepts the data with D.
bool confirm(TextConsole& con, const Texts& t, const Entry& e) {
  con.cls();
  con.color(console::LightCyan);
  lines(con, 4);
  con.line(t[Text::ChosenData]);
  con.line(std::string(60, '-'));
  valueLine(con, t[Text::ConfirmFrequency], roundTo(e.frequency, 10));
  valueLine(con, t[Text::BoomDiameter], e.boomDiameter);
  valueLine(con, t[Text::ElementCount], e.elements);
  switch (e.type) {
    case Construction::Insulated: con.line(t[Text::ConfirmConstruction1]); break;
    case Construction::InsulatedThroughBoom: con.line(t[Text::ConfirmConstruction2]); break;
    case Construction::ThroughBoom: con.line(t[Text::NotInsulated]); break;
  }
  con.line(std::string(60, '-'));
  con.locate(24, 1);
  con.color(console::LightRed);
  con.text(t[Text::DataCorrect]);
  con.color(console::LightGreen);
  return isKey(t, con.waitKey(), Text::YesKeys);
}

// True to go on with this antenna; keys other than D and N are ignored.
bool goOn(TextConsole& con, const Texts& t) {
  con.locate(24, 1);
  con.color(console::LightRed);
  con.text(t[Text::GoOnQuestion]);
  con.color(console::LightGreen);
  for (;;) {
    std::string k = con.waitKey();
    if (isKey(t, k, Text::YesKeys)) return true;
    if (isKey(t, k, Text::NoKeys)) return false;
  }
}

// A refused diameter: lengths that cannot be built have their reason above
// the refusal. True when the diameter is refused.
bool refuse(TextConsole& con, const Texts& t, DiameterRefusal why) {
  if (why == DiameterRefusal::None) return false;
  if (why == DiameterRefusal::LengthsMeaningless) {
    con.locate(23, 1);
    con.color(12);
    con.text(t[Text::LengthsMeaningless]);
  }
  con.locate(24, 1);
  con.color(console::LightRed + console::kBlink);
  con.text(t[Text::ChangeData]);
  con.color(console::LightGreen);
  return true;
}

// One design from data entry to the last result page; false when a diameter
// was refused.
bool designRun(TextConsole& con, const Texts& t) {
  con.noteDesign({});
  Entry e;
  Design d;
  for (;;) {
    e = dataEntry(con, t);
    if (!confirm(con, t, e)) continue;
    d.basic = computeBasic({e.frequency, e.elements, e.boomDiameter});
    showBasicPage(con, t, e, d.basic);
    if (goOn(con, t)) break;
    con.cls();
  }
  con.cls();
  lines(con, 3);
  e.dipoleDiameter = askUntil(con, t[Text::DipolePrompt], diameterAccepted);
  d.dipole = computeDipole(e.dipoleDiameter, d.basic.wavelength);
  if (refuse(con, t, refusalOf(d.dipole))) return false;
  e.elementDiameter = askUntil(con, t[Text::ElementPrompt], diameterAccepted);
  d.elements = computeElements(d.basic, e.elements, e.type, d.dipole.length, e.elementDiameter);
  if (refuse(con, t, refusalOf(d.elements))) return false;
  con.noteDesign({"qelvo",
                  "",
                  {{"freq", e.frequency, true},
                   {"elements", e.elements, true},
                   {"boom", e.boomDiameter, true},
                   console::NotedEntry::choice("type", std::to_string(static_cast<int>(e.type))),
                   {"dipole", e.dipoleDiameter, true},
                   {"element", e.elementDiameter, true}}});
  showResults(con, t, e, d);
  return true;
}

// True for R (restart), false for K (end).
bool closingPage(TextConsole& con, const Texts& t) {
  con.cls();
  con.color(console::Yellow);
  con.locate(5, 1);
  con.line(t[Text::ClosingTitle]);
  con.locate(10, 1);
  con.line(t[Text::ClosingCredit]);
  lines(con, 2);
  con.line("                                  rfcalc 2026");
  for (;;) {
    con.locate(24, 1);
    con.color(console::LightMagenta + console::kBlink);
    con.text(t[Text::RestartOrEnd]);
    std::string k = con.waitKey();
    if (isKey(t, k, Text::RestartKeys)) return true;
    if (isKey(t, k, Text::EndKeys)) {
      con.cls();
      return false;
    }
  }
}

}  // namespace

void run(TextConsole& con, console::Language language) {
  const Texts t(kTexts, language);
  titleScreen(con, t);
  for (;;) {
    // The design tables are constants, so passing the restart point needs no reload.
    restartPoint(con, t);
    if (!designRun(con, t)) continue;
    if (!closingPage(con, t)) return;
  }
}

}  // namespace qelvo
