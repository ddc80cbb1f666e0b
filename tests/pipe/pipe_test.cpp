#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "console/testing/built_program.hpp"
#include "programs/registry.hpp"

// Each registered program's worked example, <name>/worked_example.keys, is
// typed into the program through its standard input; the screen it prints at
// the end of the input must be <name>/worked_example.screen, byte for byte.
// RFCALC_UPDATE_GOLDEN=1 writes the screens instead, for review in the diff.

namespace programs {
void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }
}  // namespace programs

namespace {

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// A keys file: lines of "#" are comments; the other lines, joined, are the
// keys, written with the escapes \r, \n, \t, \\ and \xHH.
struct Keys {
  std::string what;
  std::string bytes;
};

Keys readKeys(const std::string& path) {
  Keys k;
  std::istringstream in(readFile(path));
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("#")) {
      k.what += line.substr(std::min(line.size(), size_t{2}));
      continue;
    }
    for (size_t i = 0; i < line.size(); ++i) {
      char c = line[i];
      if (c == '\\' && i + 1 < line.size()) {
        c = line[++i];
        if (c == 'r') c = '\r';
        if (c == 'n') c = '\n';
        if (c == 't') c = '\t';
        if (c == 'x' && i + 2 < line.size()) {
          c = static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
          i += 2;
        }
      }
      k.bytes += c;
    }
  }
  return k;
}

std::string runWithInput(const std::string& program, const std::string& input, int* code) {
  char keys[] = "/tmp/rfcalc-keys-XXXXXX";
  int fd = mkstemp(keys);
  if (fd < 0) return "";
  if (write(fd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) return "";
  close(fd);
  FILE* p = popen((program + " < " + keys).c_str(), "r");
  std::string out;
  char buf[4096];
  size_t n;
  while (p && (n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int status = p ? pclose(p) : -1;
  unlink(keys);
  *code = WEXITSTATUS(status);
  return out;
}

std::string source(std::string_view program, const char* file) {
  return std::string(SOURCE_DIR) + "/" + std::string(program) + "/" + file;
}

// The keys of <program>/<stem>.keys, or of worked_example.keys when the
// program has none of its own for that stem, typed into `command`; the screen
// must be <program>/<stem>.screen.
void expectWorkedExample(std::string_view name, const std::string& command, const std::string& stem) {
  std::string keysFile = source(name, (stem + ".keys").c_str());
  if (access(keysFile.c_str(), R_OK) != 0) keysFile = source(name, "worked_example.keys");
  Keys keys = readKeys(keysFile);
  ASSERT_FALSE(keys.bytes.empty()) << "no " << keysFile;
  int code = -1;
  std::string out = runWithInput(command, keys.bytes, &code);
  EXPECT_EQ(code, 0) << command;
  std::string golden = source(name, (stem + ".screen").c_str());
  if (std::getenv("RFCALC_UPDATE_GOLDEN")) {
    std::ofstream(golden, std::ios::binary) << out;
    std::printf("written: %s\n", golden.c_str());
    return;
  }
  EXPECT_EQ(out, readFile(golden)) << command << ": " << keys.what;
}

class ThroughAPipe : public ::testing::TestWithParam<programs::Program> {
 protected:
  void SetUp() override {
    program = console::builtProgram(std::string(GetParam().name).c_str());
    if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "not built";
  }
  std::string program;
};

TEST_P(ThroughAPipe, PrintsTheWorkedExample) { expectWorkedExample(GetParam().name, program, "worked_example"); }

// The language comes from --lang, else from RFCALC_LANG, never from the
// locale; a program that speaks English only takes the option too.
// Ctrl-P after the worked example: below the 25 rows, the command line that
// recomputes the design, and what that command line prints for it.
TEST_P(ThroughAPipe, ASavedScreenSaysWhatWasDesigned) {
  const std::string name(GetParam().name);
  char dir[] = "/tmp/rfcalc-saved-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  int code = -1;
  runWithInput("RFCALC_SAVE_DIR=" + std::string(dir) + " " + program,
               readKeys(source(name, "worked_example.keys")).bytes + "\x10", &code);
  std::string saved;
  if (FILE* ls = popen(("cat " + std::string(dir) + "/*.txt").c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, ls)) > 0;) saved.append(buf, n);
    pclose(ls);
  }
  std::system(("rm -rf " + std::string(dir)).c_str());
  std::istringstream lines(saved);
  std::string line, below;
  for (int row = 0; row < 25 && std::getline(lines, line); ++row) {
  }
  std::getline(lines, line);
  ASSERT_TRUE(line.starts_with("rfcalc " + name + " ")) << saved;
  for (std::string rest; std::getline(lines, rest);) below += rest + "\n";
  int again = -1;
  const std::string out = runWithInput(console::builtProgram("rfcalc") + line.substr(6), "", &again);
  EXPECT_EQ(again, 0) << line;
  EXPECT_EQ(below, out) << line;
}

TEST_P(ThroughAPipe, SpeaksTheLanguageItIsAskedFor) {
  const std::string english = GetParam().translated() ? "worked_example.en" : "worked_example";
  struct Case {
    std::string command;
    std::string stem;
  };
  const Case cases[] = {
      {program + " --lang en", english},
      {program + " --lang=en", english},
      {"RFCALC_LANG=en " + program, english},
      {"RFCALC_LANG=en " + program + " --lang sr", "worked_example"},
      {"RFCALC_LANG=sr LANG=en_GB.UTF-8 LC_ALL=en_GB.UTF-8 " + program, "worked_example"},
      {"RFCALC_LANG=English " + program, "worked_example"},
      {console::builtProgram("rfcalc") + " " + std::string(GetParam().name) + " --lang en", english},
  };
  for (const Case& c : cases) expectWorkedExample(GetParam().name, c.command, c.stem);
}

// A command line that is not understood starts nothing: exit code 2.
TEST_P(ThroughAPipe, RefusesAnUnknownOption) {
  for (const char* args : {" --lang de", " --lang", " --colour"}) {
    int code = -1;
    std::string out = runWithInput(program + args + " 2>&1", "", &code);
    EXPECT_EQ(code, 2) << args;
    EXPECT_NE(out.find("usage: " + std::string(GetParam().name) + " [--lang en|sr]"), std::string::npos) << out;
  }
}

// A calculator started from the menu reads the rest of the same input.
TEST(LauncherThroughAPipe, CalculatorGetsTheKeysBehindItsChoice) {
  if (access(console::builtProgram("rfcalc").c_str(), X_OK) != 0) GTEST_SKIP() << "not built";
  int code = -1;
  std::string out = runWithInput(console::builtProgram("rfcalc"), "62000\r50\r12\r7\r", &code);
  EXPECT_EQ(code, 0);
  std::string pinet = readFile(source("pinet", "worked_example.screen"));
  ASSERT_EQ(out.substr(0, pinet.size()), pinet);
  EXPECT_NE(out.find("      6  pinet       Pi matching network for a loaded Q", pinet.size()), std::string::npos);
}

// Input of any kind and length ends: 10 MB of an escape sequence that never
// ends (once quadratic to decode), of random bytes, of one refused letter.
class AnyInput : public ::testing::TestWithParam<const char*> {};

#ifdef __SANITIZE_ADDRESS__
// The sanitizers slow every key down some 30 times: a tenth of the input
// still shows a decoding that is not linear.
constexpr size_t kInputBytes = 1'000'000;
#else
constexpr size_t kInputBytes = 10'000'000;
#endif

TEST_P(AnyInput, TenMegabytesEndWithinTenSeconds) {
  std::string program = console::builtProgram(GetParam());
  if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "not built";
  std::string random(kInputBytes, ' ');
  uint32_t x = 12345;
  for (char& c : random) {
    x = x * 1664525u + 1013904223u;
    c = static_cast<char>(x >> 24);
    if (c == 3) c = 'x';  // Ctrl-C would end it at once
  }
  const std::pair<const char*, std::string> inputs[] = {
      {"an endless escape sequence", "\x1b[" + std::string(kInputBytes, '1')},
      {"random bytes", random},
      {"one letter", std::string(kInputBytes, 'x')},
  };
  for (const auto& [what, input] : inputs) {
    auto start = std::chrono::steady_clock::now();
    int code = -1;
    // A hang is cut off well after the bound instead of holding the suite.
    // Random bytes hold Ctrl-P: its saves go to a directory that is not there
    // and fail at once, writing nothing.
    std::string out =
        runWithInput("RFCALC_SAVE_DIR=/nonexistent/rfcalc-saves timeout -s KILL 60 " + program, input, &code);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(s, 10.0) << what;
    EXPECT_NE(code, 137) << what;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n') % 25, 0) << what;  // whole screens
  }
}

// A screen that cannot be written is an error, said on standard error, not a
// silent success.
TEST_P(ThroughAPipe, FailedOutputExitsWith74) {
  std::string name(GetParam().name);
  std::string program = console::builtProgram(name.c_str());
  if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "not built";
  for (const char* redirect : {" > /dev/full", " >&-"}) {
    std::string cmd = "printf 1 | " + program + " 2>&1" + redirect;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string err;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) err.append(buf, n);
    int status = pclose(p);
    EXPECT_EQ(WEXITSTATUS(status), 74) << redirect;
    EXPECT_NE(err.find(name + ": cannot write the screen"), std::string::npos) << redirect << err;
  }
}

// The empty field's pad character is a blank to the terminal (a no-break
// space) and a plain space in the printed screen.
TEST(PipeScreen, PadCharacterIsAPlainSpace) {
  if (access(console::builtProgram("pimatch").c_str(), X_OK) != 0) GTEST_SKIP() << "not built";
  int code = -1;
  std::string out = runWithInput(console::builtProgram("pimatch"), "2\r", &code);
  EXPECT_EQ(out.find("\xC2\xA0"), std::string::npos) << out;
  EXPECT_EQ(out.find(" \n"), std::string::npos) << out;  // trailing blanks dropped, pads too
}

INSTANTIATE_TEST_SUITE_P(Programs, AnyInput,
                         ::testing::Values("qelvo", "tormelix", "pimatch", "coilhelix", "picell", "pinet", "vhfamp",
                                           "rfcalc"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(Programs, ThroughAPipe, ::testing::ValuesIn(programs::kPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// rfcalc is every program by name: its menu's choice and `rfcalc NAME` start
// the same program with the rest of the input, and the menu comes back after.
TEST_P(ThroughAPipe, StartsFromTheLauncher) {
  const std::string name(GetParam().name);
  const std::string rfcalc = console::builtProgram("rfcalc");
  if (access(rfcalc.c_str(), X_OK) != 0) GTEST_SKIP() << "not built";
  const Keys keys = readKeys(source(name, "worked_example.keys"));
  const std::string golden = readFile(source(name, "worked_example.screen"));
  const auto at = std::find_if(programs::kPrograms.begin(), programs::kPrograms.end(),
                               [&](const programs::Program& p) { return p.name == name; });
  const std::string choice = std::to_string(at - programs::kPrograms.begin() + 1);
  const std::string entry = "      " + choice + "  " + name;

  int code = -1;
  std::string out = runWithInput(rfcalc, choice + keys.bytes, &code);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(out.substr(0, golden.size()), golden) << "from the menu: " << keys.what;
  EXPECT_NE(out.find(entry, golden.size()), std::string::npos) << "the menu does not come back";

  EXPECT_EQ(runWithInput(rfcalc + " " + name, keys.bytes, &code), golden) << "rfcalc " << name;
  EXPECT_EQ(code, 0);
}
