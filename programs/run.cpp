#include "programs/run.hpp"

namespace programs {

void runDialogue(const Program& program, Entry run, console::Terminal& terminal, console::Screen& screen,
                 console::Printer& printer, console::Language language) {
  std::visit(
      [&](auto entry) {
        using F = decltype(entry);
        constexpr bool text = std::is_same_v<F, TextEntry> || std::is_same_v<F, TranslatedTextEntry>;
        using Console = std::conditional_t<text, console::TextConsole, console::WindowConsole>;
        auto con = makeConsole<Console>(program, terminal, screen, printer, language);
        if constexpr (std::is_same_v<F, TextEntry> || std::is_same_v<F, WindowEntry>) {
          entry(con);
        } else {
          entry(con, language);
        }
      },
      run);
}

}  // namespace programs
