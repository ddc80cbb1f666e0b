// The Pi network designer's whole run: resistances and Q, the two warnings,
// the frequency, the summary and the another-run question.
#pragma once

#include "console/window_console.hpp"

namespace pinet {

// Runs designs until the another-run question is answered with anything but
// Y, y or Enter; the start-up colours are restored at the end.
void Run(console::WindowConsole& con);

}  // namespace pinet
