// Runs one program on the terminal this process has and turns every way out
// into an exit code, with the terminal restored.
#pragma once

#include <functional>
#include <string>

#include "console/screen.hpp"
#include "console/terminal.hpp"

namespace console {

using ProgramBody = std::function<void(Terminal&, Screen&)>;

// The real terminal when standard input and output are terminals, else the
// pipe backend. Returns the exit code: 0 at a normal end or at the end of
// piped input, the code of halt, 255 after Ctrl-Break, the run-time error's
// number, 128 + the signal after SIGTERM or SIGHUP.
int runProgram(const ProgramBody& body);

// The same on a given terminal, without choosing or restoring one (for tests).
// The run-time error text goes to errorText.
int runOn(Terminal& terminal, Screen& screen, const ProgramBody& body, std::string* errorText);

// "Runtime error 205 at 0000:0000."
std::string runtimeErrorText(int code);

// The folder of this process's executable, with its trailing '/'; "" when it
// cannot be read. The suite's helpers and programs are looked up there, never
// on PATH.
std::string executableFolder();

}  // namespace console
