#include "console/app.hpp"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "console/halt.hpp"
#include "console/interrupts.hpp"
#include "console/pipe_terminal.hpp"
#ifdef __EMSCRIPTEN__
#include "web/page_host.hpp"
#else
#include "console/posix_terminal.hpp"
#endif

namespace console {

namespace {

// The exit code of a failed output (EX_IOERR).
constexpr int kOutputError = 74;

const char* programName() { return program_invocation_short_name; }

// Everything the pipe backend writes at the end: the screen, then the
// run-time error's line. A failed write is said on standard error.
bool writeOut(const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

int outputFailed() {
  std::fprintf(stderr, "%s: cannot write the screen to standard output: %s\n", programName(),
               std::strerror(errno));
  return kOutputError;
}

}  // namespace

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

namespace {

// Keys from standard input, the screen to standard output at the end.
int runPiped(const ProgramBody& body, std::string& error) {
  Screen screen;
  int code;
  PipeTerminal terminal(STDIN_FILENO, STDOUT_FILENO);
  try {
    code = runOn(terminal, screen, body, &error);
  } catch (const std::exception& e) {
    terminal.dump(screen);
    std::fprintf(stderr, "%s\n", e.what());
    return 70;
  }
  if (!terminal.dump(screen)) return outputFailed();
  if (!error.empty() && !writeOut(error + "\n")) return outputFailed();
  return code;
}

}  // namespace

int runProgram(const ProgramBody& body) {
  // A reader that went away (a closed pipe, the print helper) is an error to
  // handle where it happens, not a reason to die.
  signal(SIGPIPE, SIG_IGN);
  std::string error;
#ifdef __EMSCRIPTEN__
  // In the web page its terminal; elsewhere (Node) standard input and output,
  // and whoever runs the module hears how it ended.
  if (web::inPage()) return web::runInPage(body);
  int code = runPiped(body, error);
  web::reportExit(code, error);
  return code;
#else
  Screen screen;
  int code;
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    std::string why = PosixTerminal::unusable(std::getenv("TERM"));
    if (!why.empty()) {
      std::fprintf(stderr, "%s: %s, so the screen cannot be shown; give it its keys through a pipe instead: "
                   "printf 'KEYS' | %s\n", programName(), why.c_str(), programName());
      return 1;
    }
    installSignalHandlers();
    PosixTerminal terminal(STDIN_FILENO, STDOUT_FILENO);
    try {
      code = runOn(terminal, screen, body, &error);
    } catch (const std::exception& e) {
      terminal.restore(&screen);
      std::fprintf(stderr, "%s\n", e.what());
      return 70;
    }
    terminal.restore(&screen);
    if (!error.empty()) writeOut(error + "\n");
    return code;
  }
  return runPiped(body, error);
#endif
}

std::string executableFolder() {
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "";
  std::string dir(self, static_cast<size_t>(n));
  dir.resize(dir.rfind('/') + 1);
  return dir;
}

}  // namespace console
