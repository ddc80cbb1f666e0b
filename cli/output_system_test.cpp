// Several designs exported with --output: each file runs in its simulator
// on its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/testing/run_command_line.hpp"

namespace {

int rfcalc(const std::string& line) { return cli::testing::rfcalc(line).code; }

std::string run(const std::string& command) {
  std::string output;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) output.append(buf, n);
    pclose(p);
  }
  return output;
}

TEST(Output, EveryFileRunsInItsSimulator) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "rfcalc-output-system-test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  if (system("command -v ngspice >/dev/null 2>&1") == 0) {
    ASSERT_EQ(rfcalc("pinet --rs 2000 --q 12 --sweep freq=3.5:14:3.5 --format spice --output " + dir.string()), 0);
    for (int i = 1; i <= 4; ++i) {
      const std::string file = (dir / ("pinet-" + std::to_string(i) + ".cir")).string();
      EXPECT_EQ(system(("ngspice -b " + file + " >/dev/null 2>&1").c_str()), 0) << file;
      EXPECT_NE(run("ngspice -b " + file + " 2>/dev/null").find("vswr_at_f = 1.0000"), std::string::npos) << file;
    }
  }
  if (system("command -v nec2c >/dev/null 2>&1") == 0) {
    ASSERT_EQ(rfcalc("qelvo --elements 9 --boom 20 --type 1 --dipole 10 --element 6 --sweep freq=144:432:288 "
                     "--format nec --output " +
                     dir.string()),
              0);
    for (int i = 1; i <= 2; ++i) {
      const std::string deck = (dir / ("qelvo-" + std::to_string(i) + ".nec")).string();
      const std::string out = deck + ".out";
      EXPECT_EQ(system(("nec2c -i " + deck + " -o " + out + " >/dev/null 2>&1").c_str()), 0) << deck;
      EXPECT_NE(run("cat " + out).find("RADIATION PATTERNS"), std::string::npos) << deck;
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
