// rfcalc: a menu of the seven calculators; the chosen one runs in the same
// terminal and the menu comes back when it ends.
#pragma once

#include <functional>
#include <string>

#include "console/window_console.hpp"

namespace launcher {

// The menu lists the programs of programs/programs.def in its order.

// Runs one program by name and returns its exit code (-1 when it cannot run).
using Starter = std::function<int(const std::string& program)>;

// The menu loop; ends with Esc or q.
void Run(console::WindowConsole& con, const Starter& start);

// Starts a program that lies beside this executable, in the same terminal.
int StartBeside(const std::string& program);

// Becomes that program; returns only when it cannot be started.
void ExecBeside(const std::string& program);

}  // namespace launcher
