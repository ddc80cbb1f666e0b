// The command line's two speed targets: a batch of 100,000 pinet designs on
// one core within 1 s, and `rfcalc pinet ... --format json` done within 2 ms
// from its start. Medians of several runs; the binaries come from --bin.
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
  double wallMs = -1;  // from fork to exit
  double cpuMs = -1;   // the child's user and system time
};

// Runs argv with its output read to the end (so that writing it counts),
// pinned to `cpu` when it is not -1.
Run runOnce(const std::vector<std::string>& args, int cpu, int* status) {
  int out[2];
  if (pipe(out) != 0) return {};
  const auto start = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    if (cpu >= 0) {
      cpu_set_t set;
      CPU_ZERO(&set);
      CPU_SET(cpu, &set);
      sched_setaffinity(0, sizeof set, &set);
    }
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  char buf[65536];
  while (read(out[0], buf, sizeof buf) > 0) {
  }
  close(out[0]);
  struct rusage usage {};
  wait4(pid, status, 0, &usage);
  Run r;
  r.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  r.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
            (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
  return r;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  std::string bin = "build/bin";
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--bin") bin = argv[i + 1];
  const std::string rfcalc = bin + "/rfcalc";
  if (access(rfcalc.c_str(), X_OK) != 0) {
    std::printf("command line: %s is not built\n", rfcalc.c_str());
    return 1;
  }

  // Designs across Rs 5-5000, RL 50-600, Q 2-20 and F 1.8-50 MHz.
  char path[] = "/tmp/rfcalc-batch-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return 1;
  close(fd);
  {
    std::ofstream f(path);
    f << "rs,rl,q,freq\n";
    unsigned s = 1;
    auto uniform = [&](double lo, double hi) {
      s = s * 1103515245u + 12345u;
      return lo + (hi - lo) * ((s >> 8) & 0xFFFF) / 65535.0;
    };
    char row[96];
    for (int i = 0; i < 100000; ++i) {
      std::snprintf(row, sizeof row, "%.1f,%.1f,%.2f,%.3f\n", uniform(5, 5000), uniform(50, 600), uniform(2, 20),
                    uniform(1.8, 50));
      f << row;
    }
  }
  // The batch on one core, away from this process that reads its output; on
  // a shared machine its CPU time is the fair figure, its wall time is shown too.
  const int cpu = (sched_getcpu() + 1) % static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
  std::vector<double> batch, batchWall, start;
  int status = 0;
  for (int i = 0; i < 5; ++i) {
    const Run r = runOnce({rfcalc, "pinet", "--batch", path, "--format", "csv"}, cpu, &status);
    batch.push_back(r.cpuMs);
    batchWall.push_back(r.wallMs);
  }
  unlink(path);
  const bool batchRan = WIFEXITED(status) && WEXITSTATUS(status) <= 1;
  for (int i = 0; i < 101; ++i)
    start.push_back(
        runOnce({rfcalc, "pinet", "--rs", "2000", "--rl", "50", "--q", "12", "--freq", "7", "--format", "json"}, -1,
                &status)
            .wallMs);
  const bool startRan = WIFEXITED(status) && WEXITSTATUS(status) == 0;

  const double b = median(batch), s = median(start);
  const bool batchHolds = batchRan && b <= 1000, startHolds = startRan && s <= 2;
  std::printf("\ncommand line (medians: 5 batch runs, 101 starts)\n");
  std::printf("  %-58s %8.1f ms  target <= 1000 ms  %s\n", "batch of 100000 pinet rows, csv, one core (CPU time)", b,
              batchHolds ? "holds" : "FAILS");
  std::printf("  %-58s %8.1f ms\n", "the same, wall time", median(batchWall));
  std::printf("  %-58s %8.2f ms  target <= 2 ms     %s\n", "rfcalc pinet ... --format json, start to exit", s,
              startHolds ? "holds" : "FAILS");
  std::printf("%d of 2 command-line targets hold\n", int(batchHolds) + int(startHolds));
  return 0;
}
