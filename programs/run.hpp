// Runs a registered program's dialogue in the console and number build its
// registry line names: main() of every program, and the tests that run all.
#pragma once

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "console/app.hpp"
#include "console/language.hpp"
#include "console/printer.hpp"
#include "console/screen.hpp"
#include "console/system_printer.hpp"
#include "console/terminal.hpp"
#include "console/text_console.hpp"
#include "console/window_console.hpp"
#include "programs/options.hpp"
#include "programs/registry.hpp"

namespace programs {

// A dialogue's entry point, <name>::run; a translated dialogue's takes the
// language of the run.
using TextEntry = void (*)(console::TextConsole&);
using WindowEntry = void (*)(console::WindowConsole&);
using TranslatedTextEntry = void (*)(console::TextConsole&, console::Language);
using TranslatedWindowEntry = void (*)(console::WindowConsole&, console::Language);
using Entry = std::variant<TextEntry, WindowEntry, TranslatedTextEntry, TranslatedWindowEntry>;

// The window console's number build of a window program.
inline console::NumberBuild numberBuild(const Program& program) {
  return program.numbers == Numbers::Extended ? console::NumberBuild::Extended : console::NumberBuild::Real48;
}

// The program's console on the terminal and screen; the line console prints
// to the printer. The console's own messages (a saved screen, the look-back
// hint) are in the language the dialogue speaks in this run.
template <class Console>
Console makeConsole(const Program& program, console::Terminal& terminal, console::Screen& screen,
                    console::Printer& printer, console::Language language = console::Language::Serbian) {
  Console con = [&] {
    if constexpr (std::is_same_v<Console, console::TextConsole>) {
      return Console(terminal, screen, printer);
    } else {
      return Console(terminal, screen, numberBuild(program));
    }
  }();
  con.identify(program.name, program.translated() ? language : program.speaks);
  return con;
}

// The registered program of that name; a name not in the registry is a fault
// of the caller.
inline const Program& registered(std::string_view name) {
  const Program* p = find(name);
  if (!p) throw std::logic_error("not a registered program: " + std::string(name));
  return *p;
}

// Builds the program's console and runs the dialogue on it, in the language
// (a dialogue that speaks English only ignores it).
void runDialogue(const Program& program, Entry run, console::Terminal& terminal, console::Screen& screen,
                 console::Printer& printer, console::Language language = console::Language::Serbian);

// main() of the program of that name: its dialogue on this process's
// terminal, in the language its command line and environment choose; the
// exit code (2 for a command line that is not understood). A template, so
// that a program links only its own console.
template <class Console, class Start>
int runMainWith(std::string_view name, int argc, const char* const* argv, Start start) {
  const Program& program = registered(name);
  const Options options = parseOptions(argc, argv, std::getenv("RFCALC_LANG"));
  if (int code = commandLineExit(name, options); code >= 0) return code;
  return console::runProgram([&](console::Terminal& t, console::Screen& s) {
    if constexpr (std::is_same_v<Console, console::TextConsole>) {
      auto printer = console::makeSystemPrinter();
      Console con = makeConsole<Console>(program, t, s, *printer, options.language);
      start(con, options.language);
    } else {
      console::CapturePrinter none;  // the window programs print nothing
      Console con = makeConsole<Console>(program, t, s, none, options.language);
      start(con, options.language);
    }
  });
}

template <class Console>
int runMain(std::string_view name, void (*run)(Console&, console::Language), int argc, const char* const* argv) {
  return runMainWith<Console>(name, argc, argv, run);
}

// A dialogue that speaks English only takes the options too, without effect.
template <class Console>
int runMain(std::string_view name, void (*run)(Console&), int argc, const char* const* argv) {
  return runMainWith<Console>(name, argc, argv, [run](Console& con, console::Language) { run(con); });
}

// main() of a registered program, whichever console its entry takes.
inline int runMain(const Program& program, Entry run, int argc, const char* const* argv) {
  return std::visit([&](auto entry) { return runMain(program.name, entry, argc, argv); }, run);
}

}  // namespace programs
