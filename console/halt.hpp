// Ways a program ends from deep inside a dialogue. They are thrown, never
// exit()ed, so that every way out restores the terminal on the way up.
#pragma once

#include <stdexcept>

namespace console {

// halt(code): a normal end with the given exit code; the screen stays as it is.
struct Halt {
  int code;
};

// The run-time error stop: "Runtime error N at XXXX:XXXX." and exit code N.
// 106 a word that is not a number, 200 division by zero, 205 floating point
// overflow, 207 invalid floating point operation.
struct RuntimeError {
  int code;
};

// Keyboard input ended (pipe backend): the program ends with exit code 0.
struct EndOfInput {};

// The terminal went away or the process was asked to stop (SIGTERM, SIGHUP).
struct Terminated {
  int signal;
};

[[noreturn]] inline void halt(int code) { throw Halt{code}; }
[[noreturn]] inline void runtimeError(int code) { throw RuntimeError{code}; }

}  // namespace console
