// The dialogue of tormelix: title screen, the structure menu, analysis or
// synthesis for each structure, the results and the hard copies.
#pragma once

#include "console/text_console.hpp"

namespace tormelix {

// Runs the program until Q at the menu.
void Run(console::TextConsole& con);

}  // namespace tormelix
