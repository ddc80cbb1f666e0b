// The Pi network designer's whole run: resistances and Q, the two warnings,
// the frequency, the summary and the another-run question.
#pragma once

#include <string>

#include "console/window_console.hpp"
#include "pinet/design.hpp"

namespace pinet {

// "C1 = ... pF  C2 = ... pF  L1 = ... uH" at the cursor, L1 with the given
// decimals (picell's cell line starts the same way).
void writeComponentValues(console::WindowConsole& con, const Components& k, int inductorDecimals);
// The same line as text, in the 6-byte build's fixed notation.
std::string componentValuesText(const Components& k, int inductorDecimals);

// The summary of a design, rows 18 to 22, and the warnings on row 24: the
// dialogue's result rows, which the command line's screen format shows too.
void writeSummary(console::WindowConsole& con, const PiInputs& in, const Verdict& v, const Components& k);

// Runs designs until the another-run question is answered with anything but
// Y, y or Enter; the start-up colours are restored at the end.
void run(console::WindowConsole& con);

}  // namespace pinet
