// The real terminal backend on a pseudo-terminal: the request to grow a small
// terminal to 80x25, sent once, and the size given back at exit.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "console/posix_terminal.hpp"
#include "console/testing/pty_emulator.hpp"

namespace console {
namespace {

using Requests = std::vector<std::string>;

struct Case {
  const char* what;
  int cols, rows;
  bool honours;
  const char* setting;  // RFCALC_RESIZE, or null when unset
  Requests atStart;     // "rows;cols" of each request sent before the program's first frame
  Requests atExit;      // and of those sent by the end
};

TEST(ResizeRequest, SentOnceAtStartAndTheSizeGivenBackAtExit) {
  const Case cases[] = {
      {"80x24 that grows", 80, 24, true, nullptr, {"25;80"}, {"25;80", "24;80"}},
      {"80x24 that stays (a tmux pane): nothing to give back", 80, 24, false, nullptr, {"25;80"}, {"25;80"}},
      {"a wide one is not asked to narrow", 120, 20, true, nullptr, {"25;120"}, {"25;120", "20;120"}},
      {"below the window's least size too", 30, 8, true, "1", {"25;80"}, {"25;80", "8;30"}},
      {"80x25 is left alone", 80, 25, true, nullptr, {}, {}},
      {"RFCALC_RESIZE=0 turns the request off", 80, 24, true, "0", {}, {}},
  };
  for (const Case& c : cases) {
    if (c.setting)
      setenv("RFCALC_RESIZE", c.setting, 1);
    else
      unsetenv("RFCALC_RESIZE");
    PtyEmulator emulator(c.cols, c.rows, c.honours);
    Screen screen;
    screen.at(1, 1).ch = 'x';
    screen.setCursor(2, 1);
    {
      PosixTerminal terminal(emulator.fd(), emulator.fd());
      terminal.present(screen);
      screen.at(2, 1).ch = 'y';
      screen.setCursor(3, 1);
      terminal.present(screen);
      EXPECT_EQ(emulator.resizeRequests(), c.atStart) << c.what;
      terminal.restore(&screen);
    }
    EXPECT_EQ(emulator.resizeRequests(), c.atExit) << c.what;
    const std::string out = emulator.output();
    // Both frames reached the terminal, the final screen before the size went back.
    ASSERT_LT(out.find('x'), out.rfind('y')) << c.what;
    if (c.atExit.size() == 2) {
      EXPECT_GT(out.rfind("\x1b[8;"), out.rfind('y')) << c.what;
    }
  }
  unsetenv("RFCALC_RESIZE");
}

}  // namespace
}  // namespace console
