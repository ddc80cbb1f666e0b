#include "console/app.hpp"

#include <errno.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "console/halt.hpp"
#include "console/host.hpp"
#include "console/pipe_terminal.hpp"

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

bool writeToStandardOutput(const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

namespace {

// The exit code of a failed output (EX_IOERR).
constexpr int kOutputError = 74;

int outputFailed() {
  std::fprintf(stderr, "%s: cannot write the screen to standard output: %s\n", programName(), std::strerror(errno));
  return kOutputError;
}

}  // namespace

const char* programName() { return program_invocation_short_name; }

int runPiped(const ProgramBody& body, std::string* errorText) {
  Screen screen;
  std::string error;
  int code;
  PipeTerminal terminal(STDIN_FILENO, STDOUT_FILENO);
  try {
    code = runOn(terminal, screen, body, &error);
  } catch (const std::exception& e) {
    terminal.dump(screen);
    std::fprintf(stderr, "%s\n", e.what());
    if (errorText) *errorText = e.what();
    return 70;
  }
  if (errorText) *errorText = error;
  if (!terminal.dump(screen)) return outputFailed();
  if (!error.empty() && !writeToStandardOutput(error + "\n")) return outputFailed();
  return code;
}

int runProgram(const ProgramBody& body) { return host().run(body); }

std::string executableFolder() {
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "";
  std::string dir(self, static_cast<size_t>(n));
  dir.resize(dir.rfind('/') + 1);
  return dir;
}

}  // namespace console
