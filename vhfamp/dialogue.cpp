#include "vhfamp/dialogue.hpp"

#include <string>
#include <utility>

#include "console/halt.hpp"
#include "console/screen.hpp"
#include "vhfamp/design.hpp"
#include "vhfamp/texts.hpp"

namespace vhfamp {

using console::cp437;

const std::array<std::string_view, 12> kSchematic{
    "                   ┌───────────────────────────────────────┐         ",
    Texts(kTexts, console::Language::Serbian)[Text::TitleRow],
    "                   └───────────────────────────────────────┘         ",
    "                                        L3    Vcc                    ",
    "                                     ┌─OOOOO─o       C3              ",
    "                                    ┌┴───────OOOOO───┤├─────┬─────o  ",
    "                C1       L1       │┌┘    ↑     L4           │     ↑  ",
    "            o───┤├───┬──OOOOO─────┼┤     Rc              C4═╪═       ",
    Texts(kTexts, console::Language::Serbian)[Text::RizRow],
    Texts(kTexts, console::Language::Serbian)[Text::RulRow],
    "            ↓        │         ↓      │   ↓                 │     ↓  ",
    "           ─┴─      ─┴─       ─┴─    ─┴─ ─┴─               ─┴─   ─┴─ ",
};

namespace {

// The rows of the drawing (from 0) that are texts of the table.
constexpr std::array<std::pair<size_t, Text>, 3> kTranslatedRows{
    {{1, Text::TitleRow}, {8, Text::RizRow}, {9, Text::RulRow}}};

std::string_view schematicRow(const Texts& t, size_t row) {
  for (const auto& [r, id] : kTranslatedRows)
    if (r == row) return t[id];
  return kSchematic[row];
}

constexpr int kPromptRow = 14;
constexpr int kRepeatRow = 23;
constexpr int kNoteColumn = 21;

constexpr std::array<Text, 8> kPrompts{Text::RulPrompt, Text::RbPrompt, Text::RizPrompt,  Text::VccPrompt,
                                       Text::PoPrompt,  Text::FPrompt,  Text::CoutPrompt, Text::QPrompt};

constexpr std::array<std::string_view, kComponents> kLabels{
    "C1 = ", "C2 = ", "C3 = ", "C4 = ", "L1 = ", "L3 = ", "L4 = "};
constexpr std::array<std::string_view, kComponents> kUnits{" pF", " pF", " pF", " pF", " nH", " nH", " nH"};
constexpr std::array<std::string_view, kComponents> kNames{"C1", "C2", "C3", "C4", "L1", "L3", "L4"};

// Rows 14 and 15 blanked; 80 blanks wrap by themselves, so each line break
// leaves an extra row behind, which the next move makes good.
void clearPromptArea(console::WindowConsole& con) {
  const std::string blanks(80, ' ');
  con.gotoXY(1, kPromptRow);
  con.writeln(blanks);
  con.gotoXY(1, kPromptRow + 1);
  con.writeln(blanks);
  con.gotoXY(1, kPromptRow);
}

// One value: only the first word of the line counts; a word that is not a
// number is refused with a beep and the same prompt is asked again.
Real48 readValue(console::WindowConsole& con, std::string_view prompt) {
  for (;;) {
    con.writeln(cp437(prompt));
    try {
      Real48 v(con.readNumber());
      con.skipLine();
      clearPromptArea(con);
      return v;
    } catch (const console::RuntimeError& e) {
      if (e.code != 106) throw;
    }
    con.skipLine();
    con.write("\a");
    clearPromptArea(con);
  }
}

std::string noDesignText(const Texts& t, const MatchingResult& r) {
  std::string name = r.component < kComponents ? std::string(kNames[r.component]) : std::string();
  switch (r.failure) {
    case NoDesign::ZeroF: return std::string(t[Text::ZeroF]);
    case NoDesign::NegativeF: return std::string(t[Text::NegativeF]);
    case NoDesign::ZeroPo: return std::string(t[Text::ZeroPo]);
    case NoDesign::RizNotAboveRc: return std::string(t[Text::RizNotAboveRc]);
    case NoDesign::NegativePo: return std::string(t[Text::NegativePo]);
    case NoDesign::ZeroCout: return std::string(t[Text::ZeroCout]);
    case NoDesign::ZeroRul: return std::string(t[Text::ZeroRul]);
    case NoDesign::RvBelowRul: return std::string(t[Text::RvBelowRul]);
    case NoDesign::QEqualsK: return std::string(t[Text::QEqualsK]);
    case NoDesign::InfiniteComponent: return name + std::string(t[Text::IsInfinite]);
    case NoDesign::ComponentTooLarge: return name + std::string(t[Text::IsOutOfRange]);
    case NoDesign::NegativeComponent: return name + std::string(t[Text::IsNegative]);
    case NoDesign::OutOfRange:
    case NoDesign::None: break;
  }
  return std::string(t[Text::OutOfRange]);
}

}  // namespace

void writeResults(console::WindowConsole& con, console::Language language, const MatchingResult& r) {
  const Texts t(kTexts, language);
  if (!r.ok()) {
    con.writeln(std::string(t[Text::NoSolution]) + noDesignText(t, r));
    return;
  }
  for (int c = C1; c < kComponents; ++c) {
    con.write(kLabels[c]);
    con.writeInt(r.shown[c]);
    con.write(kUnits[c]);
    // The small part's note stays beside its value, in view with the others.
    if (r.small[c]) {
      con.gotoXY(kNoteColumn, con.whereY());
      con.write(std::string(kNames[c]) + std::string(t[Text::IsBelowHalf]) + std::string(kUnits[c]));
    }
    con.writeln();
  }
}

namespace {

// y goes on, n or q ends, in either case; every other key asks again.
bool anotherRun(console::WindowConsole& con, const Texts& t) {
  for (;;) {
    con.gotoXY(1, kRepeatRow);
    con.writeln(t[Text::AnotherRun]);
    const console::Key key = con.readWholeKey();
    if (key.extended) continue;
    const char c = static_cast<char>(key.code);
    if (t.answers(Text::AgainKeys, c)) return true;
    if (t.answers(Text::EndKeys, c)) return false;
  }
}

}  // namespace

void run(console::WindowConsole& con, console::Language language) {
  const Texts t(kTexts, language);
  do {
    con.noteDesign({});
    con.clrScr();
    for (size_t row = 0; row < kSchematic.size(); ++row) con.writeln(cp437(schematicRow(t, row)));
    con.writeln();

    MatchingInputs in;
    const std::array<Real48*, 8> values{&in.Rul, &in.Rb, &in.Riz, &in.Vcc, &in.Po, &in.F, &in.Cout, &in.Q};
    for (size_t i = 0; i < values.size(); ++i) *values[i] = readValue(con, t[kPrompts[i]]);
    con.writeln(std::string(80, '_'));
    writeResults(con, language, matchingComponents(in));
    con.noteDesign({"vhfamp",
                    "",
                    {{"rul", in.Rul.toDouble()},
                     {"rb", in.Rb.toDouble()},
                     {"riz", in.Riz.toDouble()},
                     {"vcc", in.Vcc.toDouble()},
                     {"po", in.Po.toDouble()},
                     {"freq", in.F.toDouble()},
                     {"cout", in.Cout.toDouble()},
                     {"q", in.Q.toDouble()}}});
  } while (anotherRun(con, t));
}

}  // namespace vhfamp
