#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "console/testing/built_program.hpp"
#include "console/testing/tmux_session.hpp"

namespace {

TEST(PicellEndToEnd, OnePiLDesignInARealTerminal) {
  if (!console::TmuxSession::available()) GTEST_SKIP() << "tmux not available";
  console::TmuxSession tmux(console::builtProgram("picell"));
  ASSERT_TRUE(tmux.waitFor("3 - Kraj"));
  tmux.press("Down");
  tmux.press("Enter");
  ASSERT_TRUE(tmux.waitFor("What is the source resistance [ohms]"));
  for (const char* entry : {"2000", "50", "", "12", "7"}) {
    if (*entry) tmux.type(entry);
    tmux.press("Enter");
  }
  ASSERT_TRUE(tmux.waitFor("Nova frekvencija (D/n) ?"));
  EXPECT_EQ(tmux.row(14), "         <RETURN> for default      316.23");
  EXPECT_EQ(tmux.row(20), "    C1 =    80.09 pF  C2 =  356.22 pF  L1 =     8.70 uH L2 =     2.62 uH");
  tmux.press("n");
  ASSERT_TRUE(tmux.waitFor("Odaberite opciju:"));
  tmux.press("Up");
  tmux.press("Escape");
  EXPECT_EQ(tmux.waitExit(), 0);
  EXPECT_TRUE(tmux.terminalRestored());
}

}  // namespace
