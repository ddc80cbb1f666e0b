// The real binaries in a real terminal and behind a pipe.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/testing/pty_session.hpp"
#include "console/testing/tmux_session.hpp"

namespace console {
namespace {

std::string binary(const char* name) {
  const char* dir = std::getenv("RFCALC_BIN_DIR");
  return std::string(dir ? dir : ".") + "/bin/" + name;
}

std::string pipeThrough(const std::string& input, const std::string& program, int* code) {
  std::string cmd = "printf '" + input + "' | " + program;
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int status = pclose(p);
  *code = WEXITSTATUS(status);
  return out;
}

class RealTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_F(RealTerminal, ArrowThenCtrlCRestoresTheTerminal) {
  TmuxSession t(binary("keyecho"));
  ASSERT_TRUE(t.waitFor("keys:"));
  t.press("Up");
  ASSERT_TRUE(t.waitFor("72"));
  EXPECT_EQ(t.row(2), "0");
  EXPECT_EQ(t.row(3), "72");
  t.press("Escape");
  ASSERT_TRUE(t.waitFor("27"));  // a lone Esc arrives as a key of its own
  t.press("C-c");
  EXPECT_EQ(t.waitExit(), 255);
  EXPECT_TRUE(t.terminalRestored());
  EXPECT_NE(t.screen().find("^C"), std::string::npos);  // the final screen stays visible
}

TEST_F(RealTerminal, SignalsRestoreTheTerminal) {
  for (int sig : {SIGTERM, SIGHUP}) {
    TmuxSession t(binary("keyecho"));
    ASSERT_TRUE(t.waitFor("keys:"));
    t.signal(sig);
    EXPECT_EQ(t.waitExit(), 128 + sig) << sig;
    EXPECT_TRUE(t.terminalRestored()) << sig;
  }
}

TEST_F(RealTerminal, HaltAndRuntimeErrorStop) {
  {
    TmuxSession t(binary("keyecho"));
    ASSERT_TRUE(t.waitFor("keys:"));
    t.type("h");
    EXPECT_EQ(t.waitExit(), 7);
    EXPECT_TRUE(t.terminalRestored());
  }
  TmuxSession t(binary("keyecho"));
  ASSERT_TRUE(t.waitFor("keys:"));
  t.type("r");
  EXPECT_EQ(t.waitExit(), 106);
  EXPECT_TRUE(t.terminalRestored());
  EXPECT_TRUE(t.waitFor("Runtime error 106 at 0000:0000."));
}

// Below the least window size a notice waits; keys typed meanwhile answer
// nothing the user can see, so they are dropped. Ctrl-C still ends the program.
TEST_F(RealTerminal, TooSmallTerminalShowsANoticeUntilEnlarged) {
  {
    TmuxSession t(binary("keyecho"), 30, 8);
    ASSERT_TRUE(t.waitFor("This program needs a terminal"));
    t.type("a");
    usleep(100000);
    t.resize(80, 25);
    ASSERT_TRUE(t.waitFor("keys:"));
    t.type("b");
    ASSERT_TRUE(t.waitFor("98"));
    EXPECT_EQ(t.row(2), "98") << t.screen();
    t.press("C-c");
    EXPECT_EQ(t.waitExit(), 255);
  }
  TmuxSession t(binary("keyecho"), 30, 8);
  ASSERT_TRUE(t.waitFor("This program needs a terminal"));
  t.press("C-c");
  EXPECT_EQ(t.waitExit(), 255);
  EXPECT_TRUE(t.terminalRestored());
}

// Between the whole screen, a window of it and the notice, no key typed
// outside the notice is lost.
TEST_F(RealTerminal, KeysTypedInAWindowAreKept) {
  TmuxSession t(binary("keyecho"), 60, 20);
  ASSERT_TRUE(t.waitFor("keys:"));
  t.type("a");
  t.resize(45, 14);
  t.type("b");
  t.resize(80, 25);
  t.type("c");
  ASSERT_TRUE(t.waitFor("99"));
  EXPECT_EQ(t.row(2), "97");
  EXPECT_EQ(t.row(3), "98");
  EXPECT_EQ(t.row(4), "99");
  t.press("C-c");
  EXPECT_EQ(t.waitExit(), 255);
}

// Without a shell that does job control there is nobody to hand the terminal
// to: Ctrl-Z stays a key.
TEST_F(RealTerminal, CtrlZIsAKeyWithoutJobControl) {
  TmuxSession t(binary("keyecho"));
  ASSERT_TRUE(t.waitFor("keys:"));
  t.press("C-z");
  ASSERT_TRUE(t.waitFor("26"));
  t.press("C-c");
  EXPECT_EQ(t.waitExit(), 255);
}

TEST(PtyTerminal, DumbOrUnsetTermIsRefusedWithAPointerToThePipe) {
  for (const char* term : {"dumb", ""}) {
    PtySession p(binary("keyecho"), {{"TERM", term}});
    EXPECT_EQ(p.waitExit(), 1) << term;
    EXPECT_NE(p.output().find("through a pipe"), std::string::npos) << p.output();
    EXPECT_EQ(p.output().find("\x1b["), std::string::npos) << term;  // not one escape sequence
    EXPECT_EQ(std::count(p.output().begin(), p.output().end(), '\n'), 1) << p.output();
  }
}

// What a terminal sends for typed é ° µ is UTF-8; the program gets the CP437
// characters (130, 248, 230), and nothing for a character CP437 lacks.
TEST(PtyTerminal, TypedUtf8ArrivesAsCp437) {
  PtySession p(binary("keyecho"), {{"LANG", "C.UTF-8"}});
  ASSERT_TRUE(p.waitFor("keys:"));
  p.type("\xC3\xA9\xC2\xB0\xE2\x82\xAC\xC2\xB5!");
  ASSERT_TRUE(p.waitFor("33"));
  p.type("\x03");
  EXPECT_EQ(p.waitExit(), 255);
  std::string out = p.output();
  size_t a = out.find("130"), b = out.find("248"), c = out.find("230");
  EXPECT_TRUE(a != std::string::npos && b != std::string::npos && c != std::string::npos && a < b && b < c) << out;
  EXPECT_EQ(out.find("195"), std::string::npos);  // the first byte of é
  EXPECT_EQ(out.find("226"), std::string::npos);  // the first byte of the euro sign
}

// Under a locale whose character set is not UTF-8 the screen's glyphs come in
// that set, or as one-column ASCII stand-ins: vhfamp's schematic stays drawn.
TEST(PtyTerminal, GlyphsFollowTheLocalesCharacterSet) {
  if (access(binary("vhfamp").c_str(), X_OK) != 0) GTEST_SKIP() << "not built";
  for (const char* lang : {"de_DE.ISO-8859-1", "C"}) {
    PtySession p(binary("vhfamp"), {{"LANG", lang}, {"LC_ALL", ""}, {"LC_CTYPE", ""}});
    ASSERT_TRUE(p.waitFor("Unesi Rul pojacavaca (O)?")) << lang << "\n" << p.output();
    p.type("\x03");
    p.waitExit();
    const std::string& out = p.output();
    EXPECT_NE(out.find("+---------------------------------------+"), std::string::npos) << lang;
    for (char c : out) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << lang;  // no UTF-8, no Latin-1 letter here
  }
  PtySession p(binary("vhfamp"), {{"LANG", "C.UTF-8"}, {"LC_ALL", ""}, {"LC_CTYPE", ""}});
  EXPECT_TRUE(p.waitFor("Unesi Rul pojacavaca (\xCE\xA9)?"));
  EXPECT_NE(p.output().find("\xE2\x94\x8C\xE2\x94\x80"), std::string::npos);  // the box's corner and line
}

// A terminal that nobody reads blocks the program's output; SIGTERM still
// ends it, with its exit code, instead of after the next key.
TEST(PtyTerminal, SignalEndsAProgramWhoseOutputIsBlocked) {
  PtySession p(binary("keyecho"));
  ASSERT_TRUE(p.waitFor("keys:"));
  // Each resize redraws the whole screen; unread, the redraws fill the
  // terminal's buffer until a write blocks.
  for (int i = 0; i < 300; ++i) {
    p.resize(80 + i % 2, 25);
    usleep(1000);
  }
  usleep(200000);
  p.signal(SIGTERM);
  EXPECT_EQ(p.waitExit(3000, false), 128 + SIGTERM);
}

TEST(PipeBackend, ScreenIsPrintedAtTheEndOfInput) {
  int code = -1;
  std::string out = pipeThrough("a\\033[B", binary("keyecho"), &code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out.substr(0, out.find('\n')), "keys:");
  EXPECT_NE(out.find("\n97\n0\n80\n"), std::string::npos);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 25);
  // Line ends of a script: "\n" alone and "\r\n" are one Enter each.
  out = pipeThrough("\\n\\n\\r\\n\\r\\r", binary("keyecho"), &code);
  EXPECT_NE(out.find("keys:\n13\n13\n13\n13\n13\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("keys:\n13\n13\n13\n13\n13\n13"), std::string::npos) << out;
  out = pipeThrough("x\\003", binary("keyecho"), &code);
  EXPECT_EQ(code, 255);
  out = pipeThrough("r", binary("keyecho"), &code);
  EXPECT_EQ(code, 106);
  EXPECT_NE(out.find("Runtime error 106 at 0000:0000.\n"), std::string::npos);
}

}  // namespace
}  // namespace console
