// rfcalc: a menu of the seven calculators; the chosen one runs in the same
// terminal and the menu comes back when it ends.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/language.hpp"
#include "console/window_console.hpp"

namespace launcher {

// The menu lists the programs of programs/programs.def in its order.

// Runs one program by name with these arguments and returns its exit code
// (-1 when it cannot run); the program's host starts it (console/host.hpp).
using Starter = std::function<int(const std::string& program, const std::vector<std::string>& args)>;

// The menu loop; ends with Esc or q. L switches the language the translated
// programs are started in ("--lang en" or "--lang sr"), Serbian at first
// unless `language` says otherwise.
void run(console::WindowConsole& con, const Starter& start, console::Language language = console::Language::Serbian);

}  // namespace launcher
