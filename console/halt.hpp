// Ways a program ends from deep inside a dialogue. They are thrown, never
// exit()ed, so that every way out restores the terminal on the way up.
#pragma once

#include <stdexcept>

#include "numeric/runtime_error.hpp"

namespace console {

// halt(code): a normal end with the given exit code; the screen stays as it is.
struct Halt {
  int code;
};

// The run-time error stop: "Runtime error N at XXXX:XXXX." and exit code N;
// the console's own is 106, a word that is not a number.
using numeric::RuntimeError;
using numeric::runtimeError;

// Keyboard input ended (pipe backend): the program ends with exit code 0.
struct EndOfInput {};

// The terminal went away or the process was asked to stop (SIGTERM, SIGHUP).
struct Terminated {
  int signal;
};

[[noreturn]] inline void halt(int code) { throw Halt{code}; }

}  // namespace console
