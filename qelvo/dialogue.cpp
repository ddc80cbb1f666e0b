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

void Lines(TextConsole& con, int count) {
  for (int i = 0; i < count; ++i) con.newline();
}

void TitleScreen(TextConsole& con, const Texts& t) {
  con.cls();
  con.color(console::Green);
  Lines(con, 4);
  con.line(t[Text::Banner]);
  con.color(console::Yellow);
  Lines(con, 2);
  con.line(t[Text::Purpose]);
  Lines(con, 3);
  con.line(t[Text::Source]);
  Lines(con, 1);
  con.line(t[Text::Author]);
  Lines(con, 3);
  con.line(t[Text::Adaptation]);
  Lines(con, 1);
  con.line(t[Text::Adapter]);
  con.color(console::Green);
  Lines(con, 2);
  con.line(t[Text::CreditRule]);
}

void RestartPoint(TextConsole& con, const Texts& t) {
  Lines(con, 2);
  con.color(console::LightRed);
  con.text(t[Text::AnyKeyToGoOn]);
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

Entry DataEntry(TextConsole& con, const Texts& t) {
  Entry e;
  con.cls();
  Lines(con, 3);
  // A frequency of 0 or below has no wavelength: asked again like N.
  e.frequency = AskUntil(con, t[Text::FrequencyPrompt], UsableFrequency);
  e.elements = AskUntil(con, t[Text::CountPrompt], ElementCountAccepted);
  for (;;) {
    e.boomDiameter = AskUntil(con, t[Text::BoomPrompt], BoomAccepted);
    if (!BoomTooThick(e.boomDiameter, e.frequency)) break;
    con.color(console::LightRed + console::kBlink);
    con.line(t[Text::BoomTooThick]);
    con.color(console::LightGreen);
  }
  for (;;) {
    Lines(con, 1);
    con.line(t[Text::ConstructionQuestion]);
    Lines(con, 1);
    con.line(t[Text::ConstructionMenu1]);
    con.line(t[Text::ConstructionMenu2]);
    con.line(t[Text::ConstructionMenu3]);
    Lines(con, 3);
    std::string choice = con.inputString(t[Text::ChoicePrompt]);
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
bool Confirm(TextConsole& con, const Texts& t, const Entry& e) {
  con.cls();
  con.color(console::LightCyan);
  Lines(con, 4);
  con.line(t[Text::ChosenData]);
  con.line(std::string(60, '-'));
  ValueLine(con, t[Text::ConfirmFrequency], RoundTo(e.frequency, 10));
  ValueLine(con, t[Text::BoomDiameter], e.boomDiameter);
  ValueLine(con, t[Text::ElementCount], e.elements);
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
  return IsKey(t, con.waitKey(), Text::YesKeys);
}

// True to go on with this antenna; keys other than D and N are ignored.
bool GoOn(TextConsole& con, const Texts& t) {
  con.locate(24, 1);
  con.color(console::LightRed);
  con.text(t[Text::GoOnQuestion]);
  con.color(console::LightGreen);
  for (;;) {
    std::string k = con.waitKey();
    if (IsKey(t, k, Text::YesKeys)) return true;
    if (IsKey(t, k, Text::NoKeys)) return false;
  }
}

// Lengths that cannot be built: the reason above the refusal.
void RefuseLengths(TextConsole& con, const Texts& t) {
  con.locate(23, 1);
  con.color(12);
  con.text(t[Text::LengthsMeaningless]);
}

void Refuse(TextConsole& con, const Texts& t) {
  con.locate(24, 1);
  con.color(console::LightRed + console::kBlink);
  con.text(t[Text::ChangeData]);
  con.color(console::LightGreen);
}

// One design from data entry to the last result page; false when a diameter
// was refused.
bool DesignRun(TextConsole& con, const Texts& t) {
  Entry e;
  Design d;
  for (;;) {
    e = DataEntry(con, t);
    if (!Confirm(con, t, e)) continue;
    d.basic = ComputeBasic({e.frequency, e.elements, e.boomDiameter});
    ShowBasicPage(con, t, e, d.basic);
    if (GoOn(con, t)) break;
    con.cls();
  }
  con.cls();
  Lines(con, 3);
  e.dipoleDiameter = AskUntil(con, t[Text::DipolePrompt], DiameterAccepted);
  d.dipole = ComputeDipole(e.dipoleDiameter, d.basic.wavelength);
  if (!d.dipole.pick.accepted) {
    Refuse(con, t);
    return false;
  }
  if (!Realizable(d.dipole)) {
    RefuseLengths(con, t);
    Refuse(con, t);
    return false;
  }
  e.elementDiameter = AskUntil(con, t[Text::ElementPrompt], DiameterAccepted);
  d.elements = ComputeElements(d.basic, e.elements, e.type, d.dipole.length, e.elementDiameter);
  if (!d.elements.pick.accepted) {
    Refuse(con, t);
    return false;
  }
  if (!Realizable(d.elements)) {
    RefuseLengths(con, t);
    Refuse(con, t);
    return false;
  }
  ShowResults(con, t, e, d);
  return true;
}

// True for R (restart), false for K (end).
bool ClosingPage(TextConsole& con, const Texts& t) {
  con.cls();
  con.color(console::Yellow);
  con.locate(5, 1);
  con.line(t[Text::ClosingTitle]);
  con.locate(10, 1);
  con.line(t[Text::ClosingCredit]);
  Lines(con, 2);
  con.line("                                  rfcalc 2026");
  for (;;) {
    con.locate(24, 1);
    con.color(console::LightMagenta + console::kBlink);
    con.text(t[Text::RestartOrEnd]);
    std::string k = con.waitKey();
    if (IsKey(t, k, Text::RestartKeys)) return true;
    if (IsKey(t, k, Text::EndKeys)) {
      con.cls();
      return false;
    }
  }
}

}  // namespace

void Run(TextConsole& con, console::Language language) {
  const Texts t(kTexts, language);
  TitleScreen(con, t);
  for (;;) {
    // The design tables are constants, so passing the restart point needs no reload.
    RestartPoint(con, t);
    if (!DesignRun(con, t)) continue;
    if (!ClosingPage(con, t)) return;
  }
}

}  // namespace qelvo
