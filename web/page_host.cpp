#include "web/page_host.hpp"

#include <emscripten.h>

#include <ctime>
#include <exception>

#include "console/key_waits.hpp"
#include "web/page_terminal.hpp"

// The page's side: Module.rfcalcHost, an object the page gives each module;
// Module.rfcalcDone, whoever runs the module (page or Node).
// clang-format off
EM_JS(int, rf_in_page, (), { return typeof Module.rfcalcHost === 'object' ? 1 : 0; });
// The arguments travel as one text, one per line.
EM_ASYNC_JS(int, rf_start, (const char* name, const char* args), {
  const text = UTF8ToString(args);
  return await Module.rfcalcHost.start(UTF8ToString(name), text ? text.split('\n') : []);
});
EM_JS(int, rf_print, (const char* title, const char* text, int n), {
  return Module.rfcalcHost.print(UTF8ToString(title), UTF8ToString(text, n)) ? 1 : 0;
});
// The page may give the download another name (one not given before): that
// name, in out, or an empty one when nothing was saved.
EM_JS(void, rf_save, (const char* name, const char* text, int n, char* out, int max), {
  const saved = Module.rfcalcHost.save(UTF8ToString(name), UTF8ToString(text, n));
  stringToUTF8(typeof saved === "string" ? saved : (saved ? UTF8ToString(name) : ""), out, max);
});
EM_JS(void, rf_exit, (int code, const char* message), {
  if (typeof Module.rfcalcDone === 'function') Module.rfcalcDone(code, UTF8ToString(message));
});
// clang-format on

namespace web {

namespace {

int runInPage(const console::ProgramBody& body, std::string& error) {
  console::Screen screen;
  PageTerminal terminal;
  int code;
  try {
    code = console::runOn(terminal, screen, body, &error);
  } catch (const std::exception& e) {
    code = 70;  // as natively: the screen stays, the reason is said
    error = e.what();
  }
  terminal.restore(screen);
  return code;
}

// Every module of the web build is hosted here; the page, if there is one,
// is asked at each use.
PageHost gHost;
[[maybe_unused]] const bool kInstalled = (console::installHost(gHost), true);

}  // namespace

bool inPage() { return rf_in_page() != 0; }

int PageHost::run(const console::ProgramBody& body) {
  std::string error;
  ++depth_;
  const int code = inPage() ? runInPage(body, error) : console::runPiped(body, &error);
  // The page shows a run-time error's line beside the terminal.
  if (--depth_ == 0) rf_exit(code, error.c_str());
  return code;
}

std::string PageHost::saveScreen(const console::Screen& screen, std::string_view program, console::Language language,
                                 std::string_view below) {
  if (!inPage()) return console::processHost().saveScreen(screen, program, language, below);
  // The file is the browser's download; the module's own file system would
  // keep it out of the user's reach.
  const std::string name = console::savedScreenStem(program, std::time(nullptr)) + ".txt";
  const std::string text = screen.dump() + std::string(below);
  char saved[256];
  rf_save(name.c_str(), text.data(), static_cast<int>(text.size()), saved, sizeof saved);
  return console::savedElsewhere(saved[0] != '\0', saved, language);
}

console::PrintOutcome PageHost::print(const std::string& title, const std::string& text) {
  if (!inPage()) return console::processHost().print(title, text);
  // A text download, and the browser's print dialog.
  return rf_print(title.c_str(), text.data(), static_cast<int>(text.size())) != 0 ? console::PrintOutcome::Printed
                                                                                  : console::PrintOutcome::NoPrinter;
}

int PageHost::start(const std::string& program, const std::vector<std::string>& args) {
  if (!inPage()) return console::processHost().start(program, args);
  // The page runs the program's own module in the same terminal.
  std::string joined;
  for (const std::string& a : args) joined += (joined.empty() ? "" : "\n") + a;
  return rf_start(program.c_str(), joined.c_str());
}

}  // namespace web
