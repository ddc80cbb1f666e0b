#include "programs/run.hpp"

#include <memory>
#include <stdexcept>
#include <string>

#include "console/app.hpp"
#include "console/system_printer.hpp"

namespace programs {

numeric::NumberBuild numberBuild(const Program& program) {
  return program.numbers == Numbers::Extended ? numeric::NumberBuild::Extended : numeric::NumberBuild::Real48;
}

void runDialogue(const Program& program, Entry run, console::Terminal& terminal, console::Screen& screen,
                 console::Printer& printer) {
  if (auto* text = std::get_if<TextEntry>(&run)) {
    console::TextConsole con(terminal, screen, printer);
    (*text)(con);
  } else {
    console::WindowConsole con(terminal, screen, numberBuild(program));
    std::get<WindowEntry>(run)(con);
  }
}

int runMain(std::string_view name, Entry run) {
  const Program* program = find(name);
  if (!program) throw std::logic_error("not a registered program: " + std::string(name));
  return console::runProgram([&](console::Terminal& t, console::Screen& s) {
    if (program->console == ConsoleKind::Text) {
      auto printer = console::makeSystemPrinter();
      runDialogue(*program, run, t, s, *printer);
    } else {
      console::CapturePrinter none;  // the window programs print nothing
      runDialogue(*program, run, t, s, none);
    }
  });
}

}  // namespace programs
