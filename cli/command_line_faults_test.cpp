// The real rfcalc under faults from outside: output that cannot be written,
// input without bounds, simulators that hang, crash or stop short.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/testing/built_program.hpp"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int code = -1;  // exit status, or 128 + signal
  std::string out, err;
};

enum class Stdout { Captured, DevFull, Closed, ClosedPipe };

struct How {
  How(Stdout where = Stdout::Captured, std::string in = {}, std::string searchPath = {}, long long bytes = 0,
      std::vector<std::string> variables = {})
      : stdout_(where),
        input(std::move(in)),
        path(std::move(searchPath)),
        addressSpace(bytes),
        env(std::move(variables)) {}
  Stdout stdout_;
  std::string input;             // standard input (a file is written for it)
  std::string path;              // PATH for the child, when not empty
  long long addressSpace;        // bytes, when not 0
  std::vector<std::string> env;  // NAME=VALUE
};

std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class Faults : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("rfcalc-faults-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "bin");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A fake simulator named `name` in a folder of its own, for PATH.
  std::string fake(const std::string& name, const std::string& script) {
    const fs::path p = dir_ / "bin" / name;
    std::ofstream(p) << "#!/bin/sh\n" << script;
    fs::permissions(p, fs::perms::owner_all);
    return (dir_ / "bin").string() + ":/usr/bin:/bin";
  }

  Outcome rfcalc(const std::vector<std::string>& args, const How& how = {}) {
    const fs::path in = dir_ / "stdin", out = dir_ / "stdout", err = dir_ / "stderr";
    std::ofstream(in, std::ios::binary) << how.input;
    int pipeFds[2] = {-1, -1};
    if (how.stdout_ == Stdout::ClosedPipe && pipe(pipeFds) != 0) return {};
    std::vector<std::string> argv = {console::builtProgram("rfcalc")};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      dup2(open(in.c_str(), O_RDONLY), 0);
      dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
      if (how.stdout_ == Stdout::Captured) dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
      if (how.stdout_ == Stdout::DevFull) dup2(open("/dev/full", O_WRONLY), 1);
      if (how.stdout_ == Stdout::Closed) close(1);
      if (how.stdout_ == Stdout::ClosedPipe) {
        // The reader is gone; with SIGPIPE ignored every write fails with EPIPE.
        close(pipeFds[0]);
        dup2(pipeFds[1], 1);
        signal(SIGPIPE, SIG_IGN);
      }
      if (!how.path.empty()) setenv("PATH", how.path.c_str(), 1);
      for (const std::string& e : how.env) putenv(const_cast<char*>(e.c_str()));
      if (how.addressSpace) {
        const struct rlimit limit = {static_cast<rlim_t>(how.addressSpace), static_cast<rlim_t>(how.addressSpace)};
        setrlimit(RLIMIT_AS, &limit);
      }
      execv(cargv[0], cargv.data());
      _exit(127);
    }
    if (pipeFds[0] >= 0) {
      close(pipeFds[0]);
      close(pipeFds[1]);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    Outcome r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = how.stdout_ == Stdout::Captured ? slurp(out) : "";
    r.err = slurp(err);
    return r;
  }

  fs::path dir_;
};

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) v.push_back(l);
  return v;
}

// Output that cannot be written ends the command with 74 and says so, in
// every format and for help and sweeps too; a closed stdout or a pipe whose
// reader has gone (SIGPIPE ignored) alike.
TEST_F(Faults, OutputThatCannotBeWrittenExitsWith74) {
  const std::vector<std::string> commands[] = {
      {"pinet", "--rs", "2000", "--q", "12", "--freq", "7"},
      {"pinet", "--rs", "2000", "--q", "12", "--freq", "7", "--format", "json"},
      {"pinet", "--rs", "2000", "--q", "12", "--freq", "7", "--format", "csv"},
      {"pinet", "--rs", "2000", "--q", "12", "--freq", "7", "--format", "screen"},
      {"pinet", "--rs", "2000", "--q", "12", "--freq", "7", "--format", "spice"},
      {"qelvo", "--freq", "144", "--elements", "9", "--boom", "20", "--type", "1", "--dipole", "10", "--element", "6",
       "--format", "nec"},
      {"pinet", "--help"},
      {"--help"},
      {"pinet", "--rs", "2000", "--q", "12", "--sweep", "freq=1:1000000:1", "--format", "csv"},
  };
  for (Stdout where : {Stdout::DevFull, Stdout::Closed, Stdout::ClosedPipe}) {
    for (const auto& args : commands) {
      const Outcome r = rfcalc(args, {where});
      EXPECT_EQ(r.code, 74) << args[0] << " " << args.back() << " " << static_cast<int>(where);
      EXPECT_NE(r.err.find("rfcalc: cannot write the output"), std::string::npos) << r.err;
      EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
    }
  }
  // The batch stops at the failed write: the refused row far below is never reached.
  std::string batch = "rs,q,freq\n";
  for (int i = 0; i < 20000; ++i) batch += "2000,12,7\n";
  batch += "2000,0,7\n";
  const Outcome r = rfcalc({"pinet", "--batch", "-", "--format", "csv"}, {Stdout::DevFull, batch});
  EXPECT_EQ(r.code, 74);
  EXPECT_EQ(r.err.find("--q 0"), std::string::npos) << r.err;
}

// The address space of a small process; a sanitizer's shadow memory needs
// far more, so there the refusals alone are checked.
#ifdef __SANITIZE_ADDRESS__
constexpr long long kSmallProcess = 0;
#else
constexpr long long kSmallProcess = 64LL << 20;
#endif

// Input without end, or with very long lines or cells, is refused by its
// line number within a few megabytes of memory (a line read whole took a
// gigabyte).
TEST_F(Faults, BatchInputIsBoundedInMemory) {
  const long long kLimit = kSmallProcess;
  const struct {
    std::string input;
    const char* message;
  } cases[] = {
      {std::string("rs,q,freq\n") + std::string(20 << 20, ',') + "\n", "stdin:2: a line longer than 65536 bytes"},
      {std::string("rs,q,freq\n") + std::string(5000, '1') + ",12,7\n", "stdin:2: cell 1 is longer than 4096 bytes"},
      {std::string("rs,q,freq\n2000,12,7\n") + std::string(8 << 20, 'x'), "stdin:3: a line longer than 65536 bytes"},
  };
  for (const auto& c : cases) {
    const Outcome r = rfcalc({"pinet", "--batch", "-"}, {Stdout::Captured, c.input, "", kLimit});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err.substr(0, 300);
    EXPECT_LT(r.err.size(), 400u);
  }
  const Outcome zero = rfcalc({"pinet", "--batch", "/dev/zero"}, {Stdout::Captured, "", "", kLimit});
  EXPECT_EQ(zero.code, 2);
  EXPECT_NE(zero.err.find("/dev/zero:1: a line longer than 65536 bytes"), std::string::npos) << zero.err;
  // A long cell is quoted by its first 80 characters in the message.
  const Outcome cell =
      rfcalc({"pinet", "--batch", "-"}, {Stdout::Captured, "rs,q,freq\n" + std::string(3000, 'y') + ",1,1\n"});
  EXPECT_EQ(cell.code, 2);
  EXPECT_NE(cell.err.find("--rs " + std::string(80, 'y') + "...: not a number"), std::string::npos) << cell.err;
}

// The 10^7 row bound refuses a sweep before any output; --max-rows moves it.
TEST_F(Faults, RowsAreBoundedBeforeAnyOutput) {
  const Outcome huge =
      rfcalc({"pimatch", "sweep", "--ra",   "50", "--rl", "12.5", "--f1",    "3.5",   "--f2",    "7.5",
              "--start", "3",     "--step", ".5", "--qu", "200",  "--steps", "32767", "--sweep", "cs=1:1000000:1"});
  EXPECT_EQ(huge.code, 2);
  EXPECT_EQ(huge.out, "");
  EXPECT_NE(huge.err.find("more than 10000000"), std::string::npos) << huge.err;
  const Outcome bound = rfcalc({"pinet", "--rs", "2000", "--q", "12", "--sweep", "freq=1:10:1", "--max-rows", "5"});
  EXPECT_EQ(bound.code, 2);
  EXPECT_EQ(bound.out, "");
  EXPECT_EQ(rfcalc({"pinet", "--rs", "2000", "--q", "12", "--sweep", "freq=1:10:1", "--max-rows", "10"}).code, 0);
  // A batch stops at the row beyond the bound.
  const Outcome batch = rfcalc({"pinet", "--batch", "-", "--max-rows", "2", "--format", "csv"},
                               {Stdout::Captured, "rs,q,freq\n2000,12,7\n2000,12,8\n2000,12,9\n"});
  EXPECT_EQ(batch.code, 2);
  EXPECT_EQ(lines(batch.out).size(), 3u);
  EXPECT_NE(batch.err.find("stdin:4: more than 2 result rows"), std::string::npos) << batch.err;
}

constexpr const char* kSpiceFigures =
    "for p in '' in_ out_; do\n"
    "  echo \"${p}zin_re_at_f = 5.0e1\"; echo \"${p}zin_im_at_f = 0\"; echo \"${p}vswr_at_f = 1.25\"\n"
    "  echo \"${p}vswr_worst = 1.5\"; echo \"${p}vswr_band = 1.5 at= 7e6\"\n"
    "done\n";

// A simulator that fails after printing figures, dies by a signal, writes
// without end or hangs gives no figures: exit 3, the design's own figures
// still written.
TEST_F(Faults, AFailedSimulationIsReportedWithExitThree) {
  const struct {
    const char* name;
    std::string script;
    const char* message;
  } cases[] = {
      {"exit 1", std::string(kSpiceFigures) + "exit 1\n", "ngspice failed"},
      {"SIGSEGV", std::string(kSpiceFigures) + "kill -SEGV $$\n", "stopped by signal 11"},
      {"endless", "yes zin_re_at_f = 1\n", "wrote more than 64 MB"},
      {"hang", "exec sleep 30\n", "did not finish within 0.5 s"},
  };
  for (const auto& c : cases) {
    const std::string path = fake("ngspice", c.script);
    const Outcome r = rfcalc({"pinet", "--rs", "2000", "--q", "12", "--freq", "7", "--simulate"},
                             {Stdout::Captured, "", path, 0, {"RFCALC_SIMULATE_TIMEOUT=0.5"}});
    EXPECT_EQ(r.code, 3) << c.name << "\n" << r.err;
    EXPECT_NE(r.out.find("C1 = 120.938050907 pF"), std::string::npos) << c.name;
    EXPECT_EQ(r.out.find("sim_"), std::string::npos) << c.name;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << "\n" << r.err;
  }
  // The same fake run to its end gives the figures.
  const Outcome good = rfcalc({"pinet", "--rs", "2000", "--q", "12", "--freq", "7", "--simulate"},
                              {Stdout::Captured, "", fake("ngspice", kSpiceFigures)});
  EXPECT_EQ(good.code, 0) << good.err;
  EXPECT_NE(good.out.find("sim_vswr_f = 1.25"), std::string::npos) << good.out;
}

// A batch whose every simulation hangs spends one time limit, not one per row.
TEST_F(Faults, HangingSimulationsCostOneTimeLimitPerCommand) {
  std::string batch = "freq\n";
  for (int i = 1; i <= 6; ++i) batch += std::to_string(i) + "\n";
  const Outcome r =
      rfcalc({"pinet", "--rs", "2000", "--q", "12", "--batch", "-", "--simulate", "--format", "csv"},
             {Stdout::Captured, batch, fake("ngspice", "exec sleep 30\n"), 0, {"RFCALC_SIMULATE_TIMEOUT=1"}});
  EXPECT_EQ(r.code, 3);
  EXPECT_EQ(lines(r.out).size(), 7u) << r.out;
  std::vector<std::string> messages = lines(r.err);
  ASSERT_EQ(messages.size(), 6u) << r.err;
  EXPECT_NE(messages[0].find("did not finish within 1 s"), std::string::npos) << r.err;
  EXPECT_NE(messages[5].find("stdin:7: rfcalc pinet: not simulated: an earlier simulation ran out of time"),
            std::string::npos)
      << r.err;
}

// An output cut short in the middle of a pattern (a full temporary folder)
// gives no beam width, however plausible the part before the cut.
TEST_F(Faults, ACutShortNecOutputGivesNoFigures) {
  if (access("/usr/bin/nec2c", X_OK) != 0) GTEST_SKIP() << "nec2c is not installed";
  const std::vector<std::string> qelvo = {"qelvo", "--freq",     "144",      "--elements", "9",  "--boom",
                                          "20",    "--type",     "1",        "--dipole",   "10", "--element",
                                          "6",     "--simulate", "--solver", "nec2c"};
  // The real run, its output cut within the last pattern's samples.
  const std::string path = fake("nec2c",
                                "/usr/bin/nec2c \"$@\" || exit\n"
                                "out=$4; n=$(grep -n 'RADIATION PATTERNS' \"$out\" | tail -1 | cut -d: -f1)\n"
                                "head -n $((n + 100)) \"$out\" > \"$out.cut\" && mv \"$out.cut\" \"$out\"\n");
  const Outcome cut = rfcalc(qelvo, {Stdout::Captured, "", path});
  EXPECT_EQ(cut.code, 3) << cut.err;
  EXPECT_EQ(cut.out.find("sim_beam_v"), std::string::npos) << cut.out;
  EXPECT_NE(cut.err.find("before its radiation patterns are complete"), std::string::npos) << cut.err;
  const Outcome whole = rfcalc(qelvo);
  EXPECT_EQ(whole.code, 0) << whole.err;
  EXPECT_NE(whole.out.find("sim_beam_v = "), std::string::npos) << whole.out;
}

// --simulate's csv columns are there whatever the first row did: a refused
// first row, a design without a solution, a failed simulation.
TEST_F(Faults, CsvColumnsOfASimulatedBatchAreFixedByWhatWasAsked) {
  const std::string path = fake("ngspice", kSpiceFigures);
  const Outcome r = rfcalc({"pinet", "--batch", "-", "--simulate", "--format", "csv"},
                           {Stdout::Captured, "rs,q,freq\n2000,0,7\n1000,4.3,3.5\n2000,12,7\n", path});
  EXPECT_EQ(r.code, 2) << r.err;
  const std::vector<std::string> rows = lines(r.out);
  ASSERT_EQ(rows.size(), 3u) << r.out;
  EXPECT_EQ(rows[0],
            "rs[ohm],rl[ohm],q,freq[MHz],C1[pF],C2[pF],L1[uH],sim_vswr_f,sim_vswr_worst,sim_worst_f[MHz],"
            "sim_zin_r[ohm],sim_zin_x[ohm],solved,warnings");
  EXPECT_NE(rows[1].find(",,,,,,,,no,"), std::string::npos) << rows[1];
  EXPECT_NE(rows[2].find(",4.77937383104,1.25,1.5,7,50,0,yes,"), std::string::npos) << rows[2];
  // Both networks of the amplifier, from a batch whose first design has no solution.
  const Outcome amp = rfcalc({"vhfamp", "--rb", "5", "--vcc", "12", "--po", "10", "--freq", "144", "--cout", "30",
                              "--q", "5", "--batch", "-", "--simulate", "--format", "csv"},
                             {Stdout::Captured, "rul,riz\n50,5\n50,50\n", path});
  const std::vector<std::string> ampRows = lines(amp.out);
  ASSERT_EQ(ampRows.size(), 3u) << amp.out << amp.err;
  EXPECT_NE(ampRows[0].find(",sim_in_vswr_f,"), std::string::npos) << ampRows[0];
  EXPECT_NE(ampRows[0].find(",sim_out_zin_x[ohm],solved"), std::string::npos) << ampRows[0];
  EXPECT_NE(ampRows[2].find(",1.25,1.5,7,50,0,1.25,1.5,7,50,0,yes,"), std::string::npos) << ampRows[2];
}

// Control bytes from outside (a cell, an argument, a simulator's message)
// reach the terminal escaped: no sequence of theirs sets its title.
TEST_F(Faults, ControlBytesFromOutsideAreShownEscaped) {
  const Outcome cell = rfcalc({"pinet", "--batch", "-"}, {Stdout::Captured, "rs,q,freq\n\x1b]0;owned\x07,12,7\n"});
  const Outcome arg = rfcalc({"pinet", "--rs", "\x1b]0;owned\x07", "--q", "12", "--freq", "7"});
  const std::string path = fake("ngspice", "printf 'error \\033]0;owned\\007\\n' >&2; exit 1\n");
  const Outcome sim =
      rfcalc({"pinet", "--rs", "2000", "--q", "12", "--freq", "7", "--simulate"}, {Stdout::Captured, "", path});
  for (const Outcome& r : {cell, arg, sim}) {
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\x07'), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\\x1b]0;owned\\x07"), std::string::npos) << r.err;
  }
}

}  // namespace
