#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/app.hpp"
#include "console/host.hpp"
#include "launcher/command_line.hpp"
#include "launcher/launcher.hpp"
#include "launcher/start.hpp"
#include "programs/all.hpp"
#include "programs/options.hpp"
#include "programs/registry.hpp"

// Arguments that only choose the language: --lang L or --lang=L, repeated
// (a --lang without its language too: the refusal names it).
bool languageOnly(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--lang") {
      ++i;
    } else if (!a.starts_with("--lang=")) {
      return false;
    }
  }
  return true;
}

// One executable is the whole suite. Started by a program's name (the links
// beside it): that calculator. rfcalc alone (or with --lang): the menu.
// rfcalc NAME (or NAME --lang L): that calculator, full screen. With anything
// more: the command line. Every calculator runs in this process, so a copy of
// the executable alone is the whole suite.
int main(int argc, char** argv) {
  launcher::describeDesignsInFull();
  if (const programs::Registered* r = programs::startedAs(argc > 0 ? argv[0] : ""))
    return programs::runMain(r->program, r->run, argc, argv);
  // How the menu starts a program where its host leaves that to this process.
  console::processHost().setStarter(launcher::startInProcess);
  if (argc >= 2 && programs::find(argv[1]) && languageOnly(argc - 1, argv + 1)) {
    // The calculator reads its language, and refuses a wrong one, itself.
    return launcher::startInProcess(argv[1], std::vector<std::string>(argv + 2, argv + argc));
  }
  // The language the translated programs start in; L in the menu changes it.
  const programs::Options options = programs::parseOptions(argc, argv, std::getenv("RFCALC_LANG"));
  if (argc > 1 && !languageOnly(argc, argv)) {
    const console::Language screen = programs::parseOptions(1, argv, std::getenv("RFCALC_LANG")).language;
    if (std::optional<int> code = launcher::commandLine(std::vector<std::string>(argv + 1, argv + argc), screen))
      return *code;
  }
  if (int code = programs::commandLineExit("rfcalc", options); code >= 0) return code;
  return console::runProgram([&](console::Terminal& t, console::Screen& s) {
    console::WindowConsole con(t, s, numeric::NumberBuild::Real48);
    con.identify("rfcalc", console::Language::English);
    launcher::run(
        con, [](const std::string& p, const std::vector<std::string>& a) { return console::host().start(p, a); },
        options.language);
  });
}
