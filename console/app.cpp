#include "console/app.hpp"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "console/halt.hpp"
#include "console/pipe_terminal.hpp"
#include "console/posix_terminal.hpp"

namespace console {

std::string runtimeErrorText(int code) {
  // The original printed a code address; ours has none worth showing.
  return "Runtime error " + std::to_string(code) + " at 0000:0000.";
}

int runOn(Terminal& terminal, Screen& screen, const ProgramBody& body, std::string* errorText) {
  try {
    body(terminal, screen);
    return 0;
  } catch (const Halt& h) {
    return h.code;
  } catch (const RuntimeError& e) {
    if (errorText) *errorText = runtimeErrorText(e.code);
    return e.code;
  } catch (const EndOfInput&) {
    return 0;
  } catch (const Terminated& t) {
    return 128 + t.signal;
  }
}

int runProgram(const ProgramBody& body) {
  // A reader that went away (a closed pipe, the print helper) is an error to
  // handle where it happens, not a reason to die.
  signal(SIGPIPE, SIG_IGN);
  Screen screen;
  std::string error;
  int code;
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    PosixTerminal::installSignalHandlers();
    PosixTerminal terminal(STDIN_FILENO, STDOUT_FILENO);
    try {
      code = runOn(terminal, screen, body, &error);
    } catch (const std::exception& e) {
      terminal.restore(&screen);
      std::fprintf(stderr, "%s\n", e.what());
      return 70;
    }
    terminal.restore(&screen);
  } else {
    PipeTerminal terminal(STDIN_FILENO, STDOUT_FILENO);
    try {
      code = runOn(terminal, screen, body, &error);
    } catch (const std::exception& e) {
      terminal.dump(screen);
      std::fprintf(stderr, "%s\n", e.what());
      return 70;
    }
    terminal.dump(screen);
  }
  if (!error.empty()) {
    std::string line = error + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) {
      // nothing more can be said
    }
  }
  return code;
}

}  // namespace console
