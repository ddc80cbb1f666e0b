#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#ifndef __EMSCRIPTEN__
#include "cli/cli.hpp"
#include "programs/all.hpp"
#endif
#include "console/app.hpp"
#include "launcher/launcher.hpp"
#include "programs/options.hpp"
#include "programs/registry.hpp"

// Arguments that only choose the language: --lang L or --lang=L, repeated
// (a --lang without its language too: the refusal names it).
bool LanguageOnly(int argc, const char* const* argv) {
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
// more: the command line.
int main(int argc, char** argv) {
#ifndef __EMSCRIPTEN__
  if (const programs::Registered* r = programs::startedAs(argc > 0 ? argv[0] : ""))
    return programs::runMain(r->program, r->run, argc, argv);
#endif
  if (argc >= 2 && programs::find(argv[1]) && LanguageOnly(argc - 1, argv + 1)) {
    // The calculator reads its language, and refuses a wrong one, itself.
    const std::string name = argv[1];
    launcher::ExecBeside(name, std::vector<std::string>(argv + 2, argv + argc));
    std::cerr << "rfcalc: " << name << " cannot be started\n";
    return 127;
  }
  // The language the translated programs start in; L in the menu changes it.
  const programs::Options options = programs::parseOptions(argc, argv, std::getenv("RFCALC_LANG"));
#ifndef __EMSCRIPTEN__
  if (argc > 1 && !LanguageOnly(argc, argv)) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const console::Language screen =
        programs::parseOptions(1, argv, std::getenv("RFCALC_LANG")).language;
    return cli::Main(args, std::cin, std::cout, std::cerr, screen);
  }
#endif
  if (int code = programs::commandLineExit("rfcalc", options); code >= 0) return code;
  return console::runProgram([&](console::Terminal& t, console::Screen& s) {
    console::WindowConsole con(t, s, numeric::NumberBuild::Real48);
    launcher::Run(con, launcher::StartBeside, options.language);
  });
}
