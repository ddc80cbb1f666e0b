#include "programs/run.hpp"

namespace programs {

void runDialogue(const Program& program, Entry run, console::Terminal& terminal, console::Screen& screen,
                 console::Printer& printer) {
  if (auto* text = std::get_if<TextEntry>(&run)) {
    auto con = makeConsole<console::TextConsole>(program, terminal, screen, printer);
    (*text)(con);
  } else {
    auto con = makeConsole<console::WindowConsole>(program, terminal, screen, printer);
    std::get<WindowEntry>(run)(con);
  }
}

}  // namespace programs
