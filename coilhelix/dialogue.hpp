// The coil and helix calculator's dialogue: the title, the working frequency,
// the menu and the two design passes. Nothing is ever cleared after the
// title: every row is written below the last and the screen scrolls.
#pragma once

#include <string_view>

#include "coilhelix/design.hpp"
#include "console/window_console.hpp"
#include "numeric/real48.hpp"

namespace coilhelix {

// Writes the prompt and reads a line until it holds one number from lo to hi
// (both included); each retry writes the prompt again on the next row.
numeric::Real48 rangedEntry(console::WindowConsole& con, std::string_view prompt, long double lo = 0,
                            long double hi = 1e12L);

// The result rows of a coil or a helix, or the one row that says why there
// is none (false): the dialogue's own, which the command line's screen
// format shows too.
bool writeCoilResults(console::WindowConsole& con, const CoilResults& res);
bool writeHelixResults(console::WindowConsole& con, const HelixResults& res);

// One coil design, repeated while the answer is "y". F in Hz.
void coilPass(console::WindowConsole& con, numeric::Real48 F);
// One helix design, repeated while the answer is "y". F in Hz.
void helixPass(console::WindowConsole& con, numeric::Real48 F);
// Coil, helix or neither, repeated while the answer is "y".
void menu(console::WindowConsole& con, numeric::Real48 F);

// The whole run; returns when "q" answers "New Choice or Quit".
void run(console::WindowConsole& con);

}  // namespace coilhelix
