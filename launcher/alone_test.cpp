// rfcalc copied alone into an empty folder is still the whole suite: every
// program by `rfcalc NAME`, the menu's programs, and a link named after a
// program; each runs in rfcalc's own process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "console/testing/built_program.hpp"
#include "programs/registry.hpp"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

std::string source(std::string_view program, const char* file) {
  return std::string(SOURCE_DIR) + "/" + std::string(program) + "/" + file;
}

// A worked example's keys: "#" lines are comments, the others joined, with
// the escapes \r, \n, \t, \\ and \xHH.
std::string workedKeys(std::string_view program) {
  std::istringstream in(readFile(source(program, "worked_example.keys")));
  std::string keys, line;
  while (std::getline(in, line)) {
    if (line.starts_with("#")) continue;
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
      keys += c;
    }
  }
  return keys;
}

struct RfcalcAlone : ::testing::Test {
  std::string dir;

  void SetUp() override {
    char tmpl[] = "/tmp/rfcalc-alone-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    ASSERT_EQ(run("cp " + console::builtProgram("rfcalc") + " " + dir + "/rfcalc"), 0);
  }
  void TearDown() override { run("rm -rf " + dir); }

  static int run(const std::string& command) { return WEXITSTATUS(std::system(command.c_str())); }

  // The command with the keys on standard input: its output, and its exit code.
  std::string piped(const std::string& command, const std::string& keys, int* code) {
    const std::string keysFile = dir + "/keys";
    std::ofstream(keysFile, std::ios::binary) << keys;
    FILE* p = popen((command + " < " + keysFile + " 2>&1").c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while (p && (n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    *code = p ? WEXITSTATUS(pclose(p)) : -1;
    return out;
  }
};

TEST_F(RfcalcAlone, StartsEveryProgramByName) {
  for (const programs::Program& p : programs::kPrograms) {
    int code = -1;
    EXPECT_EQ(piped(dir + "/rfcalc " + std::string(p.name), workedKeys(p.name), &code),
              readFile(source(p.name, "worked_example.screen")))
        << p.name;
    EXPECT_EQ(code, 0) << p.name;
  }
}

// The menu's sixth program reads the keys behind its choice; the menu comes
// back after it.
TEST_F(RfcalcAlone, MenuStartsItsProgram) {
  int code = -1;
  const std::string out = piped(dir + "/rfcalc", "6" + workedKeys("pinet"), &code);
  const std::string pinet = readFile(source("pinet", "worked_example.screen"));
  EXPECT_EQ(code, 0);
  ASSERT_EQ(out.substr(0, pinet.size()), pinet);
  EXPECT_NE(out.find("      6  pinet       Pi matching network for a loaded Q", pinet.size()), std::string::npos)
      << out;
}

// Started through a link of a program's name, it is that program; its
// language option goes with it.
TEST_F(RfcalcAlone, LinkIsTheProgram) {
  ASSERT_EQ(run("ln -s rfcalc " + dir + "/pinet && ln -s rfcalc " + dir + "/vhfamp"), 0);
  int code = -1;
  EXPECT_EQ(piped(dir + "/pinet", workedKeys("pinet"), &code), readFile(source("pinet", "worked_example.screen")));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(piped(dir + "/vhfamp --lang en", workedKeys("vhfamp"), &code),
            piped(dir + "/rfcalc vhfamp --lang en", workedKeys("vhfamp"), &code));
  EXPECT_NE(piped(dir + "/rfcalc pinet --lang xx", "", &code).find("pinet: not a language: xx"), std::string::npos);
  EXPECT_EQ(code, 2);
}

}  // namespace
