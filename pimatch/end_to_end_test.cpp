#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "console/testing/built_program.hpp"
#include "console/testing/tmux_session.hpp"

namespace {

TEST(PimatchEndToEnd, DesignAndTwoPageSweepInARealTerminal) {
  if (!console::TmuxSession::available()) GTEST_SKIP() << "tmux not available";
  console::TmuxSession tmux(console::builtProgram("pimatch"));
  ASSERT_TRUE(tmux.waitFor("Amplifier output impedance [ohms]"));
  tmux.enter("50");
  ASSERT_TRUE(tmux.waitFor("<RETURN> for 50 ohms"));
  for (const char* entry : {"12.5", "3.5", "7.5", "100"}) tmux.enter(entry);
  ASSERT_TRUE(tmux.waitFor("Check VSWR vs frequency (Y/n)"));
  EXPECT_EQ(tmux.row(9), "         Capacitance at the source end:  C1 =     1771.801 pF");
  EXPECT_EQ(tmux.row(11), "         Capacitance at the load end:    C2 =     3063.124 pF");
  EXPECT_EQ(tmux.row(13), "         L =        0.654 uH");
  EXPECT_EQ(tmux.row(15), "         Loaded Q =   4.25");

  tmux.press("Enter");
  ASSERT_TRUE(tmux.waitFor("Start frequency [MHz]"));
  EXPECT_EQ(tmux.row(17), "         Check VSWR vs frequency (Y/n)  Y");
  for (const char* entry : {"3", ".5", "20", "200"}) tmux.enter(entry);
  ASSERT_TRUE(tmux.waitFor("Press any key"));
  EXPECT_EQ(tmux.row(2), "         f [MHz]      VSWR      Norm. Delay   Loss [dB]");
  EXPECT_EQ(tmux.row(4), "          3.500       3.667       1.946       0.042");
  EXPECT_EQ(tmux.row(7), "          5.000       1.176       4.033       0.088");
  EXPECT_EQ(tmux.row(12), "          7.500      32.310       1.457       0.032");
  EXPECT_EQ(tmux.row(18).substr(0, 15), "         10.500");

  tmux.press("Space");
  ASSERT_TRUE(tmux.waitFor("Another run (Y/n) ?"));
  EXPECT_EQ(tmux.row(4).substr(0, 15), "         11.000");
  EXPECT_EQ(tmux.row(8).substr(0, 15), "         13.000");
  EXPECT_EQ(tmux.row(9), "");
  tmux.press("Escape");
  EXPECT_EQ(tmux.waitExit(), 0);
  EXPECT_TRUE(tmux.terminalRestored());
}

}  // namespace
