// The dialogue of tormelix: title screen, the structure menu, analysis or
// synthesis for each structure, the results and the hard copies.
#pragma once

#include <string_view>

#include "console/text_console.hpp"
#include "tormelix/design.hpp"

namespace tormelix {

// Runs the program until Q at the menu.
void run(console::TextConsole& con);

// The result rows of each branch after its entries, on any line channel (the
// screen, or the command line's screen format): in yellow an empty line and
// the values, rounded for display; or in light red an empty line and the
// reason there are none. True when the result stands.
bool wireAnalysisRows(console::LineChannel& out, Outcome o, float L);   // nH
bool strapAnalysisRows(console::LineChannel& out, Outcome o, float L);  // nH
// Wire ("mm") and strap ("MM") synthesis: the length found and the inductance it gives.
bool synthesisRows(console::LineChannel& out, Outcome o, float lengthMm, std::string_view unit, float reached);
bool coilAnalysisRows(console::LineChannel& out, Outcome o, float L);  // uH
bool coilSynthesisRows(console::LineChannel& out, Outcome o, float N);
bool lineSynthesisRows(console::LineChannel& out, Outcome o, const LineFromInductance& r);
bool lineAnalysisRows(console::LineChannel& out, Outcome o, const LineFromLength& r);

}  // namespace tormelix
