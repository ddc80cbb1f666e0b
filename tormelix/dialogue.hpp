// The dialogue of tormelix: title screen, the structure menu, analysis or
// synthesis for each structure, the results and the hard copies.
#pragma once

#include <string_view>

#include "console/text_console.hpp"
#include "tormelix/design.hpp"

namespace tormelix {

// Runs the program until Q at the menu.
void run(console::TextConsole& con);

// The result lines of each branch, as the screen shows them (values rounded
// for display), on any line channel.
void wireResult(console::LineChannel& out, float L);   // wire analysis, nH
void strapResult(console::LineChannel& out, float L);  // strap analysis, nH
// Wire ("mm") and strap ("MM") synthesis: the length found and the inductance it gives.
void synthesisResult(console::LineChannel& out, float length, std::string_view unit, float reached);
void coilResult(console::LineChannel& out, float L);       // coil analysis, uH
void coilTurnsResult(console::LineChannel& out, float N);  // coil synthesis
void lineLengthResult(console::LineChannel& out, const LineFromInductance& r);
void lineInductanceResult(console::LineChannel& out, const LineFromLength& r);

}  // namespace tormelix
