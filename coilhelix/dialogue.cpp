#include "coilhelix/dialogue.hpp"

#include "coilhelix/design.hpp"
#include "console/colours.hpp"

namespace coilhelix {

using numeric::Real48;
using console::WindowConsole;

namespace {

using console::LightCyan, console::LightGreen, console::LightMagenta, console::LightRed, console::White,
    console::Yellow;

// One key as the answer to a question; an extended key answers with 0.
char AnswerKey(WindowConsole& con) {
  const console::Key key = con.readWholeKey();
  return key.extended ? '\0' : static_cast<char>(key.code);
}

// The question on its own row, then one key without echo.
char Ask(WindowConsole& con, std::string_view question) {
  con.textColor(White);
  con.writeln(question);
  return AnswerKey(con);
}

void WriteFixed(WindowConsole& con, long double v, int width) { con.writeReal(v, width, 1); }

const char* CoilFaultText(Fault f) {
  switch (f) {
    case Fault::ZeroInductance: return "           Coil Inductance Must Be Above 0 nH !";
    case Fault::ZeroDiameter: return "           Coil Inner Diam. Must Be Above 0 mm !";
    case Fault::ZeroLength: return "           Coil Length Must Be Above 0 mm !";
    case Fault::CoilTooShort: return "           Coil Too Short For Its Diam. !";
    default: return "           Coil Out Of Calculation Range !";
  }
}

const char* HelixFaultText(Fault f) {
  switch (f) {
    case Fault::ZeroInductance: return "           Helix Inductance Must Be Above 0 nH !";
    case Fault::ZeroDiameter: return "           Shield Inner Diam. Must Be Above 0 mm !";
    case Fault::ShortShield: return "           Shield Inner Length Must Exceed Diam./2 !";
    default: return "           Helix Out Of Calculation Range !";
  }
}

}  // namespace

Real48 RangedEntry(WindowConsole& con, std::string_view prompt, long double lo, long double hi) {
  for (;;) {
    con.write(prompt);
    numeric::RealConversion v = con.val(con.readLine());
    if (v.errorPos == 0 && lo <= v.value && v.value <= hi) return Real48(v.value);
  }
}

void CoilPass(WindowConsole& con, Real48 F) {
  for (;;) {
    con.writeln();
    con.textColor(LightMagenta);
    CoilInputs in{F, {}, {}, {}};
    in.nH = RangedEntry(con, "           Coil Inductance (nH) = ");
    in.D = RangedEntry(con, "           Coil Inner Diam. (mm) = ");
    in.len = RangedEntry(con, "           Coil Lenght (mm) = ");
    CoilResults res = CoilDesign(in);
    con.textColor(LightRed);
    if (res.fault != Fault::None) {
      // No design from these values: say why and ask them again.
      con.writeln(CoilFaultText(res.fault));
      continue;
    }
    con.write("           Turns Numb. = ");
    WriteFixed(con, res.N.toLongDouble(), 6);
    con.writeln();
    con.write("           Wire Diam. (Space Between Turns) = ");
    WriteFixed(con, res.wireSpacedMin, 6);
    con.write("  to ");
    WriteFixed(con, res.wireSpacedMax, 6);
    con.writeln(" mm");
    con.write("           Wire Diam. (No Space Between Turns) = ");
    WriteFixed(con, res.p.toLongDouble(), 4);
    con.writeln();
    con.write("           Coil Qu = ");
    WriteFixed(con, res.Qu.toLongDouble(), 3);
    con.writeln();
    con.writeln();
    if (Ask(con, "           New Coil Dim./Induct. (y/N) = ") != 'y') return;
  }
}

void HelixPass(WindowConsole& con, Real48 F) {
  for (;;) {
    con.writeln();
    con.textColor(LightGreen);
    HelixInputs in{F, {}, {}, {}};
    in.nH = RangedEntry(con, "           Helix Inductance (nH) = ");
    in.D = RangedEntry(con, "           Shield Inner Diam.(round) or Dimen.(square) (mm) = ");
    con.write("           Shield Inner Lenght (mm) (>");
    WriteFixed(con, ShieldLengthHint(in.D), 5);
    con.write(" mm) = ");
    // The hint is a suggestion: any length is taken, and a retry shows no prompt.
    in.H = RangedEntry(con, "");
    HelixResults res = HelixDesign(in);
    if (res.fault != Fault::None) {
      con.textColor(LightRed);
      con.writeln(HelixFaultText(res.fault));
      continue;
    }
    con.textColor(Yellow);
    con.write("           Helix Coil  Mean  Diam. = ");
    WriteFixed(con, res.d.toLongDouble(), 5);
    con.writeln(" mm");
    con.write("           Helix Coil Lenght = ");
    WriteFixed(con, res.b.toLongDouble(), 5);
    con.writeln(" mm");
    con.write("           Helix Turns Numb. = ");
    WriteFixed(con, res.N.toLongDouble(), 5);
    con.writeln();
    con.write("           Helix Wire Diam. = ");
    WriteFixed(con, res.wireMin, 5);
    con.write(" to ");
    WriteFixed(con, res.wireMax, 5);
    con.writeln(" mm");
    con.write("           Round Helix Shield:  Helix  Qu = ");
    WriteFixed(con, res.Qu.toLongDouble(), 3);
    con.writeln();
    con.write("           Square Helix Shield: Helix  Qu = ");
    WriteFixed(con, res.QuSquare, 3);
    con.writeln();
    con.writeln();
    if (Ask(con, "           New Helix Dim./Induct. (y/N) = ") != 'y') return;
  }
}

void Menu(WindowConsole& con, Real48 F) {
  for (;;) {
    con.writeln();
    char choice = Ask(con, "           Coil, Helix or Quit (c/h/Q) = ");
    if (choice == 'c') CoilPass(con, F);
    else if (choice == 'h') HelixPass(con, F);
    con.writeln();
    if (Ask(con, "           Change Coil-Helix Choice (y/N) = ") != 'y') return;
  }
}

void Run(WindowConsole& con) {
  con.textBackground(console::Black);
  con.clrScr();
  con.writeln();
  con.textColor(LightRed);
  con.writeln("                        rfcalc project, 2026");
  con.writeln();
  con.textColor(LightCyan);
  con.writeln("                     C O I L   A N D   H E L I X");
  con.textColor(LightGreen);
  con.writeln("                       C A L C U L A T I O N S ");
  con.writeln();
  for (;;) {
    con.writeln();
    con.textColor(LightCyan);
    con.writeln();
    Real48 F = WorkingFrequency(RangedEntry(con, "           Working Frequency (MHz) = "));
    con.writeln();
    Menu(con, F);
    con.writeln();
    // Only a lower-case q ends the program; the screen stays as it is.
    if (Ask(con, "           New Choice or Quit ? (C/q) = ") == 'q') return;
  }
}

}  // namespace coilhelix
