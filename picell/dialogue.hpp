// The Pi / Pi-L cell designer's whole run: the option menu with its light
// bar, the resistance and Q dialogue, and the frequency loop.
#pragma once

#include <cstdint>

#include "console/language.hpp"
#include "console/window_console.hpp"
#include "picell/design.hpp"

namespace picell {

// Sets the attribute of n cells from (x, y) on, keeping their characters;
// cells outside the screen are left alone.
void paintAttributes(console::Screen& screen, int x, int y, int n, uint8_t attr);

// A cell at a frequency: the result line of row 20 and the warnings of row
// 24; with no cell at all, the "No solution" message of row 25 alone. The
// dialogue's result rows, which the command line's screen format shows too.
void writeCellResult(console::WindowConsole& con, console::Language language, CellKind kind, const pinet::Verdict& v,
                     const pinet::Components& k);

// Runs the menu until option 3; the start-up colours are restored at the end.
void run(console::WindowConsole& con, console::Language language = console::Language::Serbian);

}  // namespace picell
