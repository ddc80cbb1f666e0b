// The dialogue of tormelix: title screen, the structure menu, analysis or
// synthesis for each structure, the results and the hard copies.
#pragma once

#include <string_view>

#include "console/text_console.hpp"
#include "tormelix/design.hpp"

namespace tormelix {

// Runs the program until Q at the menu.
void Run(console::TextConsole& con);

// The result lines of each branch, as the screen shows them (values rounded
// for display), on any line channel.
void WireResult(console::LineChannel& out, float L);   // wire analysis, nH
void StrapResult(console::LineChannel& out, float L);  // strap analysis, nH
// Wire ("mm") and strap ("MM") synthesis: the length found and the inductance it gives.
void SynthesisResult(console::LineChannel& out, float length, std::string_view unit, float reached);
void CoilResult(console::LineChannel& out, float L);       // coil analysis, uH
void CoilTurnsResult(console::LineChannel& out, float N);  // coil synthesis
void LineLengthResult(console::LineChannel& out, const LineFromInductance& r);
void LineInductanceResult(console::LineChannel& out, const LineFromLength& r);

}  // namespace tormelix
