#include "launcher/launcher.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "console/testing/scripted_terminal.hpp"

namespace launcher {
namespace {

struct LauncherTest : ::testing::Test {
  console::Screen screen;
  console::ScriptedTerminal term;
  console::WindowConsole con{term, screen, numeric::NumberBuild::Real48};
  std::vector<std::string> started;
  int result = 0;
  Starter starter = [this](const std::string& p) {
    started.push_back(p);
    return result;
  };
};

TEST_F(LauncherTest, MenuListsEveryProgramWithItsDescription) {
  EXPECT_THROW(launcher::Run(con, starter), console::ScriptExhausted);
  EXPECT_EQ(screen.row(3), "               rfcalc - RF design calculators for radio amateurs");
  EXPECT_EQ(screen.row(8), "      1  qelvo       Long Yagi antennas of 9 to 40 elements               [SR]");
  EXPECT_EQ(screen.row(10), "      2  tormelix    Inductance of wires, straps, coils and line sections");
  EXPECT_EQ(screen.row(16), "      5  picell      Pi and Pi-L matching cells                           [SR]");
  EXPECT_EQ(screen.row(20), "      7  vhfamp      Matching components of a VHF power amplifier stage   [SR]");
  // The footer says what the keys do: a digit starts its program at once.
  EXPECT_EQ(screen.row(23), "     Up/Down choose, Enter starts, 1-7 start at once, Esc or q leaves");
  EXPECT_EQ(screen.row(24), "     Ctrl-P saves the screen as text       [SR] screens in Serbian");
  EXPECT_EQ(screen.at(6, 8).attr, 0x71);
  EXPECT_EQ(screen.at(6, 10).attr, 0x1F);
}

TEST_F(LauncherTest, ArrowsWrapAroundAndEnterStarts) {
  term.keys("\x1b[A\r\x1b[B\r3q");  // the bar stays where the last start left it
  launcher::Run(con, starter);
  EXPECT_EQ(started, (std::vector<std::string>{"vhfamp", "qelvo", "pimatch"}));
}

TEST_F(LauncherTest, LeavesWithEscOrQ) {
  term.keys("\x1b");
  launcher::Run(con, starter);
  term.keys("Q");
  launcher::Run(con, starter);
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(screen.row(8), "");
}

TEST_F(LauncherTest, OtherKeysDoNothingAndAFailedStartIsShown) {
  result = -1;
  term.keys("9xZ\x1bOP\x1b[5~" "2");
  EXPECT_THROW(launcher::Run(con, starter), console::ScriptExhausted);
  EXPECT_EQ(started, (std::vector<std::string>{"tormelix"}));
  EXPECT_EQ(screen.row(25), "     tormelix could not be started");
}

}  // namespace
}  // namespace launcher
