// Printouts through a real print service: a cupsd of the test's own whose
// default queue writes each job to a file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "console/halt.hpp"
#include "console/screen.hpp"
#include "console/testing/built_program.hpp"
#include "console/testing/scripted_terminal.hpp"
#include "console/testing/tmux_session.hpp"
#include "console/text_console.hpp"
#include "qelvo/dialogue.hpp"

#ifndef HAVE_PRINT_HELPER
#define HAVE_PRINT_HELPER 0  // built without the CUPS headers
#endif

namespace {

std::string run(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

// Runs a shell command with the given environment entries set meanwhile.
std::string runWith(const std::string& env, const std::string& cmd) { return run(env + " " + cmd); }

class PrintService : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { startService(); }
  static void startService() {
    if (!HAVE_PRINT_HELPER || access("/usr/sbin/cupsd", X_OK) != 0 || geteuid() != 0) return;
    if (dir_.empty()) {
      char tmpl[] = "/tmp/rfcalc-cups-XXXXXX";
      if (!mkdtemp(tmpl)) return;
      chmod(tmpl, 0755);  // the filters run as the print service's own user
      dir_ = std::string(tmpl) + "/cups";
    }
    std::string sock = run(std::string(CUPS_FIXTURE) + " start " + dir_);
    if (sock.empty()) return;
    sock.pop_back();
    setenv("CUPS_SERVER", sock.c_str(), 1);
    running_ = true;
  }
  static void TearDownTestSuite() {
    if (!dir_.empty()) {
      run(std::string(CUPS_FIXTURE) + " stop " + dir_ + " && rm -rf " + dir_.substr(0, dir_.rfind('/')));
    }
    unsetenv("CUPS_SERVER");
  }
  void SetUp() override {
    if (!HAVE_PRINT_HELPER) GTEST_SKIP() << "built without the print helper";
    if (!running_) GTEST_SKIP() << "no print service can be started here (needs cupsd and root)";
    std::remove((dir_ + "/out/printed.txt").c_str());
  }

  // Waits for the queue's file to hold a complete job.
  static std::string printed(size_t atLeast) {
    std::string path = dir_ + "/out/printed.txt";
    for (int i = 0; i < 200; ++i) {
      std::ifstream f(path, std::ios::binary);
      std::stringstream ss;
      ss << f.rdbuf();
      if (ss.str().size() >= atLeast && run("CUPS_SERVER=" + dir_ + "/cups.sock lpstat -o").empty()) return ss.str();
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return "";
  }

  static void stopService() {
    run(std::string(CUPS_FIXTURE) + " stop " + dir_);
    running_ = false;
  }

  static inline std::string dir_;
  static inline bool running_ = false;
};

TEST_F(PrintService, OnePrintoutIsOneTextJob) {
  std::string screen = run("printf 'x' | " + console::builtProgram("printdemo"));
  EXPECT_NE(screen.find("printed\nafter\n"), std::string::npos) << screen;
  std::string want = "Frekvencija   ( MHz )" + std::string(18, ' ') +
                     " 144 \r\nUgao  \xC2\xB1"
                     "5\xC2\xB0\r\n";
  EXPECT_EQ(printed(want.size()), want);
}

// A printout that cannot be sent: the program's message, a key, and it goes on.
void expectNoPrinter() {
  std::string screen = run("printf 'x' | " + console::builtProgram("printdemo"));
  EXPECT_NE(screen.find("no printer\nafter\n"), std::string::npos) << screen;
  screen = run("printf ' w\\ra\\r1\\r100\\ry\\r' | " + console::builtProgram("tormelix"));
  EXPECT_NE(screen.find("PRINTER NOT AVAILABLE - PRESS ANY KEY"), std::string::npos) << screen;
  EXPECT_NE(screen.find("INDUCTANCE IN ( nH )      104.83"), std::string::npos) << screen;
}

TEST_F(PrintService, WithoutAServiceTheProgramSaysSoAndGoesOn) {
  stopService();
  expectNoPrinter();
  startService();
}

// A job accepted into a stopped queue is not a printout yet: the program says
// that it waits, in its own language.
TEST_F(PrintService, PausedQueueIsReportedAsWaiting) {
  run("CUPS_SERVER=" + dir_ + "/cups.sock cupsdisable textfile");
  std::string tormelix = run("printf ' w\\ra\\r1\\r100\\ry\\r' | " + console::builtProgram("tormelix"));
  std::string qelvo = run("printf ' 144\\r9\\r19.6\\r1\\rdD10\\r6\\r    D ' | " + console::builtProgram("qelvo"));
  std::string queued = run("CUPS_SERVER=" + dir_ + "/cups.sock lpstat -o textfile");
  run("CUPS_SERVER=" + dir_ + "/cups.sock cancel -a textfile; CUPS_SERVER=" + dir_ + "/cups.sock cupsenable textfile");
  EXPECT_NE(tormelix.find("PRINTER PAUSED - THE JOB WAITS IN THE QUEUE - PRESS ANY KEY"), std::string::npos)
      << tormelix;
  EXPECT_NE(qelvo.find("Stampac je pauziran, posao ceka u redu - pritisnite bilo koji taster"), std::string::npos)
      << qelvo;
  EXPECT_EQ(std::count(queued.begin(), queued.end(), '\n'), 2) << queued;
}

// A printer whose device fails after the job was accepted: not a success.
TEST_F(PrintService, FailingPrinterIsNotReportedAsPrinted) {
  std::string screen = runWith(
      "PRINTER=broken", "sh -c \"printf ' w\\ra\\r1\\r100\\ry\\r' | " + console::builtProgram("tormelix") + "\"");
  run("CUPS_SERVER=" + dir_ + "/cups.sock cancel -a broken");
  EXPECT_NE(screen.find("- PRESS ANY KEY"), std::string::npos) << screen;
  EXPECT_NE(screen.find("INDUCTANCE IN ( nH )      104.83"), std::string::npos) << screen;
}

// A queue that asks for a password, reached where the service cannot tell the
// user from the socket: the helper declines, never prompting on the terminal
// (where the next keys typed would go to the server), and the program says it
// has no printer.
TEST_F(PrintService, PasswordIsNeverAskedFor) {
  if (!console::TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  std::string port = run("cat " + dir_ + "/port");
  ASSERT_FALSE(port.empty());
  port.pop_back();
  std::string server = std::getenv("CUPS_SERVER");
  setenv("CUPS_SERVER", ("127.0.0.1:" + port).c_str(), 1);
  setenv("PRINTER", "secret", 1);
  console::TmuxSession t(console::builtProgram("tormelix"));
  setenv("CUPS_SERVER", server.c_str(), 1);
  unsetenv("PRINTER");
  ASSERT_TRUE(t.waitFor("INDUCTANCE"));
  t.type(" w\ra\r1\r100\ry\r");
  ASSERT_TRUE(t.waitFor("PRINTER NOT AVAILABLE - PRESS ANY KEY")) << t.screen();
  EXPECT_EQ(t.screen().find("assword"), std::string::npos) << t.screen();
  t.type("x");
  ASSERT_TRUE(t.waitFor("DO YOU WANT TO TRY OTHER VALUES"));
  t.press("C-c");
  EXPECT_EQ(t.waitExit(), 255);
}

TEST(PrintHelper, RefusesInputBeyondOneMegabyte) {
  if (!HAVE_PRINT_HELPER) GTEST_SKIP() << "built without the print helper";
  char path[] = "/tmp/rfcalc-big-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  std::string big(2 << 20, 'x');
  ASSERT_EQ(write(fd, big.data(), big.size()), static_cast<ssize_t>(big.size()));
  close(fd);
  std::string out = run(console::builtProgram("rfcalc-print") + " title < " + path + " 2>&1; echo code=$?");
  unlink(path);
  EXPECT_NE(out.find("larger than"), std::string::npos) << out;
  EXPECT_NE(out.find("code=4"), std::string::npos) << out;
}

// A program with a print helper beside it that never ends (a copy of
// tormelix in a folder of its own): the printout is given up after about
// 10 s, and a signal or Ctrl-C meanwhile acts at once; the helper is killed.
class StuckHelper : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/rfcalc-stuck-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    run("cp " + console::builtProgram("tormelix") + " " + dir_ + "/tormelix");
    std::ofstream(dir_ + "/rfcalc-print") << "#!/bin/sh\necho $$ > " << dir_ << "/helper.pid\nexec sleep 600\n";
    chmod((dir_ + "/rfcalc-print").c_str(), 0755);
  }
  void TearDown() override {
    int pid = helperPid();
    if (pid > 0) kill(pid, SIGKILL);
    run("rm -rf " + dir_);
  }
  int helperPid() {
    std::ifstream f(dir_ + "/helper.pid");
    int pid = 0;
    f >> pid;
    return pid;
  }
  bool helperGone() {
    int pid = helperPid();
    if (pid <= 0) return false;
    for (int i = 0; i < 100; ++i) {
      if (kill(pid, 0) != 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  std::string dir_;
};

TEST_F(StuckHelper, PrintoutIsGivenUpAfterAboutTenSeconds) {
  auto start = std::chrono::steady_clock::now();
  std::string screen = run("printf ' w\\ra\\r1\\r100\\ry\\r' | timeout -s KILL 30 " + dir_ + "/tormelix");
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_NE(screen.find("PRINTER NOT AVAILABLE - PRESS ANY KEY"), std::string::npos) << screen;
  EXPECT_GT(s, 9.0);
  EXPECT_LT(s, 15.0);
  EXPECT_TRUE(helperGone());
}

TEST_F(StuckHelper, SignalsAndCtrlCActWhileWaiting) {
  if (!console::TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  for (int sig : {SIGTERM, 0}) {
    console::TmuxSession t(dir_ + "/tormelix");
    ASSERT_TRUE(t.waitFor("INDUCTANCE"));
    std::remove((dir_ + "/helper.pid").c_str());
    t.type(" w\ra\r1\r100\ry\r");
    for (int i = 0; i < 250 && helperPid() <= 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_GT(helperPid(), 0);
    auto start = std::chrono::steady_clock::now();
    if (sig != 0)
      t.signal(sig);
    else
      t.press("C-c");
    EXPECT_EQ(t.waitExit(), sig != 0 ? 128 + sig : 255) << sig;
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(s, 2.0) << sig;
    EXPECT_TRUE(helperGone()) << sig;
    EXPECT_TRUE(t.terminalRestored()) << sig;
  }
}

// A print service that takes the connection and never answers holds the
// printout no longer than its bound either.
TEST(SilentServer, PrintoutIsGivenUpAfterAboutTenSeconds) {
  char tmpl[] = "/tmp/rfcalc-silent-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  std::string path = std::string(tmpl) + "/cups.sock";
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(fd, 16), 0);  // connections wait in the backlog, unanswered
  auto start = std::chrono::steady_clock::now();
  std::string screen = run("printf ' w\\ra\\r1\\r100\\ry\\r' | CUPS_SERVER=" + path + " timeout -s KILL 90 " +
                           console::builtProgram("tormelix"));
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  close(fd);
  run(std::string("rm -rf ") + tmpl);
  EXPECT_NE(screen.find("PRINTER NOT AVAILABLE - PRESS ANY KEY"), std::string::npos) << screen;
  EXPECT_LT(s, 15.0);
}

TEST(NoPrintHelper, EveryPrintoutEndsInTheNoPrinterMessage) {
  if (HAVE_PRINT_HELPER) GTEST_SKIP() << "built with the print helper";
  expectNoPrinter();
}

// What a printout becomes on its way to the printer: CP437 glyphs as UTF-8.
std::string asSent(const std::string& cp437) {
  std::string out;
  for (char c : cp437) {
    if (c == '\r' || c == '\n')
      out += c;
    else
      console::appendUtf8(out, static_cast<uint8_t>(c));
  }
  return out;
}

TEST_F(PrintService, QelvoPrintout) {
  // 144 MHz, 9 elements, 19.6 mm boom, insulated elements, 10 and 6 mm; the
  // four result pages, D to print, a key when the printer is on, no re-display, K.
  const std::string keys = " 144\r9\r19.6\r1\rdD10\r6\r    D nk";
  console::ScriptedTerminal term;
  console::Screen screen;
  console::CapturePrinter captured;
  console::TextConsole con(term, screen, captured);
  term.keys(keys);
  qelvo::run(con);  // K ends the program
  ASSERT_EQ(captured.jobs.size(), 1u);
  EXPECT_EQ(captured.jobs[0].title, "qelvo 144 MHz 9 el.");
  std::string want = asSent(captured.jobs[0].bytes);
  ASSERT_NE(want.find("Maksimalno pojacanje  ( dBD )"), std::string::npos);
  ASSERT_NE(want.find("\xC2\xB0"), std::string::npos);  // the degree sign

  std::string shell = "printf '";
  for (char c : keys) shell += c == '\r' ? std::string("\\r") : std::string(1, c);
  run(shell + "' | " + console::builtProgram("qelvo"));
  EXPECT_EQ(printed(want.size()), want);
}

TEST_F(PrintService, TormelixHardCopy) {
  // Wire analysis of 1 x 100 mm with a hard copy, then no more values, then Q.
  std::string screen = run("printf ' w\\ra\\r1\\r100\\ry\\rn\\rq\\r' | " + console::builtProgram("tormelix"));
  std::string want =
      "\r\nWIRE DIAMETER          1 \r\n\r\nLENGTH                 100 \r\n\r\nINDUCTANCE IN ( nH )   104.83 \r\n";
  EXPECT_EQ(printed(want.size()), want);
}

}  // namespace
