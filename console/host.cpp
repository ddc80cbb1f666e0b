#include "console/host.hpp"

#include <signal.h>

#include <cstdlib>
#include <ctime>

#include "console/key_waits.hpp"
#include "console/system_printer.hpp"

namespace console {

namespace {

Host*& installed() {
  static Host* h = nullptr;
  return h;
}

}  // namespace

int ProcessHost::run(const ProgramBody& body) {
  // A reader that went away (a closed pipe, the print helper) is an error to
  // handle where it happens, not a reason to die.
  signal(SIGPIPE, SIG_IGN);
  int code = 0;
  if (runOnRealTerminal(body, &code)) return code;
  return runPiped(body);
}

std::string ProcessHost::saveScreen(const Screen& screen, std::string_view program, Language language,
                                    std::string_view below) {
  const char* dir = std::getenv("RFCALC_SAVE_DIR");
  return console::saveScreen(screen, program, dir ? dir : "", std::time(nullptr), language, below);
}

PrintOutcome ProcessHost::print(const std::string& title, const std::string& text) {
  return printThroughHelper(title, text);
}

int ProcessHost::start(const std::string& program, const std::vector<std::string>& args) {
  return starter_ ? starter_(program, args) : -1;
}

ProcessHost& processHost() {
  static ProcessHost h;
  return h;
}

Host& host() { return installed() ? *installed() : processHost(); }

void installHost(Host& h) { installed() = &h; }

}  // namespace console
