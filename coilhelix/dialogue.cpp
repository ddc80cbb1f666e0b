#include "coilhelix/dialogue.hpp"

#include "coilhelix/design.hpp"
#include "console/colours.hpp"

namespace coilhelix {

using console::WindowConsole;
using numeric::Real48;

namespace {

using console::LightCyan, console::LightGreen, console::LightMagenta, console::LightRed, console::White,
    console::Yellow;

// One key as the answer to a question; an extended key answers with 0.
// Every key but the answer letters goes on, so the dialogue that scrolled
// off the top can be looked back at here (PgUp, Up).
char answerKey(WindowConsole& con) {
  const console::Key key = con.readAnyKey();
  return key.extended ? '\0' : static_cast<char>(key.code);
}

// The question on its own row, then one key without echo.
char ask(WindowConsole& con, std::string_view question) {
  con.textColor(White);
  con.writeln(question);
  return answerKey(con);
}

void writeFixed(WindowConsole& con, long double v, int width) { con.writeReal(v, width, 1); }

const char* coilFaultText(Fault f) {
  switch (f) {
    case Fault::ZeroInductance: return "           Coil Inductance Must Be Above 0 nH !";
    case Fault::ZeroDiameter: return "           Coil Inner Diam. Must Be Above 0 mm !";
    case Fault::ZeroLength: return "           Coil Length Must Be Above 0 mm !";
    case Fault::CoilTooShort: return "           Coil Too Short For Its Diam. !";
    default: return "           Coil Out Of Calculation Range !";
  }
}

const char* helixFaultText(Fault f) {
  switch (f) {
    case Fault::ZeroInductance: return "           Helix Inductance Must Be Above 0 nH !";
    case Fault::ZeroDiameter: return "           Shield Inner Diam. Must Be Above 0 mm !";
    case Fault::ShortShield: return "           Shield Inner Length Must Exceed Diam./2 !";
    default: return "           Helix Out Of Calculation Range !";
  }
}

}  // namespace

Real48 rangedEntry(WindowConsole& con, std::string_view prompt, long double lo, long double hi) {
  for (;;) {
    con.write(prompt);
    numeric::RealConversion v = con.val(con.readLine());
    if (v.errorPos == 0 && lo <= v.value && v.value <= hi && entryAccepted(v.value)) return Real48(v.value);
  }
}

bool writeCoilResults(WindowConsole& con, const CoilResults& res) {
  con.textColor(LightRed);
  if (res.fault != Fault::None) {
    con.writeln(coilFaultText(res.fault));
    return false;
  }
  con.write("           Turns Numb. = ");
  writeFixed(con, res.N.toLongDouble(), 6);
  con.writeln();
  con.write("           Wire Diam. (Space Between Turns) = ");
  writeFixed(con, res.wireSpacedMin, 6);
  con.write("  to ");
  writeFixed(con, res.wireSpacedMax, 6);
  con.writeln(" mm");
  con.write("           Wire Diam. (No Space Between Turns) = ");
  writeFixed(con, res.p.toLongDouble(), 4);
  con.writeln();
  con.write("           Coil Qu = ");
  writeFixed(con, res.Qu.toLongDouble(), 3);
  con.writeln();
  return true;
}

bool writeHelixResults(WindowConsole& con, const HelixResults& res) {
  if (res.fault != Fault::None) {
    con.textColor(LightRed);
    con.writeln(helixFaultText(res.fault));
    return false;
  }
  con.textColor(Yellow);
  con.write("           Helix Coil  Mean  Diam. = ");
  writeFixed(con, res.d.toLongDouble(), 5);
  con.writeln(" mm");
  con.write("           Helix Coil Lenght = ");
  writeFixed(con, res.b.toLongDouble(), 5);
  con.writeln(" mm");
  con.write("           Helix Turns Numb. = ");
  writeFixed(con, res.N.toLongDouble(), 5);
  con.writeln();
  con.write("           Helix Wire Diam. = ");
  writeFixed(con, res.wireMin, 5);
  con.write(" to ");
  writeFixed(con, res.wireMax, 5);
  con.writeln(" mm");
  con.write("           Round Helix Shield:  Helix  Qu = ");
  writeFixed(con, res.Qu.toLongDouble(), 3);
  con.writeln();
  con.write("           Square Helix Shield: Helix  Qu = ");
  writeFixed(con, res.QuSquare, 3);
  con.writeln();
  return true;
}

void coilPass(WindowConsole& con, Real48 F) {
  for (;;) {
    con.writeln();
    con.textColor(LightMagenta);
    con.noteDesign({});
    CoilInputs in{F, {}, {}, {}};
    in.nH = rangedEntry(con, "           Coil Inductance (nH) = ");
    in.D = rangedEntry(con, "           Coil Inner Diam. (mm) = ");
    in.len = rangedEntry(con, "           Coil Lenght (mm) = ");
    const CoilResults res = coilDesign(in);
    // No design from these values: the rows say why, and they are asked again.
    if (!writeCoilResults(con, res)) continue;
    con.noteDesign({"coilhelix",
                    "coil",
                    {{"freq", F.toDouble() / 1e6},
                     {"inductance", in.nH.toDouble()},
                     {"diameter", in.D.toDouble()},
                     {"length", in.len.toDouble()}}});
    con.writeln();
    if (ask(con, "           New Coil Dim./Induct. (y/N) = ") != 'y') return;
  }
}

void helixPass(WindowConsole& con, Real48 F) {
  for (;;) {
    con.writeln();
    con.textColor(LightGreen);
    con.noteDesign({});
    HelixInputs in{F, {}, {}, {}};
    in.nH = rangedEntry(con, "           Helix Inductance (nH) = ");
    in.D = rangedEntry(con, "           Shield Inner Diam.(round) or Dimen.(square) (mm) = ");
    con.write("           Shield Inner Lenght (mm) (>");
    writeFixed(con, shieldLengthHint(in.D), 5);
    con.write(" mm) = ");
    // The hint is a suggestion: any length is taken, and a retry shows no prompt.
    in.H = rangedEntry(con, "");
    const HelixResults res = helixDesign(in);
    if (!writeHelixResults(con, res)) continue;
    con.noteDesign({"coilhelix",
                    "helix",
                    {{"freq", F.toDouble() / 1e6},
                     {"inductance", in.nH.toDouble()},
                     {"diameter", in.D.toDouble()},
                     {"length", in.H.toDouble()}}});
    con.writeln();
    if (ask(con, "           New Helix Dim./Induct. (y/N) = ") != 'y') return;
  }
}

void menu(WindowConsole& con, Real48 F) {
  for (;;) {
    con.writeln();
    char choice = ask(con, "           Coil, Helix or Quit (c/h/Q) = ");
    if (choice == 'c')
      coilPass(con, F);
    else if (choice == 'h')
      helixPass(con, F);
    con.writeln();
    if (ask(con, "           Change Coil-Helix Choice (y/N) = ") != 'y') return;
  }
}

void run(WindowConsole& con) {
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
    Real48 F = workingFrequency(rangedEntry(con, "           Working Frequency (MHz) = "));
    while (!frequencyAccepted(F)) {
      // Every loss and every Qu would be 0 at no frequency: ask again.
      con.textColor(LightRed);
      con.writeln("           Working Frequency Must Be Above 0 MHz !");
      con.writeln();
      con.textColor(LightCyan);
      F = workingFrequency(rangedEntry(con, "           Working Frequency (MHz) = "));
    }
    con.writeln();
    menu(con, F);
    con.writeln();
    // Only a lower-case q ends the program; the screen stays as it is.
    if (ask(con, "           New Choice or Quit ? (C/q) = ") == 'q') return;
  }
}

}  // namespace coilhelix
