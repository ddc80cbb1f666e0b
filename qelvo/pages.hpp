// The pages qelvo shows once the data are confirmed: the basic data page, and
// the summary, element table, spacing table and notes pages with the printout
// and the re-display question. They only print what the design computed.
#pragma once

#include "console/text_console.hpp"
#include "qelvo/design.hpp"

namespace qelvo {

// What the user entered, as entered.
struct Entry {
  float frequency = 0;
  float elements = 0;
  float boomDiameter = 0;
  Construction type = Construction::Insulated;
  float dipoleDiameter = 0;
  float elementDiameter = 0;
};

struct Design {
  BasicDesign basic;
  DipoleResult dipole;
  ElementLengths elements;
};

// The basic data page, up to its closing rule; the question below it is the
// caller's.
void ShowBasicPage(console::TextConsole& con, const Entry& e, const BasicDesign& b);

// Summary, element and spacing tables, notes, the print question and the
// printout, shown again for as long as the user asks for a re-display.
void ShowResults(console::TextConsole& con, const Entry& e, const Design& d);

// The printer lines of one design, sent to a line channel.
void PrintResults(console::LineChannel& out, const Entry& e, const Design& d);

}  // namespace qelvo
