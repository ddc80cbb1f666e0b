// rfcalc: a menu of the seven calculators; the chosen one runs in the same
// terminal and the menu comes back when it ends.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "console/window_console.hpp"

namespace launcher {

struct Entry {
  const char* program;
  const char* description;
};

constexpr std::array<Entry, 7> kPrograms = {{
    {"qelvo", "Long Yagi antennas of 9 to 40 elements"},
    {"tormelix", "Inductance of wires, straps, coils and line sections"},
    {"pimatch", "Broadband C-L-C pi network, with a VSWR sweep"},
    {"coilhelix", "Single-layer air-core coils and shielded helices"},
    {"picell", "Pi and Pi-L matching cells"},
    {"pinet", "Pi matching network for a loaded Q"},
    {"vhfamp", "Matching components of a VHF power amplifier stage"},
}};

// Runs one program by name and returns its exit code (-1 when it cannot run).
using Starter = std::function<int(const std::string& program)>;

// The menu loop; ends with Esc or q.
void Run(console::WindowConsole& con, const Starter& start);

// Starts a program that lies beside this executable, in the same terminal.
int StartBeside(const std::string& program);

// Becomes that program; returns only when it cannot be started.
void ExecBeside(const std::string& program);

}  // namespace launcher
