#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "programs/registry.hpp"
#include "console/testing/built_program.hpp"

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

class ThroughAPipe : public ::testing::TestWithParam<programs::Program> {};

TEST_P(ThroughAPipe, PrintsTheWorkedExample) {
  std::string name(GetParam().name);
  std::string program = console::builtProgram(name.c_str());
  if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "not built";
  Keys keys = readKeys(source(name, "worked_example.keys"));
  ASSERT_FALSE(keys.bytes.empty()) << "no " << source(name, "worked_example.keys");
  int code = -1;
  std::string out = runWithInput(program, keys.bytes, &code);
  EXPECT_EQ(code, 0);
  std::string golden = source(name, "worked_example.screen");
  if (std::getenv("RFCALC_UPDATE_GOLDEN")) {
    std::ofstream(golden, std::ios::binary) << out;
    std::printf("written: %s\n", golden.c_str());
    return;
  }
  EXPECT_EQ(out, readFile(golden)) << keys.what;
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

INSTANTIATE_TEST_SUITE_P(Programs, ThroughAPipe, ::testing::ValuesIn(programs::kPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
