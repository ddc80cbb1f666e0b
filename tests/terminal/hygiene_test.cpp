#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/testing/built_program.hpp"
#include "console/testing/tmux_session.hpp"
#include "programs/registry.hpp"

namespace {

using console::TmuxSession;

struct Program {
  std::string name;
  std::string firstScreen;  // a text of the first screen, seen once it is drawn; "": any text
};

// Every registered program and the launcher.
std::vector<Program> everyProgram() {
  const std::map<std::string_view, std::string> firstScreens = {{"qelvo", "PROGRAM QELVO"},
                                                                {"pinet", "What is the source resistance"}};
  std::vector<Program> all;
  for (const programs::Program& p : programs::kPrograms) {
    auto text = firstScreens.find(p.name);
    all.push_back({std::string(p.name), text == firstScreens.end() ? "" : text->second});
  }
  all.push_back({"rfcalc", "rfcalc - RF design calculators"});
  return all;
}

void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

class EveryProgram : public ::testing::TestWithParam<Program> {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    if (access(console::builtProgram(GetParam().name).c_str(), X_OK) != 0) GTEST_SKIP() << "not built";
  }
  std::string path() const { return console::builtProgram(GetParam().name); }
  // Waits for the first screen: its known text, or any text at all.
  static bool started(TmuxSession& t, const Program& p) {
    if (!p.firstScreen.empty()) return t.waitFor(p.firstScreen);
    for (int i = 0; i < 250; ++i) {
      if (t.screen().find_first_not_of(" \n") != std::string::npos) return true;
      usleep(20000);
    }
    return false;
  }
};

TEST_P(EveryProgram, CtrlCEndsWith255AndRestoresTheTerminal) {
  TmuxSession t(path());
  ASSERT_TRUE(started(t, GetParam()));
  std::string before = t.screen();
  t.press("C-c");
  EXPECT_EQ(t.waitExit(), 255);
  EXPECT_TRUE(t.terminalRestored());
  // The final screen stays readable after the program has gone.
  std::string after = t.screen();
  EXPECT_NE(after.find_first_not_of(" \n"), std::string::npos);
}

TEST_P(EveryProgram, SigtermAndSighupRestoreTheTerminal) {
  for (int sig : {SIGTERM, SIGHUP}) {
    TmuxSession t(path());
    ASSERT_TRUE(started(t, GetParam()));
    t.signal(sig);
    EXPECT_EQ(t.waitExit(), 128 + sig) << sig;
    EXPECT_TRUE(t.terminalRestored()) << sig;
  }
}

// Ctrl-C, SIGTERM and SIGHUP act at once behind a long paste: the keys queued
// before them are dropped, however long each refusal's tone would last.
TEST_P(EveryProgram, InterruptsActAtOnceBehindA100kBPaste) {
  struct {
    const char* how;
    int sig;  // 0: Ctrl-C typed
    int code;
  } ways[] = {{"Ctrl-C", 0, 255}, {"SIGTERM", SIGTERM, 128 + SIGTERM}, {"SIGHUP", SIGHUP, 128 + SIGHUP}};
  for (const auto& w : ways) {
    TmuxSession t(path());
    ASSERT_TRUE(started(t, GetParam()));
    t.paste(std::string(100000, 'x'));
    usleep(100000);  // the program is busy with the paste
    auto start = std::chrono::steady_clock::now();
    if (w.sig == 0)
      t.press("C-c");
    else
      t.signal(w.sig);
    EXPECT_EQ(t.waitExit(), w.code) << w.how;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // Generous for a loaded machine; it takes a few tens of milliseconds.
    EXPECT_LT(ms, 1000) << w.how;
    EXPECT_TRUE(t.terminalRestored()) << w.how;
  }
}

// Refused keys pasted into a field cost one refusal tone, not one each: the
// value typed after the burst is read at once.
TEST(PastedIntoAField, TheEntryAfterTheBurstIsReadWithinASecond) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession t(console::builtProgram("pinet"));
  ASSERT_TRUE(t.waitFor("What is the source resistance"));
  t.paste(std::string(10000, 'x'));
  const auto start = std::chrono::steady_clock::now();
  t.enter("2000");
  EXPECT_TRUE(t.waitFor("What is the load resistance", 1000)) << t.screen();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_LT(ms.count(), 1000);
  t.press("C-c");
  EXPECT_EQ(t.waitExit(), 255);
}

// The whole notice, wrapped and centred, in a terminal too small for a window.
const char kNotice30x8[] =
    "\n"
    "This program needs a terminal\n"
    "   of at least 40 x 12, and\n"
    "  80 x 25 to show its whole\n"
    "screen; this one is 30 x 8. It\n"
    "  goes on when the window is\n"
    "          enlarged.\n"
    "\n";

TEST_P(EveryProgram, TooSmallTerminalWaitsUntilEnlarged) {
  TmuxSession t(path(), 30, 8);
  ASSERT_TRUE(t.waitFor("enlarged."));
  EXPECT_EQ(t.screen(), kNotice30x8);
  t.resize(80, 25);
  ASSERT_TRUE(started(t, GetParam()));
  EXPECT_EQ(t.screen().find("needs a terminal"), std::string::npos);
  t.press("C-c");
  EXPECT_EQ(t.waitExit(), 255);
  EXPECT_TRUE(t.terminalRestored());
}

TEST_P(EveryProgram, CtrlCEndsTheNoticeWith255) {
  TmuxSession t(path(), 30, 8);
  ASSERT_TRUE(t.waitFor("enlarged."));
  t.press("C-c");
  EXPECT_EQ(t.waitExit(), 255);
  EXPECT_TRUE(t.terminalRestored());
}

TEST_P(EveryProgram, ResizeKeepsTheScreen) {
  TmuxSession t(path());
  ASSERT_TRUE(started(t, GetParam()));
  usleep(100000);
  std::string before = t.screen();
  t.resize(100, 30);
  usleep(150000);
  // A larger terminal shows the same screen at its top left.
  EXPECT_EQ(t.screen().substr(0, before.size()), before);
  // Through a window, then the notice, and back: not a cell is lost.
  t.resize(60, 20);
  usleep(150000);
  t.resize(30, 8);
  ASSERT_TRUE(t.waitFor("enlarged."));
  t.resize(80, 25);
  usleep(150000);
  usleep(150000);
  EXPECT_EQ(t.screen(), before);
  t.press("C-c");
  EXPECT_EQ(t.waitExit(), 255);
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryProgram, ::testing::ValuesIn(everyProgram()),
                         [](const ::testing::TestParamInfo<Program>& info) { return info.param.name; });

}  // namespace
