// Runs one program on the terminal this process has and turns every way out
// into an exit code, with the terminal restored.
#pragma once

#include <functional>
#include <string>

#include "console/screen.hpp"
#include "console/terminal.hpp"

namespace console {

using ProgramBody = std::function<void(Terminal&, Screen&)>;

// Runs the program on its host's terminal (console/host.hpp): in a process
// of its own, the real terminal when standard input and output are
// terminals, else the pipe backend. Returns the exit code: 0 at a normal end
// or at the end of piped input, the code of halt, 255 after Ctrl-Break, the
// run-time error's number, 128 + the signal after SIGTERM or SIGHUP.
int runProgram(const ProgramBody& body);

// The pipe backend: keys from standard input, the screen (then the run-time
// error's line, also given in errorText) to standard output at the end.
int runPiped(const ProgramBody& body, std::string* errorText = nullptr);

// The real terminal, when standard input and output are terminals and this
// build has a real terminal's backend; false (and nothing done) otherwise.
bool runOnRealTerminal(const ProgramBody& body, int* code);

// The same on a given terminal, without choosing or restoring one (for tests).
// The run-time error text goes to errorText.
int runOn(Terminal& terminal, Screen& screen, const ProgramBody& body, std::string* errorText);

// This program's name as it was started, for its messages on standard error.
const char* programName();

// Writes all of it to standard output; false when it cannot.
bool writeToStandardOutput(const std::string& text);

// "Runtime error 205 at 0000:0000."
std::string runtimeErrorText(int code);

// The folder of this process's executable, with its trailing '/'; "" when it
// cannot be read. The suite's helpers and programs are looked up there, never
// on PATH.
std::string executableFolder();

}  // namespace console
