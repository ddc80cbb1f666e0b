// The pages qelvo shows once the data are confirmed: the basic data page, and
// the summary, element table, spacing table and notes pages with the printout
// and the re-display question, in the language of the texts. They only print
// what the design computed.
#pragma once

#include "console/text_console.hpp"
#include "qelvo/design.hpp"
#include "qelvo/texts.hpp"

namespace qelvo {

// The basic data page, up to its closing rule; the question below it is the
// caller's.
void showBasicPage(console::TextConsole& con, const Texts& t, const Entry& e, const BasicDesign& b);

// Summary, element and spacing tables, notes, the print question and the
// printout, shown again for as long as the user asks for a re-display.
void showResults(console::TextConsole& con, const Texts& t, const Entry& e, const Design& d);

// The lines of the summary page (from its title to its closing rule), the
// element table and the spacing table, as the screen shows them.
void summaryLines(console::LineChannel& out, const Texts& t, const Entry& e, const Design& d);
void elementTable(console::LineChannel& out, const Texts& t, const Entry& e, const Design& d);
void spacingTable(console::LineChannel& out, const Texts& t, const Design& d);

// The printer lines of one design, sent to a line channel.
void printResults(console::LineChannel& out, const Texts& t, const Entry& e, const Design& d);

}  // namespace qelvo
