#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "console/testing/built_program.hpp"
#include "console/testing/tmux_session.hpp"

namespace {

TEST(CoilhelixEndToEnd, CoilThenHelixInARealTerminal) {
  if (!console::TmuxSession::available()) GTEST_SKIP() << "tmux not available";
  console::TmuxSession tmux(console::builtProgram("coilhelix"));
  ASSERT_TRUE(tmux.waitFor("Working Frequency (MHz) ="));
  EXPECT_EQ(tmux.row(4), "                     C O I L   A N D   H E L I X");
  tmux.enter("100");
  ASSERT_TRUE(tmux.waitFor("Coil, Helix or Quit (c/h/Q) ="));
  tmux.type("c");
  ASSERT_TRUE(tmux.waitFor("Coil Inductance (nH) ="));
  for (const char* entry : {"1000", "10", "20"}) tmux.enter(entry);
  ASSERT_TRUE(tmux.waitFor("New Coil Dim./Induct. (y/N) ="));
  EXPECT_EQ(tmux.row(17), "           Turns Numb. =   15.8");
  EXPECT_EQ(tmux.row(18), "           Wire Diam. (Space Between Turns) =    0.6  to    0.8 mm");
  EXPECT_EQ(tmux.row(19), "           Wire Diam. (No Space Between Turns) =  1.3");
  EXPECT_EQ(tmux.row(20), "           Coil Qu = 197.0");
  tmux.type("n");
  ASSERT_TRUE(tmux.waitFor("Change Coil-Helix Choice (y/N) ="));
  tmux.type("n");
  ASSERT_TRUE(tmux.waitFor("New Choice or Quit ? (C/q) ="));
  tmux.type("C");
  // A new frequency is asked below the question.
  ASSERT_TRUE(tmux.waitFor("(C/q) =\n\n\n           Working Frequency (MHz) ="));
  tmux.enter("144");
  tmux.type("h");
  ASSERT_TRUE(tmux.waitFor("Helix Inductance (nH) ="));
  tmux.enter("100");
  tmux.enter("87");
  ASSERT_TRUE(tmux.waitFor("(> 95.7 mm) ="));
  tmux.enter("100");
  ASSERT_TRUE(tmux.waitFor("New Helix Dim./Induct. (y/N) ="));
  std::string screen = tmux.screen();
  EXPECT_NE(screen.find("           Helix Coil  Mean  Diam. =  47.8 mm\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("           Helix Coil Lenght =  56.5 mm\n"), std::string::npos) << screen;
  tmux.type("n");
  tmux.type("n");
  ASSERT_TRUE(tmux.waitFor("New Choice or Quit ? (C/q) ="));
  tmux.type("q");
  EXPECT_EQ(tmux.waitExit(), 0);
  EXPECT_TRUE(tmux.terminalRestored());
}

}  // namespace
