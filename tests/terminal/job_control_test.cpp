// Job control in a shell that has it (bash in tmux), and the launcher's
// hand-over: a stopped program gives the shell its terminal as it was, and
// goes on where it stopped once brought back.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "console/testing/tmux_session.hpp"

namespace {

using console::TmuxSession;

std::string binary(const char* name) {
  const char* dir = std::getenv("RFCALC_BIN_DIR");
  return std::string(dir ? dir : ".") + "/bin/" + name;
}

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Waits for a file the shell writes.
std::string waitFile(const std::string& path) {
  for (int i = 0; i < 250; ++i) {
    std::string s = readFile(path);
    if (!s.empty()) return s;
    usleep(20000);
  }
  return "";
}

const std::string kPinetResult = readFile(PINET_SCREEN);

class JobControl : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available() || !TmuxSession::shellAvailable()) GTEST_SKIP() << "needs tmux and bash";
    if (access(binary("pinet").c_str(), X_OK) != 0 || access(binary("rfcalc").c_str(), X_OK) != 0)
      GTEST_SKIP() << "not built";
  }
  // The shell's `stty -g` into a file of the session's folder.
  static std::string stty(TmuxSession& t, const std::string& name) {
    std::string path = t.dir() + "/" + name;
    t.command("stty -g > " + path);
    return waitFile(path);
  }
  // After `fg; echo exit=$?`: the rest of pinet's worked design from the
  // prompt shown, its result screen, its end, and the shell's modes as before.
  static void finishDesign(TmuxSession& t, const char* prompt, const char* keys, bool launcher,
                           const std::string& before) {
    ASSERT_TRUE(t.waitFor(prompt));
    t.type(keys);
    ASSERT_TRUE(t.waitFor("Another run (Y/n) ?"));
    EXPECT_EQ(t.screen(), kPinetResult);
    t.type("n");
    if (launcher) {
      // What pinet leaves unread is dropped: the menu's q comes once it is back.
      ASSERT_TRUE(t.waitFor("rfcalc - RF design calculators"));
      t.type("q");
    }
    ASSERT_TRUE(t.waitFor("exit=0"));
    EXPECT_EQ(stty(t, "after"), before);
  }
};

struct Stop {
  const char* what;
  const char* program;  // run from the shell
  const char* choose;   // keys that reach pinet from there
  int signal;           // sent from outside; 0: Ctrl-Z typed
};

void PrintTo(const Stop& s, std::ostream* os) { *os << s.what; }

class StopAndResume : public JobControl, public ::testing::WithParamInterface<Stop> {};

TEST_P(StopAndResume, TheShellGetsASaneTerminalAndTheDesignCompletes) {
  const Stop& s = GetParam();
  TmuxSession t{TmuxSession::Shell{}};
  std::string before = stty(t, "before");
  ASSERT_FALSE(before.empty());
  t.command(binary(s.program));
  if (*s.choose) {
    ASSERT_TRUE(t.waitFor("rfcalc - RF design calculators"));
    t.type(s.choose);
  }
  ASSERT_TRUE(t.waitFor("What is the source resistance"));
  t.type("2000\r50\r");
  ASSERT_TRUE(t.waitFor("Enter desired loaded Q"));
  if (s.signal != 0)
    t.signalChild(s.program, s.signal);
  else
    t.press("C-z");
  ASSERT_TRUE(t.waitFor("Stopped")) << t.screen();
  // Raw mode and the output modes are undone while the shell has the terminal
  // (a SIGSTOP cannot be caught, so only the resumption is checked there).
  if (s.signal != SIGSTOP) {
    EXPECT_EQ(stty(t, "during"), before);
  }
  t.command("fg; echo exit=$?");
  // Raw again and redrawn in full: the shell's lines are gone.
  for (int i = 0; i < 100 && t.screen().find("Stopped") != std::string::npos; ++i) usleep(20000);
  finishDesign(t, "Enter desired loaded Q", "12\r7\r", *s.choose != '\0', before);
}

const Stop kStops[] = {
    {"kill_TSTP", "pinet", "", SIGTSTP},
    {"kill_STOP", "pinet", "", SIGSTOP},
    {"ctrl_Z", "pinet", "", 0},
    {"ctrl_Z_under_the_launcher", "rfcalc", "6", 0},
    {"kill_TSTP_to_the_launcher", "rfcalc", "6", SIGTSTP},
};

INSTANTIATE_TEST_SUITE_P(Ways, StopAndResume, ::testing::ValuesIn(kStops),
                         [](const ::testing::TestParamInfo<Stop>& info) { return std::string(info.param.what); });

// `pinet &` must not take the terminal's settings while the shell owns them:
// it waits, stopped, until `fg`, and restores the shell's own modes at the end.
TEST_F(JobControl, StartedInTheBackgroundItWaitsForTheForeground) {
  TmuxSession t{TmuxSession::Shell{}};
  std::string before = stty(t, "before");
  ASSERT_FALSE(before.empty());
  // It starts once the shell is back at its prompt, in the line editor's
  // own modes.
  t.command("(sleep 0.3; exec " + binary("pinet") + ") &");
  usleep(600000);
  t.command("jobs");
  ASSERT_TRUE(t.waitFor("Stopped"));
  EXPECT_EQ(t.screen().find("What is the source resistance"), std::string::npos);
  EXPECT_EQ(stty(t, "during"), before);
  t.command("fg; echo exit=$?");
  finishDesign(t, "What is the source resistance", "2000\r50\r12\r7\r", false, before);
}

// The launcher keeps the terminal raw across the hand-over: keys typed ahead
// reach the program, none raises a signal, and what the program leaves unread
// is dropped instead of choosing the next one.
TEST_F(JobControl, LauncherHandsTypedAheadKeysToTheProgram) {
  TmuxSession t(binary("rfcalc"));
  ASSERT_TRUE(t.waitFor("rfcalc - RF design calculators"));
  t.type("62000\r50\r12\r7\r");
  ASSERT_TRUE(t.waitFor("Another run (Y/n) ?"));
  EXPECT_EQ(t.screen(), kPinetResult);
  t.type("n5");
  ASSERT_TRUE(t.waitFor("rfcalc - RF design calculators"));
  usleep(300000);
  EXPECT_NE(t.screen().find("rfcalc - RF design calculators"), std::string::npos) << t.screen();
  // Ctrl-\ and Ctrl-Z, typed while the program starts, are keys for it, not
  // signals that end or stop the menu.
  t.type("6");
  t.press("C-\\\\");
  t.press("C-z");
  ASSERT_TRUE(t.waitFor("What is the source resistance"));
  usleep(200000);
  t.press("C-c");
  ASSERT_TRUE(t.waitFor("rfcalc - RF design calculators"));
  t.type("q");
  EXPECT_EQ(t.waitExit(), 0);
  EXPECT_TRUE(t.terminalRestored());
}

}  // namespace
