#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "console/testing/built_program.hpp"
#include "console/testing/tmux_session.hpp"

namespace {

TEST(PinetEndToEnd, OneDesignInARealTerminal) {
  if (!console::TmuxSession::available()) GTEST_SKIP() << "tmux not available";
  console::TmuxSession tmux(console::builtProgram("pinet"));
  ASSERT_TRUE(tmux.waitFor("What is the source resistance [ohms]"));
  for (const char* entry : {"2000", "50", "12", "7"}) {
    tmux.type(entry);
    tmux.press("Enter");
  }
  ASSERT_TRUE(tmux.waitFor("Another run (Y/n) ?"));
  EXPECT_EQ(tmux.row(18), "         For source resistance of Rs = 2000.00 ohms,");
  EXPECT_EQ(tmux.row(20), "         loaded Q =    12 and at frequency f =       7.000 MHz");
  EXPECT_EQ(tmux.row(22), "         C1 =   120.94 pF  C2 =  619.22 pF  L1 =    4.779 uH");
  tmux.press("n");
  EXPECT_EQ(tmux.waitExit(), 0);
  EXPECT_TRUE(tmux.terminalRestored());
}

}  // namespace
