#include "vhfamp/dialogue.hpp"

#include <string>

#include "console/halt.hpp"
#include "console/screen.hpp"
#include "vhfamp/design.hpp"

namespace vhfamp {

using console::cp437;

const std::array<std::string_view, 12> kSchematic{
    "                   ┌───────────────────────────────────────┐         ",
    "                   │ Proracun VHF pojacavaca               │         ",
    "                   └───────────────────────────────────────┘         ",
    "                                        L3    Vcc                    ",
    "                                     ┌─OOOOO─o       C3              ",
    "                                    ┌┴───────OOOOO───┤├─────┬─────o  ",
    "                C1       L1       │┌┘    ↑     L4           │     ↑  ",
    "            o───┤├───┬──OOOOO─────┼┤     Rc              C4═╪═       ",
    "            ↑        │         ↑  │└┐    Cout               │    Riz ",
    "           Rul      ═╪═C2      Rb   └─┐                     │        ",
    "            ↓        │         ↓      │   ↓                 │     ↓  ",
    "           ─┴─      ─┴─       ─┴─    ─┴─ ─┴─               ─┴─   ─┴─ ",
};

namespace {

constexpr int kPromptRow = 14;
constexpr int kRepeatRow = 23;

constexpr std::array<std::string_view, 8> kPrompts{
    "Unesi Rul pojacavaca (Ω)?",
    "Unesi Rb tranzistora (Ω)?",
    "Unesi Riz pojacavaca (Ω)?",
    "Unesi Vcc (V)?",
    "Unesi Po (W)?",
    "Unesi F, radnu frekvenciju (MHz)?",
    "Unesi Cout (pF)?",
    "Unesi Q faktor?",
};

constexpr std::array<std::string_view, kComponents> kLabels{"C1 = ", "C2 = ", "C3 = ", "C4 = ",
                                                            "L1 = ", "L3 = ", "L4 = "};
constexpr std::array<std::string_view, kComponents> kUnits{" pF", " pF", " pF", " pF", " nH", " nH", " nH"};
constexpr std::array<std::string_view, kComponents> kNames{"C1", "C2", "C3", "C4", "L1", "L3", "L4"};

// Rows 14 and 15 blanked; 80 blanks wrap by themselves, so each line break
// leaves an extra row behind, which the next move makes good.
void ClearPromptArea(console::WindowConsole& con) {
  const std::string blanks(80, ' ');
  con.gotoXY(1, kPromptRow);
  con.writeln(blanks);
  con.gotoXY(1, kPromptRow + 1);
  con.writeln(blanks);
  con.gotoXY(1, kPromptRow);
}

// One value: only the first word of the line counts; a word that is not a
// number is refused with a beep and the same prompt is asked again.
Real48 ReadValue(console::WindowConsole& con, std::string_view prompt) {
  for (;;) {
    con.writeln(cp437(prompt));
    try {
      Real48 v(con.readNumber());
      con.skipLine();
      ClearPromptArea(con);
      return v;
    } catch (const console::RuntimeError& e) {
      if (e.code != 106) throw;
    }
    con.skipLine();
    con.write("\a");
    ClearPromptArea(con);
  }
}

std::string NoDesignText(const MatchingResult& r) {
  std::string name = r.component < kComponents ? std::string(kNames[r.component]) : std::string();
  switch (r.failure) {
    case NoDesign::ZeroF: return "F ne sme biti nula!";
    case NoDesign::NegativeF: return "F mora biti veci od nule!";
    case NoDesign::ZeroPo: return "Po ne sme biti nula!";
    case NoDesign::RizNotAboveRc: return "Riz mora biti veci od Rc = Vcc*Vcc/(2*Po)!";
    case NoDesign::NegativePo: return "Po mora biti veci od nule!";
    case NoDesign::ZeroCout: return "Cout ne sme biti nula!";
    case NoDesign::ZeroRul: return "Rul ne sme biti nula!";
    case NoDesign::RvBelowRul: return "Rb*(Q*Q+1)/Rul mora biti najmanje 1!";
    case NoDesign::QEqualsK: return "za ovaj Q je C2 beskonacan!";
    case NoDesign::InfiniteComponent: return name + " je beskonacan!";
    case NoDesign::ComponentTooLarge: return name + " je van opsega!";
    case NoDesign::NegativeComponent: return name + " je negativan!";
    case NoDesign::ComponentZero:
      return name + " je manji od 0.5" + std::string(kUnits[r.component]) + "!";
    case NoDesign::OutOfRange:
    case NoDesign::None: break;
  }
  return "vrednosti su van opsega!";
}

void ShowResults(console::WindowConsole& con, const MatchingResult& r) {
  if (!r.ok()) {
    con.writeln("Nema resenja: " + NoDesignText(r));
    return;
  }
  for (int c = C1; c < kComponents; ++c) {
    con.write(kLabels[c]);
    con.writeInt(r.shown[c]);
    con.writeln(kUnits[c]);
  }
}

// y goes on, n or q ends, in either case; every other key asks again.
bool AnotherRun(console::WindowConsole& con) {
  for (;;) {
    con.gotoXY(1, kRepeatRow);
    con.writeln("Jos jedan proracun (Y,N)?");
    const console::Key key = con.readWholeKey();
    if (key.extended) continue;
    if (key.code == 'y' || key.code == 'Y') return true;
    if (key.code == 'n' || key.code == 'N' || key.code == 'q' || key.code == 'Q') return false;
  }
}

}  // namespace

void Run(console::WindowConsole& con) {
  do {
    con.clrScr();
    for (std::string_view row : kSchematic) con.writeln(cp437(row));
    con.writeln();

    MatchingInputs in;
    const std::array<Real48*, 8> values{&in.Rul, &in.Rb, &in.Riz, &in.Vcc, &in.Po, &in.F, &in.Cout, &in.Q};
    for (size_t i = 0; i < values.size(); ++i) *values[i] = ReadValue(con, kPrompts[i]);
    con.writeln(std::string(80, '_'));
    ShowResults(con, MatchingComponents(in));
  } while (AnotherRun(con));
}

}  // namespace vhfamp
