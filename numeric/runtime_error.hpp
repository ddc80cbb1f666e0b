// The run-time error stop of the 6-byte arithmetic: "Runtime error N at
// XXXX:XXXX." and exit code N. 200 division by zero, 205 floating point
// overflow, 207 invalid floating point operation (106, a word that is not a
// number, is the console's). Thrown, so every way out restores the terminal.
#pragma once

namespace numeric {

struct RuntimeError {
  int code;
};

[[noreturn]] inline void runtimeError(int code) { throw RuntimeError{code}; }

}  // namespace numeric
