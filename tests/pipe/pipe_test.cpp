#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace {

struct Script {
  const char* program;
  const char* keys;
  const char* what;
};

void PrintTo(const Script& s, std::ostream* os) { *os << s.program; }

// One worked design per program; the input ends on its result screen.
const Script kScripts[] = {
    {"qelvo", " 144\r16\r20\r1\rdD10\r6\r ", "16 elements at 144 MHz: the element table"},
    {"tormelix", " w\ra\r1\r100\rn\r", "wire of 1 x 100 mm: 104.83 nH"},
    {"pimatch", "50\r12.5\r3.5\r7.5\r100\r\r3\r.5\r20\r200\r", "50 to 12.5 ohms over 3.5-7.5 MHz: sweep page 1"},
    {"coilhelix", "100\rc1000\r10\r20\r", "1000 nH, 10 mm, 20 mm at 100 MHz: 15.8 turns"},
    {"picell", "\x1b[B\r2000\r50\r\r12\r7\r", "Pi-L cell 2000 to 50 ohms, Q 12, 7 MHz"},
    {"pinet", "2000\r50\r12\r7\r", "Pi network 2000 to 50 ohms, Q 12, 7 MHz"},
    {"vhfamp", "50\r5\r50\r12\r10\r144\r30\r5\r", "the worked amplifier stage at 144 MHz"},
};

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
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

std::string bin(const char* name) {
  const char* dir = std::getenv("RFCALC_BIN_DIR");
  return std::string(dir ? dir : ".") + "/bin/" + name;
}

class ThroughAPipe : public ::testing::TestWithParam<Script> {};

TEST_P(ThroughAPipe, PrintsTheResultScreen) {
  const Script& s = GetParam();
  std::string program = bin(s.program);
  if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "not built";
  int code = -1;
  std::string out = runWithInput(program, s.keys, &code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out, readFile(std::string(GOLDEN_DIR) + "/" + s.program + ".txt")) << s.what;
}

// A calculator started from the menu reads the rest of the same input.
TEST(LauncherThroughAPipe, CalculatorGetsTheKeysBehindItsChoice) {
  if (access(bin("rfcalc").c_str(), X_OK) != 0) GTEST_SKIP() << "not built";
  int code = -1;
  std::string out = runWithInput(bin("rfcalc"), "62000\r50\r12\r7\r", &code);
  EXPECT_EQ(code, 0);
  std::string pinet = readFile(std::string(GOLDEN_DIR) + "/pinet.txt");
  ASSERT_EQ(out.substr(0, pinet.size()), pinet);
  EXPECT_NE(out.find("      6  pinet       Pi matching network for a loaded Q", pinet.size()), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Programs, ThroughAPipe, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<Script>& info) { return std::string(info.param.program); });

}  // namespace
