// The real terminal's side of running a program (console/app.hpp), in a
// build that has the POSIX terminal backend.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "console/app.hpp"
#include "console/interrupts.hpp"
#include "console/posix_terminal.hpp"

namespace console {

bool runOnRealTerminal(const ProgramBody& body, int* code) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
  std::string why = PosixTerminal::unusable(std::getenv("TERM"));
  if (!why.empty()) {
    std::fprintf(stderr,
                 "%s: %s, so the screen cannot be shown; give it its keys through a pipe instead: "
                 "printf 'KEYS' | %s\n",
                 programName(), why.c_str(), programName());
    *code = 1;
    return true;
  }
  installSignalHandlers();
  Screen screen;
  std::string error;
  PosixTerminal terminal(STDIN_FILENO, STDOUT_FILENO);
  try {
    *code = runOn(terminal, screen, body, &error);
  } catch (const std::exception& e) {
    terminal.restore(&screen);
    std::fprintf(stderr, "%s\n", e.what());
    *code = 70;
    return true;
  }
  terminal.restore(&screen);
  if (!error.empty()) writeToStandardOutput(error + "\n");
  return true;
}

}  // namespace console
