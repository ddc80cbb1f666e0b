#include "fieldentry/prompts.hpp"

namespace fieldentry {

void Refuse(FieldUnit& unit) { unit.Beep(500, 25); }

numeric::Real48 ReadPositive(FieldUnit& unit, int x, int y, std::string_view prompt, Prompt field) {
  console::WindowConsole& con = unit.console();
  for (;;) {
    con.gotoXY(x, y);
    con.write(prompt);
    const numeric::Real48 v = unit.ReadRealField(field.width, field.attr);
    if (v > 0) return v;
    Refuse(unit);
  }
}

numeric::Real48 ReadOhmsOr50(FieldUnit& unit, int x, int y, std::string_view question, Prompt field,
                             std::string_view hint) {
  console::WindowConsole& con = unit.console();
  for (;;) {
    con.gotoXY(x, y);
    con.write(question);
    con.gotoXY(x, y + 1);
    con.write(hint);
    numeric::Real48 v = unit.ReadRealField(field.width, field.attr);
    if (v == 0) {
      v = 50;
      con.write("   50");
    }
    if (v > 0) return v;
    Refuse(unit);
  }
}

}  // namespace fieldentry
