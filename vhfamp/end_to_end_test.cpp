#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "console/testing/built_program.hpp"
#include "console/testing/tmux_session.hpp"

namespace {

TEST(VhfampEndToEnd, WorkedExampleInARealTerminal) {
  if (!console::TmuxSession::available()) GTEST_SKIP() << "tmux not available";
  console::TmuxSession tmux(console::builtProgram("vhfamp"));
  ASSERT_TRUE(tmux.waitFor("Unesi Rul pojacavaca (Ω)?"));
  EXPECT_EQ(tmux.row(2), "                   │ Proracun VHF pojacavaca               │");
  EXPECT_EQ(tmux.row(8), "            o───┤├───┬──OOOOO─────┼┤     Rc              C4═╪═");
  EXPECT_EQ(tmux.row(9), "            ↑        │         ↑  │└┐    Cout               │    Riz");
  tmux.type("abc");
  tmux.press("Enter");
  for (const char* entry : {"50", "5", "50", "12", "10", "144", "30", "5"}) {
    tmux.type(entry);
    tmux.press("Enter");
  }
  ASSERT_TRUE(tmux.waitFor("Jos jedan proracun (Y,N)?"));
  EXPECT_EQ(tmux.row(14), std::string(80, '_'));
  const char* rows[] = {"C1 = 17 pF", "C2 = 32 pF", "C3 = 31 pF", "C4 = 54 pF",
                        "L1 = 28 nH", "L3 = 41 nH", "L4 = 59 nH"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(tmux.row(16 + i), rows[i]);
  tmux.press("N");
  tmux.press("q");
  EXPECT_EQ(tmux.waitExit(), 0);
  EXPECT_TRUE(tmux.terminalRestored());
}

}  // namespace
