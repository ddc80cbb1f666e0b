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
  std::vector<std::string> arguments;  // of each start, joined
  int result = 0;
  Starter starter = [this](const std::string& p, const std::vector<std::string>& args) {
    started.push_back(p);
    std::string joined;
    for (const std::string& a : args) joined += (joined.empty() ? "" : " ") + a;
    arguments.push_back(joined);
    return result;
  };
};

TEST_F(LauncherTest, MenuListsEveryProgramWithItsDescription) {
  EXPECT_THROW(launcher::run(con, starter), console::ScriptExhausted);
  EXPECT_EQ(screen.row(3), "               rfcalc - RF design calculators for radio amateurs");
  EXPECT_EQ(screen.row(8), "      1  qelvo       Long Yagi antennas of 9 to 40 elements");
  EXPECT_EQ(screen.row(20), "      7  vhfamp      Matching components of a VHF power amplifier stage");
  EXPECT_EQ(screen.at(6, 8).attr, 0x71);
  EXPECT_EQ(screen.at(6, 10).attr, 0x1F);
}

TEST_F(LauncherTest, ArrowsWrapAroundAndEnterStarts) {
  term.keys("\x1b[A\r\x1b[B\r3q");  // the bar stays where the last start left it
  launcher::run(con, starter);
  EXPECT_EQ(started, (std::vector<std::string>{"vhfamp", "qelvo", "pimatch"}));
}

TEST_F(LauncherTest, LeavesWithEscOrQ) {
  term.keys("\x1b");
  launcher::run(con, starter);
  term.keys("Q");
  launcher::run(con, starter);
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(screen.row(8), "");
}

TEST_F(LauncherTest, OtherKeysDoNothingAndAFailedStartIsShown) {
  result = -1;
  term.keys(
      "9xZ\x1bOP\x1b[5~"
      "2");
  EXPECT_THROW(launcher::run(con, starter), console::ScriptExhausted);
  EXPECT_EQ(started, (std::vector<std::string>{"tormelix"}));
  EXPECT_EQ(screen.row(25), "     tormelix could not be started");
}

// Below each program written in Serbian, the language it starts in and the
// one L gives; L switches it between Serbian and English. The others get no
// argument.
TEST_F(LauncherTest, LanguageKeyChoosesTheLanguageOfTheTranslatedPrograms) {
  term.keys("1");
  EXPECT_THROW(launcher::run(con, starter), console::ScriptExhausted);
  const std::string serbian = "                     in Serbian (L: English)";
  for (int row : {9, 17, 21}) EXPECT_EQ(screen.row(row), serbian) << row;
  for (int row : {11, 13, 15, 19}) EXPECT_EQ(screen.row(row), "") << row;
  EXPECT_EQ(screen.at(22, 9).attr, 0x17);
  // The footer says what the keys do: a digit starts its program at once,
  // and Ctrl-C in a program is the way back here.
  EXPECT_EQ(screen.row(23), "     Up/Down choose, Enter or 1-7 starts, L language, Esc or q leaves");
  const std::string footer = "     Ctrl-C in a program returns to this menu; Ctrl-P saves the screen as text";
  EXPECT_EQ(screen.row(24), footer);
  EXPECT_EQ(screen.row(25), "");  // the footer ends inside its row

  term.keys("l7L5l2");
  EXPECT_THROW(launcher::run(con, starter), console::ScriptExhausted);
  EXPECT_EQ(started, (std::vector<std::string>{"qelvo", "vhfamp", "picell", "tormelix"}));
  EXPECT_EQ(arguments, (std::vector<std::string>{"--lang sr", "--lang en", "--lang sr", ""}));
  for (int row : {9, 17, 21}) EXPECT_EQ(screen.row(row), "                     in English (L: Serbian)") << row;
  EXPECT_EQ(screen.row(24), footer);
}

TEST_F(LauncherTest, StartsInTheLanguageItWasGiven) {
  term.keys("7");
  EXPECT_THROW(launcher::run(con, starter, console::Language::English), console::ScriptExhausted);
  EXPECT_EQ(arguments, (std::vector<std::string>{"--lang en"}));
  EXPECT_EQ(screen.row(20), "      7  vhfamp      Matching components of a VHF power amplifier stage");
}

}  // namespace
}  // namespace launcher
