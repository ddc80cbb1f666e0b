#include "fieldentry/prompts.hpp"

namespace fieldentry {

void refuse(FieldUnit& unit) { unit.beep(500, 25); }

numeric::Real48 readAccepted(FieldUnit& unit, int x, int y, std::string_view prompt, Prompt field, Accepts accepted) {
  console::WindowConsole& con = unit.console();
  for (;;) {
    con.gotoXY(x, y);
    con.write(prompt);
    const numeric::Real48 v = unit.readRealField(field.width, field.attr);
    if (accepted(v)) return v;
    refuse(unit);
  }
}

numeric::Real48 readOhmsOr50(FieldUnit& unit, int x, int y, std::string_view question, Prompt field, Accepts accepted,
                             std::string_view hint) {
  console::WindowConsole& con = unit.console();
  for (;;) {
    con.gotoXY(x, y);
    con.write(question);
    con.gotoXY(x, y + 1);
    con.write(hint);
    numeric::Real48 v = unit.readRealField(field.width, field.attr);
    if (v == 0) {
      v = 50;
      con.write("   50");
    }
    if (accepted(v)) return v;
    refuse(unit);
  }
}

}  // namespace fieldentry
