#include <iostream>
#include <string>
#include <vector>

#ifndef __EMSCRIPTEN__
#include "cli/cli.hpp"
#endif
#include "console/app.hpp"
#include "launcher/launcher.hpp"
#include "programs/registry.hpp"

// rfcalc alone: the menu. rfcalc NAME: that calculator, full screen. With
// anything more: the command line.
int main(int argc, char** argv) {
  if (argc == 2) {
    const std::string name = argv[1];
    if (programs::find(name)) {
      launcher::ExecBeside(name);
      std::cerr << "rfcalc: " << name << " cannot be started\n";
      return 127;
    }
  }
#ifndef __EMSCRIPTEN__
  if (argc > 1) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return cli::Main(args, std::cin, std::cout, std::cerr);
  }
#endif
  return console::runProgram([](console::Terminal& t, console::Screen& s) {
    console::WindowConsole con(t, s, numeric::NumberBuild::Real48);
    con.identify("rfcalc", console::Language::English);
    launcher::Run(con, launcher::StartBeside);
  });
}
