#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "console/testing/built_program.hpp"
#include "console/testing/tmux_session.hpp"

namespace {

// The real program in a real terminal: a wire analysis, then Q.
TEST(InductanceEndToEnd, WireAnalysisInARealTerminal) {
  if (!console::TmuxSession::available()) GTEST_SKIP() << "tmux not available";
  console::TmuxSession tmux(console::builtProgram("tormelix"));
  ASSERT_TRUE(tmux.waitFor("Program to calculate inductance V3.11 (9/1/86)"));
  tmux.type(" ");
  ASSERT_TRUE(tmux.waitFor("YOUR CHOICE"));
  // Caps Lock behaviour: a plain w answers W.
  tmux.type("w");
  tmux.press("Enter");
  ASSERT_TRUE(tmux.waitFor("All dimensions are consider in ( MM )"));
  for (const char* entry : {"a", "1", "100"}) {
    tmux.type(entry);
    tmux.press("Enter");
  }
  ASSERT_TRUE(tmux.waitFor("WANT HARD COPY"));
  EXPECT_EQ(tmux.row(11), "WIRE DIAMETER             1");
  EXPECT_EQ(tmux.row(12), "LENGTH                    100");
  EXPECT_EQ(tmux.row(14), "INDUCTANCE IN ( nH )      104.83");
  tmux.type("n");
  tmux.press("Enter");
  ASSERT_TRUE(tmux.waitFor("DO YOU WANT TO TRY OTHER VALUES ( Y OR N)"));
  tmux.type("n");
  tmux.press("Enter");
  ASSERT_TRUE(tmux.waitFor("O  P  T  I  O  N  S"));
  tmux.type("q");
  tmux.press("Enter");
  EXPECT_EQ(tmux.waitExit(), 0);
  EXPECT_TRUE(tmux.terminalRestored());
}

}  // namespace
