// Printouts through a real print service: a cupsd of the test's own whose
// default queue writes each job to a file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "console/halt.hpp"
#include "console/screen.hpp"
#include "console/testing/scripted_terminal.hpp"
#include "console/text_console.hpp"
#include "qelvo/dialogue.hpp"
#include "console/testing/built_program.hpp"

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
  std::string want = "Frekvencija   ( MHz )" + std::string(18, ' ') + " 144 \r\nUgao  \xC2\xB1" "5\xC2\xB0\r\n";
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
  qelvo::Run(con);  // K ends the program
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
