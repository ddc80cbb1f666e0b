// Runs a registered program's dialogue in the console and number build its
// registry line names: main() of every program, and the tests that run all.
#pragma once

#include <string_view>
#include <variant>

#include "console/printer.hpp"
#include "console/screen.hpp"
#include "console/terminal.hpp"
#include "console/text_console.hpp"
#include "console/window_console.hpp"
#include "programs/registry.hpp"

namespace programs {

// A dialogue's entry point, <name>::Run.
using TextEntry = void (*)(console::TextConsole&);
using WindowEntry = void (*)(console::WindowConsole&);
using Entry = std::variant<TextEntry, WindowEntry>;

// The window console's number build of a window program.
numeric::NumberBuild numberBuild(const Program& program);

// Builds the program's console on the terminal and screen and runs the
// dialogue; the line console prints to the printer.
void runDialogue(const Program& program, Entry run, console::Terminal& terminal, console::Screen& screen,
                 console::Printer& printer);

// main() of the program of that name: its dialogue on this process's
// terminal; the exit code.
int runMain(std::string_view name, Entry run);

}  // namespace programs
